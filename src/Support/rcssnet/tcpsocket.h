// IPv4 TCP stream socket. Failures return false or -1 and leave errno set
// for the caller to report; nothing throws.
#ifndef RCSSNET_TCPSOCKET_H
#define RCSSNET_TCPSOCKET_H

#include <sys/types.h>

#include <cstddef>

#include "rcssnet/addr.h"

namespace rcss
{
namespace net
{

class TCPSocket
{
public:
    // Opens the socket (close-on-exec); check isOpen().
    TCPSocket();
    ~TCPSocket();
    TCPSocket(const TCPSocket&) = delete;
    TCPSocket& operator=(const TCPSocket&) = delete;

    // Opens a new socket when none is open; true when open.
    bool open();

    bool bind(const Addr& addr);
    bool connect(const Addr& addr);

    // One send/recv call each, as POSIX: bytes moved, 0 (recv: peer closed)
    // or -1. send never raises SIGPIPE; a closed peer gives -1 and EPIPE.
    ssize_t send(const char* data, std::size_t len);
    ssize_t recv(char* data, std::size_t len);

    // Safe to call more than once.
    void close();

    int getFD() const { return mFD; }
    bool isOpen() const { return mFD >= 0; }

private:
    int mFD;
};

} // namespace net
} // namespace rcss

#endif // RCSSNET_TCPSOCKET_H
