#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <cstring>
#include <string>

#include "os/local_peer.h"

namespace {

using rt::os::LocalPeer;

// What the reader of a local socket has not read is told in bytes, writes
// short and long alike and one read in part; a new socket under the same
// descriptor number has its reader found anew, and what is no local socket
// tells nothing.
TEST(LocalPeer, TellsTheBytesItsReaderHasNotRead)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    LocalPeer peer;
    if (!peer.unread(pair[0]))
        GTEST_SKIP() << "the system does not tell what a local socket's reader has not read";
    EXPECT_EQ(peer.unread(pair[0]), 0u);
    for (const std::size_t size : {216u, 244u, 512u})
        ASSERT_EQ(write(pair[0], std::string(size, 'x').data(), size), ssize_t(size));
    EXPECT_EQ(peer.unread(pair[0]), 972u);
    char buffer[400];
    ASSERT_EQ(read(pair[1], buffer, 100), 100);
    EXPECT_EQ(peer.unread(pair[0]), 872u);
    ASSERT_EQ(read(pair[1], buffer, 400), 400);
    EXPECT_EQ(peer.unread(pair[0]), 472u);

    int other[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, other), 0);
    ASSERT_EQ(dup2(other[0], pair[0]), pair[0]);
    close(other[0]);
    ASSERT_EQ(write(pair[0], "abc", 3), 3);
    EXPECT_EQ(peer.unread(pair[0]), 3u);

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    EXPECT_FALSE(peer.unread(pipe[0]));
    for (const int fd : {pair[0], pair[1], other[1], pipe[0], pipe[1]})
        close(fd);
}

// A connection its listener has not accepted yet has no reader the system
// can name: that is no failure of the system, and once the connection is
// accepted its reader is found, with what was written before.
TEST(LocalPeer, FindsAReaderAcceptedLate)
{
    const QTemporaryDir dir;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir.path().toStdString() + "/s";
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    const int client = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(write(client, "hello", 5), 5);

    LocalPeer peer;
    EXPECT_FALSE(peer.unread(client));
    if (!peer.answers())
        GTEST_SKIP() << "the system does not tell what a local socket's reader has not read";
    EXPECT_FALSE(peer.unread(client));
    EXPECT_TRUE(peer.answers());
    const int reader = accept(listener, nullptr, nullptr);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(peer.unread(client), 5u);
    char buffer[2];
    ASSERT_EQ(read(reader, buffer, 2), 2);
    EXPECT_EQ(peer.unread(client), 3u);
    for (const int fd : {reader, client, listener})
        close(fd);
}

} // namespace
