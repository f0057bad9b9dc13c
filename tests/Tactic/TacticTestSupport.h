// Shared fixture of the tactics tests: a scene in the world builder and the tactics step of the
// think step run on it.
#ifndef QORV_TESTS_TACTICTESTSUPPORT_H
#define QORV_TESTS_TACTICTESTSUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Agent/Program.h"
#include "Tactic/Tactic.h"
#include "support/Peers.h"
#include "support/WorldBuilder.h"

inline salt::Vector3f P(float x, float y, float z = 0)
{
    return salt::Vector3f(x, y, z);
}

#define EXPECT_POS(expected, actual)                                                                       \
    do                                                                                                     \
    {                                                                                                      \
        const salt::Vector3f e_ = (expected);                                                              \
        const salt::Vector3f a_ = (actual);                                                                \
        EXPECT_NEAR(e_.x(), a_.x(), 1e-4) << "x";                                                          \
        EXPECT_NEAR(e_.y(), a_.y(), 1e-4) << "y";                                                          \
        EXPECT_NEAR(e_.z(), a_.z(), 1e-4) << "z";                                                          \
    } while (0)

class TacticTest : public ::testing::Test
{
protected:
    void SetUp() override { setCurrentProgram(Program::Match); }
    void TearDown() override
    {
        setCurrentProgram(Program::Match);
        resetSingletons();
    }

    Tactic& tac() { return *Tactic::instance(); }
    WorldModel& wm() { return *WorldModel::instance(); }

    // The seven orderings in the think step's order.
    static void orderings(Tactic& t) { t.sortOrderings(); }

    // A teammate's said distance to the ball, heard at the given confidence.
    void said(int unum, double distance, double conf)
    {
        wm().playerDistanceToBall[unum].distance = distance;
        wm().playerDistanceToBall[unum].seeTime = wb.scene.serverTime - (10 - conf);
    }

    static bool unique(std::vector<Object> v)
    {
        v.erase(std::remove(v.begin(), v.end(), OBJECT_MAX), v.end());
        std::sort(v.begin(), v.end());
        return std::adjacent_find(v.begin(), v.end()) == v.end();
    }

    WorldBuilder wb;
};

#endif
