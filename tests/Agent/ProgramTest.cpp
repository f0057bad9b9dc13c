// The agent program as a process: command line, exit codes and the wire, against the fake server.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "support/FakeServer.h"

using qorvtest::AgentProcess;
using qorvtest::FakeServer;

namespace
{
// The usage text is compared byte for byte with the agent's output, so any change to it must be
// made here as well.
const char* const Usage =
    "\nUsage: Qorv3D [OPTOINS]\nOptions:\n\t--help: show this screen\n\t--host <hostname>: set host (default : "
    "127.0.0.1)\n\t--port <port_no> : set port (default : 3100 to sever)\n\t--unum <mem_no>  : set Nao Num[1 to "
    "11]\n\t--type <type_no> : set Nao Type[0 to 4]\n\n";
// This line follows the usage text after --help, and it ends the output when the host cannot be
// resolved.
const char* const ExitLine = "main :: unexpected error with executing exit(-1)\n";

// A minimal perception message of the given server time.
std::string timeMessage(double t)
{
    // std::to_string prints a double with six decimals, so 0.02 becomes "(now 0.020000)".
    return "(time (now " + std::to_string(t) + "))(GS (t 0.00) (pm BeforeKickOff))";
}
}

TEST(Program, HelpPrintsUsageThenExitLine)
{
    // options before --help are applied, the ones after it are not even looked at
    AgentProcess agent({"--unum", "3", "--help", "--port"});
    ASSERT_TRUE(agent.wait(5000));
    ASSERT_TRUE(agent.exited());
    EXPECT_EQ(0, agent.exitCode());
    EXPECT_EQ(std::string(Usage) + ExitLine, agent.out());
}

TEST(Program, RefusesBadOptions)
{
    // The cases cover values out of range, a non-numeric port, an option with no value, and a
    // missing value that follows a valid option.
    const std::vector<std::vector<std::string>> cases = {
        {"--unum", "12"}, {"--unum", "0"},     {"--unum", "-1"}, {"--port", "0"},
        {"--port", "70000"}, {"--port", "abc"}, {"--unum"},       {"--host"},
        {"--type", "1", "--port"},
    };
    for (const auto& args : cases)
    {
        AgentProcess agent(args);
        ASSERT_TRUE(agent.wait(5000));
        ASSERT_TRUE(agent.exited());
        EXPECT_NE(0, agent.exitCode()) << args[0];
        EXPECT_NE(std::string::npos, agent.err().find("main :: ")) << args[0];
    }
}

TEST(Program, SceneBeforeReadingThenInit)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string scene;
        std::string init;
    };
    const std::vector<Case> cases = {
        {{}, "(scene rsg/agent/nao/nao_hetero.rsg 0)", "(init (unum 7)(teamname Qorv3D))"},
        {{"--type", "3", "--unum", "11"}, "(scene rsg/agent/nao/nao_hetero.rsg 3)", "(init (unum 11)(teamname Qorv3D))"},
        {{"--type", "7", "stray", "--unum", "1"}, "(scene rsg/agent/nao/nao_hetero.rsg 0)", "(init (unum 1)(teamname Qorv3D))"},
    };
    for (const auto& c : cases)
    {
        FakeServer server;
        std::vector<std::string> args = c.args;
        // The port goes last so every case connects to its own server.
        args.insert(args.end(), {"--port", std::to_string(server.port())});
        AgentProcess agent(args);
        ASSERT_TRUE(server.accept());
        std::string text;
        ASSERT_TRUE(server.receiveMessage(text));
        EXPECT_EQ(c.scene, text);
        // nothing more before the first server message
        EXPECT_TRUE(server.silentFor(200));
        ASSERT_TRUE(server.sendMessage(qorvtest::loadFixture("server-single-type0.txt").at(0)));
        ASSERT_TRUE(server.receiveMessage(text));
        EXPECT_EQ(c.init, text);
    }
}

TEST(Program, DefaultsToLocalPort3100)
{
    // The fixed port 3100 can be busy on the test machine, in which case the test is skipped
    // rather than failed.
    FakeServer server(3100);
    if (!server.listening())
        GTEST_SKIP() << "port 3100 is taken on this machine";
    AgentProcess agent({});
    ASSERT_TRUE(server.accept());
    std::string text;
    ASSERT_TRUE(server.receiveMessage(text));
    EXPECT_EQ("(scene rsg/agent/nao/nao_hetero.rsg 0)", text);
    server.closeClient();
    // Closing the link ends the agent within 2 s, after it prints the closing line with the
    // default host and port.
    ASSERT_TRUE(agent.wait(2000));
    EXPECT_NE(std::string::npos, agent.out().find("closed connection to 127.0.0.1:3100\n"));
}

TEST(Program, ServerClosingEndsTheAgentWithinASecond)
{
    FakeServer server;
    AgentProcess agent({"--port", std::to_string(server.port())});
    ASSERT_TRUE(server.accept());
    std::string text;
    ASSERT_TRUE(server.receiveMessage(text));
    ASSERT_TRUE(server.sendMessage(timeMessage(0.02)));
    ASSERT_TRUE(server.receiveMessage(text));
    server.closeClient();
    // The agent must notice the close and exit, with a non-zero code, within one second.
    ASSERT_TRUE(agent.wait(1000));
    ASSERT_TRUE(agent.exited());
    EXPECT_NE(0, agent.exitCode());
    EXPECT_NE(std::string::npos,
              agent.out().find("closed connection to 127.0.0.1:" + std::to_string(server.port()) + "\n"));
}

TEST(Program, FramingKeepsStepWithLargeAndEmptyMessages)
{
    FakeServer server;
    AgentProcess agent({"--port", std::to_string(server.port())});
    ASSERT_TRUE(server.accept());
    std::string text;
    ASSERT_TRUE(server.receiveMessage(text));

    std::string big = timeMessage(0.02);
    // The first message is padded with spaces to 16380 bytes. An empty message follows, then a
    // normal one, to check that message lengths stay in step across very different sizes.
    big.resize(16380, ' ');
    ASSERT_TRUE(server.sendMessage(big));
    ASSERT_TRUE(server.sendMessage(""));
    ASSERT_TRUE(server.sendMessage(timeMessage(0.04)));
    ASSERT_TRUE(server.receiveMessage(text));
    EXPECT_EQ("(init (unum 7)(teamname Qorv3D))", text);
    server.closeClient();
    ASSERT_TRUE(agent.wait(2000));
    ASSERT_TRUE(agent.exited());
    // all three messages were read whole and parsed; no length went astray
    const std::string out = agent.out();
    std::size_t count = 0;
    for (std::size_t at = out.find("doParse_end"); at != std::string::npos; at = out.find("doParse_end", at + 1))
        ++count;
    // One "doParse_end" for each of the three messages shows that all of them were read whole and
    // parsed.
    EXPECT_EQ(3u, count);
    EXPECT_EQ(std::string::npos, agent.err().find("too long message"));
}

// An over-long message is reported and skipped; the agent goes on with the next one.
TEST(Program, OverlongMessageIsSkipped)
{
    FakeServer server;
    AgentProcess agent({"--port", std::to_string(server.port())});
    ASSERT_TRUE(server.accept());
    std::string text;
    ASSERT_TRUE(server.receiveMessage(text));
    // 40000 bytes of '(' are sent as one message, which the agent reports as too long and skips.
    ASSERT_TRUE(server.sendRaw(FakeServer::header(40000) + std::string(40000, '(')));
    ASSERT_TRUE(server.sendMessage(timeMessage(0.02)));
    ASSERT_TRUE(server.receiveMessage(text));
    EXPECT_EQ("(init (unum 7)(teamname Qorv3D))", text);
    server.closeClient();
    ASSERT_TRUE(agent.wait(2000));
    ASSERT_TRUE(agent.exited());
    EXPECT_NE(std::string::npos, agent.err().find("too long message; aborting\n"));
    const std::string out = agent.out();
    EXPECT_NE(std::string::npos, out.find("doParse_end"));
    // The first and last positions of "doParse_end" are the same, so it occurs exactly once.
    EXPECT_EQ(out.find("doParse_end"), out.rfind("doParse_end"));  // only the short message was parsed
}

TEST(Program, NoServerEndsWithLinkError)
{
    int port = 0;
    {
        // The probe server takes a free port and closes when the block ends, so the agent most
        // likely finds no listener there.
        FakeServer probe;  // take a free port, then release it
        port = probe.port();
    }
    AgentProcess agent({"--port", std::to_string(port)});
    ASSERT_TRUE(agent.wait(5000));
    ASSERT_TRUE(agent.exited());
    EXPECT_NE(0, agent.exitCode());
    EXPECT_NE(std::string::npos, agent.err().find("connection failed with: '"));
}

TEST(Program, UnresolvableHostEndsWithMinusOne)
{
    // Names under ".invalid" do not resolve, so connecting fails before any socket is opened.
    AgentProcess agent({"--host", "no-such-host.invalid", "--port", "3100"});
    ASSERT_TRUE(agent.wait(10000));
    ASSERT_TRUE(agent.exited());
    // An exit(-1) is seen by the parent as exit code 255, the low eight bits of the status.
    EXPECT_EQ(255, agent.exitCode());
    const std::string out = agent.out();
    ASSERT_GE(out.size(), std::string(ExitLine).size());
    EXPECT_EQ(ExitLine, out.substr(out.size() - std::string(ExitLine).size()));
    EXPECT_GT(out.size(), std::string(ExitLine).size());  // the exception text comes first
}

namespace
{
std::string modeMessage(int cycle, const char* mode)
{
    char text[128];
    // Each cycle is 0.02 s printed with two decimals, so cycle 25 gives "(now 0.50)".
    std::snprintf(text, sizeof(text), "(time (now %.2f))(GS (t 0.00) (pm %s))", cycle * 0.02, mode);
    return text;
}

// Everything the agent sends until it stays silent for a while.
std::vector<std::string> drain(FakeServer& server)
{
    std::vector<std::string> sent;
    std::string text;
    // The drain ends after 700 ms in which the agent sends nothing.
    while (server.receiveMessage(text, 700))
        sent.push_back(text);
    return sent;
}

std::size_t countPrefix(const std::vector<std::string>& sent, const std::string& prefix)
{
    std::size_t n = 0;
    for (const auto& s : sent)
        n += s.compare(0, prefix.size(), prefix) == 0;
    return n;
}
}

TEST(Program, BeamsOnceAfterHalfASecondAndOncePerWindow)
{
    FakeServer server;
    AgentProcess agent({"--port", std::to_string(server.port())});
    ASSERT_TRUE(server.accept());
    std::string text;
    ASSERT_TRUE(server.receiveMessage(text));
    ASSERT_TRUE(server.sendMessage(qorvtest::loadFixture("server-single-type0.txt").at(0)));
    ASSERT_TRUE(server.receiveMessage(text));
    ASSERT_EQ("(init (unum 7)(teamname Qorv3D))", text);

    // 40 cycles of BeforeKickOff from server time 0: silent up to 0.48 s, then one beam and the
    // joint reset alone in the rest of the window
    int cycle = 0;
    for (; cycle < 40; ++cycle)
        ASSERT_TRUE(server.sendMessage(modeMessage(cycle, "BeforeKickOff")));
    std::vector<std::string> sent = drain(server);
    // Cycles 0 to 39 cover 0.00 to 0.78 s. Replies start at cycle 25 (0.50 s), so cycles 25 to 39
    // give 15 messages, and the first of them holds the only beam.
    ASSERT_EQ(15u, sent.size());
    EXPECT_EQ(1u, countPrefix(sent, "(beam -0.5 0 0)"));
    EXPECT_EQ(0u, sent.front().find("(beam -0.5 0 0)"));
    for (const auto& s : sent)
        EXPECT_NE(std::string::npos, s.find("(lle1 ")) << "every cycle of the window resets the joints";

    // play on never beams; a goal opens a new window at once, and a new kick-off another one
    for (int i = 0; i < 10; ++i, ++cycle)
        ASSERT_TRUE(server.sendMessage(modeMessage(cycle, "PlayOn")));
    sent = drain(server);
    EXPECT_EQ(0u, countPrefix(sent, "(beam"));
    for (const char* mode : {"Goal_Left", "BeforeKickOff"})
    {
        for (int i = 0; i < 5; ++i, ++cycle)
            ASSERT_TRUE(server.sendMessage(modeMessage(cycle, mode)));
        sent = drain(server);
        // Each of these modes opens a window at once: all five cycles get a reply, the first one
        // starts with the beam, and there is only one beam.
        ASSERT_EQ(5u, sent.size()) << mode;
        EXPECT_EQ(0u, sent.front().find("(beam -0.5 0 0)")) << mode;
        EXPECT_EQ(1u, countPrefix(sent, "(beam")) << mode;
        for (const auto& s : sent)
            EXPECT_NE(std::string::npos, s.find("(lle1 ")) << mode;
    }
    // names the table does not hold never open a window
    for (int i = 0; i < 5; ++i, ++cycle)
        ASSERT_TRUE(server.sendMessage(modeMessage(cycle, "direct_free_kick_left")));
    sent = drain(server);
    EXPECT_EQ(0u, countPrefix(sent, "(beam"));
}
