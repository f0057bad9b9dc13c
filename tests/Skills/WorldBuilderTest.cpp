/*
 * Checks that a Scene given to WorldBuilder shows up through the WorldModel singleton's getters,
 * that a fallen Scene reaches FallDownRecognition, and that RecordingSwitch keeps each
 * ActionSwitchMechanism request along with the walk and kick settings set before it. The builder
 * writes into process-wide singletons, so every test starts from its own Scene. The recorder is
 * built before the actions it is expected to capture.
 */
#include <gtest/gtest.h>

#include "Actions/ActionSwitchMechanism.h"
#include "support/WorldBuilder.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/WorldModel.h"

// The scene reads back through the world model's own getters.
TEST(WorldBuilder, SceneReadsBackThroughTheWorldModel)
{
    Scene s;
    s.unum = 4;
    s.myPos = salt::Vector3f(-2, 1, 0.5f);
    s.myAngle = 90;
    s.ball = salt::Vector3f(-2, 1.3f, 0.042f);
    s.playMode = PM_KickIn_Left;
    WorldBuilder wb(s);
    wb.teammate(9, salt::Vector3f(3, 3, 0.5f), 8.5);
    wb.opponent(2, salt::Vector3f(5, -1, 0.5f), -990);
    // In the fall test, construction alone is enough for the scene's own state; here apply follows
    // the teammate and opponent calls.
    wb.apply();

    // Robot at (-2, 1) and ball at (-2, 1.3) give a global offset of (0, 0.3). Facing 90 degrees
    // turns that into body-relative (0.3, 0).
    WorldModel* wm = WorldModel::instance();
    EXPECT_EQ(wm->getMyObject(), TEAMMATE_4);
    EXPECT_EQ(wm->getGameState(), PM_KickIn_Left);
    EXPECT_EQ(wm->getCurrentCycle(), s.cycle);
    EXPECT_NEAR(wm->getBallPos().y(), 1.3, 1e-5);
    // ball 0.3 m ahead of a robot facing +y
    EXPECT_NEAR(wm->getBodyRelPos(BALL).x(), 0.3, 1e-4);
    EXPECT_NEAR(wm->getBodyRelPos(BALL).y(), 0.0, 1e-4);
    EXPECT_NEAR(wm->getBodyRelAngle(BALL), 0.0, 1e-3);
    EXPECT_TRUE(wm->getIsCtrlBall());
    EXPECT_NEAR(wm->getLocalConfidence(TEAMMATE_9), 8.5, 1e-9);
    EXPECT_NEAR(wm->getObjectVision(TEAMMATE_9).globalPos.x(), 3, 1e-6);
    // The opponent was added with confidence -990, so its global confidence must stay far below
    // zero.
    EXPECT_LT(wm->getGlobalConfidence(OPPONENT_2), -500);
    EXPECT_NEAR(wm->getGlobalConfidence(), 10, 1e-9);

    // A tick moves the cycle on by one and leaves the teammate's local confidence at 8.5.
    wb.tick();
    EXPECT_EQ(wm->getCurrentCycle(), s.cycle + 1);
    EXPECT_NEAR(wm->getLocalConfidence(TEAMMATE_9), 8.5, 1e-9);
}

TEST(WorldBuilder, FallStateGivesTheFallDirection)
{
    // Each felt type gets a fresh Scene and builder, so no fall state carries over from the pass
    // before.
    for (FeltType t : {FT_BACK, FT_FRONT, FT_LEFT, FT_RIGHT})
    {
        Scene s;
        s.fallen = true;
        s.felt = t;
        WorldBuilder wb(s);
        EXPECT_TRUE(WorldModel::instance()->getIsObjectFallDown(WorldModel::instance()->getMyObject()));
        EXPECT_EQ(FallDownRecognition::instance()->getFeltType(), t);
    }
}

TEST(RecordingSwitch, RecordsRequestsWithTheirSettings)
{
    WorldBuilder wb{Scene()};
    RecordingSwitch rec;
    ActionSwitchMechanism* acs = ActionSwitchMechanism::instance();
    WalkOmniPara p;
    p.walkType = WALK_OMNI_LEFT;
    p.maxSpeed = 0.5;
    // Walk parameters set before doAction are stored with that request, version text included.
    acs->setWalkOmniPara(p, VersionInfo("6.0", "Used for 2015 Robocup China"));
    acs->doAction(WALK_OMNI_V6, HEAD_FOCUS_ON_OBJECT, BALL);
    // The arguments show up as newKickLeftHold true and newKickQuick false on the recorded
    // NEW_KICK request.
    acs->setNewKickParams(true, false);
    acs->doAction(NEW_KICK, NONE, BALL);

    // ASSERT stops the test before requests()[0] is read from a list that is too short.
    ASSERT_EQ(rec.count(), 2);
    EXPECT_EQ(rec.requests()[0].act, WALK_OMNI_V6);
    EXPECT_TRUE(rec.requests()[0].hasWalk);
    EXPECT_EQ(rec.requests()[0].walk.walkType, WALK_OMNI_LEFT);
    EXPECT_EQ(rec.requests()[0].version, "6.0");
    EXPECT_FALSE(rec.requests()[0].hasNewKick);
    EXPECT_EQ(rec.last().act, NEW_KICK);
    EXPECT_FALSE(rec.last().hasWalk);
    EXPECT_TRUE(rec.last().hasNewKick);
    EXPECT_TRUE(rec.last().newKickLeftHold);
    EXPECT_FALSE(rec.last().newKickQuick);
}
