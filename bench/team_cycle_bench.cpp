// Cost of one whole playing cycle of a field player in a match of 22: the server message (game
// state, sensors and a vision of ten teammates, eleven opponents and a rolling ball, as the match
// world writes it) through the sense step, then the think step with the orderings, the strategic
// positions, the role vote over eleven fresh tickets and the role's execute, which returns the
// effector message.
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "QuietOutput.h"

#include "Actions/Say.h"
#include "Agent/Agent.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/Localization.h"
#include "WorldModel/Parser.h"
#include "WorldModel/WorldModel.h"
#include "support/MatchWorld.h"
#include "support/Peers.h"

// Heap allocations made through operator new, counted for the allocations-per-cycle figure.
namespace
{
std::size_t gAllocations = 0;
}

__attribute__((noinline)) void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace
{
using qorvtest::MatchWorld;
using qorvtest::Point;

constexpr int kMe = 7;
constexpr int kPlayCycles = 1500;
const Point kPlaces[12] = {{0, 0},      {-14.1, -0.5}, {-14.5, 0.5}, {-9, -3},   {-9.5, 0},  {-9, 3},
                           {-6, 0},     {-0.5, 0},     {-2.1, -2.6}, {-2.1, 2.6}, {-4.7, 1.5}, {-4.2, -1.8}};

// The messages the player gets: two before the kick-off (init and beam), then play on with the
// ball rolling across the field and back.
std::vector<std::string> matchMessages()
{
    const int half = kPlayCycles / 2;
    MatchWorld w({{"BeforeKickOff", 2, Point{0, 0}},
                  {"PlayOn", half, Point{-8, -3}, Point{8, 3}},
                  {"PlayOn", kPlayCycles - half, Point{8, 3}, Point{-8, -3}}});
    // client 0 is the measured player; the other ten stand where they beam
    std::vector<int> unums = {kMe};
    for (int u = 1; u <= 11; ++u)
        if (u != kMe)
            unums.push_back(u);
    for (int u : unums)
    {
        const int c = w.addClient();
        w.receive(c, "(scene rsg/agent/nao/nao_hetero.rsg " + std::to_string(u % 5) + ")");
        w.receive(c, "(init (unum " + std::to_string(u) + ")(teamname Qorv3D))");
    }
    for (int u = 1; u <= 11; ++u)
        w.addOpponent(u, {-kPlaces[u].x, -kPlaces[u].y, 180});
    std::vector<std::string> messages;
    while (!w.finished())
    {
        messages.push_back(w.perception(0));
        if (w.cycle() == 1)
            for (int c = 0; c < 11; ++c)
            {
                const Point p = kPlaces[unums[std::size_t(c)]];
                w.receive(c, "(beam " + std::to_string(p.x) + " " + std::to_string(p.y) + " 0)");
            }
        w.endCycle();
    }
    return messages;
}

void senseStep(Parser& parser, const std::string& message)
{
    WorldModel* wm = WorldModel::instance();
    parser.doParse(message);
    Localization::instance()->localize();
    wm->setIsObjectFallDown(wm->getMyObject(), FallDownRecognition::instance()->isFallDown());
    Say::instance()->getSayMsgDecoded();
    wm->selectTicket();
    wm->updateCurrentCycle();
    Agent::instance()->checkIsCtrlBall();
}

// Every teammate's ticket and goalkeeper vote, heard a tenth of a second ago.
void hearTeam()
{
    WorldModel* wm = WorldModel::instance();
    const std::vector<Object> ticket = {TEAMMATE_8,  TEAMMATE_10, TEAMMATE_9, TEAMMATE_11, TEAMMATE_4,
                                        TEAMMATE_6,  TEAMMATE_5,  TEAMMATE_3, TEAMMATE_7};
    for (int o = TEAMMATE_1; o <= TEAMMATE_11; ++o)
    {
        if (Object(o) == wm->getMyObject())
            continue;
        wm->setTicket(Object(o), ticket);
        wm->setTicketOfGoliar(Object(o), {TEAMMATE_1, TEAMMATE_2});
        WorldModelPeer::ticketTime(*wm)[Object(o)] = wm->getGameTime() - 0.1;
    }
}

void BM_TeamPlayingCycle(benchmark::State& state)
{
    QuietOutput quiet;
    {
        const std::vector<std::string> messages = matchMessages();
        resetSingletons();
        WorldModel::instance()->setNum(kMe);
        WorldModel::instance()->setNaoType(kMe % 5);
        Parser parser;
        std::string message;
        std::size_t i = 0;
        // init and beam, then the first play-on cycles until the walk runs
        for (; i < 12; ++i)
        {
            senseStep(parser, messages[i]);
            hearTeam();
            Agent::instance()->Think(message);
        }
        std::size_t allocations = 0;
        for (auto _ : state)
        {
            const std::size_t before = gAllocations;
            senseStep(parser, messages[i]);
            allocations += gAllocations - before;
            hearTeam();
            const std::size_t afterHearing = gAllocations;
            Agent::instance()->Think(message);
            allocations += gAllocations - afterHearing;
            benchmark::DoNotOptimize(message);
            if (++i == messages.size())
                state.SkipWithError("ran out of messages");
        }
        state.counters["allocsPerCycle"] = double(allocations) / double(state.iterations());
        state.counters["bodyCommand"] = message.find("(lle") != std::string::npos ? 1 : 0;
        resetSingletons();
    }
}
BENCHMARK(BM_TeamPlayingCycle)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kPlayCycles - 20)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
}
