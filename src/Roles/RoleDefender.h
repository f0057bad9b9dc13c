// The defender role: one object serves every role type bound to it.
#ifndef QORV_ROLES_ROLEDEFENDER_H
#define QORV_ROLES_ROLEDEFENDER_H

#include <map>
#include <string>

#include <salt/vector.h>

#include "Roles/PlayEpisode.h"
#include "Roles/Role.h"

class RoleDefender final : public Role
{
    friend class Role;

public:
    static RoleDefender* instance();
    std::string execute(RoleType roletype) override;
    ~RoleDefender() = default;

    salt::Vector3f BallPos;  // ball seen with global confidence above 9.6
    salt::Vector3f StragePos;  // own position when the role was made
    salt::Vector3f OldStragePos;
    salt::Vector3f MyPos;  // own position known with global confidence at least 9.94
    std::map<Object, salt::Vector3f> teammatePos;
    int BallSet = 7;
    int OldBallSet = 0;

    // Zones of open play: the ball beyond -6 (upper) or behind it (lower).
    enum Zone
    {
        UPPER = 0,
        LOWER = 1
    };
    struct PlayOnMemory
    {
        bool started = false;
        salt::Vector3f MyPos;  // positions of the previous call
        salt::Vector3f BallPos;
        int canBreakCount = 0;
        bool isFarFromgoal = false;
        bool isForwardDrrible = false;
        bool isFarFromBall[2] = {false, false};
        bool isBehindFollower[2] = {false, false};
        bool isBehindOther[2] = {false, false};
        bool isLine[2] = {false, false};
        bool isDrrible[2] = {false, false};
        bool atAttackPoint = false;  // holding the point while the own team attacks
    };
    PlayOnMemory mPlayOn;
    PlayEpisode mGameOver;
    PlayEpisode mKickOff;
    bool mKickOffArrived = false;  // at the kick-off wait point, turning to the ball or standing
    int mKickOffTurn = 0;  // the turn to the ball there: 1 left, -1 right, 0 none

    // Angle in degrees at the own goal centre between the directions to two points; 0 when either
    // point lies on the centre.
    static double angleAtOwnGoal(const salt::Vector3f& a, const salt::Vector3f& b);
    // The point at a player's x on the line from the own goal centre to the ball.
    static salt::Vector3f linePoint(const salt::Vector3f& myPos, const salt::Vector3f& ballPos);

private:
    RoleDefender();
    static void deleteT();
    static RoleDefender* handleT;

    QORV_ROLE_PLAY_MODES

    bool getInZone(salt::Vector3f Position);

    // PlayOn branches
    std::string attackingPlay(const salt::Vector3f& stragePos);
    std::string followerUpper(float myDistToBall);
    std::string followerLower(float myDistToBall);
    std::string othersPlay(Zone zone, float myDistToBall, const salt::Vector3f& stragePos);
    std::string goalSideOfBall(Zone zone, double keepAngle, const char* onLine, const char* offLine);

    // shared bodies of the left and right set plays
    std::string kickOff();
    std::string faceBallAndStand();
    std::string kickIn(bool ours, double stopDist);
    std::string cornerKick(bool ours);
    std::string goalKick(bool ours);
    std::string walkToStrategyPos();
    salt::Vector3f strategyPos() const;
};

#endif
