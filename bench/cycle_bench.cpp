// Cost of one whole agent cycle without the network: a recorded server message through the
// sense step (parse, localise, fall detection, say decoding), then one V6 walk cycle through the
// action switch with head control and the say effector; and the same sense step followed by a
// skills cycle (walk planner, V5 walk-type choice and the walk to a point).
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "QuietOutput.h"

#include "Actions/ActionSwitchMechanism.h"
#include "Actions/Say.h"
#include "Skills/Skills.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/Localization.h"
#include "WorldModel/Parser.h"
#include "WorldModel/WorldModel.h"

namespace
{
std::vector<std::string> playOnMessages()
{
    std::ifstream in(std::string(QORV_TEST_DATA_DIR) + "/server-single-type0.txt", std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (n >= 73)  // play on, head swinging
            lines.push_back(line);
    return lines;
}

void BM_SenseAndWalkCycle(benchmark::State& state)
{
    QuietOutput quiet;
    {
        const std::vector<std::string> messages = playOnMessages();
        WorldModel* wm = WorldModel::instance();
        Parser parser;
        ActionSwitchMechanism* acs = ActionSwitchMechanism::instance();
        WalkOmniPara walk;
        walk.walkType = WALK_OMNI_FORWARD;
        const VersionInfo v6("6.0", "Used for 2015 Robocup China");
        std::size_t i = 0;
        for (auto _ : state)
        {
            parser.doParse(messages[i]);
            Localization::instance()->localize();
            wm->setIsObjectFallDown(wm->getMyObject(), FallDownRecognition::instance()->isFallDown());
            Say::instance()->getSayMsgDecoded();
            wm->selectTicket();
            wm->updateCurrentCycle();
            acs->setWalkOmniPara(walk, v6);
            std::string message = acs->doAction(WALK_OMNI_V6, HEAD_SWING_AROUND_OBJECT, BALL);
            benchmark::DoNotOptimize(message);
            i = (i + 1) % messages.size();
        }
    }
}
BENCHMARK(BM_SenseAndWalkCycle)->Unit(benchmark::kMicrosecond);

void BM_SenseAndSkillsCycle(benchmark::State& state)
{
    QuietOutput quiet;
    {
        const std::vector<std::string> messages = playOnMessages();
        WorldModel* wm = WorldModel::instance();
        Parser parser;
        Skills* sks = Skills::instance();
        const VersionInfo v5("5.0", "Used for 2014 Robocup China");
        const salt::Vector3f target(-3, 2, 0);
        const salt::Vector3f facing(0, 0, 0);
        std::size_t i = 0;
        int n = 0;
        for (auto _ : state)
        {
            parser.doParse(messages[i]);
            Localization::instance()->localize();
            wm->setIsObjectFallDown(wm->getMyObject(), FallDownRecognition::instance()->isFallDown());
            Say::instance()->getSayMsgDecoded();
            wm->selectTicket();
            wm->updateCurrentCycle();
            // the skill changes every 200 cycles, as a role's decision would
            std::string message;
            switch ((n++ / 200) % 4)
            {
            case 0: message = sks->walkOmni(target, false, facing, HEAD_FOCUS_ON_OBJECT, BALL); break;
            case 1: message = sks->walkOmni(Goal, true, facing, HEAD_FOCUS_ON_OBJECT, BALL); break;
            case 2: message = sks->walkOmniToPoint(target, facing); break;
            default: message = sks->walkOmni(v5, target, true, HEAD_FOCUS_ON_OBJECT, BALL); break;
            }
            benchmark::DoNotOptimize(message);
            i = (i + 1) % messages.size();
        }
    }
}
BENCHMARK(BM_SenseAndSkillsCycle)->Unit(benchmark::kMicrosecond);
}
