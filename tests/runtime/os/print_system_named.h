#pragma once
// A scheduler of a test's own: the Unix socket it listens on, and its name
// given to the runtime as its print system.
#include <gtest/gtest.h>

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A Unix socket listening at `path`, as a scheduler of the test's own
// listens; its descriptor.
inline int listeningSocket(const std::string& path)
{
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener, 64), 0);
    return listener;
}

// Names the scheduler at `server` (a Unix socket's path) to the runtime as
// its print system, with `waitMs` as the runtime's wait for an answer, for
// as long as the object lives; then what the environment named before.
class PrintSystemNamed {
public:
    PrintSystemNamed(const std::string& server, int waitMs)
    {
        swap("CUPS_SERVER", server, server_);
        swap("TAVREL_PRINT_WAIT_MS", std::to_string(waitMs), wait_);
        cupsSetServer(nullptr); // the library reads CUPS_SERVER again
    }
    ~PrintSystemNamed()
    {
        for (auto it = others_.rbegin(); it != others_.rend(); ++it)
            restore(it->first.c_str(), it->second);
        restore("CUPS_SERVER", server_);
        restore("TAVREL_PRINT_WAIT_MS", wait_);
        cupsSetServer(nullptr);
    }
    PrintSystemNamed(const PrintSystemNamed&) = delete;
    PrintSystemNamed& operator=(const PrintSystemNamed&) = delete;

    // Another of the runtime's print settings (TAVREL_PRINT_ANSWER_MS ...),
    // for as long as the object lives.
    void set(const char* name, const std::string& value)
    {
        others_.emplace_back(name, std::nullopt);
        swap(name, value, others_.back().second);
    }

private:
    static void swap(const char* name, const std::string& value, std::optional<std::string>& saved)
    {
        if (const char* old = std::getenv(name))
            saved = old;
        setenv(name, value.c_str(), 1);
    }
    static void restore(const char* name, const std::optional<std::string>& saved)
    {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> server_, wait_;
    std::vector<std::pair<std::string, std::optional<std::string>>> others_;
};
