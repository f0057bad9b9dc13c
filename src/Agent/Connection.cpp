#include <algorithm>
#include "Agent/Connection.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/select.h>

#include <rcssnet/addr.h>

Connection* Connection::handleT = nullptr;

Connection* Connection::instance()
{
    if (handleT == nullptr)
        handleT = new Connection();
    return handleT;
}

void Connection::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

Connection::Connection() : mHost("127.0.0.1"), mPort(3100), mConnected(false)
{
    std::memset(mBuffer, 0, sizeof(mBuffer));
}

bool Connection::init()
{
    if (!mSocket.bind(rcss::net::Addr(0)))
    {
        std::cerr << "failed to bind socket with '" << std::strerror(errno) << "'" << std::endl;
        mSocket.close();
        return false;
    }

    // may throw when the host name cannot be resolved; main reports it
    rcss::net::Addr server(static_cast<std::uint16_t>(mPort & 0xFFFF), mHost);

    if (!mSocket.connect(server))
    {
        std::cerr << "connection failed with: '" << std::strerror(errno) << "'" << std::endl;
        mSocket.close();
        return false;
    }
    mConnected = true;
    return true;
}

bool Connection::sendMessage(const std::string& msg)
{
    if (msg.empty() || !mConnected)
        return false;

    // header and text go out through one write loop
    const std::uint32_t len = static_cast<std::uint32_t>(msg.size());
    std::string& frame = mFrame;
    frame.assign(4, '\0');
    frame[0] = static_cast<char>((len >> 24) & 0xFF);
    frame[1] = static_cast<char>((len >> 16) & 0xFF);
    frame[2] = static_cast<char>((len >> 8) & 0xFF);
    frame[3] = static_cast<char>(len & 0xFF);
    frame += msg;

    std::size_t written = 0;
    while (written < frame.size())
    {
        ssize_t n = mSocket.send(frame.data() + written, frame.size() - written);
        if (n > 0)
        {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        std::cerr << "(sendMessage) ERROR: " << " send returned error '"
                  << std::strerror(n < 0 ? errno : EPIPE) << "' " << std::endl;
        mConnected = false;
        return false;
    }
    return true;
}

bool Connection::selectInput()
{
    const int fd = mSocket.getFD();
    if (fd < 0 || fd >= FD_SETSIZE)
        return false;
    for (;;)
    {
        fd_set readfds;
        FD_ZERO(&readfds);
        FD_SET(fd, &readfds);
        int count = select(fd + 1, &readfds, nullptr, nullptr, nullptr);
        if (count > 0)
            return true;
        if (count < 0 && errno == EINTR)
            continue;
        return false;
    }
}

// Reads exactly count bytes, from the read-ahead buffer first. A header read that finds the link
// closed closes it with the closed-connection line; a failure inside the text is reported and gives
// up the link too, since the stream position then lies inside a message.
bool Connection::readFully(char* dest, std::size_t count, bool isHeader)
{
    std::size_t got = 0;
    while (got < count)
    {
        if (mAheadBegin == mAheadEnd && !receiveAhead(isHeader))
            return false;
        const std::size_t n = std::min(count - got, mAheadEnd - mAheadBegin);
        std::memcpy(dest + got, mAhead + mAheadBegin, n);
        mAheadBegin += n;
        got += n;
    }
    return true;
}

bool Connection::receiveAhead(bool isHeader)
{
    mAheadBegin = 0;
    mAheadEnd = 0;
    for (;;)
    {
        ssize_t n = mSocket.recv(mAhead, sizeof(mAhead));
        if (n > 0)
        {
            mAheadEnd = static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // a socket that would block waits for data, then reads again
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && selectInput())
            continue;
        if (!isHeader)
            std::cerr << "(getMessage) ERROR: " << " read returned errors '"
                      << (n == 0 ? "connection closed" : std::strerror(errno)) << "' " << std::endl;
        mConnected = false;
        done();
        return false;
    }
}

// An over-long message is reported and skipped whole, so the stream stays on the message
// boundaries and the next message is read instead.
bool Connection::getMessage(std::string& msg)
{
    while (mConnected)
    {
        if (!readFully(mBuffer, 4, true))
            return false;

        const unsigned char* h = reinterpret_cast<const unsigned char*>(mBuffer);
        const std::uint32_t len = (std::uint32_t(h[0]) << 24) | (std::uint32_t(h[1]) << 16) |
                                  (std::uint32_t(h[2]) << 8) | std::uint32_t(h[3]);
        if (len > MaxMessageLength)
        {
            std::cerr << "too long message; aborting" << std::endl;
            if (!skipBytes(len))
                return false;
            continue;
        }

        if (!readFully(mBuffer + 4, len, false))
            return false;

        // the text ends early at a zero byte, if it holds one
        const char* text = mBuffer + 4;
        msg.assign(text, strnlen(text, len));
        return true;
    }
    return false;
}

bool Connection::skipBytes(std::uint32_t count)
{
    while (count > 0)
    {
        const std::uint32_t part = std::min<std::uint32_t>(count, MaxMessageLength);
        if (!readFully(mBuffer + 4, part, false))
            return false;
        count -= part;
    }
    return true;
}

void Connection::done()
{
    if (!mSocket.isOpen())
        return;
    mSocket.close();
    std::cout << "closed connection to " << mHost << ":" << mPort << "\n";
    std::cout.flush();
}
