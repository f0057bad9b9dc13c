// Program entry: command line, server link and the sense-think-act loop.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <streambuf>
#include <string>
#include <unistd.h>

#include "Agent/Agent.h"
#include "Agent/Connection.h"
#include "Math/NumberText.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Exit code of a refused command line.
constexpr int BadOptionExit = 2;
// Exit code when the server link cannot be made or is lost.
constexpr int LinkExit = 1;

int gOptionExit = 0;

// Standard output or standard error of the agent, written once per cycle: the trace lines of a
// cycle (most end with a flush) collect here and reach the log in one write, just before the agent
// waits for the next message. What is left is written at exit.
class CycleOutput : public std::streambuf
{
public:
    CycleOutput(std::ostream& stream, int fd) : mStream(stream), mFd(fd) { setp(mBuffer, mBuffer + sizeof(mBuffer)); }
    ~CycleOutput() override
    {
        writeOut();
        if (mInstalled)
            mStream.rdbuf(mPrevious);
    }
    CycleOutput(const CycleOutput&) = delete;
    CycleOutput& operator=(const CycleOutput&) = delete;

    void install()
    {
        mStream.flush();
        mPrevious = mStream.rdbuf(this);
        mInstalled = true;
    }

    void writeOut()
    {
        const char* p = pbase();
        while (p < pptr())
        {
            const ssize_t n = ::write(mFd, p, std::size_t(pptr() - p));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;   // nowhere to write: the lines are dropped
            p += n;
        }
        setp(mBuffer, mBuffer + sizeof(mBuffer));
    }

protected:
    int overflow(int c) override
    {
        writeOut();
        if (c != traits_type::eof())
        {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    // a flush waits for the end of the cycle
    int sync() override { return 0; }

private:
    char mBuffer[1 << 16];
    std::ostream& mStream;
    const int mFd;
    std::streambuf* mPrevious = nullptr;
    bool mInstalled = false;
};

CycleOutput gCycleOutput(std::cout, STDOUT_FILENO);
CycleOutput gCycleErrors(std::cerr, STDERR_FILENO);

// Leading white space, an optional sign and the leading decimal digits; no digits give 0.
// Sets ok to false when the text holds no digits or more than a long can carry.
long readNumber(const char* text, bool& ok)
{
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    ok = end != text && errno == 0;
    return ok ? value : 0;
}
}

void Warn()
{
    std::cout << "main :: unexpected error with executing exit(-1)" << std::endl;
}

void PrintHelp()
{
    std::cout << "\nUsage: " << WorldModel::instance()->getTeamName()
              << " [OPTOINS]\nOptions:\n\t--help: show this screen\n\t--host <hostname>: set host (default : "
                 "127.0.0.1)\n\t--port <port_no> : set port (default : 3100 to sever)\n\t--unum <mem_no>  : set "
                 "Nao Num[1 to 11]\n\t--type <type_no> : set Nao Type[0 to 4]\n\n";
}

bool CheckOptions(int ac, char** av)
{
    for (int i = 1; i < ac; ++i)
    {
        const std::string option = av[i];
        if (option == "--help")
        {
            PrintHelp();
            return false;
        }
        if (option != "--host" && option != "--port" && option != "--unum" && option != "--type")
            continue;

        if (i + 1 >= ac)
        {
            std::cerr << "main :: option " << option << " needs a value" << std::endl;
            gOptionExit = BadOptionExit;
            return false;
        }
        const char* value = av[++i];
        if (option == "--host")
        {
            Connection::instance()->setServer(value);
            continue;
        }

        bool ok = false;
        const long number = readNumber(value, ok);
        if (option == "--port")
        {
            if (!ok || number < 1 || number > 65535)
            {
                std::cerr << "main :: port must be a number from 1 to 65535, not '" << value << "'" << std::endl;
                gOptionExit = BadOptionExit;
                return false;
            }
            Connection::instance()->setPort(static_cast<int>(number));
        }
        else if (option == "--unum")
        {
            if (!ok || number < 1 || number > 11)
            {
                std::cerr << "main :: uniform number must be from 1 to 11, not '" << value << "'" << std::endl;
                gOptionExit = BadOptionExit;
                return false;
            }
            WorldModel::instance()->setNum(static_cast<int>(number));
        }
        else
        {
            // a type outside 0 to 4 selects type 0
            WorldModel::instance()->setNaoType(ok && number >= 0 && number <= 4 ? static_cast<int>(number) : 0);
        }
    }
    return true;
}

// Returns when the server link is gone.
void Run()
{
    std::string message;
    while (gLoop)
    {
        Agent::instance()->Sense(message);
        if (!Agent::instance()->isLinkUp())
            return;
        Agent::instance()->Think(message);
        Agent::instance()->Act(message);
        gCycleOutput.writeOut();
        gCycleErrors.writeOut();
        if (!Agent::instance()->isLinkUp())
            return;
    }
}

int main(int argc, char** argv)
{
    std::atexit(Warn);
    // a write to a closed link is reported by the send itself
    std::signal(SIGPIPE, SIG_IGN);

    // numbers in the traces as a default stream writes them, without a formatted print each
    std::cout.imbue(NumberText::quickLocale());
    std::cerr.imbue(NumberText::quickLocale());
    gCycleOutput.install();
    gCycleErrors.install();
    try
    {
        if (!CheckOptions(argc, argv))
            return gOptionExit;
        if (!Connection::instance()->init())
        {
            std::cerr << "main :: no link to the server at " << Connection::instance()->getHost() << ":"
                      << Connection::instance()->getPort() << std::endl;
            return LinkExit;
        }
        Run();
        std::cerr << "main :: the server link is lost" << std::endl;
        return LinkExit;
    }
    catch (const std::exception& e)
    {
        std::cout << e.what() << std::endl;
        return -1;
    }
}
