// The forward role: one object serves every role type bound to it.
#ifndef QORV_ROLES_ROLEFORWARD_H
#define QORV_ROLES_ROLEFORWARD_H

#include <map>
#include <string>

#include <salt/vector.h>

#include "Roles/Role.h"

class RoleForward final : public Role
{
    friend class Role;

public:
    static RoleForward* instance();
    std::string execute(RoleType roletype) override;
    ~RoleForward() = default;

    salt::Vector3f BallPos;      // last trusted ball position
    salt::Vector3f StragePos;    // own position when the role was made
    salt::Vector3f OldStragePos;
    salt::Vector3f MyPos;        // last trusted own position
    std::map<Object, salt::Vector3f> teammatePos;

    // Set-play episode: a call more than 0.4 s after the previous one starts a new episode.
    struct Episode
    {
        bool started = false;
        double lastTime = 0;
        double enterTime = 0;
    };
    // A strategic point that moves only in steps of more than 0.3 m.
    struct HeldPoint
    {
        bool started = false;
        salt::Vector3f oldStragePos;
    };
    struct PlayOnMemory
    {
        int edgeAreaCount = 0;
        int canBreakCount = 0;
        bool isStraightDrrible = false;
        int ctrlBallCount = 0;
        bool kick45Left = false;
        bool kick45Right = false;
        bool haveKickAngle = false;
        bool lastTimeSet = false;
        double lastTime = 0;
        int canBreakGoliarCount = 0;
        bool kickBallFlag = false;
        // the attacker near the ball dribbles; set within 1.4 m, cleared beyond 1.7 m
        bool nearBall = false;
    };
    struct KickOffMemory
    {
        Episode episode;
        bool arrive = false;
        int kickType = 0;
    };
    struct KickInMemory
    {
        bool started = false;
        salt::Vector3f BallPos;
        HeldPoint held;
        Episode episode;
        bool arrive = false;
        int kickType = 0;
    };

    PlayOnMemory mPlayOn;
    KickOffMemory mKickOffLeft;
    KickOffMemory mKickOffRight;
    KickInMemory mKickInLeft;
    KickInMemory mKickInRight;
    HeldPoint mCornerKickLeft;
    HeldPoint mCornerKickRight;
    HeldPoint mGoalKickLeft;
    HeldPoint mGoalKickRight;
    Episode mGameOver;

    // An own kick-in's taker this near the ball counts as arrived beside it.
    static constexpr double kKickInArriveNear = 1.0;

private:
    RoleForward();
    static void deleteT();
    static RoleForward* handleT;

    QORV_ROLE_PLAY_MODES

    // shared bodies of the left and right set plays
    std::string kickOff(KickOffMemory& m, bool ours, double crowdLimit, bool traceTheirs);
    std::string kickIn(KickInMemory& m, bool ours, const char* theirTrace);
    std::string cornerKick(HeldPoint& held, bool ours);
    std::string goalKick(HeldPoint& held, bool ours, bool traceAvoid);
    // PlayOn branches
    std::string attackerPlay(const salt::Vector3f& MyPos, const salt::Vector3f& BallPos, salt::Vector3f GatePos,
                             float MyDisToBall, double OppDisToBall, int oppNum, int goliarNum);
    std::string goForBall(const salt::Vector3f& BallPos, float MyDisToBall, const salt::Vector3f& GatePos);
    std::string blockOpponent(const salt::Vector3f& MyPos, const salt::Vector3f& BallPos,
                              const salt::Vector3f& myStragePos);

    bool newEpisode(Episode& e, bool mayStart);
    salt::Vector3f heldStrategyPos(HeldPoint& held);
    bool crowded(double limit);
    std::string avoidNearest(const salt::Vector3f& target);
    std::string waitForPlay();
};

#endif
