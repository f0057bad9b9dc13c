// World-model operations: defaults, confidences, body-relative geometry, tickets.
#include <cmath>

#include "ParserTestSupport.h"

namespace
{
// Checks the WorldModel singleton through its public calls and through WorldModelPeer, which the
// tests use to write private state directly. The fixture deletes and rebuilds the singleton around
// every test, so each case starts from constructor defaults and leaves none of its state behind.
// see() writes vision records at whatever server time the test has set. The confidence,
// body-relative geometry and ticket cases then read values derived from that time, the stored
// field position, the body angle and the head joint. Each expected number is worked by hand from
// those inputs.
class WorldModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Deleting first discards any model left over from earlier code; instance() then builds a
        // new one.
        WorldModel::deleteT();
        wm = WorldModel::instance();
    }
    void TearDown() override { WorldModel::deleteT(); }

    // A vision record as the parser would store it at the current server time.
    void see(Object obj, double d, double theta, double phi)
    {
        VisionSense vs;
        vs.distance = d;
        vs.theta = theta;
        vs.phi = phi;
        // setObjectVision stamps the record with the model's current server time, so a test sets
        // the time before calling see().
        wm->setObjectVision(obj, vs);
    }

    WorldModel* wm = nullptr;
};

const double kPi = 3.141592653589793;
} // namespace

TEST_F(WorldModelTest, StartingValues)
{
    EXPECT_EQ(WorldModel::instance(), wm);
    EXPECT_EQ(wm->getNum(), 7);
    EXPECT_EQ(wm->getMyObject(), TEAMMATE_7);
    EXPECT_EQ(wm->getNaoType(), NAO_TYPE_0);
    EXPECT_EQ(wm->getTeamName(), "Qorv3D");
    EXPECT_EQ(wm->getCommunicationString(), "");
    EXPECT_EQ(wm->getCurrentCycle(), 0);
    EXPECT_EQ(wm->getOurTeammateCount(), 11);
    EXPECT_FALSE(wm->getIsCtrlBall());
    EXPECT_FALSE(wm->getCanWalkOmniWithBall());
    // neutral values for what the first message sets
    EXPECT_EQ(wm->getServerTime(), 0.0);
    EXPECT_EQ(wm->getGameTime(), 0.0);
    EXPECT_EQ(wm->getGameState(), PM_Unknown);
    EXPECT_EQ(wm->getTeamSide(), TEAM_LEFT);
    EXPECT_EQ(wm->getAcc(), salt::Vector3f());
    EXPECT_EQ(wm->getGyro(), salt::Vector3f());
    EXPECT_EQ(wm->getLeftFootForce().force, salt::Vector3f());
    EXPECT_EQ(wm->getMyPos(), salt::Vector3f());
    EXPECT_EQ(wm->getMyAngle(), 0.0);
    // no goalkeeper vote yet
    EXPECT_EQ(wm->getMThinkGoliar1(), OBJECT_MAX);
    EXPECT_EQ(wm->getMThinkGoliar2(), OBJECT_MAX);
    EXPECT_EQ(wm->getJointAngle(JID_LLEG_4), 0.0);
    // Every player object from the first teammate to the last opponent starts standing; the loop
    // steps through the enum values between them as plain integers.
    for (int o = TEAMMATE_1; o <= OPPONENT_11; ++o)
        EXPECT_FALSE(wm->getIsObjectFallDown(Object(o)));
    EXPECT_TRUE(wm->getTicket().empty());
    EXPECT_TRUE(wm->getTicketOfGoliar().empty());
    // Each reported-distance slot starts with the same sentinel pair: seeTime -1000 and distance
    // 1000.
    for (const sayDistanceToBallInfo& slot : wm->playerDistanceToBall)
    {
        EXPECT_EQ(slot.seeTime, -1000);
        EXPECT_EQ(slot.distance, 1000);
    }
}

TEST_F(WorldModelTest, DeleteGivesAFreshModel)
{
    // Changes made before deleteT must not survive: the next instance() reports number 7 and cycle
    // 0 again.
    wm->setNum(3);
    wm->updateCurrentCycle();
    WorldModel::deleteT();
    WorldModel* fresh = WorldModel::instance();
    EXPECT_EQ(fresh->getNum(), 7);
    EXPECT_EQ(fresh->getCurrentCycle(), 0);
}

TEST_F(WorldModelTest, IdentityAndFlags)
{
    const struct
    {
        int number;
        NaoType type;
    } types[] = {{0, NAO_TYPE_0}, {3, NAO_TYPE_3}, {4, NAO_TYPE_4}, {7, NAO_TYPE_0}, {-1, NAO_TYPE_0}};
    for (const auto& t : types)
    {
        wm->setNaoType(t.number);
        EXPECT_EQ(wm->getNaoType(), t.type) << t.number;
    }
    wm->setNum(11);
    EXPECT_EQ(wm->getMyObject(), TEAMMATE_11);
    wm->updateCurrentCycle();
    wm->updateCurrentCycle();
    EXPECT_EQ(wm->getCurrentCycle(), 2);
    wm->setIsObjectFallDown(OPPONENT_2, true);
    EXPECT_TRUE(wm->getIsObjectFallDown(OPPONENT_2));
    EXPECT_FALSE(wm->getIsObjectFallDown(BALL));
    // setIsObjectFallDownMap resets the fall flags, so OPPONENT_2 reads false afterwards.
    wm->setIsObjectFallDownMap();
    EXPECT_FALSE(wm->getIsObjectFallDown(OPPONENT_2));
    // The second argument is stored as the time the message was heard, and the peer reads it back.
    wm->setCommunicationString("abc", 2.5);
    EXPECT_EQ(wm->getCommunicationString(), "abc");
    EXPECT_EQ(WorldModelPeer::timeLastHeard(*wm), 2.5);
}

TEST_F(WorldModelTest, ObjectNeverSeen)
{
    wm->setServerTime(3.0);
    const VisionSense vs = wm->getObjectVision(OPPONENT_5);
    // An object never seen reads as sentinel values of -1000 for distance, angle, each field
    // coordinate and the time last seen.
    EXPECT_EQ(vs.distance, -1000);
    EXPECT_EQ(vs.theta, -1000);
    EXPECT_EQ(vs.globalPos, salt::Vector3f(-1000, -1000, -1000));
    // Confidence is 10 minus the age. At server time 3.0, with last seen at -1000, the age is
    // 1003, which gives -993; the global confidence uses the same sentinel time.
    EXPECT_DOUBLE_EQ(wm->getLocalConfidence(OPPONENT_5), 10 - (3.0 + 1000));
    EXPECT_DOUBLE_EQ(wm->getGlobalConfidence(OPPONENT_5), 10 - (3.0 + 1000));
    EXPECT_DOUBLE_EQ(wm->getObjectTimeLastSeen(OPPONENT_5), -1000);
    // The sentinel field position (-1000, -1000), taken relative to a body at the origin, lies
    // about 1414.2 m away.
    const salt::Vector3f rel = wm->getBodyRelPos(OPPONENT_5);
    EXPECT_NEAR(std::hypot(rel.x(), rel.y()), 1000 * std::sqrt(2.0), 1e-2);
    EXPECT_EQ(rel.z(), 0.0f);
    EXPECT_EQ(wm->getBallPos(), salt::Vector3f(-1000, -1000, -1000));
    // reading adds nothing
    EXPECT_TRUE(WorldModelPeer::vision(*wm).empty());
}

TEST_F(WorldModelTest, ConfidencesAge)
{
    wm->setServerTime(20.0);
    // At server time 20.0 the ball is seen now, so its local age is 0 and its confidence 10.
    see(BALL, 2, 0, 0);
    EXPECT_DOUBLE_EQ(wm->getLocalConfidence(BALL), 10.0);
    // placed on the field in an earlier message
    WorldModelPeer::vision(*wm)[BALL].timeLastLocalized = 19.5;
    // Localised 0.5 s ago gives 10 - 0.5 = 9.5.
    EXPECT_DOUBLE_EQ(wm->getGlobalConfidence(BALL), 9.5);
    // Half a second later both ages grow by 0.5: local becomes 9.5 and global 10 - (20.5 - 19.5) =
    // 9.0.
    wm->setServerTime(20.5);
    EXPECT_DOUBLE_EQ(wm->getLocalConfidence(BALL), 9.5);
    EXPECT_DOUBLE_EQ(wm->getGlobalConfidence(BALL), 9.0);
    // own global confidence
    wm->setNum(4);
    // The overload without arguments reads the record of the player's own object, which is
    // TEAMMATE_4 after setNum(4).
    WorldModelPeer::vision(*wm)[TEAMMATE_4].timeLastLocalized = 20.5;
    EXPECT_DOUBLE_EQ(wm->getGlobalConfidence(), 10.0);
}

TEST_F(WorldModelTest, SetObjectVisionKeepsTheFieldPlacement)
{
    // The peer reference writes straight into the stored record, so these fields stand in for an
    // earlier field placement.
    VisionSense& rec = WorldModelPeer::vision(*wm)[TEAMMATE_2];
    rec.globalPos = salt::Vector3f(1, 2, 0.57f);
    rec.timeLastLocalized = 7.0;
    rec.distanceFromLeftFoot = 3.0;
    wm->setServerTime(8.0);
    VisionSense in;
    in.distance = 2;
    in.theta = 90;
    in.phi = 30;
    in.timeLastLocalized = 99; // ignored
    EXPECT_TRUE(wm->setObjectVision(TEAMMATE_2, in));
    // The stored field position, localisation time and foot distance survive; only the polar
    // reading and the time last seen change.
    const VisionSense out = wm->getObjectVision(TEAMMATE_2);
    EXPECT_EQ(out.globalPos, salt::Vector3f(1, 2, 0.57f));
    EXPECT_EQ(out.timeLastLocalized, 7.0);
    EXPECT_EQ(out.distanceFromLeftFoot, 3.0);
    EXPECT_EQ(out.timeLastSeen, 8.0);
    // localPos converts polar to Cartesian with angles in degrees: x = 2·cos30·cos90 = 0, y =
    // 2·cos30·sin90 ≈ 1.732 and z = 2·sin30 = 1.
    EXPECT_NEAR(out.localPos.x(), 0.0, 1e-6);
    EXPECT_NEAR(out.localPos.y(), 2 * std::cos(kPi / 6), 1e-6);
    EXPECT_NEAR(out.localPos.z(), 1.0, 1e-6);
}

TEST_F(WorldModelTest, BallPositionAndDistance)
{
    // The ball position comes from the stored field position, not from the latest vision reading.
    WorldModelPeer::vision(*wm)[BALL].globalPos = salt::Vector3f(3, -2, 0.04f);
    EXPECT_EQ(wm->getBallPos(), salt::Vector3f(3, -2, 0.04f));
    see(BALL, 2, 0, -30);
    // The ball distance is the horizontal part of the reading: 2·cos(-30°) ≈ 1.732.
    EXPECT_NEAR(wm->getBallDist(), 2 * std::cos(kPi / 6), 1e-6);
    EXPECT_EQ(wm->getBallPos(), salt::Vector3f(3, -2, 0.04f));
}

TEST_F(WorldModelTest, BodyRelativeAngleOfAFieldPoint)
{
    struct Case
    {
        float myX, myY;
        double myAngle;
        float tx, ty;
        double expected;
    };
    const double dir170x = std::cos(170 * kPi / 180), dir170y = std::sin(170 * kPi / 180);
    // Each case subtracts the body angle from the field direction to the target and wraps the
    // result. In the first case 170 - (-90) = 260, and less 360 gives -100; exactly 180 and -180
    // are left as they are.
    const Case cases[] = {
        {0, 0, -90, float(10 * dir170x), float(10 * dir170y), -100}, // 260 wrapped
        {1, 1, 0, 1, 5, 90},
        {1, 1, 90, 5, 1, -90},
        {0, 0, 0, -4, 0, 180},   // exactly 180 stays
        {0, 0, 360, -4, 0, -180}, // exactly -180 stays
        {2, 0, 30, 4, 0, -30},
    };
    for (const Case& c : cases)
    {
        WorldModelPeer::myPos(*wm) = salt::Vector3f(c.myX, c.myY, 0.5f);
        WorldModelPeer::myAngle(*wm) = c.myAngle;
        // Own z and target z are set off the ground, so only x and y can decide the angle.
        EXPECT_NEAR(wm->getBodyRelAngle(salt::Vector3f(c.tx, c.ty, 3.0f)), c.expected, 1e-4)
            << c.myAngle << " to (" << c.tx << ", " << c.ty << ")";
    }
}

TEST_F(WorldModelTest, BodyRelativePositionOfAFieldPoint)
{
    WorldModelPeer::myPos(*wm) = salt::Vector3f(1, 1, 0.5f);
    WorldModelPeer::myAngle(*wm) = 90;
    // two metres straight ahead, z ignored
    salt::Vector3f rel = wm->getBodyRelPos(salt::Vector3f(1, 3, 7));
    // Body x points along the facing direction, so a target 2 m north of a body facing 90° gives
    // (2, 0).
    EXPECT_NEAR(rel.x(), 2, 1e-5);
    EXPECT_NEAR(rel.y(), 0, 1e-5);
    EXPECT_EQ(rel.z(), 0.0f);
    // to the right of the body
    rel = wm->getBodyRelPos(salt::Vector3f(4, 1, 0));
    // The target lies 3 m east; for a body facing north, east is on its right, the negative y
    // side.
    EXPECT_NEAR(rel.x(), 0, 1e-5);
    EXPECT_NEAR(rel.y(), -3, 1e-5);
}

TEST_F(WorldModelTest, BodyRelativeAngleAndPositionOfASeenObject)
{
    // For a seen object the body angle is the vision angle plus the head pan joint: 170 + 30 =
    // 200.
    see(OPPONENT_1, 2, 170, 0);
    WorldModelPeer::joints(*wm)[JID_HEAD_1] = 30;
    // not wrapped
    EXPECT_DOUBLE_EQ(wm->getBodyRelAngle(OPPONENT_1), 200);

    see(BALL, 2, 30, -60); // horizontal distance 1
    WorldModelPeer::joints(*wm)[JID_HEAD_1] = -30;
    // With pan -30 the ball's body angle is 30 - 30 = 0, so its horizontal distance 2·cos(-60°) =
    // 1 lies straight ahead.
    const salt::Vector3f rel = wm->getBodyRelPos(BALL);
    EXPECT_NEAR(rel.x(), 1, 1e-5);
    EXPECT_NEAR(rel.y(), 0, 1e-5);
    EXPECT_EQ(rel.z(), 0.0f);
}

TEST_F(WorldModelTest, KickOffQueries)
{
    struct Case
    {
        TeamSide side;
        PlayMode mode;
        bool other;
        bool us;
    };
    // For the left side, PM_KickOff_Right and PM_Goal_Left give the kick-off to the other team,
    // and PM_KickOff_Left, PM_KickIn_Left and PM_Goal_Right give it to us. The right side mirrors
    // this, and PlayOn or Unknown gives it to neither.
    const Case cases[] = {
        {TEAM_LEFT, PM_KickOff_Right, true, false},  {TEAM_LEFT, PM_Goal_Left, true, false},
        {TEAM_LEFT, PM_KickOff_Left, false, true},   {TEAM_LEFT, PM_KickIn_Left, false, true},
        {TEAM_LEFT, PM_Goal_Right, false, true},     {TEAM_LEFT, PM_PlayOn, false, false},
        {TEAM_RIGHT, PM_KickOff_Left, true, false},  {TEAM_RIGHT, PM_Goal_Right, true, false},
        {TEAM_RIGHT, PM_KickOff_Right, false, true}, {TEAM_RIGHT, PM_KickIn_Right, false, true},
        {TEAM_RIGHT, PM_Goal_Left, false, true},     {TEAM_RIGHT, PM_Unknown, false, false},
    };
    for (const Case& c : cases)
    {
        wm->setTeamSide(c.side);
        wm->setGameState(c.mode);
        EXPECT_EQ(wm->getKickOffOther(), c.other) << c.side << " " << c.mode;
        EXPECT_EQ(wm->getKickOffUs(), c.us) << c.side << " " << c.mode;
    }
}

TEST_F(WorldModelTest, ReportedBallDistances)
{
    // Slot 3 of playerDistanceToBall is the one read back for TEAMMATE_3.
    wm->playerDistanceToBall[3].seeTime = 4.0;
    wm->playerDistanceToBall[3].distance = 1.5;
    EXPECT_EQ(wm->getSayDisanceToBallInfo(TEAMMATE_3).distance, 1.5);
    EXPECT_EQ(wm->getSayDisanceToBallInfo(TEAMMATE_3).seeTime, 4.0);
    // Objects that are not teammates, OBJECT_MAX among them, read as the default sentinel pair
    // instead of any slot.
    for (Object o : {OBJECT_MAX, BALL, OPPONENT_3, FLAG_1L})
    {
        EXPECT_EQ(wm->getSayDisanceToBallInfo(o).seeTime, -1000) << o;
        EXPECT_EQ(wm->getSayDisanceToBallInfo(o).distance, 1000) << o;
    }
}

TEST_F(WorldModelTest, RoleTicketsWithoutEntry)
{
    // A player with no ticket reads as a list holding only OBJECT_MAX, with time 0.
    EXPECT_EQ(wm->getRoleTicket(TEAMMATE_5), std::vector<Object>(1, OBJECT_MAX));
    EXPECT_EQ(wm->getRoleTicketTime(TEAMMATE_5), 0.0);
    wm->setTicket(TEAMMATE_5, {TEAMMATE_1, TEAMMATE_2});
    EXPECT_EQ(wm->getRoleTicket(TEAMMATE_5), (std::vector<Object>{TEAMMATE_1, TEAMMATE_2}));
    // setTicket stores the list but no time stamp, so the time still reads 0.
    EXPECT_EQ(wm->getRoleTicketTime(TEAMMATE_5), 0.0);
    WorldModelPeer::ticketTime(*wm)[TEAMMATE_5] = 2.5;
    EXPECT_EQ(wm->getRoleTicketTime(TEAMMATE_5), 2.5);
    // a time without a ticket does not count
    WorldModelPeer::ticketTime(*wm)[TEAMMATE_6] = 2.5;
    EXPECT_EQ(wm->getRoleTicketTime(TEAMMATE_6), 0.0);
}

TEST_F(WorldModelTest, SelectTicketAgesTicketsAndVotes)
{
    // As player 2, TEAMMATE_2's ticket is this player's own.
    wm->setNum(2);
    const std::vector<Object> ticket{TEAMMATE_3, TEAMMATE_4};
    const std::vector<Object> vote{TEAMMATE_1, TEAMMATE_2};

    // only the own ticket: kept and restamped
    wm->setTicket(TEAMMATE_2, ticket);
    wm->setGameTime(50.0);
    // selectTicket restamps the own ticket with the current game time, 50.0.
    wm->selectTicket();
    EXPECT_EQ(wm->getTicket().size(), 1u);
    EXPECT_EQ(wm->getRoleTicketTime(TEAMMATE_2), 50.0);

    // a teammate's ticket stamped at 10.0 lives up to an age of 1.4 s, its vote with it
    wm->setTicket(TEAMMATE_6, ticket);
    WorldModelPeer::ticketTime(*wm)[TEAMMATE_6] = 10.0;
    wm->setTicketOfGoliar(TEAMMATE_6, vote);
    wm->setTicketOfGoliar(TEAMMATE_2, vote);
    // At 11.3 the teammate's ticket is 1.3 s old, so it stays, and its vote with it.
    wm->setGameTime(11.3);
    wm->selectTicket();
    EXPECT_EQ(wm->getTicket().count(TEAMMATE_6), 1u);
    EXPECT_EQ(wm->getTicketOfGoliar().count(TEAMMATE_6), 1u);
    // At 11.5 the ticket is 1.5 s old, so ticket and vote go. The own ticket and vote stay, and
    // the own stamp moves to 11.5.
    wm->setGameTime(11.5);
    wm->selectTicket();
    EXPECT_EQ(wm->getTicket().count(TEAMMATE_6), 0u);
    EXPECT_EQ(wm->getTicketOfGoliar().count(TEAMMATE_6), 0u);
    EXPECT_EQ(wm->getTicket().count(TEAMMATE_2), 1u);
    EXPECT_EQ(wm->getTicketOfGoliar().count(TEAMMATE_2), 1u);
    EXPECT_EQ(wm->getRoleTicketTime(TEAMMATE_2), 11.5);

    // a ticket without a stamp counts as stamped at 0
    wm->setTicket(TEAMMATE_9, ticket);
    wm->setGameTime(1.0);
    wm->selectTicket();
    EXPECT_EQ(wm->getTicket().count(TEAMMATE_9), 1u);
    // Unstamped, the ticket is kept at game time 1.0 and dropped at 1.5.
    wm->setGameTime(1.5);
    wm->selectTicket();
    EXPECT_EQ(wm->getTicket().count(TEAMMATE_9), 0u);
}

TEST_F(WorldModelTest, SelectTicketWithoutTicketsLeavesVotes)
{
    // A vote without a matching ticket survives selectTicket, and no time stamp is created for it.
    wm->setTicketOfGoliar(TEAMMATE_6, {TEAMMATE_1, TEAMMATE_2});
    wm->setGameTime(100.0);
    wm->selectTicket();
    EXPECT_EQ(wm->getTicketOfGoliar().count(TEAMMATE_6), 1u);
    EXPECT_TRUE(WorldModelPeer::ticketTime(*wm).empty());
}

TEST_F(WorldModelTest, GoalkeeperVoteOfThisPlayer)
{
    wm->setMThinkGoliar1(TEAMMATE_1);
    wm->setMThinkGoliar2(TEAMMATE_4);
    EXPECT_EQ(wm->getMThinkGoliar1(), TEAMMATE_1);
    EXPECT_EQ(wm->getMThinkGoliar2(), TEAMMATE_4);
}
