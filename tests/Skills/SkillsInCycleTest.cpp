// Skills reached from the think step, and long randomised scenes through every walking skill.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Agent/Agent.h"
#include "SkillsTestSupport.h"
#include "WorldModel/WorldModel.h"

// The scene is set to a robot fallen on its back, and Think is run for five cycles. The test
// expects GET_UP_BACK as the first recorded request only from the fourth lying cycle on, so cycles
// 1 to 3 must send something else. A cycle that does ask for the get-up must also leave Think's
// message non-empty.
TEST_F(SkillsFixture, ThinkGetsALyingRobotUpAfterThreeCycles)
{
    Agent* agent = Agent::instance();
    Capture quiet;
    std::string message;
    agent->Think(message);  // init
    wb->scene.fallen = true;
    wb->scene.felt = FT_BACK;
    for (int i = 1; i <= 5; ++i)
    {
        wb->tick();
        // Clearing before each Think means count() and front() see only the requests sent in this
        // cycle.
        rec->clear();
        message = "received";
        agent->Think(message);
        // front() is read only after count() > 0, so an empty cycle counts as no get-up instead of
        // reading an empty list.
        const bool getsUp = rec->count() > 0 && rec->requests().front().act == GET_UP_BACK;
        EXPECT_EQ(getsUp, i > 3) << "lying cycle " << i;
        if (getsUp)
        {
            EXPECT_FALSE(message.empty());
        }
    }
}

namespace
{
// True when every number in the message is finite.
bool allFinite(const std::string& msg)
{
    // The check searches the text for the usual spellings of NaN and infinity instead of parsing
    // numbers, so it works on any message layout.
    for (const char* bad : {"nan", "inf", "NaN", "Inf", "NAN", "INF"})
        if (msg.find(bad) != std::string::npos)
            return false;
    return true;
}
}  // namespace

TEST_F(SkillsFixture, NoEffectorCarriesANonFiniteNumber)
{
    Capture quiet;
    // A fixed seed replays the same 6000 cycles on every run, so a reported cycle number can be
    // reproduced.
    std::mt19937 rng(14);
    std::uniform_real_distribution<double> u(-1, 1);
    const double specials[] = {NAN, INFINITY, -INFINITY, 1e30, -1e30, 0};
    // About one draw in ten (rng() % 10 == 0) gives one of the six specials. The rest fall
    // uniformly in [-scale, scale); for example, scale 18 gives up to ±18.
    auto pick = [&](double scale) {
        if (rng() % 10 == 0)
            return specials[rng() % 6];
        return scale * u(rng);
    };
    // About one point in twelve is all-NaN. Otherwise x and y use the given scale and z stays
    // within [-1, 1) unless a special is drawn.
    auto point = [&](double scale) {
        if (rng() % 12 == 0)
            return salt::Vector3f(NAN, NAN, NAN);
        return salt::Vector3f(float(pick(scale)), float(pick(scale)), float(pick(1)));
    };
    const VersionInfo v5("5.0", "Used for 2014 Robocup China");
    for (int cycle = 0; cycle < 6000; ++cycle)
    {
        // Every 40th cycle re-rolls the scene. Position stays within ±14 by ±9 and own confidence
        // is 9 in one case of four. The ball is within 0.5 m in one of three cases, otherwise up
        // to 4 m away, and is unplaced (-990) in one of eight.
        if (cycle % 40 == 0)
        {
            wb->scene.myPos = salt::Vector3f(float(14 * u(rng)), float(9 * u(rng)), 0.5f);
            wb->scene.myAngle = 180 * u(rng);
            wb->scene.myConf = rng() % 4 == 0 ? 9 : 10;
            wb->scene.ball = wb->relPoint(rng() % 3 == 0 ? 0.5 * std::fabs(u(rng)) : 4 * std::fabs(u(rng)),
                                          180 * u(rng));
            wb->scene.ballConf = rng() % 8 == 0 ? -990 : 10;
            wb->scene.headYaw = 100 * u(rng);
        }
        wb->tick();
        const salt::Vector3f target = point(18);
        // In one draw of three the facing is the far-off (1e6, 1e6, 1e6) point, the same value the
        // V6 tests name kNoFacing.
        const salt::Vector3f facing = rng() % 3 == 0 ? salt::Vector3f(1e6f, 1e6f, 1e6f) : point(18);
        std::string msg;
        // The nine branches cover remainders 0 to 8; default takes 8.
        switch (rng() % 9)
        {
        case 0: msg = sks->walkOmni(target, false, facing, HEAD_FOCUS_ON_OBJECT, BALL); break;
        case 1: msg = sks->walkOmni(target, true, facing, HEAD_FOCUS_ON_OBJECT, BALL); break;
        case 2: msg = sks->walkOmniToPoint(target, facing); break;
        case 3: msg = sks->walkOmni(v5, target, rng() % 2 == 0, HEAD_FOCUS_ON_OBJECT, BALL); break;
        case 4: msg = sks->walkOmni(v5, Object(rng() % 20), false, HEAD_FOCUS_ON_OBJECT, BALL); break;
        case 5: msg = sks->turnToObject(Object(rng() % 20), float(pick(30))); break;
        case 6: msg = sks->walkOmniForward(pick(2), pick(3), pick(20), 0.055, rng() % 2 == 0, HEAD_FOCUS_ON_OBJECT, BALL); break;
        case 7: msg = sks->walkOmniLeft(pick(2), pick(3), 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL); break;
        default: msg = sks->walkOmniIncline(v5, pick(180), pick(1), HEAD_FOCUS_ON_OBJECT, BALL); break;
        }
        // ASSERT stops at the first non-finite message and prints its cycle and text.
        ASSERT_TRUE(allFinite(msg)) << "cycle " << cycle << ": " << msg;
        for (const ActionRequest& r : rec->requests())
        {
            if (r.hasWalk)
            {
                ASSERT_TRUE(std::isfinite(r.walk.maxSpeed) && std::isfinite(r.walk.holdZthe) &&
                            std::isfinite(r.walk.relTheta) && std::isfinite(r.walk.ankleYawZthe) &&
                            std::isfinite(r.walk.ankleDis))
                    << "cycle " << cycle;
            }
        }
        // Clearing keeps the next cycle's walk checks to its own requests.
        rec->clear();
    }
}
