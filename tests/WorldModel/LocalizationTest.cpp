// Self-localisation: round trips through a vision generator, and recorded server messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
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

const double kPi = 3.141592653589793;

// Landmarks by their global vision names; the names are global for both teams.
struct Landmark
{
    const char* name;
    double x, y, z;
};

const Landmark kLandmarks[] = {
    {"F1L", -15, 10, 0},     {"F1R", 15, 10, 0},     {"F2L", -15, -10, 0},
    {"F2R", 15, -10, 0},     {"G1L", -15, 1.05, 0.8}, {"G1R", 15, 1.05, 0.8},
    {"G2L", -15, -1.05, 0.8}, {"G2R", 15, -1.05, 0.8},
};

// A robot's true state in its own team frame (own goal at x = -15).
struct TruePose
{
    TeamSide side = TEAM_LEFT;
    double x = 0, y = 0, heading = 0; // metres, degrees
    double yaw = 0, pitch = 0;        // head joints, degrees
    double squat = 0;                 // knee bend of both legs, degrees
    bool leftLoaded = true;           // which sole carries the weight
};

// Head height above the ground for the squat posture: hip pitch -a, knee 2a, ankle pitch -a
// (0.54 m with straight legs, measured from the sole, plus the 0.01 m sole).
double squatHeadHeight(double squatDeg)
{
    const double a = squatDeg * kPi / 180;
    return 0.33 + 0.22 * std::cos(a) + 0.025 * std::sin(a);
}

// Camera-frame polar (distance, theta, phi) of a field point in the own frame.
void toPolar(const TruePose& pose, double px, double py, double pz, double& d, double& theta,
             double& phi)
{
    const double h = pose.heading * kPi / 180;
    const double yaw = pose.yaw * kPi / 180;
    const double pitch = pose.pitch * kPi / 180;
    const double rx = px - pose.x, ry = py - pose.y, rz = pz - squatHeadHeight(pose.squat);
    // into the torso frame, then through the head yaw, then the head pitch
    const double tx = std::cos(-h) * rx - std::sin(-h) * ry;
    const double ty = std::sin(-h) * rx + std::cos(-h) * ry;
    const double hx = std::cos(-yaw) * tx - std::sin(-yaw) * ty;
    const double hy = std::sin(-yaw) * tx + std::cos(-yaw) * ty;
    const double cx = std::cos(pitch) * hx + std::sin(pitch) * rz;
    const double cy = hy;
    const double cz = -std::sin(pitch) * hx + std::cos(pitch) * rz;
    d = std::sqrt(cx * cx + cy * cy + cz * cz);
    theta = std::atan2(cy, cx) * 180 / kPi;
    phi = std::asin(cz / d) * 180 / kPi;
}

// Own-frame position of a landmark.
void ownFrame(const TruePose& pose, const Landmark& lm, double& x, double& y)
{
    const double s = pose.side == TEAM_RIGHT ? -1 : 1;
    x = s * lm.x;
    y = s * lm.y;
}

// The perception message the robot would get: clocks, joints, the loaded sole and the
// vision of the named landmarks, plus the ball at (ballX, ballY) when wanted. Numbers carry
// two decimals like the server's.
std::string perception(const TruePose& pose, double time, const std::vector<std::string>& seen,
                       bool withBall = false, double ballX = 0, double ballY = 0)
{
    std::ostringstream m;
    m << std::fixed << std::setprecision(2);
    m << "(time (now " << time << "))(GS (unum 7) (team "
      << (pose.side == TEAM_LEFT ? "left" : "right") << ") (t 0.00) (pm PlayOn))";
    m << "(HJ (n hj1) (ax " << pose.yaw << "))(HJ (n hj2) (ax " << pose.pitch << "))";
    const double legs[6] = {0, 0, -pose.squat, 2 * pose.squat, -pose.squat, 0};
    for (int k = 1; k <= 6; ++k)
        m << "(HJ (n llj" << k << ") (ax " << legs[k - 1] << "))(HJ (n rlj" << k << ") (ax "
          << legs[k - 1] << "))";
    m << "(FRP (n " << (pose.leftLoaded ? "lf" : "rf")
      << ") (c 0.00 0.00 -0.01) (f 0.00 0.00 22.70))";
    m << "(See";
    for (const std::string& name : seen)
        for (const Landmark& lm : kLandmarks)
            if (name == lm.name)
            {
                double x, y, d, t, p;
                ownFrame(pose, lm, x, y);
                toPolar(pose, x, y, lm.z, d, t, p);
                m << " (" << lm.name << " (pol " << d << " " << t << " " << p << "))";
            }
    if (withBall)
    {
        double d, t, p;
        toPolar(pose, ballX, ballY, 0.04, d, t, p);
        m << " (B (pol " << d << " " << t << " " << p << "))";
    }
    m << ")";
    return m.str();
}

// A message that localises a robot of the left team standing at (x, y) facing +x with the
// given squat; used by the fall tests.
std::string squatVisionMessage(double time, double x, double y, double squatDeg)
{
    TruePose pose;
    pose.x = x;
    pose.y = y;
    pose.squat = squatDeg;
    return perception(pose, time, {"F1R", "F2R", "G1R", "G2R"});
}

} // namespace loctest

namespace
{

using namespace loctest;

double headingError(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return std::fabs(d);
}

class LocalizationTest : public ::testing::Test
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

    // Fresh world model, localisation and parser.
    void reset()
    {
        delete PS;
        PS = nullptr;
        Position::deleteT();
        FallDownRecognition::deleteT();
        Localization::deleteT();
        ActionSwitchMechanism::deleteT();
        WorldModel::deleteT();
        WM = WorldModel::instance();
        LZ = Localization::instance();
        PS = new Parser();
    }

    // One sense step up to the localisation.
    void sense(const std::string& message)
    {
        testing::internal::CaptureStdout();
        PS->doParse(message);
        testing::internal::GetCapturedStdout();
        LZ->localize();
    }

    WorldModel* WM = nullptr;
    Localization* LZ = nullptr;
    Parser* PS = nullptr;
};

struct RoundTripCase
{
    const char* label;
    TruePose pose;
    std::vector<std::string> seen;
};

// Kinds of pairs: two flags, two posts, a flag with a post, and every landmark of one end.
std::vector<RoundTripCase> roundTripCases()
{
    std::vector<RoundTripCase> cases;
    const TeamSide sides[] = {TEAM_LEFT, TEAM_RIGHT};
    for (TeamSide side : sides)
    {
        // In the own frame the own goal is at x = -15 for both sides; the landmark names that
        // lie there are the L names for the left team and the R names for the right team.
        const bool left = side == TEAM_LEFT;
        const std::string own = left ? "L" : "R";
        const std::string opp = left ? "R" : "L";
        auto add = [&](const char* label, double x, double y, double heading, double yaw,
                       double pitch, double squat, std::vector<std::string> seen) {
            RoundTripCase c;
            c.label = label;
            c.pose.side = side;
            c.pose.x = x;
            c.pose.y = y;
            c.pose.heading = heading;
            c.pose.yaw = yaw;
            c.pose.pitch = pitch;
            c.pose.squat = squat;
            c.seen = seen;
            cases.push_back(c);
        };
        add("flags opp end", 3.2, -2.5, 10, 0, 0, 0, {"F1" + opp, "F2" + opp});
        add("flags own end", -6, 4, 175, -20, -15, 25, {"F1" + own, "F2" + own});
        add("posts opp end", 8, 1.5, -30, 35, -20, 10, {"G1" + opp, "G2" + opp});
        add("posts own end", -10, -3, -150, 40, 0, 30, {"G1" + own, "G2" + own});
        add("posts on the axis", -7, 0, 180, 0, 0, 0, {"G1" + own, "G2" + own});
        add("flag and post", 0, 3, 20, -10, -10, 20, {"F1" + opp, "G1" + opp});
        add("post and flag", -3, -6, -160, 15, 5, 0, {"G2" + own, "F2" + own});
        add("whole end", 5, -1, 5, -30, -25, 35, {"F1" + opp, "F2" + opp, "G1" + opp, "G2" + opp});
        add("heading near wrap", -4, 2, -178, 0, -10, 0,
            {"F1" + own, "F2" + own, "G1" + own, "G2" + own});
    }
    return cases;
}

TEST_F(LocalizationTest, RoundTripRecoversPoseForBothSidesAndEveryPairKind)
{
    for (const RoundTripCase& c : roundTripCases())
    {
        reset();
        const std::string side = c.pose.side == TEAM_LEFT ? "left" : "right";
        SCOPED_TRACE(side + " " + c.label);
        sense(perception(c.pose, 12.34, c.seen));

        const salt::Vector3f pos = WM->getMyPos();
        EXPECT_NEAR(pos.x(), c.pose.x, 0.1);
        EXPECT_NEAR(pos.y(), c.pose.y, 0.1);
        EXPECT_NEAR(pos.z(), squatHeadHeight(c.pose.squat), 1e-3);
        EXPECT_LT(headingError(WM->getMyAngle(), c.pose.heading), 2.0);
        EXPECT_DOUBLE_EQ(WM->getGlobalConfidence(), 10.0);
        const VisionSense own = WM->getObjectVision(WM->getMyObject());
        EXPECT_FLOAT_EQ(own.globalPos.x(), pos.x());
        EXPECT_FLOAT_EQ(own.globalPos.y(), pos.y());
        EXPECT_FLOAT_EQ(own.globalPos.z(), 0.57f);
    }
}

TEST_F(LocalizationTest, LandmarkTableIsMirroredForTheRightTeam)
{
    struct Row
    {
        Object obj;
        float x, y, z;
    };
    const Row rows[] = {
        {FLAG_1L, -15, 10, 0},      {FLAG_1R, 15, 10, 0},      {FLAG_2L, -15, -10, 0},
        {FLAG_2R, 15, -10, 0},      {GOAL_1L, -15, 1.05f, 0.8f}, {GOAL_1R, 15, 1.05f, 0.8f},
        {GOAL_2L, -15, -1.05f, 0.8f}, {GOAL_2R, 15, -1.05f, 0.8f},
    };
    for (TeamSide side : {TEAM_LEFT, TEAM_RIGHT})
    {
        WM->setTeamSide(side);
        LZ->localize();
        const float s = side == TEAM_RIGHT ? -1.0f : 1.0f;
        for (const Row& r : rows)
        {
            const salt::Vector3f g = WM->getObjectVision(r.obj).globalPos;
            EXPECT_FLOAT_EQ(g.x(), s * r.x) << r.obj;
            EXPECT_FLOAT_EQ(g.y(), s * r.y) << r.obj;
            EXPECT_FLOAT_EQ(g.z(), r.z) << r.obj;
        }
    }
}

TEST_F(LocalizationTest, NoPoseBeforeAPairHasProducedOne)
{
    TruePose pose;
    pose.x = -2;
    pose.y = 3;
    // one landmark, then two at different ends: nothing can be published
    sense(perception(pose, 1.00, {"F1R"}, true, 1, 3));
    sense(perception(pose, 1.02, {"F1L", "F1R"}, true, 1, 3));
    EXPECT_EQ(WM->getMyPos(), salt::Vector3f(0, 0, 0));
    EXPECT_EQ(WM->getMyAngle(), 0.0);
    EXPECT_EQ(WM->getObjectVision(WM->getMyObject()).timeLastLocalized, -1000);
    EXPECT_LT(WM->getGlobalConfidence(), 0);
    // the ball is not placed from a pose that does not exist
    EXPECT_EQ(WM->getObjectVision(BALL).timeLastLocalized, -1000);

    // the first usable pair publishes the pose
    sense(perception(pose, 1.04, {"F1R", "F2R"}, true, 1, 3));
    EXPECT_NEAR(WM->getMyPos().x(), -2, 0.1);
    EXPECT_NEAR(WM->getMyPos().y(), 3, 0.1);
    EXPECT_DOUBLE_EQ(WM->getGlobalConfidence(), 10.0);
}

// Cycles that cannot compute a new pose leave the last one, its time and the placed objects.
TEST_F(LocalizationTest, CyclesWithoutANewPoseLeaveTheLastOne)
{
    TruePose pose;
    pose.x = -2;
    pose.y = 3;
    pose.heading = 20;
    sense(perception(pose, 2.00, {"F1R", "F2R", "G1R"}, true, 1, 3));
    const salt::Vector3f first = WM->getMyPos();
    const double firstAngle = WM->getMyAngle();
    const salt::Vector3f ballFirst = WM->getBallPos();
    ASSERT_DOUBLE_EQ(WM->getGlobalConfidence(), 10.0);

    TruePose moved = pose;
    moved.x = 4;
    moved.y = -5;
    moved.heading = 90;
    struct Step
    {
        const char* label;
        std::vector<std::string> seen;
    };
    const Step steps[] = {
        {"no landmark", {}},
        {"one landmark", {"G2R"}},
        {"two landmarks at different ends", {"F1L", "F1R"}},
    };
    double time = 2.02;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.label);
        sense(perception(moved, time, s.seen, true, 6, -5));
        EXPECT_EQ(WM->getMyPos(), first);
        EXPECT_EQ(WM->getMyAngle(), firstAngle);
        EXPECT_DOUBLE_EQ(WM->getObjectVision(WM->getMyObject()).timeLastLocalized, 2.0f);
        EXPECT_LT(WM->getGlobalConfidence(), 10.0);
        EXPECT_EQ(WM->getBallPos(), ballFirst);
        EXPECT_LT(WM->getGlobalConfidence(BALL), 10.0);
        time += 0.02;
    }
}

// Non-finite or impossible vision values never reach the pose or the placed objects.
TEST_F(LocalizationTest, BadVisionNeverGivesANonFinitePose)
{
    TruePose pose;
    pose.x = -2;
    pose.y = 3;
    sense(perception(pose, 4.00, {"F1R", "F2R"}, true, 1, 3));
    const salt::Vector3f good = WM->getMyPos();
    const double goodAngle = WM->getMyAngle();
    const salt::Vector3f goodBall = WM->getBallPos();

    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Polar
    {
        double d, theta, phi;
    };
    struct Case
    {
        const char* label;
        Polar f1, f2, ball;
    };
    const Case cases[] = {
        {"nan distance", {nan, 30, -2}, {17, -30, -2}, {nan, 0, -10}},
        {"infinite distances", {inf, 30, -2}, {inf, -30, -2}, {inf, 0, -10}},
        {"nan and infinite angles", {17, nan, -2}, {17, -30, inf}, {3, inf, nan}},
        {"negative and zero distances", {-17, 30, -2}, {0, -30, -2}, {3, 10, -10}},
    };
    double time = 4.02;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        WM->setServerTime(time);
        const Object objs[] = {FLAG_1R, FLAG_2R, BALL};
        const Polar* polars[] = {&c.f1, &c.f2, &c.ball};
        for (int i = 0; i < 3; ++i)
        {
            VisionSense vs;
            vs.distance = polars[i]->d;
            vs.theta = polars[i]->theta;
            vs.phi = polars[i]->phi;
            WM->setObjectVision(objs[i], vs);
        }
        LZ->localize();
        const salt::Vector3f pos = WM->getMyPos();
        EXPECT_TRUE(std::isfinite(pos.x()) && std::isfinite(pos.y()) && std::isfinite(pos.z()));
        EXPECT_TRUE(std::isfinite(WM->getMyAngle()));
        const salt::Vector3f ball = WM->getBallPos();
        EXPECT_TRUE(std::isfinite(ball.x()) && std::isfinite(ball.y()) && std::isfinite(ball.z()));
        time += 0.02;
    }
    // none of them could produce a pose
    EXPECT_EQ(WM->getMyPos(), good);
    EXPECT_EQ(WM->getMyAngle(), goodAngle);
    EXPECT_EQ(WM->getBallPos(), goodBall);
    EXPECT_DOUBLE_EQ(WM->getObjectVision(WM->getMyObject()).timeLastLocalized, 4.0f);

    // a good pose with a bad ball: the ball keeps its last placement
    for (double bad : {nan, inf})
    {
        testing::internal::CaptureStdout();
        PS->doParse(perception(pose, time, {"F1R", "F2R"}));
        testing::internal::GetCapturedStdout();
        VisionSense vs;
        vs.distance = bad;
        vs.theta = 5;
        vs.phi = -10;
        WM->setObjectVision(BALL, vs);
        LZ->localize();
        EXPECT_DOUBLE_EQ(WM->getGlobalConfidence(), 10.0);
        EXPECT_EQ(WM->getBallPos(), goodBall);
        EXPECT_LT(WM->getGlobalConfidence(BALL), 10.0);
        time += 0.02;
    }
}

TEST_F(LocalizationTest, SeenObjectsArePlacedFromTheNewPose)
{
    TruePose pose;
    pose.x = -1;
    pose.y = 2;
    pose.heading = -30;
    pose.yaw = 20;
    sense(perception(pose, 3.00, {"F1R", "F2R", "G2R"}, true, 1.5, 0.5));
    const salt::Vector3f ball = WM->getBallPos();
    EXPECT_NEAR(ball.x(), 1.5, 0.1);
    EXPECT_NEAR(ball.y(), 0.5, 0.1);
    EXPECT_DOUBLE_EQ(WM->getGlobalConfidence(BALL), 10.0);
}

TEST_F(LocalizationTest, HeadHeightFromTheLoadedFoot)
{
    struct Case
    {
        const char* label;
        double leftSquat, rightSquat;
        const char* force; // FRP perceptors of the message
        double expected;
    };
    const Case cases[] = {
        {"straight legs, left loaded", 0, 0, "(FRP (n lf) (c 0 0 0) (f 0 0 20))", 0.55},
        {"left loaded, left squat", 40, 10, "(FRP (n lf) (c 0 0 0) (f 0.5 -0.3 20))",
         squatHeadHeight(40)},
        {"right loaded only", 40, 10, "(FRP (n rf) (c 0 0 0) (f 0 0 20))", squatHeadHeight(10)},
        {"both loaded: the left wins", 40, 10,
         "(FRP (n lf) (c 0 0 0) (f 0 0 20))(FRP (n rf) (c 0 0 0) (f 0 0 20))",
         squatHeadHeight(40)},
        {"sideways force is no load", 40, 10, "(FRP (n lf) (c 0 0 0) (f 0 20 20))", 0.55},
        {"no foot force", 40, 10, "", 0.55},
    };
    for (const Case& c : cases)
    {
        reset();
        SCOPED_TRACE(c.label);
        std::ostringstream m;
        const double l[6] = {0, 0, -c.leftSquat, 2 * c.leftSquat, -c.leftSquat, 0};
        const double r[6] = {0, 0, -c.rightSquat, 2 * c.rightSquat, -c.rightSquat, 0};
        for (int k = 1; k <= 6; ++k)
            m << "(HJ (n llj" << k << ") (ax " << l[k - 1] << "))(HJ (n rlj" << k << ") (ax "
              << r[k - 1] << "))";
        m << c.force;
        sense(m.str());
        EXPECT_NEAR(LZ->getMyZ(), c.expected, 1e-9);
    }
}

// Replays a recorded match log through the parser and the localisation.
struct FixtureRun
{
    const char* file;
    int firstLine;     // first vision line with the robot at its place
    int lastLine;      // last line checked
    double x, y;       // the place the robot was beamed or moved to
    double heading;    // its heading, within headingTol (the beam adds up to 10 degrees)
    double headingTol;
};

TEST_F(LocalizationTest, RecordedMessagesLocaliseNearTheBeamPlace)
{
    const FixtureRun runs[] = {
        {"server-single-type0.txt", 14, 373, -3, 1, -4, 2},
        {"server-type4.txt", 8, 60, -3, 1, 0, 10},
        {"server-fallen.txt", 11, 23, -3, 1, 0, 10},
        {"server-team-view.txt", 26, 200, -2.5, 0, 0, 2},
    };
    for (const FixtureRun& run : runs)
    {
        reset();
        SCOPED_TRACE(run.file);
        const std::vector<std::string> lines = qorvtest::loadFixture(run.file);
        ASSERT_GE(int(lines.size()), run.lastLine);
        int fresh = 0;
        double worst = 0, sum = 0, minHeading = 360, maxHeading = -360;
        for (int n = 1; n <= run.lastLine; ++n)
        {
            sense(lines[n - 1]);
            if (n < run.firstLine || WM->getGlobalConfidence() < 10.0)
                continue;
            const salt::Vector3f pos = WM->getMyPos();
            const double err = std::hypot(pos.x() - run.x, pos.y() - run.y);
            EXPECT_LT(err, 0.3) << "line " << n << " at (" << pos.x() << ", " << pos.y() << ")";
            EXPECT_LT(headingError(WM->getMyAngle(), run.heading), run.headingTol) << "line " << n;
            worst = std::max(worst, err);
            minHeading = std::min(minHeading, WM->getMyAngle());
            maxHeading = std::max(maxHeading, WM->getMyAngle());
            sum += err;
            ++fresh;
        }
        EXPECT_GT(fresh, 0);
        std::cout << "[ accuracy ] " << run.file << ": " << fresh
                  << " localised lines, mean error " << (fresh ? sum / fresh : 0)
                  << " m, worst " << worst << " m, heading " << minHeading << " to " << maxHeading
                  << std::endl;
    }
}

TEST_F(LocalizationTest, RecordedPlayersArePlacedWhereTheyWereMoved)
{
    const std::vector<std::string> lines = qorvtest::loadFixture("server-team-view.txt");
    ASSERT_EQ(lines.size(), 200u);
    WM->setNum(2);
    struct Player
    {
        Object obj;
        double x, y;
    };
    const Player players[] = {{TEAMMATE_3, -0.6, 1.0}, {TEAMMATE_4, -0.6, -1.2},
                              {TEAMMATE_5, -0.8, 1.9}, {OPPONENT_1, 3.0, 0.8},
                              {OPPONENT_9, 3.2, -1.5}};
    int checked = 0;
    for (int n = 1; n <= 200; ++n)
    {
        sense(lines[n - 1]);
        if (n < 26 || WM->getGlobalConfidence() < 10.0)
            continue;
        ++checked;
        for (const Player& p : players)
        {
            const VisionSense vs = WM->getObjectVision(p.obj);
            EXPECT_DOUBLE_EQ(vs.timeLastLocalized, WM->getServerTime()) << "line " << n;
            EXPECT_LT(std::hypot(vs.globalPos.x() - p.x, vs.globalPos.y() - p.y), 0.25)
                << "line " << n << " player " << p.obj;
        }
    }
    EXPECT_GT(checked, 50);
}

} // namespace
