// The goalie role: one object serves both goalkeeper role types.
#ifndef QORV_ROLES_ROLEGOALIE_H
#define QORV_ROLES_ROLEGOALIE_H

#include <string>

#include <salt/vector.h>

#include "Roles/PlayEpisode.h"
#include "Roles/Role.h"

class RoleGoalie final : public Role
{
    friend class Role;

public:
    static RoleGoalie* instance();
    std::string execute(RoleType roletype) override;
    ~RoleGoalie() = default;

    // Play-mode change: set for the call at which the play mode changed and the eight after it.
    struct PlayModeChangeMemory
    {
        PlayMode lastTwoPlayMode[2] = {PM_BeforeKickOff, PM_BeforeKickOff};  // previous, current
        bool isPlayModechange = false;
        int isPlayModechangecount = 0;
    };
    // The stand of 599 calls from the first kick-off call on.
    struct KickOffStandMemory
    {
        bool isKickOff = false;
        int countBefore = 0;
    };
    // The taker of one side's goal kicks, chosen at each goal kick.
    struct GoalKickMemory
    {
        bool called = false;
        int modeSpell = 0;  // the play-mode spell of the last call: another one is a new goal kick
        Object KickBallObject = OBJECT_MAX;
        bool flagFastKicker = false;
        bool byDistance = false;  // chosen by the keepers' distances to the ball: may still give way
        bool byFall = false;  // chosen while a keeper lay on the ground: chosen again once both are up
        double startTime = 0;  // server time of the goal kick's first call
        bool ballSeen = false;  // the ball has been seen since then
        bool atBall = false;  // the kicker is behind the ball and kicking
        double chosenTime = 0;  // server time the taker was last chosen or given way to
        double heading = 0;  // the kick's heading in degrees, 0 up the field; kept while kicking
        // the kicker's timed approach of the goalkeeper program
        PlayEpisode episode;
        bool arrive = false;
        int kickType = 0;
    };
    // Ball bookkeeping and keeper roles of open play.
    struct PlayOnMemory
    {
        bool started = false;
        int lastCycle = 0;
        salt::Vector3f ballPos;  // trusted ball position
        salt::Vector3f oldBallPos;  // reference of the approach test
        bool flagNearToMe = false;  // the ball last moved toward the own goal
        salt::Vector3f lastTenballPos[10];  // oldest first
        // The same ball seen from the keeper (minus its own position when the ball was trusted):
        // the speed and the approach test read these, so that the keeper's own localisation
        // jumps, which move the ball's field position as much, do not fake a moving ball.
        salt::Vector3f ballFromMe;
        salt::Vector3f oldBallFromMe;
        salt::Vector3f lastTenBallFromMe[10];  // oldest first
        int callsUntrusted = 0;  // calls since the trusted ball was last renewed
        bool flagFallDown = false;
        int countFallDown = 0;
        bool flagJudge = false;
        int count1 = 0;
        Object StemBallObject = OBJECT_MAX;
        Object DribbleBallObject = OBJECT_MAX;
        bool IsStemBall_First = false;
        bool IsStemBall_Second = false;
    };
    PlayOnMemory mPlayOn;
    PlayOnMemory mPenaltyKick;  // the stand-alone penalty keeper's own bookkeeping
    PlayModeChangeMemory mPlayModeChange;
    KickOffStandMemory mKickOffStand;
    GoalKickMemory mGoalKickLeft;
    GoalKickMemory mGoalKickRight;
    PlayEpisode mGameOver;

    static const salt::Vector3f homePos1;
    static const salt::Vector3f homePos2;

private:
    RoleGoalie() = default;
    static void deleteT();
    static RoleGoalie* handleT;

    QORV_ROLE_PLAY_MODES

    salt::Vector3f homePos() const;
    void trackBall(PlayOnMemory& m);
    bool isDownOrGettingUp() const;
    void dropKeeperRoles();
    std::string outerZones(const salt::Vector3f& myPos, const salt::Vector3f& home, double ballSpeed);
    std::string penaltyArea(const salt::Vector3f& myPos, const salt::Vector3f& home, double ballSpeed);
    void chooseKeeperRoles();
    std::string blocker(const salt::Vector3f& myPos, const salt::Vector3f& home);
    std::string diver(const salt::Vector3f& myPos, const salt::Vector3f& home, double ballSpeed, int numNearball);
    salt::Vector3f waitPoint(const salt::Vector3f& home) const;
    bool isShot(const salt::Vector3f& me, double ballSpeed) const;
    double crossingSide() const;
    std::string dive(double priY, double myY, const char* rightLegLabel);
    std::string walkHome();
    std::string standStill();
    std::string goalKick(GoalKickMemory& m, bool ours, int kickerTraces);
    void chooseKicker(GoalKickMemory& m, double firstDistoBall, double secondDistoBall, bool traced);
    bool leavesToSecond(double firstDistoBall, double secondDistoBall) const;
    bool givesWay(const GoalKickMemory& m, double firstDistoBall, double secondDistoBall) const;
    bool stalled(const GoalKickMemory& m, double now, double firstDistoBall, double secondDistoBall) const;
    std::string timedKick(GoalKickMemory& m, const salt::Vector3f& myPos, int kickerTraces);
    std::string makeRoom(Object kicker, const salt::Vector3f& myPos);

public:
    // The heading of a goal kick taken from `me`: the way to the ball, turned into the cone up the
    // field, so that the taker goes round the ball as little as it can.
    static double goalKickHeading(const salt::Vector3f& ball, const salt::Vector3f& me);
    // Where the keeper that does not take the goal kick waits when it is near the ball.
    static salt::Vector3f clearPoint(const salt::Vector3f& ball, const salt::Vector3f& me, const salt::Vector3f& kicker);

    // A penalty keeper with its own ball bookkeeping; no play mode calls it.
    std::string Penalty_Kick_Ball();
};

#endif
