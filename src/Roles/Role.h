// Base of the role behaviours: the agent calls execute with the role type of its player, and the
// role plays the operation of the current play mode.
#ifndef QORV_ROLES_ROLE_H
#define QORV_ROLES_ROLE_H

#include <iostream>
#include <string>

#include "WorldModel/Types.h"
#include "WorldModel/WorldModel.h"

class ActionSwitchMechanism;
class Position;
class Skills;
class Tactic;

class Role
{
public:
    Role();

    virtual std::string execute(RoleType roletype) = 0;
    virtual std::string KickOff_Left() = 0;
    virtual std::string KickOff_Right() = 0;
    virtual std::string PlayOn() = 0;
    virtual std::string KickIn_Left() = 0;
    virtual std::string KickIn_Right() = 0;
    virtual std::string Corner_Kick_Left() = 0;
    virtual std::string Corner_Kick_Right() = 0;
    virtual std::string Goal_Kick_Left() = 0;
    virtual std::string Goal_Kick_Right() = 0;
    virtual RoleType getMyRoleType();

    WorldModel* WM;
    ActionSwitchMechanism* ACS;
    Skills* SKS;
    Position* POS;
    Tactic* TAC;
    RoleType roletype = RT_NONE;
    std::string info;
    std::string sayinfo;

protected:
    // Seconds into an own kick-in after which its taker goes straight for the ball with the quick
    // kick: the server drops the ball after 20 s.
    static constexpr double kKickInTouchTime = 12;
    // Seconds since the current play mode began, the same for every role the player holds in it.
    double timeInPlayMode() const { return WM->getServerTime() - WM->getGameStateStartTime(); }

    // Role objects are destroyed only through their own class.
    ~Role() = default;

    // One cycle of the operation named after the current play mode. A play mode without one is
    // reported, and the player stands.
    template <class R>
    std::string playMode(R& role);
    // Standing still, looking around for the ball.
    std::string stand();
    // The kick that takes an own kick-in late: the quick kick, one contact. A dribble walks on
    // into the ball after its first touch, and the server gives the opponents a free kick for the
    // taker's second touch.
    std::string setPlayKick(const salt::Vector3f& target);
    // Takes an own kick-in: walks to a point behind the ball on the line of `lateKickTarget`,
    // arriving facing the ball, then the quick kick along that line.
    std::string kickInTake(const salt::Vector3f& ball, const salt::Vector3f& me);
    // whether the kick-in taker is at the ball and kicking
    bool mKickInAtBall = false;
    // whether the kick-in taker has come round to the point beside the ball and goes on to the
    // kick point, in the kick-in that began at `modeStart`
    struct KickInRound
    {
        double modeStart = -1;
        bool round = false;
    };
    KickInRound mKickInRound;
    // Takes a goal kick toward `target`: walks round the ball to a point behind it on the line to
    // the target, arriving facing the ball, then the quick kick while within 1 m (`atBall`).
    std::string takeFromBehind(const salt::Vector3f& ball, const salt::Vector3f& me, const salt::Vector3f& target,
                               bool& atBall);
    // Arrival at a set-play kick along the unit direction `k` from the ball `b`: near the point
    // behind the ball or already on the kick line close to it; once there, kept while near the ball.
    static bool atKickPoint(const salt::Vector3f& b, const salt::Vector3f& m, const salt::Vector3f& k, bool atBall);
    // Where the goal-kick taker walks next: the point behind the ball when it is near the line
    // from the ball back away from the target, else a point on a circle round the ball nearer that
    // line, so that its way never crosses the ball.
    static salt::Vector3f walkRoundPoint(const salt::Vector3f& ball, const salt::Vector3f& me,
                                         const salt::Vector3f& target);
    // Where a kick-in taker kicks: the direction of its way to the ball, turned into the sector from
    // 20 degrees into the field along the touch line up the field to straight into the field, 3 m
    // beyond the ball; so the robot turns as little as it can and the ball stays in play.
    static salt::Vector3f lateKickTarget(const salt::Vector3f& ball, const salt::Vector3f& me);
    // The player that has just taken an own set play may not touch the ball again before another
    // player has: while the ball is within its reach it stands still.
    bool keepsOffTheBall() const;
    std::string waitOffTheBall();
};

template <class R>
std::string Role::playMode(R& role)
{
    switch (WM->getGameState())
    {
    case PM_BeforeKickOff: return role.BeforeKickOff();
    case PM_KickOff_Left: return role.KickOff_Left();
    case PM_KickOff_Right: return role.KickOff_Right();
    case PM_PlayOn: return keepsOffTheBall() ? waitOffTheBall() : role.PlayOn();
    case PM_FreeKick_Left: return role.Free_Kick_Left();
    case PM_FreeKick_Right: return role.Free_Kick_Right();
    case PM_Goal_Left: return role.Goal_Left();
    case PM_Goal_Right: return role.Goal_Right();
    case PM_KickIn_Left: return role.KickIn_Left();
    case PM_KickIn_Right: return role.KickIn_Right();
    case PM_Goal_Kick_Left: return role.Goal_Kick_Left();
    case PM_Goal_Kick_Right: return role.Goal_Kick_Right();
    case PM_Corner_Kick_Right: return role.Corner_Kick_Right();
    case PM_Corner_Kick_Left: return role.Corner_Kick_Left();
    case PM_Offside_Left: return role.Offside_Left();
    case PM_Offside_Right: return role.Offside_Right();
    case PM_GameOver: return role.Game_Over();
    default: break;
    }
    std::cout << "Role Error" << std::endl;
    return stand();
}

// The play-mode operations every role class has; the virtual ones override the base.
#define QORV_ROLE_PLAY_MODES                      \
    std::string KickOff_Left() override;         \
    std::string KickOff_Right() override;        \
    std::string PlayOn() override;               \
    std::string KickIn_Left() override;          \
    std::string KickIn_Right() override;         \
    std::string Corner_Kick_Left() override;     \
    std::string Corner_Kick_Right() override;    \
    std::string Goal_Kick_Left() override;       \
    std::string Goal_Kick_Right() override;      \
    std::string BeforeKickOff();                 \
    std::string Offside_Left();                  \
    std::string Offside_Right();                 \
    std::string Game_Over();                     \
    std::string Goal_Left();                     \
    std::string Goal_Right();                    \
    std::string Free_Kick_Left();                \
    std::string Free_Kick_Right();

#endif
