// Agent processes playing in a MatchWorld over loopback, in lock-step: a cycle ends when every
// agent has parsed its message (its "doParse_end" line) and waits for the next one, so the
// world runs as fast as the agents think and each reply is known to answer that cycle.
#ifndef QORV_TESTS_FAKEWORLD_H
#define QORV_TESTS_FAKEWORLD_H

#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "MatchWorld.h"

namespace qorvtest
{

class FakeWorld
{
public:
    struct Player
    {
        int unum;
        int type;
    };

    explicit FakeWorld(std::vector<MatchPhase> script, int cycleTimeoutMs = 20000);
    ~FakeWorld();
    FakeWorld(const FakeWorld&) = delete;
    FakeWorld& operator=(const FakeWorld&) = delete;

    // Starts one agent program per player, takes its link and its scene message.
    bool start(const std::vector<Player>& players, std::string& why,
               const std::string& binary = QORV_AGENT_BINARY);
    // Plays the script to its end; false when an agent ends, stalls or breaks the framing.
    bool play(std::string& why);
    // Closes every link and waits for the agents to end.
    void stop(int timeoutMs = 5000);

    MatchWorld& world() { return mWorld; }
    const MatchWorld& world() const { return mWorld; }
    int agentCount() const { return int(mAgents.size()); }
    AgentProcess& process(int client) { return *mAgents.at(std::size_t(client)).process; }

    // Lines an agent printed on standard output after parsing the message of a cycle.
    const std::vector<std::string>& lines(int client, int cycle) const;
    // The role type an agent printed for a cycle; -1 when it printed none.
    int roleType(int client, int cycle) const;
    // Lines that report a fault, up to the end of play: every line on standard error and lines on
    // standard output that speak of an error.
    std::vector<std::string> errorLines() const;

private:
    struct Agent
    {
        std::unique_ptr<AgentProcess> process;
        std::unique_ptr<Link> link;
        int messages = 0;   // perceptions sent
        int parsed = 0;     // "doParse_end" lines read
        long outOffset = 0;
        std::string partial;
        std::vector<std::string> startLines;   // before the first message
        std::vector<std::vector<std::string>> cycleLines;
        std::vector<std::string> inbox;
        std::string errAtEnd;
    };

    bool awaitCycle(std::string& why);
    void readTrace(Agent& a);
    bool drain(Agent& a, std::string& why);

    MatchWorld mWorld;
    FakeServer mServer;
    std::vector<Agent> mAgents;
    int mCycleTimeoutMs;
};

// Checks for the match once roles play; each returns one line per fault.
// Cycles from `fromCycle` on, in a scene steady for at least `steadyFor` cycles, in which every agent
// ran its role but the printed role types are not each of the eleven role types once (goalkeepers 1
// and 2 included).
std::vector<std::string> roleDisagreements(const FakeWorld& fw, int fromCycle, int steadyFor = 0);
// Cycles in which an agent ran its role and sent no joint command.
std::vector<std::string> missingBodyCommands(const FakeWorld& fw);

}

#endif
