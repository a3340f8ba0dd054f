/*
 * Answers LocalPeer's questions through the kernel's sock_diag netlink interface for Unix sockets.
 * unread takes the descriptor's inode from fstat, opens the netlink socket on first use, finds the
 * peer's inode with a UDIAG_SHOW_PEER question, then asks that peer's socket for its receive queue
 * with UDIAG_SHOW_RQLEN. The pair of inodes is kept between calls, so a repeated call on the same
 * socket usually sends one question. Once answers_ is false, every later call returns none. Two
 * process-wide atomic counters tally the questions and answers of all instances.
 */
#include "os/local_peer.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace rt::os {

namespace {

std::atomic<std::size_t> questionsAsked{0};
std::atomic<std::size_t> readersTold{0};

} // namespace

// The netlink socket exists only once unread has opened it.
LocalPeer::~LocalPeer()
{
    if (netlink_ >= 0)
        close(netlink_);
}

std::optional<std::size_t> LocalPeer::unread(int fd)
{
    struct stat socket;
    // fstat supplies the inode that names the socket to the kernel; a closed descriptor fails
    // here.
    if (!answers_ || fd < 0 || fstat(fd, &socket) != 0)
        return std::nullopt;
    if (netlink_ < 0) {
        netlink_ = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
        // A kernel without socket diagnostics fails here, and answers_ then stays false for good.
        if (netlink_ < 0) {
            answers_ = false;
            return std::nullopt;
        }
    }
    // The reader is searched for again when the descriptor holds another socket, or when no reader
    // was found last time (a connection not yet accepted).
    if ((socket.st_ino != own_ || !peer_) && !findReader(socket.st_ino))
        return std::nullopt;
    std::optional<Told> told = ask(peer_, UDIAG_SHOW_RQLEN);
    if (!told) {
        // The reader found before is gone, or the system cannot find it.
        // Asked again, the socket names no reader (gone), another one (ask
        // that), or the same one, which the system cannot tell of.
        const unsigned before = peer_;
        if (!findReader(socket.st_ino))
            return std::nullopt;
        // A reader with the same inode that cannot be asked about leaves told empty, which the
        // check below treats as the system not telling.
        if (peer_ != before)
            told = ask(peer_, UDIAG_SHOW_RQLEN);
    }
    // An answer without the queue attribute counts as the system not telling; an unread count of 0
    // is still returned.
    if (!told || !told->unread) {
        answers_ = false;
        return std::nullopt;
    }
    ++readersTold;
    return told->unread;
}

LocalPeer::Tally LocalPeer::tally() { return {questionsAsked.load(), readersTold.load()}; }

bool LocalPeer::findReader(unsigned long inode)
{
    // The kernel's request field holds a 32-bit inode, hence the narrowing.
    const std::optional<Told> told = ask(unsigned(inode), UDIAG_SHOW_PEER);
    // An answer that names no peer keeps answers_ true, so the next call asks again; no answer at
    // all sets it false.
    answers_ = told.has_value();
    // The inode is kept even when no reader was found, so the next call on the same socket retries
    // through the !peer_ test.
    own_ = inode;
    peer_ = told ? told->peer : 0;
    return peer_ != 0;
}

std::optional<LocalPeer::Told> LocalPeer::ask(unsigned inode, unsigned show)
{
    struct {
        nlmsghdr head;
        unix_diag_req question;
    } request{};
    request.head.nlmsg_len = sizeof request;
    request.head.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    request.head.nlmsg_flags = NLM_F_REQUEST;
    // Each question gets a new sequence number, which the receive loop uses to skip replies left
    // over from earlier questions.
    request.head.nlmsg_seq = ++sequence_;
    request.question.sdiag_family = AF_UNIX;
    request.question.udiag_ino = inode;
    request.question.udiag_show = show;
    request.question.udiag_cookie[0] = request.question.udiag_cookie[1] = ~0u;  // any socket of that inode
    ++questionsAsked;
    // MSG_NOSIGNAL keeps a failed send from raising SIGPIPE.
    if (send(netlink_, &request, sizeof request, MSG_NOSIGNAL) != ssize_t(sizeof request))
        return std::nullopt;
    // The system answers before the question returns; an answer to an
    // earlier question, left unread, is passed over.
    alignas(nlmsghdr) char buffer[1024];
    for (;;) {
        // No reply ready ends the question with none instead of blocking.
        const ssize_t got = recv(netlink_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got <= 0)
            return std::nullopt;
        const auto* head = reinterpret_cast<const nlmsghdr*>(buffer);
        // Only the first message in each datagram is looked at; one that is malformed or from
        // another question is skipped.
        if (!NLMSG_OK(head, int(got)) || head->nlmsg_seq != sequence_)
            continue;
        // A reply of another type, such as a netlink error for a socket the kernel cannot find,
        // ends the question with none.
        if (head->nlmsg_type != SOCK_DIAG_BY_FAMILY || head->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg)))
            return std::nullopt;
        const auto* message = static_cast<const unix_diag_msg*>(NLMSG_DATA(head));
        if (message->udiag_ino != inode)
            return std::nullopt;
        Told told;
        // The attributes follow the fixed message; `left` counts their bytes so RTA_OK stops at
        // the end of this message.
        int left = int(head->nlmsg_len - NLMSG_LENGTH(sizeof *message));
        for (auto* a = reinterpret_cast<const rtattr*>(message + 1); RTA_OK(a, left); a = RTA_NEXT(a, left)) {
            if (a->rta_type == UNIX_DIAG_PEER && RTA_PAYLOAD(a) >= sizeof(unsigned)) {
                std::memcpy(&told.peer, RTA_DATA(a), sizeof told.peer);
            } else if (a->rta_type == UNIX_DIAG_RQLEN && RTA_PAYLOAD(a) >= sizeof(unix_diag_rqlen)) {
                unix_diag_rqlen queues;
                std::memcpy(&queues, RTA_DATA(a), sizeof queues);
                // udiag_rqueue is taken as the bytes queued on that socket for reading.
                told.unread = queues.udiag_rqueue;
            }
        }
        return told;
    }
}

} // namespace rt::os
