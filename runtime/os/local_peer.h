#pragma once
// The other end of a local stream socket, as the system's socket
// diagnostics tell of it: how many of the bytes written to the socket it
// has not read yet. The socket's own count of what it still holds
// (SIOCOUTQ) tells something else on a local socket: the memory each write
// takes, some hundreds of bytes more than the write, until the reader took
// all of it; so a write read in part, or a short one, is not seen there as
// it is here.
#include <cstddef>
#include <optional>

namespace rt::os {

class LocalPeer {
public:
    LocalPeer() = default;
    ~LocalPeer();
    LocalPeer(const LocalPeer&) = delete;
    LocalPeer& operator=(const LocalPeer&) = delete;

    // The bytes written to the local socket `fd` that its reader has not
    // read yet; none where the system does not tell (its diagnostics
    // missing, or the reader in another network namespace). A new socket
    // under `fd` has its reader found anew.
    std::optional<std::size_t> unread(int fd);

private:
    // The answer to one question about the socket with inode `inode`:
    // `show` says what it tells (UDIAG_SHOW_*).
    struct Told {
        unsigned peer = 0;
        std::optional<std::size_t> unread;
    };
    std::optional<Told> ask(unsigned inode, unsigned show);

    int netlink_ = -1;
    unsigned sequence_ = 0;
    unsigned long own_ = 0;  // the inode of the socket whose reader is known
    unsigned peer_ = 0;      // the inode of that reader's socket
};

} // namespace rt::os
