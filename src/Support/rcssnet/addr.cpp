/*
 * Builds IPv4 socket addresses and reports names that cannot be resolved. The port-only
 * constructor makes the any-address on that port, in network byte order. The host constructor
 * starts from it and takes a numeric dotted address as it is. Otherwise it resolves the name with
 * getaddrinfo, copies the first result's address and throws HostNotFound on failure. getPort
 * converts the port back to host order.
 */
#include "rcssnet/addr.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

namespace rcss
{
namespace net
{

HostNotFound::HostNotFound(const std::string& host, int err)
    : std::runtime_error("cannot resolve host '" + host + "': " + gai_strerror(err)), mErr(err)
{
}

Addr::Addr(PortType port)
{
    std::memset(&mAddr, 0, sizeof mAddr);
    mAddr.sin_family = AF_INET;
    mAddr.sin_port = htons(port);
    mAddr.sin_addr.s_addr = htonl(INADDR_ANY);
}

Addr::Addr(PortType port, const std::string& host) : Addr(port)
{
    if (inet_pton(AF_INET, host.c_str(), &mAddr.sin_addr) == 1)
        return;

    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &res);
    if (rc != 0 || res == nullptr || res->ai_addr == nullptr || res->ai_family != AF_INET)
    {
        if (res != nullptr)
            freeaddrinfo(res);
        // A zero return with no usable IPv4 result carries no error code, so EAI_NONAME is
        // reported instead.
        throw HostNotFound(host, rc != 0 ? rc : EAI_NONAME);
    }
    mAddr.sin_addr = reinterpret_cast<const sockaddr_in*>(res->ai_addr)->sin_addr;
    freeaddrinfo(res);
}

Addr::PortType Addr::getPort() const
{
    return ntohs(mAddr.sin_port);
}

} // namespace net
} // namespace rcss
