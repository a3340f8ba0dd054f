#pragma once
// The other end of a local stream socket, as the system's socket
// diagnostics tell of it: how many of the bytes written to the socket it
// has not read yet. The socket's own count of what it still holds
// (SIOCOUTQ) tells something else on a local socket: the memory each write
// takes, some hundreds of bytes more than the write, until the reader took
// all of it; so a write read in part, or a short one, is not seen there as
// it is here.
//
// Each question makes the system search all the local sockets it holds for
// the one asked about: ask as often as the time that passes calls for, not
// for each piece of data.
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
    // read yet. None while the socket has no reader the system can name (a
    // connection its listener has not accepted yet, or whose reader is
    // gone): the next call looks for one again. None too where the system
    // does not tell, which answers() then says. A new socket under `fd` has
    // its reader found anew.
    std::optional<std::size_t> unread(int fd);
    // Whether the system answers for this socket's reader: false from the
    // first question it could not answer on (its diagnostics missing, or a
    // reader it names and cannot find, as one in another network
    // namespace).
    bool answers() const { return answers_; }

    // The questions every LocalPeer of the process asked the system so far,
    // and how many of them told a reader's unread bytes.
    struct Tally {
        std::size_t questions = 0;
        std::size_t told = 0;
    };
    static Tally tally();

private:
    // The answer to one question about the socket with inode `inode`:
    // `show` says what it tells (UDIAG_SHOW_*).
    struct Told {
        unsigned peer = 0;
        std::optional<std::size_t> unread;
    };
    std::optional<Told> ask(unsigned inode, unsigned show);
    // Asks which socket reads the one with inode `inode`; false where none
    // can be named.
    bool findReader(unsigned long inode);

    int netlink_ = -1;
    bool answers_ = true;
    unsigned sequence_ = 0;
    unsigned long own_ = 0;  // the inode of the socket whose reader was looked for
    unsigned peer_ = 0;      // the inode of that reader's socket, 0 while none was found
};

} // namespace rt::os
