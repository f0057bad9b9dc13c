// Fixture of the forward routine and role tests: a scene, the recording switch, the orderings the
// think step would give, and the point a walk to a point was planned to.
#ifndef QORV_TESTS_FORWARDTESTSUPPORT_H
#define QORV_TESTS_FORWARDTESTSUPPORT_H

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "Agent/Program.h"
#include "Skills/GetWalkOmniPara.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "support/Peers.h"
#include "support/WorldBuilder.h"

class ForwardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setCurrentProgram(Program::Match);
        wb = std::make_unique<WorldBuilder>();
        wb->scene.myPos = salt::Vector3f(0, 0, 0.5f);
        wb->scene.ball = salt::Vector3f(5, 5, 0.042f);
        rec = std::make_unique<RecordingSwitch>();
        tac = Tactic::instance();
        sks = Skills::instance();
    }
    void TearDown() override
    {
        rec.reset();
        wb.reset();
        setCurrentProgram(Program::Match);
    }

    // A fresh scene for the next row of a table.
    void fresh()
    {
        TearDown();
        SetUp();
    }

    // Writes the scene and the orderings by distance, nearest first, OBJECT_MAX in empty slots.
    void apply()
    {
        wb->apply();
        const Scene& s = wb->scene;
        tac->ourAllDistToMe = ordered(s.teammates, s.myPos);
        tac->oppAllDistToMe = ordered(s.opponents, s.myPos);
        tac->oppAllDistToBall = ordered(s.opponents, s.ball);
    }
    void tick()
    {
        wb->scene.serverTime += 0.02;
        wb->scene.gameTime += 0.02;
        wb->scene.cycle += 1;
        apply();
    }

    static std::vector<Object> ordered(const std::vector<ScenePlayer>& players, const salt::Vector3f& from)
    {
        std::vector<ScenePlayer> sorted = players;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const ScenePlayer& a, const ScenePlayer& b) {
            return dist(a.pos, from) < dist(b.pos, from);
        });
        std::vector<Object> list(11, OBJECT_MAX);
        for (size_t i = 0; i < sorted.size() && i < 11; ++i)
            list[i] = sorted[i].obj;
        return list;
    }
    static double dist(const salt::Vector3f& a, const salt::Vector3f& b)
    {
        return std::hypot(a.x() - b.x(), a.y() - b.y());
    }

    // Lets a walk to a point go through the planner this cycle, so its target can be read back.
    void planNextWalk() { sks->walkToPointMem.isNearToTarget = true; }
    salt::Vector3f plannedTarget() const { return GetWalkOmniPara::instance()->mStrategyPos; }

    Object me() const { return Object(TEAMMATE_1 + wb->scene.unum - 1); }

    std::unique_ptr<WorldBuilder> wb;
    std::unique_ptr<RecordingSwitch> rec;
    Tactic* tac = nullptr;
    Skills* sks = nullptr;
};

#define EXPECT_POINT(expected, actual, tol)            \
    do                                                 \
    {                                                  \
        const salt::Vector3f expectedPoint = expected; \
        const salt::Vector3f actualPoint = actual;     \
        EXPECT_NEAR(expectedPoint.x(), actualPoint.x(), (tol)); \
        EXPECT_NEAR(expectedPoint.y(), actualPoint.y(), (tol)); \
    } while (0)

#endif
