/*
 * Wraps one IPv4 stream socket descriptor. The constructor opens it and the destructor closes it.
 * Every operation on a closed socket sets errno to EBADF and fails without reaching the system
 * call.
 */
#include "rcssnet/tcpsocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace rcss
{
namespace net
{

TCPSocket::TCPSocket() : mFD(-1)
{
    open();
}

TCPSocket::~TCPSocket()
{
    close();
}

bool TCPSocket::open()
{
    if (mFD < 0)
        mFD = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return mFD >= 0;
}

bool TCPSocket::bind(const Addr& addr)
{
    if (!isOpen())
    {
        errno = EBADF;
        return false;
    }
    return ::bind(mFD, reinterpret_cast<const sockaddr*>(&addr.getAddr()), sizeof(sockaddr_in)) == 0;
}

bool TCPSocket::connect(const Addr& addr)
{
    if (!isOpen())
    {
        errno = EBADF;
        return false;
    }
    return ::connect(mFD, reinterpret_cast<const sockaddr*>(&addr.getAddr()), sizeof(sockaddr_in)) == 0;
}

ssize_t TCPSocket::send(const char* data, std::size_t len)
{
    if (!isOpen())
    {
        errno = EBADF;
        return -1;
    }
    return ::send(mFD, data, len, MSG_NOSIGNAL);
}

ssize_t TCPSocket::recv(char* data, std::size_t len)
{
    if (!isOpen())
    {
        errno = EBADF;
        return -1;
    }
    return ::recv(mFD, data, len, 0);
}

void TCPSocket::close()
{
    if (mFD >= 0)
    {
        // The caller may still need the errno of a failed call made before close(), so the value
        // is kept across ::close.
        const int saved = errno;
        ::close(mFD);
        mFD = -1;
        errno = saved;
    }
}

} // namespace net
} // namespace rcss
