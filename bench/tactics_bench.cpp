// Cost of one whole tactics step of the think step for a scene of 22 players: the seven orderings,
// the team ball state, both path predictions (fitting every cycle), the defensive wait positions
// and the strategic positions.
#include <benchmark/benchmark.h>

#include "QuietOutput.h"

#include "Tactic/Tactic.h"
#include "support/Peers.h"
#include "support/WorldBuilder.h"

namespace
{
void BM_TacticsStep(benchmark::State& state)
{
    QuietOutput quiet;
    {
        WorldBuilder wb;
        Scene& s = wb.scene;
        s.unum = 7;
        s.myPos = salt::Vector3f(-6, 2, 0.5f);
        for (int n = 1; n <= 11; ++n)
        {
            if (n != 7)
                wb.teammate(n, salt::Vector3f(-13.0f + 1.3f * n, float(n % 5) * 2 - 4, 0.5f), 10, n == 9);
            wb.opponent(n, salt::Vector3f(12.0f - 1.2f * n, float(n % 4) * 2.5f - 4, 0.5f));
        }
        wb.apply();
        WorldModel* wm = WorldModel::instance();
        Tactic* tac = Tactic::instance();
        // defensive holders ahead of the ball: both predictions run every cycle
        tac->mapRoleTypeToObj[RT_DEFENDRE_LEFT] = TEAMMATE_8;
        tac->mapRoleTypeToObj[RT_DEFENDER_RIGHT] = TEAMMATE_10;
        tac->mapRoleTypeToObj[RT_MIDDLE_LEFT] = TEAMMATE_11;
        tac->mapRoleTypeToObj[RT_MIDDLE_RIGHT] = TEAMMATE_6;
        tac->mapRoleTypeToObj[RT_ATTACKER_LEFT] = TEAMMATE_5;
        tac->mapObjToRoleType[TEAMMATE_5] = RT_ATTACKER_LEFT;

        TObjectToVisionMap& vision = WorldModelPeer::vision(*wm);
        double x = -8;
        double dx = 0.25;
        for (auto _ : state)
        {
            // one cycle later: the ball rolls along a line, the opponent nearest it follows
            wm->setServerTime(wm->getServerTime() + 0.02);
            wm->updateCurrentCycle();
            x += dx;
            if (x > -2 || x < -8)
                dx = -dx;
            vision[BALL].globalPos = salt::Vector3f(float(x), float(0.4 * x + 1), 0.04f);
            vision[OPPONENT_1].globalPos = salt::Vector3f(float(x + 0.3), float(0.4 * x + 1.2), 0.5f);
            for (auto& entry : vision)
                entry.second.timeLastLocalized = wm->getServerTime();

            tac->sortOrderings();
            tac->AttackFlag = false;
            tac->setStrategyPos();
            tac->SortRoleToPos(true, tac->AttackFlag);
            tac->selectBestTicket();
            benchmark::DoNotOptimize(tac->mapStrategyPos);
        }
        resetSingletons();
    }
}
BENCHMARK(BM_TacticsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
