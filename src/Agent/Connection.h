// The TCP link to the simulation server and the framing of every message.
#ifndef QORV_AGENT_CONNECTION_H
#define QORV_AGENT_CONNECTION_H

#include <cstdint>
#include <string>

#include <rcssnet/tcpsocket.h>

class Connection
{
public:
    static Connection* instance();
    static void deleteT();

    // Largest text a received message may carry (buffer minus the 4-byte header).
    static constexpr std::uint32_t MaxMessageLength = 16380;

    void setServer(const std::string& host) { mHost = host; }
    void setPort(int port) { mPort = port; }
    const std::string& getHost() const { return mHost; }
    int getPort() const { return mPort; }

    bool init();
    bool sendMessage(const std::string& msg);
    bool getMessage(std::string& msg);
    bool selectInput();
    void done();

    // False once the link could not be made, was closed, or a read or write failed.
    bool isConnected() const { return mConnected; }

private:
    Connection();

    bool readFully(char* dest, std::size_t count, bool isHeader);
    // Receives what the socket holds into the empty read-ahead buffer (blocking until something
    // arrives); false when the link closed or failed.
    bool receiveAhead(bool isHeader);
    bool skipBytes(std::uint32_t count);

    static Connection* handleT;

    std::string mHost;
    int mPort;
    rcss::net::TCPSocket mSocket;
    bool mConnected;
    char mBuffer[MaxMessageLength + 4];
    // Bytes received but not yet taken: one receive call usually brings the header and the text
    // of a message together, so a cycle costs one system call instead of a wait and a read per part.
    char mAhead[MaxMessageLength + 4];
    std::size_t mAheadBegin = 0;
    std::size_t mAheadEnd = 0;
    // The frame of the last message sent; its storage serves the next one.
    std::string mFrame;
};

#endif
