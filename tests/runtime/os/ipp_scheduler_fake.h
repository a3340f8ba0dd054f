#pragma once
// A small CUPS scheduler of the test's own, on a Unix socket in a temporary
// folder, named by the host's configuration while the object lives. It
// answers the few IPP operations the runtime sends (the list of printers,
// the default, a printer's attributes, creating a job, its document,
// cancelling it) with short answers built with libcups's IPP calls, and it
// can be slow or stop answering:
//   delayMs      each answer waits this long before it goes
//   muteAfter    after this many answers (of one operation, or of any), it
//                reads each request and never answers (the connection stays
//                open), as a hung server
//   dropAnswerTo the first request of one operation is read whole and acted
//                on (a document counts as received), and its answer never
//                goes (that connection stays open and silent); later
//                requests are answered, as of a scheduler that lost one
//   authorization each request that does not carry an Authorization of the
//                scheme named is answered 401 with that scheme, as a
//                scheduler that wants a password ("Basic") or knows local
//                users by their socket ("PeerCred")
//   headTrickle  each answer's HTTP head goes in pieces, some time apart,
//                with a pause before the last piece when one is given
//   endless      the answers to one operation come one byte at a time,
//                some time apart, without end: the head (a field that never
//                ends) or the body (attributes that never end)
//   refuseEarly  the 401 of `authorization` goes as soon as the request's
//                head is read, before any "100 Continue", as a scheduler
//                whose policy wants a user for everything answers
//   closeAfterRefusal each 401 says "Connection: close" and the connection
//                is closed after it, as a local scheduler does when it
//                asks who the user is
//   linkPace     every byte, both ways, moves at this many bytes a second,
//                as over a slow link; what it takes in, in steps of a
//                size given, as a receiver that acknowledges in such steps
//   onRequest    a call of the test's own as each request's head is read,
//                with its number in order (refused ones count)
//   stallAfter   a request's body is taken in up to this many bytes and no
//                further while its connection lasts, as a scheduler whose
//                receive window stops filling
//   acceptDelay  each connection is accepted this long after it was made,
//                as by a busy scheduler or a program that forwards its
//                socket; its first read then takes up to a size given at
//                once, what waited for the accept, before the link's pace
// It counts the connections it accepted and the requests it read, by
// operation and in their order, so a test can tell what the runtime asked
// and that no question went elsewhere (a second connection on a mute server
// is one). The runtime's wait for an answer is `waitMs` meanwhile. Its own
// sockets are kept at high numbers, out of the way of the numbers a test
// watches. It listens on a Unix socket, or over TCP on the loopback address
// with a small receive window, so that what the runtime sends waits in the
// runtime's own socket as over a slow network.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "runtime/os/print_system_named.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class IppSchedulerFake {
public:
    struct Queue {
        std::string name;
        std::string info;
        bool accepting = true;
        bool stopped = false;
    };

    enum class Over { LocalSocket, Network };

    explicit IppSchedulerFake(std::vector<Queue> queues, std::string defaultQueue = {}, int waitMs = 1000,
                              Over over = Over::LocalSocket)
        : queues_(std::move(queues)), default_(std::move(defaultQueue))
    {
        if (over == Over::Network) {
            listener_ = loopbackListener(server_);
        } else {
            server_ = dir_.path().toStdString() + "/cups.sock";
            listener_ = listeningSocket(server_);
        }
        named_.emplace(server_, waitMs);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~IppSchedulerFake()
    {
        {
            std::lock_guard<std::mutex> lock(pauseMutex_);
            stop_ = true;
        }
        paused_.notify_all();
        shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (int fd : clients_)
                shutdown(fd, SHUT_RDWR);
        }
        for (std::thread& t : talks_)
            t.join();
        close(listener_);
        named_.reset();
    }
    IppSchedulerFake(const IppSchedulerFake&) = delete;
    IppSchedulerFake& operator=(const IppSchedulerFake&) = delete;

    void setDelayMs(int ms) { delayMs_ = ms; }
    // The runtime's bounds on an answer coming in and a request going out,
    // while the fake lives.
    void setBounds(int answerMs, int sendMs)
    {
        named_->set("TAVREL_PRINT_ANSWER_MS", std::to_string(answerMs));
        named_->set("TAVREL_PRINT_SEND_MS", std::to_string(sendMs));
    }
    // The runtime's limit on an answer's whole time, while the fake lives.
    void setAnswerLimit(int ms) { named_->set("TAVREL_PRINT_ANSWER_LIMIT_MS", std::to_string(ms)); }
    // Whether the list marks the default queue in its type, as a CUPS
    // scheduler does (the default), or the default is only to be asked.
    void setMarksDefault(bool marks) { marksDefault_ = marks; }
    // Mute once `answers` answers were given, to requests of `op` only when
    // one is named.
    void setMuteAfter(int answers, ipp_op_t op = IPP_OP_CUPS_NONE)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        muteAfter_ = answers;
        muteOp_ = op;
    }

    void dropAnswerTo(ipp_op_t op)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropOp_ = op;
    }
    // "Basic realm=\"CUPS\"", "PeerCred"...: the WWW-Authenticate of each
    // 401; the request's Authorization must begin with its first word.
    void setAuthorization(const std::string& challenge)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        challenge_ = challenge;
    }
    // Each answer's head in `pieces` pieces, `gapMs` apart, and `pauseMs`
    // before the last one when given.
    void setHeadTrickle(int pieces, int gapMs, int pauseMs = 0)
    {
        headPieces_ = pieces;
        headGapMs_ = gapMs;
        headPauseMs_ = pauseMs;
    }
    // Head: the answer's head trickles; Body: its body does; Continue: all
    // of it, from the "100 Continue" on, as a slow link brings a scheduler's
    // every byte.
    enum class Part { Head, Body, Continue };
    // The answers to `op` come without end, `bytes` each `gapMs`.
    void setEndlessTrickle(ipp_op_t op, Part part, int gapMs, int bytes = 1)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        endlessOp_ = op;
        endlessPart_ = part;
        endlessGapMs_ = gapMs;
        endlessBytes_ = bytes;
    }
    void setRefuseEarly(bool early) { refuseEarly_ = early; }
    void setCloseAfterRefusal(bool close) { closeAfterRefusal_ = close; }
    void setLinkPace(int bytesPerSecond, int step = 0)
    {
        step_ = step;
        pace_ = bytesPerSecond;
    }
    void setStallAfter(std::size_t bytes) { stallAfter_ = bytes; }
    void setAcceptDelay(int ms, std::size_t firstTake = 0)
    {
        acceptDelayMs_ = ms;
        firstTake_ = firstTake;
    }
    void setOnRequest(std::function<void(int)> call)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        onRequest_ = std::move(call);
    }

    // Every connection open is shut down, as by a scheduler that stops.
    void hangUpAll()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int fd : clients_)
            shutdown(fd, SHUT_RDWR);
    }

    int connections() const { return connections_; }
    // The connections that ended (the client left, or reset it).
    int connectionsEnded() const { return connectionsEnded_; }
    // The requests answered 401 for want of an Authorization.
    int refusals() const { return refusals_; }
    int answers() const { return answers_; }
    // The requests read of one operation (IPP_OP_CREATE_JOB ...), answered or not.
    int requests(ipp_op_t op) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = requests_.find(op);
        return it == requests_.end() ? 0 : it->second;
    }
    // Every request read, in order.
    std::vector<ipp_op_t> asked() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return asked_;
    }
    // The number of document bytes that came with Send-Document requests.
    std::size_t documentBytes() const { return documentBytes_; }

private:
    void acceptLoop()
    {
        while (!stop_) {
            if (acceptDelayMs_ > 0) {
                pollfd waiting{listener_, POLLIN, 0};
                if ((poll(&waiting, 1, -1) < 0 && errno != EINTR) || !pause(std::chrono::milliseconds(int(acceptDelayMs_))))
                    return;
            }
            const int accepted = accept(listener_, nullptr, nullptr);
            if (accepted < 0)
                return;
            const int fd = fcntl(accepted, F_DUPFD_CLOEXEC, kHighFd);
            close(accepted);
            if (fd < 0)
                return;
            ++connections_;
            std::lock_guard<std::mutex> lock(mutex_);
            clients_.push_back(fd);
            talks_.emplace_back([this, fd] { talk(fd); });
        }
    }

    // One connection: requests one after the other until the client leaves.
    void talk(int fd)
    {
        std::string in;
        if (const std::size_t first = firstTake_) {
            std::string waited(first, '\0');
            const ssize_t n = recv(fd, waited.data(), first, MSG_DONTWAIT);
            if (n > 0)
                in.append(waited, 0, std::size_t(n));
        }
        for (;;) {
            std::size_t headEnd;
            while ((headEnd = in.find("\r\n\r\n")) == std::string::npos)
                if (!readMore(fd, in))
                    return finish(fd);
            const std::string head = in.substr(0, headEnd + 2);
            in.erase(0, headEnd + 4);
            headRead();
            const std::string early = refuseEarly_ ? unauthorized(head) : std::string();
            if (!early.empty()) {
                if (!refuse(fd, early))
                    return finish(fd);
            } else if (field(head, "expect") == "100-continue" && !continueTrickles())
                writeAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
            std::string body;
            if (field(head, "transfer-encoding") == "chunked") {
                if (!readChunked(fd, in, body))
                    return finish(fd);
            } else {
                const std::size_t length = std::strtoul(field(head, "content-length").c_str(), nullptr, 10);
                while (in.size() < length)
                    if (!readBody(fd, in, in.size()))
                        return finish(fd);
                body = in.substr(0, length);
                in.erase(0, length);
            }
            if (!early.empty() && closeAfterRefusal_)
                return finish(fd);
            if (!early.empty())
                continue;  // refused already; what came after it is dropped
            if (const std::string challenge = unauthorized(head); !challenge.empty()) {
                if (!refuse(fd, challenge) || closeAfterRefusal_)
                    return finish(fd);
                continue;
            }
            std::string answer;
            ipp_op_t op = IPP_OP_CUPS_NONE;
            if (!respond(body, answer, op))
                return finish(fd);
            if (mute() || dropNow(op)) {
                // Mute: the request was read, no answer ever comes.
                while (readMore(fd, in))
                    in.clear();
                return finish(fd);
            }
            if (delayMs_ > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(int(delayMs_)));
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++answered_[op];
            }
            ++answers_;
            const std::string answerHead = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: "
                                     + std::to_string(answer.size()) + "\r\n\r\n";
            if (endless(op))
                return trickleWithoutEnd(fd, answer);
            if (continueTrickles() && field(head, "expect") == "100-continue")
                writeAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
            if (!writeHead(fd, answerHead) || !writeAll(fd, answer))
                return finish(fd);
        }
    }

    // A 401 with `challenge`; false when the client is gone.
    bool refuse(int fd, const std::string& challenge)
    {
        ++refusals_;
        return writeAll(fd, "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: " + challenge
                                + (closeAfterRefusal_ ? "\r\nConnection: close" : "")
                                + "\r\nContent-Length: 0\r\n\r\n");
    }

    void headRead()
    {
        std::function<void(int)> call;
        int number;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            call = onRequest_;
            number = heads_++;
        }
        if (call)
            call(number);
    }

    bool mute() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (muteAfter_ < 0)
            return false;
        int given = answers_;
        if (muteOp_ != IPP_OP_CUPS_NONE) {
            auto it = answered_.find(muteOp_);
            given = it == answered_.end() ? 0 : it->second;
        }
        return given >= muteAfter_;
    }

    // Whether the answer to this request of `op` is the one to drop.
    bool dropNow(ipp_op_t op)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (op != dropOp_ || dropped_)
            return false;
        dropped_ = true;
        return true;
    }

    // The challenge for a request that lacks the Authorization asked for;
    // empty when none is asked for or the request has it.
    std::string unauthorized(const std::string& head) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (challenge_.empty())
            return {};
        std::string scheme = challenge_.substr(0, challenge_.find(' '));
        for (char& c : scheme)
            c = char(std::tolower((unsigned char)c));
        return field(head, "authorization").rfind(scheme + " ", 0) == 0 ? std::string() : challenge_;
    }

    // Whether "100 Continue" is held until the request was read, so that it
    // trickles with the answer.
    bool continueTrickles() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return endlessPart_ == Part::Continue;
    }

    bool endless(ipp_op_t op) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return op == endlessOp_;
    }

    // A few bytes each gap until the client leaves: a head whose one field
    // never ends, or a whole head and then, after the answer's first
    // group tag, one short text attribute after the other.
    void trickleWithoutEnd(int fd, const std::string& answer)
    {
        std::string start = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nX-Fill: ";
        std::string again = "x";
        if (endlessPart_ == Part::Continue)
            start = "HTTP/1.1 100 Continue\r\n\r\n" + start;
        if (endlessPart_ == Part::Body) {
            start = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 1000000000\r\n\r\n"
                    + answer.substr(0, 9);
            again = std::string("\x41\x00\x01x\x00\x01y", 7);
        }
        // Ten seconds of it are without end for a runtime that waits far less.
        std::size_t sent = 0;
        for (int gaps = 0; gaps * std::max(1, int(endlessGapMs_)) < 10000; ++gaps) {
            std::string piece;
            for (int i = 0; i < endlessBytes_; ++i, ++sent)
                piece += sent < start.size() ? start[sent] : again[(sent - start.size()) % again.size()];
            if (!writeAll(fd, piece))
                return finish(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(int(endlessGapMs_)));
        }
        finish(fd);
    }

    bool writeHead(int fd, const std::string& head) const
    {
        const int pieces = std::max(1, int(headPieces_));
        const std::size_t size = (head.size() + pieces - 1) / pieces;
        for (std::size_t at = 0; at < head.size(); at += size) {
            if (at + size >= head.size() && headPauseMs_ > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(int(headPauseMs_)));
            else if (at)
                std::this_thread::sleep_for(std::chrono::milliseconds(int(headGapMs_)));
            if (!writeAll(fd, head.substr(at, size)))
                return false;
        }
        return true;
    }

    void finish(int fd)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            std::erase(clients_, fd);
            close(fd);
        }
        ++connectionsEnded_;
    }

    // A TCP socket listening on the loopback address, on a port of the
    // system's choosing (`server`: its "address:port"), whose connections
    // take in little at a time.
    static int loopbackListener(std::string& server)
    {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        const int window = 2048;
        EXPECT_EQ(setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &window, sizeof window), 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener, 64), 0);
        socklen_t size = sizeof address;
        EXPECT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
        server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        return listener;
    }

    // Builds the answer to an IPP request; false for a body that is none.
    bool respond(const std::string& body, std::string& out, ipp_op_t& op)
    {
        Reader reader{body, 0};
        ipp_t* request = ippNew();
        ipp_state_t state;
        do
            state = ippReadIO(&reader, &Reader::read, 1, nullptr, request);
        while (state != IPP_STATE_DATA && state != IPP_STATE_ERROR);
        if (state == IPP_STATE_ERROR) {
            ippDelete(request);
            return false;
        }
        op = ippGetOperation(request);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++requests_[op];
            asked_.push_back(op);
        }
        ipp_t* response = ippNewResponse(request);
        const Queue* queue = nullptr;
        if (ipp_attribute_t* uri = ippFindAttribute(request, "printer-uri", IPP_TAG_URI)) {
            char scheme[32], user[64], host[256], resource[1024];
            int port = 0;
            httpSeparateURI(HTTP_URI_CODING_ALL, ippGetString(uri, 0, nullptr), scheme, sizeof scheme, user,
                            sizeof user, host, sizeof host, &port, resource, sizeof resource);
            const std::string name = std::string(resource).substr(std::string(resource).rfind('/') + 1);
            queue = find(name);
        }
        switch (op) {
        case IPP_OP_CUPS_GET_PRINTERS:
            for (std::size_t i = 0; i < queues_.size(); ++i) {
                if (i)
                    ippAddSeparator(response);
                describe(response, queues_[i]);
            }
            break;
        case IPP_OP_CUPS_GET_DEFAULT:
            if (const Queue* d = find(default_))
                describe(response, *d);
            else
                ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_FOUND);
            break;
        case IPP_OP_GET_PRINTER_ATTRIBUTES:
            if (queue) {
                describe(response, *queue);
                static const char* const media[] = {"iso_a4_210x297mm", "na_letter_8.5x11in"};
                ippAddStrings(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-supported", 2, nullptr, media);
                ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-default", nullptr, media[0]);
                ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "print-color-mode-default", nullptr,
                             "color");
                ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "sides-default", nullptr, "one-sided");
                ippAddResolution(response, IPP_TAG_PRINTER, "printer-resolution-supported", IPP_RES_PER_INCH, 600,
                                 600);
            } else {
                ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_FOUND);
            }
            break;
        case IPP_OP_CREATE_JOB:
            if (!queue)
                ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_FOUND);
            else if (!queue->accepting)
                ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS);
            else
                ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", ++lastJob_);
            break;
        case IPP_OP_SEND_DOCUMENT:
            documentBytes_ += body.size() - reader.at;
            break;
        case IPP_OP_CANCEL_JOB:
            break;
        default:
            ippSetStatusCode(response, IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED);
        }
        Writer writer;
        ippSetState(response, IPP_STATE_IDLE);
        while ((state = ippWriteIO(&writer, &Writer::write, 1, nullptr, response)) != IPP_STATE_DATA)
            if (state == IPP_STATE_ERROR)
                break;
        out = writer.bytes;
        ippDelete(response);
        ippDelete(request);
        return true;
    }

    const Queue* find(const std::string& name) const
    {
        for (const Queue& q : queues_)
            if (q.name == name)
                return &q;
        return nullptr;
    }

    void describe(ipp_t* response, const Queue& q) const
    {
        const bool marked = marksDefault_ && q.name == default_;
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, q.name.c_str());
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, q.info.c_str());
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-location", nullptr, "");
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-make-and-model", nullptr, "Fake");
        ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state",
                      q.stopped ? IPP_PSTATE_STOPPED : IPP_PSTATE_IDLE);
        ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type",
                      CUPS_PRINTER_LOCAL | (marked ? CUPS_PRINTER_DEFAULT : 0));
        ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", q.accepting);
    }

    struct Reader {
        const std::string& from;
        std::size_t at;
        static ssize_t read(void* self, ipp_uchar_t* buffer, size_t bytes)
        {
            auto* r = static_cast<Reader*>(self);
            const std::size_t n = std::min(bytes, r->from.size() - r->at);
            std::memcpy(buffer, r->from.data() + r->at, n);
            r->at += n;
            return ssize_t(n);
        }
    };
    struct Writer {
        std::string bytes;
        static ssize_t write(void* self, ipp_uchar_t* buffer, size_t n)
        {
            static_cast<Writer*>(self)->bytes.append(reinterpret_cast<const char*>(buffer), n);
            return ssize_t(n);
        }
    };

    // What the link moves each tick at its pace (what comes in: a step,
    // where it comes in steps); everything at once without one. A fake
    // that ends goes on at once.
    static constexpr std::chrono::milliseconds kLinkTick{10};
    std::size_t perTick(std::size_t most, bool in) const
    {
        if (pace_ <= 0)
            return most;
        if (in && step_ > 0)
            return std::min(most, std::size_t(step_));
        return std::min(most, std::max<std::size_t>(1, pace_ * kLinkTick.count() / 1000));
    }
    void linkTick(bool in) const
    {
        const int pace = pace_;
        if (pace > 0)
            pause(in && step_ > 0 ? std::chrono::milliseconds(step_ * 1000 / pace) : kLinkTick);
    }
    // Waits `time`, or less where the fake ends meanwhile: false then.
    bool pause(std::chrono::milliseconds time) const
    {
        std::unique_lock<std::mutex> lock(pauseMutex_);
        return !paused_.wait_for(lock, time, [this] { return bool(stop_); });
    }

    bool readMore(int fd, std::string& in) const
    {
        // A step spends its time on the way and is then taken in whole, so
        // that what it completes is answered at once.
        const bool steps = step_ > 0;
        if (steps)
            linkTick(true);
        char buffer[65536];
        const ssize_t n = recv(fd, buffer, perTick(sizeof buffer, true), 0);
        if (n <= 0)
            return false;
        in.append(buffer, std::size_t(n));
        if (!steps)
            linkTick(true);
        return true;
    }
    // More of a request's body, of which `have` bytes came; once the body
    // reached the stall, nothing more until the client leaves (false).
    bool readBody(int fd, std::string& in, std::size_t have) const
    {
        const std::size_t stall = stallAfter_;
        if (stall == 0 || have < stall)
            return readMore(fd, in);
        pollfd gone{fd, POLLRDHUP, 0};
        while (poll(&gone, 1, -1) < 0 && errno == EINTR) {
        }
        return false;
    }
    bool readChunked(int fd, std::string& in, std::string& body) const
    {
        for (;;) {
            std::size_t eol;
            while ((eol = in.find("\r\n")) == std::string::npos)
                if (!readBody(fd, in, body.size() + in.size()))
                    return false;
            const std::size_t size = std::strtoul(in.substr(0, eol).c_str(), nullptr, 16);
            while (in.size() < eol + 2 + size + 2)
                if (!readBody(fd, in, body.size() + in.size()))
                    return false;
            body.append(in, eol + 2, size);
            in.erase(0, eol + 2 + size + 2);
            if (size == 0)
                return true;
        }
    }
    bool writeAll(int fd, const std::string& data) const
    {
        std::size_t at = 0;
        while (at < data.size()) {
            const ssize_t n = send(fd, data.data() + at, perTick(data.size() - at, false), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            at += std::size_t(n);
            if (at < data.size())
                linkTick(false);
        }
        return true;
    }
    // The value of a header field, by its name in lower case.
    static std::string field(const std::string& head, const std::string& name)
    {
        std::size_t at = 0;
        while ((at = head.find("\r\n", at)) != std::string::npos) {
            at += 2;
            const std::size_t colon = head.find(':', at);
            const std::size_t end = head.find("\r\n", at);
            if (colon == std::string::npos || end == std::string::npos || colon > end)
                continue;
            std::string key = head.substr(at, colon - at);
            for (char& c : key)
                c = char(std::tolower((unsigned char)c));
            if (key == name) {
                std::string value = head.substr(colon + 1, end - colon - 1);
                value.erase(0, value.find_first_not_of(' '));
                for (char& c : value)
                    c = char(std::tolower((unsigned char)c));
                return value;
            }
        }
        return {};
    }

    // Where the fake's own sockets go.
    static constexpr int kHighFd = 256;

    QTemporaryDir dir_;
    std::string server_;
    int listener_ = -1;
    std::vector<Queue> queues_;
    std::string default_;
    std::optional<PrintSystemNamed> named_;

    std::atomic<bool> stop_{false};
    std::atomic<int> delayMs_{0};
    std::atomic<bool> marksDefault_{true};
    int muteAfter_ = -1;
    ipp_op_t muteOp_ = IPP_OP_CUPS_NONE;
    ipp_op_t dropOp_ = IPP_OP_CUPS_NONE;
    bool dropped_ = false;
    std::string challenge_;
    std::atomic<int> headPieces_{1};
    std::atomic<int> headGapMs_{0};
    std::atomic<int> headPauseMs_{0};
    ipp_op_t endlessOp_ = IPP_OP_CUPS_NONE;
    std::atomic<Part> endlessPart_{Part::Head};
    std::atomic<int> endlessGapMs_{0};
    std::atomic<int> endlessBytes_{1};
    std::atomic<bool> refuseEarly_{false};
    std::atomic<bool> closeAfterRefusal_{false};
    std::atomic<int> pace_{0};
    std::atomic<int> step_{0};
    std::atomic<std::size_t> stallAfter_{0};
    std::atomic<int> acceptDelayMs_{0};
    std::atomic<std::size_t> firstTake_{0};
    std::function<void(int)> onRequest_;
    int heads_ = 0;
    std::atomic<int> refusals_{0};
    std::atomic<int> connections_{0};
    std::atomic<int> connectionsEnded_{0};
    std::atomic<int> answers_{0};
    std::atomic<std::size_t> documentBytes_{0};
    std::atomic<int> lastJob_{0};
    mutable std::mutex mutex_;
    mutable std::mutex pauseMutex_;
    mutable std::condition_variable paused_;
    std::map<int, int> requests_;
    std::map<int, int> answered_;
    std::vector<ipp_op_t> asked_;
    std::vector<int> clients_;
    std::vector<std::thread> talks_;
    std::thread acceptor_;
};
