// A small stand-in for the simulation server on loopback: speaks the 4-byte length framing,
// replays recorded messages and records what the agent sends.
#ifndef QORV_TESTS_FAKESERVER_H
#define QORV_TESTS_FAKESERVER_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qorvtest
{

// One accepted connection, speaking the 4-byte length framing.
class Link
{
public:
    explicit Link(int fd) : mFd(fd) {}
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    int fd() const { return mFd; }
    bool open() const { return mFd >= 0; }

    // One framed message.
    bool sendMessage(const std::string& text);
    // Bytes as they are, e.g. a header in pieces or a lying length.
    bool sendRaw(const std::string& bytes);
    // Receives one framed message; false on timeout or a closed link.
    bool receiveMessage(std::string& text, int timeoutMs = 5000);
    // True when nothing arrives within the time.
    bool silentFor(int timeoutMs);
    void close();

private:
    bool readExact(char* dest, std::size_t count, int timeoutMs);

    int mFd = -1;
};

class FakeServer
{
public:
    // Listens on 127.0.0.1; port 0 takes an ephemeral port.
    explicit FakeServer(int port = 0);
    bool listening() const { return mPort != 0; }
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int port() const { return mPort; }

    // Waits for the agent to connect.
    bool accept(int timeoutMs = 5000);
    // Waits for one more connection and hands it over; null on timeout.
    std::unique_ptr<Link> acceptLink(int timeoutMs = 5000);

    // One framed message.
    bool sendMessage(const std::string& text);
    // Bytes as they are, e.g. a header in pieces or a lying length.
    bool sendRaw(const std::string& bytes);
    static std::string header(std::uint32_t length);

    // Receives one framed message from the agent; false on timeout or a closed link.
    bool receiveMessage(std::string& text, int timeoutMs = 5000);
    // True when nothing arrives within the time.
    bool silentFor(int timeoutMs);

    // Closes the agent's link.
    void closeClient();

private:
    int mListenFd = -1;
    std::unique_ptr<Link> mClient;
    int mPort = 0;
};

// Lines of a recorded fixture in tests/data, one message each.
std::vector<std::string> loadFixture(const std::string& name);

// Runs the agent program as a child process with stdout and stderr captured in files.
class AgentProcess
{
public:
    explicit AgentProcess(const std::vector<std::string>& args,
                          const std::string& binary = QORV_AGENT_BINARY);
    ~AgentProcess();
    AgentProcess(const AgentProcess&) = delete;
    AgentProcess& operator=(const AgentProcess&) = delete;

    // Waits for the process to end; false on timeout. status() then holds the wait status.
    bool wait(int timeoutMs);
    bool exited() const;
    int exitCode() const;   // valid when exited()
    bool signalled() const;
    int signal() const;     // valid when signalled()
    void kill();

    std::string out() const;
    std::string err() const;
    int pid() const { return mPid; }
    const std::string& outPath() const { return mOutPath; }

private:
    int mPid = -1;
    int mStatus = 0;
    bool mDone = false;
    std::string mOutPath;
    std::string mErrPath;
};

}

#endif
