// Helpers of the ball-skill tests: scenes by torso-frame ball positions and checks of recorded
// requests.
#ifndef QORV_TESTS_BALLSKILLTESTSUPPORT_H
#define QORV_TESTS_BALLSKILLTESTSUPPORT_H

#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Agent/Program.h"
#include "Skills/Skills.h"
#include "support/Peers.h"
#include "support/WorldBuilder.h"

namespace balltest
{
const double kDeg = 3.14159265358979323846 / 180.0;

// The field point at (x forward, y left) of the scene's own pose.
inline salt::Vector3f fieldAt(const Scene& s, double x, double y, float z = 0.042f)
{
    const double a = s.myAngle * kDeg;
    return salt::Vector3f(float(s.myPos.x() + x * std::cos(a) - y * std::sin(a)),
                          float(s.myPos.y() + x * std::sin(a) + y * std::cos(a)), z);
}

// A field point at a bearing (degrees) and distance from the scene's own pose.
inline salt::Vector3f fieldAtBearing(const Scene& s, double bearingDeg, double dist)
{
    return fieldAt(s, dist * std::cos(bearingDeg * kDeg), dist * std::sin(bearingDeg * kDeg), 0);
}

// Scene with the robot at (-5, 0) facing +x and the ball at a torso-frame point.
inline Scene ballAt(double x, double y, NaoType type = NAO_TYPE_0)
{
    Scene s;
    s.type = type;
    s.ball = fieldAt(s, x, y);
    return s;
}

// Restores the match program when a test leaves.
struct ProgramGuard
{
    ~ProgramGuard() { setCurrentProgram(Program::Match); }
};

inline void expectWalk(const ActionRequest& r, ActionType act, WalkOmniType type, double speed,
                       const std::string& where)
{
    EXPECT_EQ(r.act, act) << where;
    EXPECT_TRUE(r.hasWalk) << where;
    EXPECT_EQ(r.walk.walkType, type) << where;
    EXPECT_NEAR(r.walk.maxSpeed, speed, 1e-6) << where;
}
// One step of a randomised scene: the robot and ball wander; sometimes the target sits on the ball,
// the robot on the ball, the ball is not seen, or a cycle is skipped.
inline void wanderScene(WorldBuilder& wb, std::mt19937& rng, int i, salt::Vector3f& target)
{
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    wb.scene.myAngle += 20 * unit(rng);
    wb.scene.myPos += salt::Vector3f(float(0.05 * unit(rng)), float(0.05 * unit(rng)), 0);
    wb.scene.ball += salt::Vector3f(float(0.05 * unit(rng)), float(0.05 * unit(rng)), 0);
    if (i % 37 == 0)
        target = wb.scene.ball;
    if (i % 53 == 0)
        wb.scene.myPos = salt::Vector3f(wb.scene.ball.x(), wb.scene.ball.y(), 0.5f);
    if (i % 41 == 0)
        wb.scene.ballConf = unit(rng) > 0 ? 10 : 9.0;
    wb.tick();
    if (i % 29 == 0)
        wb.tick();  // a skipped cycle
}
}  // namespace balltest

#endif
