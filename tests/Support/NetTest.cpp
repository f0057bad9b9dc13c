/*
 * Tests rcssnet's Addr and TCPSocket against the local system: parsing an address, resolving a
 * name and its error text, and a full TCP exchange with a plain-socket server on loopback.
 * Listener gives the server end on a port the system picks. recvExactly reads from the accepted
 * descriptor until a byte count arrives. The exchange test runs as one ordered sequence: connect,
 * accept, send both ways, peer close, close, reopen. Each step relies on the socket state the step
 * before left.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

#include <rcssnet/addr.h>
#include <rcssnet/tcpsocket.h>

using rcss::net::Addr;
using rcss::net::TCPSocket;

namespace
{

// A listening socket on 127.0.0.1 with a port chosen by the system.
class Listener
{
public:
    // Port 0 makes the kernel pick a free port, and getsockname reads it back. If socket, bind or
    // listen fails, mPort stays 0, which the tests catch with ASSERT_NE.
    Listener()
    {
        mFD = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (mFD < 0 || ::bind(mFD, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(mFD, 4) != 0)
            return;
        socklen_t len = sizeof a;
        if (::getsockname(mFD, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            mPort = ntohs(a.sin_port);
    }
    // ConnectFailureLeavesErrno relies on this close: once the listener is gone, its port refuses
    // connections.
    ~Listener()
    {
        if (mFD >= 0)
            ::close(mFD);
    }
    uint16_t port() const { return mPort; }
    // Called only after the client's connect has succeeded, so a queued connection is waiting.
    int accept() const { return ::accept(mFD, nullptr, nullptr); }

private:
    int mFD = -1;
    uint16_t mPort = 0;
};

// TCP may hand data over in pieces, so this loops until n bytes arrive. It stops early on peer
// close or error, so the result can be shorter than n and the caller's comparison reports it.
std::string recvExactly(int fd, std::size_t n)
{
    std::string out;
    char buf[64];
    while (out.size() < n)
    {
        // The read size is capped by the buffer and by the bytes still wanted, so nothing past n
        // is taken from the socket.
        const ssize_t got = ::recv(fd, buf, std::min(sizeof buf, n - out.size()), 0);
        if (got <= 0)
            break;
        out.append(buf, static_cast<std::size_t>(got));
    }
    return out;
}

} // namespace

TEST(Addr, DottedAddressAndWildcard)
{
    const Addr a(3100, "127.0.0.1");
    EXPECT_EQ(a.getPort(), 3100);
    EXPECT_EQ(a.getAddr().sin_family, AF_INET);
    EXPECT_EQ(ntohl(a.getAddr().sin_addr.s_addr), 0x7F000001u);

    const Addr any;
    EXPECT_EQ(any.getPort(), 0);
    EXPECT_EQ(ntohl(any.getAddr().sin_addr.s_addr), INADDR_ANY);

    // Only the low 16 bits of a wider port number are used.
    const Addr wrapped(static_cast<Addr::PortType>(70000), "127.0.0.1");
    // Worked number: 70000 - 65536 = 4464.
    EXPECT_EQ(wrapped.getPort(), 4464);
}

TEST(Addr, ResolvesLocalhost)
{
    const Addr a(3100, "localhost");
    // Only the first octet is checked, since any 127.x.x.x address is loopback.
    EXPECT_EQ(ntohl(a.getAddr().sin_addr.s_addr) >> 24, 127u);
}

TEST(Addr, UnresolvableNameThrowsWithResolverText)
{
    try
    {
        // Names under .invalid are reserved so that they never resolve.
        const Addr a(3100, "no-such-host.invalid");
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        const std::string what = e.what();
        EXPECT_NE(what.find("no-such-host.invalid"), std::string::npos) << what;
        // The message must be longer than that fixed prefix, so the resolver's own reason must be
        // appended.
        EXPECT_GT(what.size(), std::string("cannot resolve host 'no-such-host.invalid': ").size()) << what;
    }
}

TEST(TCPSocket, LoopbackExchange)
{
    Listener server;
    ASSERT_NE(server.port(), 0);

    TCPSocket sock;
    ASSERT_TRUE(sock.isOpen());
    ASSERT_GE(sock.getFD(), 0);
    // The socket must be opened with close-on-exec set.
    EXPECT_TRUE(::fcntl(sock.getFD(), F_GETFD) & FD_CLOEXEC);
    // Addr(0) binds the wildcard address with a port the system picks.
    ASSERT_TRUE(sock.bind(Addr(0)));
    ASSERT_TRUE(sock.connect(Addr(server.port(), "127.0.0.1"))) << std::strerror(errno);

    const int peer = server.accept();
    ASSERT_GE(peer, 0);

    EXPECT_EQ(sock.send("hello", 5), 5);
    EXPECT_EQ(recvExactly(peer, 5), "hello");

    ASSERT_EQ(::send(peer, "world!", 6, 0), 6);
    std::string got;
    char buf[16];
    // One recv may return fewer than six bytes, so the reads go on until all have come.
    while (got.size() < 6)
    {
        const ssize_t n = sock.recv(buf, sizeof buf);
        ASSERT_GT(n, 0);
        got.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, "world!");

    // The peer closes: recv reports 0, and sending fails with an error instead of SIGPIPE.
    ::close(peer);
    EXPECT_EQ(sock.recv(buf, sizeof buf), 0);
    ssize_t sent = 0;
    // The first sends after the peer closes can still succeed into the kernel buffer. The loop
    // stops at the first -1, so errno below comes from that failing call.
    for (int i = 0; i < 1000 && sent >= 0; ++i)
        sent = sock.send("x", 1);
    EXPECT_EQ(sent, -1);
    EXPECT_TRUE(errno == EPIPE || errno == ECONNRESET) << std::strerror(errno);

    // close is idempotent; a closed socket fails with EBADF.
    sock.close();
    sock.close();
    EXPECT_FALSE(sock.isOpen());
    EXPECT_EQ(sock.getFD(), -1);
    // errno is cleared so that EBADF can only come from the send below.
    errno = 0;
    EXPECT_EQ(sock.send("x", 1), -1);
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(sock.recv(buf, sizeof buf), -1);
    EXPECT_FALSE(sock.connect(Addr(server.port(), "127.0.0.1")));
    EXPECT_EQ(errno, EBADF);

    // open gives a fresh socket after close.
    EXPECT_TRUE(sock.open());
    EXPECT_TRUE(sock.isOpen());
}

TEST(TCPSocket, ConnectFailureLeavesErrno)
{
    // The listener lives only inside this block, so its port is closed again by the time connect
    // runs.
    uint16_t port = 0;
    {
        Listener gone;
        port = gone.port();
    }
    ASSERT_NE(port, 0);
    TCPSocket sock;
    errno = 0;
    EXPECT_FALSE(sock.connect(Addr(port, "127.0.0.1")));
    EXPECT_EQ(errno, ECONNREFUSED);
}
