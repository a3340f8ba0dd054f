#pragma once
// Names a scheduler of a test's own (a Unix socket's path) to the runtime as
// its print system, with `waitMs` as the runtime's wait for an answer, for
// as long as the object lives; then what the environment named before.
#include <cups/cups.h>

#include <cstdlib>
#include <optional>
#include <string>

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
        restore("CUPS_SERVER", server_);
        restore("TAVREL_PRINT_WAIT_MS", wait_);
        cupsSetServer(nullptr);
    }
    PrintSystemNamed(const PrintSystemNamed&) = delete;
    PrintSystemNamed& operator=(const PrintSystemNamed&) = delete;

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
};
