/*
 * Drives a scripted MatchWorld against real agent processes in lockstep, then checks what they
 * did. start() launches each agent, accepts its link and feeds its first message to the world as a
 * new client, so client index i is the i-th player. play() repeats one cycle until the script
 * ends: it sends each agent its perception, waits in awaitCycle() until each has parsed it and
 * gone to sleep, hands the collected messages to the world and ends the cycle. Progress is read
 * from each agent's stdout trace, where a doParse_end line closes each parse. readTrace() splits
 * that trace into start-up lines and per-cycle lines, which the later checks search.
 */
#include "FakeWorld.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <unistd.h>

namespace qorvtest
{

namespace
{
// Scheduler state of a process ('S' while it waits in a blocking call); 0 when it is gone.
char processState(int pid)
{
    // The state letter follows the last ')' and a space, because the command name in parentheses
    // may itself contain spaces or ')'. An unreadable or short file gives 0.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool speaksOfError(const std::string& line)
{
    std::string lower(line);
    // Lower-casing the line lets 'Error' and 'ERROR' match too.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("error") != std::string::npos;
}

const std::vector<std::string> kNoLines;
// Cycles in which every player of a team gets its say slot once.
constexpr int kSayRound = 22;
}

FakeWorld::FakeWorld(std::vector<MatchPhase> script, int cycleTimeoutMs)
    : mWorld(std::move(script)), mCycleTimeoutMs(cycleTimeoutMs)
{
}

FakeWorld::~FakeWorld() { stop(2000); }

bool FakeWorld::start(const std::vector<Player>& players, std::string& why, const std::string& binary)
{
    if (!mServer.listening())
    {
        why = "no listening port";
        return false;
    }
    for (const Player& p : players)
    {
        Agent a;
        // Each agent must connect and send its first message before the next one starts, so client
        // numbers follow the order of players.
        a.process = std::make_unique<AgentProcess>(
            std::vector<std::string>{"--port", std::to_string(mServer.port()), "--unum", std::to_string(p.unum),
                                     "--type", std::to_string(p.type)},
            binary);
        a.link = mServer.acceptLink(mCycleTimeoutMs);
        std::string scene;
        if (!a.link || !a.link->receiveMessage(scene, mCycleTimeoutMs))
        {
            why = "agent " + std::to_string(p.unum) + " did not connect and send its scene";
            return false;
        }
        // addClient() returns the new client's index, and the first message is received under it.
        mWorld.receive(mWorld.addClient(), scene);
        mAgents.push_back(std::move(a));
    }
    return true;
}

bool FakeWorld::play(std::string& why)
{
    while (!mWorld.finished())
    {
        for (std::size_t i = 0; i < mAgents.size(); ++i)
        {
            // Each perception sent raises messages, which awaitCycle compares with the agent's
            // count of parsed messages.
            if (!mAgents[i].link->sendMessage(mWorld.perception(int(i))))
            {
                why = "link of client " + std::to_string(i) + " broke at cycle " + std::to_string(mWorld.cycle());
                return false;
            }
            ++mAgents[i].messages;
        }
        if (!awaitCycle(why))
            return false;
        // Messages gathered during the wait reach the world only after every agent has finished
        // the cycle, and they are delivered in client order.
        for (std::size_t i = 0; i < mAgents.size(); ++i)
        {
            for (const std::string& text : mAgents[i].inbox)
                mWorld.receive(int(i), text);
            mAgents[i].inbox.clear();
        }
        mWorld.endCycle();
    }
    // stderr is read once, after the last cycle, for errorLines().
    for (Agent& a : mAgents)
        a.errAtEnd = a.process->err();
    return true;
}

bool FakeWorld::awaitCycle(std::string& why)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(mCycleTimeoutMs);
    // done marks agents already settled this cycle, so they are neither checked again nor polled.
    std::vector<bool> done(mAgents.size(), false);
    while (true)
    {
        std::vector<pollfd> waiting;
        std::vector<std::size_t> owners;
        for (std::size_t i = 0; i < mAgents.size(); ++i)
        {
            if (done[i])
                continue;
            Agent& a = mAgents[i];
            readTrace(a);
            const char state = processState(a.process->pid());
            const std::string who = "agent " + std::to_string(mWorld.unum(int(i))) + " (client " +
                                    std::to_string(i) + ") at cycle " + std::to_string(mWorld.cycle());
            // A missing process, or a zombie ('Z') or dead ('X') state, means the agent ended
            // during the cycle.
            if (state == 0 || state == 'Z' || state == 'X')
            {
                why = who + " ended";
                return false;
            }
            // Parsed counts come from doParse_end lines, so more than were sent means the trace
            // and the messages are out of step.
            if (a.parsed > a.messages)
            {
                why = who + " parsed more messages than it got";
                return false;
            }
            if (a.parsed == a.messages && state == 'S')
            {
                // it waits for the next message: whatever it sent for this one has arrived
                if (!drain(a, why))
                {
                    why = who + ": " + why;
                    return false;
                }
                done[i] = true;
                continue;
            }
            // The links of agents still busy are polled, so their messages are read while they
            // run.
            waiting.push_back({a.link->fd(), POLLIN, 0});
            owners.push_back(i);
        }
        if (waiting.empty())
            return true;
        // The stall message names only the first agent still waiting.
        if (std::chrono::steady_clock::now() > deadline)
        {
            why = "agent " + std::to_string(mWorld.unum(int(owners[0]))) + " stalled at cycle " +
                  std::to_string(mWorld.cycle());
            return false;
        }
        // A 0.2 ms pause keeps the loop rechecking process states and traces often, because an
        // agent that finishes without sending anything never makes its link readable.
        const timespec pause{0, 200000};
        if (::ppoll(waiting.data(), waiting.size(), &pause, nullptr) > 0)
        {
            for (std::size_t k = 0; k < waiting.size(); ++k)
                if (waiting[k].revents != 0 && !drain(mAgents[owners[k]], why))
                    return false;
        }
    }
}

bool FakeWorld::drain(Agent& a, std::string& why)
{
    // silentFor(0) is false while data waits or after the peer has hung up. On a hang-up
    // receiveMessage then fails, and the drain reports the link closed.
    while (!a.link->silentFor(0))
    {
        std::string text;
        if (!a.link->receiveMessage(text, mCycleTimeoutMs))
        {
            why = "link closed or frame cut";
            return false;
        }
        a.inbox.push_back(text);
    }
    return true;
}

void FakeWorld::readTrace(Agent& a)
{
    // The capture file is reopened on each call and read from the saved offset with pread, so only
    // bytes written since the last call are taken.
    const int fd = ::open(a.process->outPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char buf[8192];
    ssize_t n;
    while ((n = ::pread(fd, buf, sizeof(buf), a.outOffset)) > 0)
    {
        a.outOffset += n;
        a.partial.append(buf, std::size_t(n));
    }
    ::close(fd);
    // Only complete lines are consumed; a trailing piece without a newline stays in partial until
    // the next call.
    std::size_t start = 0, end;
    while ((end = a.partial.find('\n', start)) != std::string::npos)
    {
        std::string line = a.partial.substr(start, end - start);
        start = end + 1;
        // A doParse_end opens a new cycle list, so cycleLines[c] holds what the agent printed
        // after finishing parse c (counting from 0) and before finishing the next. Lines printed
        // before any parse are start-up lines.
        if (line == "doParse_end")
        {
            ++a.parsed;
            a.cycleLines.emplace_back();
        }
        else if (a.parsed > 0)
            a.cycleLines.back().push_back(std::move(line));
        else
            a.startLines.push_back(std::move(line));
    }
    a.partial.erase(0, start);
}

void FakeWorld::stop(int timeoutMs)
{
    // Links are closed first so agents blocked on a read see the end of the stream; any agent not
    // gone within the timeout is killed.
    for (Agent& a : mAgents)
        if (a.link)
            a.link->close();
    for (Agent& a : mAgents)
        if (!a.process->wait(timeoutMs))
            a.process->kill();
}

const std::vector<std::string>& FakeWorld::lines(int client, int cycle) const
{
    const Agent& a = mAgents.at(std::size_t(client));
    // A cycle outside the recorded range gives the shared empty list rather than throwing, but a
    // bad client index still throws from at().
    return cycle >= 0 && std::size_t(cycle) < a.cycleLines.size() ? a.cycleLines[std::size_t(cycle)] : kNoLines;
}

int FakeWorld::roleType(int client, int cycle) const
{
    // Returns the number after the first 'roletype ' line of that cycle, or -1 when the agent
    // printed none.
    for (const std::string& line : lines(client, cycle))
        if (line.compare(0, 9, "roletype ") == 0)
            return std::atoi(line.c_str() + 9);
    return -1;
}

std::vector<std::string> FakeWorld::errorLines() const
{
    std::vector<std::string> found;
    for (std::size_t i = 0; i < mAgents.size(); ++i)
    {
        const Agent& a = mAgents[i];
        const std::string who = "agent " + std::to_string(mWorld.unum(int(i)));
        for (const std::string& line : a.startLines)
            if (speaksOfError(line))
                found.push_back(who + " before its first message: " + line);
        // Until every teammate's say slot has come round twice, the role vote may lack tickets
        // and says so ("set error 0/1"); that is start-up, not a fault.
        int firstRoleCycle = -1;
        for (std::size_t c = 0; c < a.cycleLines.size(); ++c)
        {
            if (firstRoleCycle < 0 && roleType(int(i), int(c)) >= 0)
                firstRoleCycle = int(c);
            // The exemption runs for 2 * kSayRound cycles from the first cycle with a role line; a
            // first role at cycle 5 exempts cycles 5 to 48. It covers only the exact lines 'set
            // error 0' and 'set error 1'.
            const bool startUp = firstRoleCycle >= 0 && int(c) < firstRoleCycle + 2 * kSayRound;
            for (const std::string& line : a.cycleLines[c])
                if (speaksOfError(line) && !(startUp && (line == "set error 0" || line == "set error 1")))
                    found.push_back(who + " cycle " + std::to_string(c) + ": " + line);
        }
        // Every stderr line counts as an error, whatever it says.
        for (const std::string& line : splitLines(a.errAtEnd))
            found.push_back(who + " stderr: " + line);
    }
    return found;
}

std::vector<std::string> roleDisagreements(const FakeWorld& fw, int fromCycle, int steadyFor)
{
    std::vector<std::string> faults;
    for (int c = fromCycle; c < fw.world().cycle(); ++c)
    {
        // Cycles whose play mode has not yet held for steadyFor cycles are skipped, as are cycles
        // in which any agent printed no role.
        if (fw.world().steadyFor(c) < steadyFor)
            continue;
        std::vector<int> roles;
        for (int i = 0; i < fw.agentCount(); ++i)
            roles.push_back(fw.roleType(i, c));
        if (std::count(roles.begin(), roles.end(), -1) > 0)
            continue;
        std::vector<int> sorted = roles;
        std::sort(sorted.begin(), sorted.end());
        // Agreement means the roles, sorted, are exactly 1 to 11; with any other agent count,
        // every checked cycle is reported.
        bool permutation = int(sorted.size()) == 11;
        for (int k = 0; permutation && k < 11; ++k)
            permutation = sorted[std::size_t(k)] == k + 1;
        if (!permutation)
        {
            std::string list;
            for (int r : roles)
                list += " " + std::to_string(r);
            faults.push_back("cycle " + std::to_string(c) + " (" + fw.world().playModeAt(c) + ", steady for " +
                             std::to_string(fw.world().steadyFor(c)) + "): roles" + list);
        }
    }
    return faults;
}

std::vector<std::string> missingBodyCommands(const FakeWorld& fw)
{
    static const char* const kJointPrefixes[] = {"(he", "(lle", "(rle", "(lae", "(rae"};
    std::vector<std::string> faults;
    for (int i = 0; i < fw.agentCount(); ++i)
    {
        // There is one flag per cycle, the current one included, set when any message sent in that
        // cycle contains one of the joint prefixes.
        std::vector<bool> body(std::size_t(fw.world().cycle()) + 1, false);
        for (const MatchWorld::Sent& s : fw.world().sent(i))
            for (const char* p : kJointPrefixes)
                if (s.text.find(p) != std::string::npos)
                    body.at(std::size_t(s.cycle)) = true;
        // Only cycles in which the agent printed a role must carry a joint command.
        for (int c = 0; c < fw.world().cycle(); ++c)
            if (fw.roleType(i, c) >= 0 && !body[std::size_t(c)])
                faults.push_back("agent " + std::to_string(fw.world().unum(i)) + " cycle " + std::to_string(c) + " (" +
                                 fw.world().playModeAt(c) + "): no joint command");
    }
    return faults;
}

}
