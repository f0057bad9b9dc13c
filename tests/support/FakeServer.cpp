/*
 * Implements the loopback test server, its framed links and the child-process wrapper for the
 * agent. FakeServer listens and hands accepted sockets to Link objects. Its own send and receive
 * calls go to the single link kept by accept(), while acceptLink() lets a caller own further
 * links. Each frame is a 4-byte big-endian length followed by that many bytes, written by header()
 * and read back by receiveMessage(). AgentProcess forks and execs the agent with stdout and stderr
 * sent to temporary files; out() and err() read those files and the destructor deletes them, and
 * wait() must reap the child before the status accessors mean anything.
 */
#include "FakeServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qorvtest
{

FakeServer::FakeServer(int port)
{
    // Writing to a peer that has closed would otherwise raise SIGPIPE and end the test run; with
    // the signal ignored, the write fails and the call returns false.
    std::signal(SIGPIPE, SIG_IGN);
    mListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(mListenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    // If bind or listen fails, mPort stays 0, which listening() reports.
    if (::bind(mListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(mListenFd, 16) != 0)
    {
        std::perror("FakeServer bind/listen");
        return;
    }
    // With port 0 the kernel picks the port, so the bound address is read back to learn it.
    socklen_t len = sizeof(addr);
    ::getsockname(mListenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
}

FakeServer::~FakeServer()
{
    closeClient();
    if (mListenFd >= 0)
        ::close(mListenFd);
}

std::unique_ptr<Link> FakeServer::acceptLink(int timeoutMs)
{
    // Polling the listening socket first keeps accept4 from blocking past the timeout; a timeout
    // or a poll error yields null.
    pollfd p{mListenFd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return nullptr;
    const int fd = ::accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // each message goes out at once, not held back for the peer's acknowledgement
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return std::make_unique<Link>(fd);
}

bool FakeServer::accept(int timeoutMs)
{
    // Assigning the new link destroys, and so closes, any earlier client link.
    mClient = acceptLink(timeoutMs);
    return mClient != nullptr;
}

std::string FakeServer::header(std::uint32_t length)
{
    // The length is written big-endian; 300, for example, becomes the bytes 0, 0, 1 and 44.
    std::string h(4, '\0');
    h[0] = static_cast<char>((length >> 24) & 0xFF);
    h[1] = static_cast<char>((length >> 16) & 0xFF);
    h[2] = static_cast<char>((length >> 8) & 0xFF);
    h[3] = static_cast<char>(length & 0xFF);
    return h;
}

// Without an accepted client these calls all return false.
bool FakeServer::sendMessage(const std::string& text) { return mClient && mClient->sendMessage(text); }
bool FakeServer::sendRaw(const std::string& bytes) { return mClient && mClient->sendRaw(bytes); }

bool FakeServer::receiveMessage(std::string& text, int timeoutMs)
{
    return mClient && mClient->receiveMessage(text, timeoutMs);
}

bool FakeServer::silentFor(int timeoutMs) { return mClient && mClient->silentFor(timeoutMs); }

void FakeServer::closeClient() { mClient.reset(); }

Link::~Link() { close(); }

bool Link::sendMessage(const std::string& text)
{
    // The length counts only the text bytes, not the 4-byte header.
    return sendRaw(FakeServer::header(static_cast<std::uint32_t>(text.size())) + text);
}

bool Link::sendRaw(const std::string& bytes)
{
    std::size_t sent = 0;
    // send may write fewer bytes than asked, so the loop resumes after what went out. MSG_NOSIGNAL
    // keeps a closed peer from raising SIGPIPE, an interrupted call is retried, and any other
    // failure or zero return gives false.
    while (sent < bytes.size())
    {
        ssize_t n = ::send(mFd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool Link::readExact(char* dest, std::size_t count, int timeoutMs)
{
    // One deadline covers the whole read, so a slow trickle of bytes cannot stretch it; each pass
    // polls only for the time left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t got = 0;
    while (got < count)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left < 0)
            return false;
        pollfd p{mFd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            return false;
        // recv returning 0 means the peer closed, which fails the read just as a timeout does.
        ssize_t n = ::recv(mFd, dest + got, count - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool Link::receiveMessage(std::string& text, int timeoutMs)
{
    unsigned char h[4];
    if (!readExact(reinterpret_cast<char*>(h), 4, timeoutMs))
        return false;
    // Decodes the big-endian length written by header().
    const std::uint32_t len = (std::uint32_t(h[0]) << 24) | (std::uint32_t(h[1]) << 16) |
                              (std::uint32_t(h[2]) << 8) | std::uint32_t(h[3]);
    // Lengths above 16 MiB are refused before any body is read.
    if (len > (1u << 24))
        return false;
    text.assign(len, '\0');
    // An empty frame needs no second read. Header and body each get the full timeout, with a
    // deadline of their own.
    return len == 0 || readExact(&text[0], len, timeoutMs);
}

bool Link::silentFor(int timeoutMs)
{
    pollfd p{mFd, POLLIN, 0};
    // poll returns 0 only when the time runs out with nothing readable; pending data, a hang-up or
    // a poll error all count as not silent.
    return ::poll(&p, 1, timeoutMs) == 0;
}

void Link::close()
{
    if (mFd >= 0)
    {
        ::close(mFd);
        // Setting the descriptor to -1 makes a second close, such as the destructor's, do nothing.
        mFd = -1;
    }
}

std::vector<std::string> loadFixture(const std::string& name)
{
    // A missing file gives an empty list, and a trailing newline adds no empty line.
    std::ifstream in(std::string(QORV_TEST_DATA_DIR) + "/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

namespace
{
std::string tempPath(const char* tag)
{
    // mkstemp creates a unique file only to reserve a name. The file is then removed and the tag
    // appended, so the returned path does not exist yet.
    char path[] = "/tmp/qorvtest-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd >= 0)
    {
        ::close(fd);
        std::remove(path);
    }
    return std::string(path) + tag;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    // A missing file reads as an empty string.
    ss << in.rdbuf();
    return ss.str();
}
}

AgentProcess::AgentProcess(const std::vector<std::string>& args, const std::string& binary)
    : mOutPath(tempPath(".out")), mErrPath(tempPath(".err"))
{
    // In the child, stdout and stderr go to the capture files before exec. If exec fails, the
    // child ends with status 127 through _exit, which skips atexit handlers and stream flushing.
    mPid = ::fork();
    if (mPid == 0)
    {
        int out = ::open(mOutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(mErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
}

AgentProcess::~AgentProcess()
{
    // A child still running is killed and given up to 2 s to be reaped before its capture files
    // are removed.
    if (!mDone)
    {
        kill();
        wait(2000);
    }
    std::remove(mOutPath.c_str());
    std::remove(mErrPath.c_str());
}

bool AgentProcess::wait(int timeoutMs)
{
    if (mDone)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        // WNOHANG makes waitpid return at once, so the loop checks every 5 ms until the deadline.
        // Once the child is reaped, mStatus holds the wait status and later calls return true at
        // once.
        if (::waitpid(mPid, &mStatus, WNOHANG) == mPid)
        {
            mDone = true;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

bool AgentProcess::exited() const { return mDone && WIFEXITED(mStatus); }
// These decode mStatus, which stays 0 until wait() has reaped the child.
int AgentProcess::exitCode() const { return WEXITSTATUS(mStatus); }
bool AgentProcess::signalled() const { return mDone && WIFSIGNALED(mStatus); }
int AgentProcess::signal() const { return WTERMSIG(mStatus); }

void AgentProcess::kill()
{
    // SIGKILL only asks the kernel to end the child; wait() still has to reap it.
    if (!mDone && mPid > 0)
        ::kill(mPid, SIGKILL);
}

std::string AgentProcess::out() const { return readFile(mOutPath); }
std::string AgentProcess::err() const { return readFile(mErrPath); }

}
