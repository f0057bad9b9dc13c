// Fall detection: the height test, the accelerometer windows and the fall direction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actions/ActionSwitchMechanism.h"
#include "support/FakeServer.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/Localization.h"
#include "WorldModel/Parser.h"
#include "WorldModel/Position.h"
#include "WorldModel/WorldModel.h"

namespace loctest
{
// From LocalizationTest.cpp: a message that localises a left-team robot at (x, y).
std::string squatVisionMessage(double time, double x, double y, double squatDeg);
} // namespace loctest

namespace
{

class FallDownTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override
    {
        delete PS;
        PS = nullptr;
        FallDownRecognition::deleteT();
        Localization::deleteT();
    }

    void reset(int naoType = 0)
    {
        delete PS;
        PS = nullptr;
        Position::deleteT();
        FallDownRecognition::deleteT();
        Localization::deleteT();
        ActionSwitchMechanism::deleteT();
        WorldModel::deleteT();
        WM = WorldModel::instance();
        WM->setNaoType(naoType);
        LZ = Localization::instance();
        FD = FallDownRecognition::instance();
        PS = new Parser();
    }

    // The sense step up to the fall flag, then the cycle count.
    bool sense(const std::string& message)
    {
        testing::internal::CaptureStdout();
        PS->doParse(message);
        testing::internal::GetCapturedStdout();
        LZ->localize();
        const bool down = FD->isFallDown();
        WM->setIsObjectFallDown(WM->getMyObject(), down);
        WM->updateCurrentCycle();
        return down;
    }

    // One cycle with only the inertial sensors.
    bool inertial(const salt::Vector3f& acc, const salt::Vector3f& gyro = salt::Vector3f(0, 0, 0))
    {
        WM->setAcc(acc);
        WM->setGyro(gyro);
        const bool down = FD->isFallDown();
        WM->updateCurrentCycle();
        return down;
    }

    WorldModel* WM = nullptr;
    Localization* LZ = nullptr;
    FallDownRecognition* FD = nullptr;
    Parser* PS = nullptr;
};

TEST_F(FallDownTest, RecordedBackwardFall)
{
    const std::vector<std::string> lines = qorvtest::loadFixture("server-fallen.txt");
    ASSERT_EQ(lines.size(), 175u);
    int firstDown = 0;
    for (int n = 1; n <= 175; ++n)
    {
        const bool down = sense(lines[n - 1]);
        if (down && firstDown == 0)
            firstDown = n;
        if (n <= 23)
        {
            // standing: before and after the beam, through the landing
            EXPECT_FALSE(down) << "line " << n;
            EXPECT_EQ(FD->getFeltType(), FT_NONE) << "line " << n;
        }
        else if (n >= 54)
        {
            // from the impact on: lying on the back
            EXPECT_TRUE(down) << "line " << n;
            EXPECT_EQ(FD->getFeltType(), FT_BACK) << "line " << n;
            EXPECT_TRUE(WM->getIsObjectFallDown(WM->getMyObject()));
        }
    }
    // while it tips over it is not yet lying; the impact on line 54 is the first such line
    EXPECT_EQ(firstDown, 54);
}

struct WindowCase
{
    const char* label;
    salt::Vector3f acc, gyro;
    bool down;
    FeltType felt;
};

TEST_F(FallDownTest, FullWindowDecidesFallAndDirection)
{
    const WindowCase cases[] = {
        {"upright", {0, 0, 9.81f}, {0, 0, 0}, false, FT_NONE},
        {"leaning, below the threshold", {0, -6.9f, 7}, {0, 0, 0}, false, FT_NONE},
        {"on the back", {0, 8, 0}, {0, 0, 0}, true, FT_BACK},
        {"face down", {0, -8, 0}, {0, 0, 0}, true, FT_FRONT},
        {"on the right side", {-7.5f, 0, 0}, {0, 0, 0}, true, FT_RIGHT},
        {"on the left side", {8, 0, 0}, {0, 0, 0}, true, FT_LEFT},
        {"right side, rolling back", {-8, 0, 0}, {100, 20, 0}, true, FT_BACK},
        {"right side, rolling forward", {-8, 0, 0}, {-100, 20, 0}, true, FT_FRONT},
        {"left side, turning right", {8, 0, 0}, {10, -100, 0}, true, FT_RIGHT},
        {"equal rates: only the acceleration decides", {-8, 0, 0}, {100, 100, 0}, true, FT_RIGHT},
        {"equal rates, left side", {8, 0, 0}, {-100, -100, 0}, true, FT_LEFT},
        {"back rule before front rule", {0, 8, 0}, {-100, 0, 0}, true, FT_BACK},
        {"upside down on the head", {0.5f, -1, -9.6f}, {0, 0, 0}, true, FT_LEFT},
        {"upside down, rolling forward", {0, -1, -9.6f}, {-100, 0, 0}, true, FT_FRONT},
        {"tilted far, not yet inverted", {0, -6, -6.9f}, {0, 0, 0}, false, FT_NONE},
    };
    for (const WindowCase& c : cases)
    {
        reset();
        SCOPED_TRACE(c.label);
        bool down = false;
        for (int i = 0; i < 6; ++i)
            down = inertial(c.acc, c.gyro);
        EXPECT_EQ(down, c.down);
        EXPECT_EQ(FD->getFeltType(), c.felt);
    }
}

// The first calls average only the samples taken so far.
TEST_F(FallDownTest, EarlyCallsAverageOnlyRecordedSamples)
{
    EXPECT_TRUE(inertial({0, 9.81f, 0.1f}));
    EXPECT_EQ(FD->getFeltType(), FT_BACK);

    reset();
    EXPECT_FALSE(inertial({0, 0, 9.81f}));
    EXPECT_EQ(FD->getFeltType(), FT_NONE);
    // two samples: (0 + 16) / 2 = 8
    EXPECT_TRUE(inertial({0, 16, 0}));
}

TEST_F(FallDownTest, WindowLengthByRobotType)
{
    struct Case
    {
        int type;
        bool downAfterSpike;
        int cyclesUntilClear; // calls after the spike until the mean is upright again
    };
    // a single spike of 30 in an upright window: 30 / 4 = 7.5 for type 4, 30 / 6 = 5 otherwise
    const Case cases[] = {{0, false, 0}, {2, false, 0}, {4, true, 4}};
    for (const Case& c : cases)
    {
        reset(c.type);
        SCOPED_TRACE(c.type);
        for (int i = 0; i < 8; ++i)
            ASSERT_FALSE(inertial({0, 0, 9.81f}));
        EXPECT_EQ(inertial({30, 0, 9.81f}), c.downAfterSpike);
        if (c.downAfterSpike)
        {
            for (int i = 1; i < c.cyclesUntilClear; ++i)
                EXPECT_TRUE(inertial({0, 0, 9.81f})) << i;
            EXPECT_FALSE(inertial({0, 0, 9.81f}));
        }
    }
}

TEST_F(FallDownTest, StandingUpClearsTheFlagAsTheWindowSlides)
{
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(inertial({0, 9.81f, 0}));
    // three upright samples: 9.81 * 3 / 6 is below 7
    EXPECT_TRUE(inertial({0, 0, 9.81f}));
    EXPECT_FALSE(inertial({0, 0, 9.81f}));
    EXPECT_FALSE(inertial({0, 0, 9.81f}));
    EXPECT_EQ(FD->getFeltType(), FT_NONE);
}

// A low head seen in a localised cycle counts as fallen, except for robot types 1 and 3.
TEST_F(FallDownTest, HeightTestInALocalisedCycle)
{
    struct Case
    {
        int type;
        double squat;
        bool down;
    };
    // head height: about 0.39 m with an 80 degree squat, 0.51 m with 40 degrees
    const Case cases[] = {{0, 80, true}, {2, 80, true}, {4, 80, true},
                          {1, 80, false}, {3, 80, false}, {0, 40, false}};
    for (const Case& c : cases)
    {
        reset(c.type);
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " squat " << c.squat);
        const bool down = sense(loctest::squatVisionMessage(5.00, -3, 1, c.squat) +
                                "(ACC (n torso) (a 0.00 0.00 9.81))");
        ASSERT_DOUBLE_EQ(WM->getGlobalConfidence(), 10.0);
        EXPECT_EQ(down, c.down);
        EXPECT_EQ(FD->getFeltType() == FT_NONE, !c.down);
    }
}

TEST_F(FallDownTest, HeightTestSkipsTheSamplesOfItsCycle)
{
    // a lying acceleration in the same message would count if it were recorded
    ASSERT_TRUE(sense(loctest::squatVisionMessage(5.00, -3, 1, 80) +
                      "(ACC (n torso) (a 0.00 60.00 0.00))"));
    // next cycle: not localised, so the low head does not count, and the mean is upright
    EXPECT_FALSE(sense("(time (now 5.02))(ACC (n torso) (a 0.00 0.00 9.81))"));
    EXPECT_LT(WM->getGlobalConfidence(), 10.0);
    EXPECT_LT(WM->getMyPos().z(), 0.42f);
}

} // namespace
