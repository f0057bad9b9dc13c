// IPv4 socket address.
#ifndef RCSSNET_ADDR_H
#define RCSSNET_ADDR_H

#include <netinet/in.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rcss
{
namespace net
{

// Thrown when a host name cannot be resolved; what() carries the
// resolver's error text.
class HostNotFound : public std::runtime_error
{
public:
    HostNotFound(const std::string& host, int err);
    int getErr() const { return mErr; }

private:
    int mErr;
};

class Addr
{
public:
    typedef uint16_t PortType;

    // The wildcard address with the given port (0: chosen by the system).
    explicit Addr(PortType port = 0);

    // A dotted IPv4 address is used directly; a name is resolved
    // (IPv4 only) and throws HostNotFound when that fails.
    Addr(PortType port, const std::string& host);

    PortType getPort() const;
    const sockaddr_in& getAddr() const { return mAddr; }

private:
    sockaddr_in mAddr;
};

} // namespace net
} // namespace rcss

#endif // RCSSNET_ADDR_H
