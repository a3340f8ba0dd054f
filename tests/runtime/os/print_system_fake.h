#pragma once
// A print system that fails the runtime, for as long as the object lives: a
// scheduler that is gone (its socket does not exist) or one that accepts
// connections and never answers (a Unix socket of the test's own, listened on
// and never read, as a print server that hangs). The host's configuration
// names it meanwhile, and the runtime's wait for an answer is `waitMs`.
#include <gtest/gtest.h>

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "runtime/os/print_system_named.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

class PrintSystemFake {
public:
    enum Kind { Gone, Mute };

    explicit PrintSystemFake(Kind kind, int waitMs = 300)
    {
        path_ = dir_.path().toStdString() + "/cups.sock";
        if (kind == Mute)
            listener_ = listeningSocket(path_);
        named_.emplace(path_, waitMs);
    }
    ~PrintSystemFake()
    {
        hangUp();
        named_.reset();
    }
    PrintSystemFake(const PrintSystemFake&) = delete;
    PrintSystemFake& operator=(const PrintSystemFake&) = delete;

    // The mute scheduler goes away: a question still waiting for it ends.
    void hangUp()
    {
        if (listener_ >= 0)
            close(listener_);
        listener_ = -1;
    }

private:
    QTemporaryDir dir_;
    std::string path_;
    int listener_ = -1;
    std::optional<PrintSystemNamed> named_;
};
