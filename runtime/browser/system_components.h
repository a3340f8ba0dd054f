#pragma once
// Components without a face that an embedded control can host: the system
// information component and the network component, whose only property the
// program reads is the local address ("localip").
#include <string>
#include <utility>
#include <vector>

#include "ui/olecontrol.h"

namespace rt::browser {

// The factories, each under its class id.
std::vector<std::pair<std::string, OleFactory>> systemComponents();

// The first IPv4 address of an interface that is up and not the loopback,
// else "127.0.0.1". Read from the system's interfaces; nothing is sent.
std::string localIpAddress();
// The name of the first network interface that is not the loopback, or "".
std::string firstNetworkInterface();

} // namespace rt::browser
