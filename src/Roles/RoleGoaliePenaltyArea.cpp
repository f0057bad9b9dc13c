// The goalkeeper with the ball in its penalty area: one keeper blocks (goes for the ball, clears
// it or dribbles it away), the other waits in front of the goal and dives at a shot.
#include <cmath>
#include <iostream>

#include "Agent/Program.h"
#include "Math/MyMath.h"
#include "Roles/RoleGoalie.h"
#include "Skills/SkillMath.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"

using namespace tactic;

namespace
{
const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
// A ball whose path crosses the keeper's line this close to the body is blocked with the legs.
const double BodyReach = 0.3;
}  // namespace

void RoleGoalie::chooseKeeperRoles()
{
    PlayOnMemory& m = mPlayOn;
    const float bx = m.ballPos.x(), by = m.ballPos.y();
    const char* label;
    bool keeper1Blocks;
    if (3.2 * by - 7 * bx - 102 > 0)
    {
        label = "危险五区 在1区直线下方";
        keeper1Blocks = false;
    }
    else if (7 * bx + 3.2 * by + 102 <= 0)
    {
        label = "危险五区 在2区直线下方";
        keeper1Blocks = true;
    }
    else
    {
        label = "中间五区,最危险";
        keeper1Blocks = by < -0.3;
    }
    std::cout << label << std::endl;
    // the blocker is chosen when the ball enters the area
    if (!m.IsStemBall_First && !m.IsStemBall_Second)
    {
        m.IsStemBall_First = keeper1Blocks;
        m.IsStemBall_Second = !keeper1Blocks;
        m.StemBallObject = keeper1Blocks ? TAC->Goliar_1 : TAC->Goliar_2;
        m.DribbleBallObject = keeper1Blocks ? TAC->Goliar_2 : TAC->Goliar_1;
    }

    // the blocker left far behind near the goal while the other keeper is at the ball: swap
    const salt::Vector3f stemPos = fieldPos(WM, m.StemBallObject);
    const double stemDist = hDist(stemPos, m.ballPos);
    const double dribbleDist = hDist(fieldPos(WM, m.DribbleBallObject), m.ballPos);
    if (stemPos.x() < -13.2 && stemDist > 3.0 && dribbleDist < 1.0)
    {
        std::cout << "守门员角色切换" << std::string(75, '1') << std::endl;
        std::swap(m.IsStemBall_First, m.IsStemBall_Second);
        std::swap(m.StemBallObject, m.DribbleBallObject);
    }
}

std::string RoleGoalie::penaltyArea(const salt::Vector3f& myPos, const salt::Vector3f& home, double ballSpeed)
{
    chooseKeeperRoles();
    const PlayOnMemory& m = mPlayOn;
    const int numNearball = TAC->getBallNearNum(WM->getMyObject());
    const bool keeper1 = roletype == RT_GOLIAR1;
    // in the goalkeeper program every instance is goalkeeper 1, so nobody plays the diver while
    // goalkeeper 1 blocks: the blocker dives at a shot itself
    const bool r1a = currentProgram() == Program::R1a;
    if ((keeper1 ? m.IsStemBall_First : m.IsStemBall_Second) && !(r1a && isShot(myPos, ballSpeed)))
    {
        std::cout << (keeper1 ? "我是1号阻球人" : "我是2号阻球人") << std::endl;
        return blocker(myPos, home);
    }
    return diver(myPos, home, ballSpeed, numNearball);
}

std::string RoleGoalie::blocker(const salt::Vector3f& myPos, const salt::Vector3f& home)
{
    const salt::Vector3f b = mPlayOn.ballPos;
    const salt::Vector3f& me = myPos;
    const bool r1a = currentProgram() == Program::R1a;
    const VersionInfo& v5 = skill::v5Tag();
    const double oppDist = hDist(fieldPos(WM, firstOf(TAC->oppAllDistToBall)), b);

    if (oppDist > 1.0 && hDist(me, b) < 0.5 && b.x() > me.x() &&
        (!r1a || std::fabs(WM->getBodyRelAngle(b)) < 15))
    {
        std::cout << "解围 挑球" << std::endl;
        return SKS->advancedKick(Goal, true, false, H, BALL);
    }
    std::cout << "不满足解围的条件" << std::endl;

    if (b.x() < -14.0 && std::fabs(b.y()) < 1.5)
    {
        std::cout << "球在门前  ";
        if (b.x() > me.x())
        {
            std::cout << "我在球后 直接干球" << std::endl;
            return SKS->walkOmni(v5, BALL, false, H, BALL);
        }
        if (me.x() > b.x() + 0.3)
        {
            std::cout << "球在圆外 我在球前大于0.3 " << std::endl;
            if (std::fabs(b.y()) > 1.0 && std::fabs(me.y()) < 0.9)
            {
                std::cout << "球在门柱外沿  我在内沿 快速带球到界外" << std::endl;
                return SKS->walkOmni(v5, BALL, false, H, BALL);
            }
            if (std::fabs(b.y()) < 0.9 && std::fabs(me.y()) > 1.0 && me.x() < (r1a ? -13.8 : -14.0))
            {
                std::cout << "危险区带球" << std::endl;
                return TAC->DribblebBallInDangerousArea();
            }
            if (std::fabs(WM->getBodyRelAngle(Goal)) < 20)
            {
                const double e = me.y() - b.y();
                if (e > 0 && e < 0.2)
                {
                    std::cout << "左左左" << std::endl;
                    return SKS->walkOmniLeft(1.0, 0, 0, 0.055, H, BALL);
                }
                if (e > -0.2 && e < 0)
                {
                    std::cout << "右右右" << std::endl;
                    return SKS->walkOmniRight(1.0, 0, 0, 0.055, H, BALL);
                }
                std::cout << "后退后退" << std::endl;
                return SKS->walkOmniBackward(0.6, 0, 0, 0.055, true, H, BALL);
            }
            std::cout << "保持朝向" << std::endl;
            return TAC->keepDirToTarget(Goal);
        }
        std::cout << "快速带球到homePos" << std::endl;
        return SKS->fastDribbleToPoint(home);
    }
    if (b.x() > me.x() || (!r1a && std::fabs(b.y()) > std::fabs(me.y())))
    {
        std::cout << "ballPos.x(): " << b.x() << std::endl;
        std::cout << "球不在门前 我在球后 直接干球" << std::endl;
        return SKS->walkOmni(v5, BALL, false, H, BALL);
    }
    std::cout << "所有不满足条件 " << std::endl;
    if (std::fabs(b.y()) > 1.0 && std::fabs(me.y()) < 0.9)
    {
        std::cout << "把球带出界" << std::endl;
        return SKS->walkOmni(v5, BALL, false, H, BALL);
    }
    std::cout << "回家" << std::endl;
    if (r1a)
        return SKS->walkOmni(home, false, b, H, BALL);
    return SKS->walkOmniToPoint(home, NoFacing);
}

salt::Vector3f RoleGoalie::waitPoint(const salt::Vector3f& home) const
{
    const salt::Vector3f p = TAC->getDivePointWaitPos(&mPlayOn.lastTenballPos[7]);
    // a point from a broken history is no place to wait
    if (!skill::isFinitePoint(p))
        return home;
    if (currentProgram() == Program::R1a)
        return p.x() < -15 ? home : p;
    const bool inGoalMouth = p.x() > -15 && p.x() < -13.2 && std::fabs(p.y()) < 1.5;
    return inGoalMouth ? p : home;
}

// The ball comes at the goal fast enough for a dive: the leg dive's gate right in front of the
// goal, the hand dive's elsewhere.
bool RoleGoalie::isShot(const salt::Vector3f& me, double ballSpeed) const
{
    const PlayOnMemory& m = mPlayOn;
    const salt::Vector3f& b = m.ballPos;
    const bool isDangerous = b.x() < -13.2 && std::fabs(b.y()) < 1.5;
    const bool isCorner = 10 * b.x() + 150 - b.y() < 0;
    const bool gate = !isCorner && !mPlayModeChange.isPlayModechange && m.flagNearToMe && ballSpeed < 15 &&
                      me.x() > -15 && b.x() > me.x() && b.x() > -15;
    return gate && ((isDangerous && ballSpeed > 0.37) || ballSpeed > 0.7);
}

// How far left of the keeper the ball's path crosses the keeper's line, from the oldest and the
// newest ball positions seen from the keeper. Where the ball lies now is no guide: a shot from the
// left aimed at the keeper's right still lies on its left when the dive begins, metres away.
double RoleGoalie::crossingSide() const
{
    const salt::Vector3f& from = mPlayOn.lastTenBallFromMe[0];
    const salt::Vector3f& to = mPlayOn.lastTenBallFromMe[9];
    const double y = calculateY(0, from.x(), from.y(), to.x(), to.y());
    if (std::isfinite(y))
        return y;
    const double seen = WM->getBodyRelPos(BALL).y();
    return std::isfinite(seen) ? seen : 0;
}

std::string RoleGoalie::diver(const salt::Vector3f& myPos, const salt::Vector3f& home, double ballSpeed,
                              int numNearball)
{
    PlayOnMemory& m = mPlayOn;
    const salt::Vector3f b = m.ballPos;
    const salt::Vector3f& me = myPos;
    const bool r1a = currentProgram() == Program::R1a;
    const VersionInfo& v5 = skill::v5Tag();
    const bool playModeChange = mPlayModeChange.isPlayModechange;

    std::cout << (roletype == RT_GOLIAR1 ? "我是1号扑球人" : "我是2号扑球人") << std::endl;
    const salt::Vector3f WaitPos = waitPoint(home);
    const bool isDangerous = b.x() < -13.2 && std::fabs(b.y()) < 1.5;
    std::cout << "isDangerous: " << isDangerous << std::endl;
    std::cout << "isPlayModechange： " << playModeChange << std::endl;
    std::cout << "flagJudge: " << m.flagJudge << std::endl;
    std::cout << "flagNearToMe: " << m.flagNearToMe << std::endl;
    std::cout << "ballSpeed: " << ballSpeed << std::endl;
    std::cout << "myPos: " << Pos(me) << std::endl;

    // a shot: the leg dive right in front of the goal or at a ball whose path crosses within reach
    // of the body, the hand dive elsewhere; a hand dive moves the body out of the way of a ball
    // coming at it
    if (isShot(me, ballSpeed))
    {
        std::cout << "进入扑球条件 && 我要扑球" << std::endl;
        m.flagFallDown = true;
        std::cout << Pos(WM->getBodyRelPos(b)) << std::endl;
        const double y = crossingSide();
        const bool legDive = (isDangerous && ballSpeed > 0.37) || std::fabs(y) <= BodyReach;
        ActionType type;
        const char* label;
        if (legDive)
        {
            type = y > 0 ? DIVE_LEG_L : DIVE_LEG_R;
            label = y > 0 ? "左腿扑" : "右腿扑";
        }
        else
        {
            type = y > 0.3 ? DIVE_HAND_L : DIVE_HAND_R;
            label = y > 0.3 ? "左手扑" : "右手扑";
        }
        std::cout << label << std::endl;
        return SKS->dive(type, H, BALL);
    }
    std::cout << "不满足扑球的条件" << std::endl;

    const salt::Vector3f stemPos = fieldPos(WM, m.StemBallObject);
    const bool stemDown = WM->getIsObjectFallDown(m.StemBallObject);
    const double mateDist = hDist(fieldPos(WM, firstOf(TAC->ourAllEquivalentDistToBall)), b);
    const double oppDist = hDist(fieldPos(WM, firstOf(TAC->oppAllDistToBall)), b);
    if (stemDown && mateDist > oppDist)
    {
        if (b.x() < -13.2 && std::fabs(b.y()) < 3.0 && me.x() > -15 && b.x() > me.x())
        {
            std::cout << "阻球人摔倒了 球在禁区 对面离球更近 我去干球" << std::endl;
            return SKS->walkOmni(v5, BALL, false, H, BALL);
        }
        std::cout << "走策略点" << std::endl;
        return SKS->walkOmni(WaitPos, false, b, H, BALL);
    }
    if ((b.x() > me.x() && stemDown) || (stemPos.x() > b.x() + 0.3 && (r1a || std::fabs(b.y()) > std::fabs(me.y()))))
    {
        if (b.x() < -14.5 && std::fabs(b.y()) < 0.9 && std::fabs(me.y()) < 0.8 && (r1a || me.x() < -14.0))
        {
            std::cout << "危险区带球" << std::endl;
            return TAC->DribblebBallInDangerousArea();
        }
        std::cout << "我在球后 阻球人摔倒了 || 阻球人在球前0.3 我去干球" << std::endl;
        std::cout << me.x() << std::endl;
        std::cout << b.x() << std::endl;
        std::cout << numNearball << std::endl;
        if (numNearball > 0)
        {
            std::cout << "等等等" << std::endl;
            return SKS->walkOmniWait(v5, H, BALL);
        }
        std::cout << "干球" << std::endl;
        return SKS->walkOmni(v5, BALL, false, H, BALL);
    }
    if (r1a || b.x() > -13.2 || std::fabs(b.y()) > 3.0)
    {
        std::cout << "球在禁区外 我走策略点" << std::endl;
        return SKS->walkOmni(WaitPos, false, b, H, BALL);
    }
    std::cout << "球在禁区内" << std::endl;
    if (b.x() > me.x())
    {
        std::cout << "在圆内 球在我前 直接干球" << std::endl;
        return SKS->walkOmni(v5, b, false, H, BALL);
    }
    const salt::Vector3f out(-15.2f, b.y(), 0);
    if (std::fabs(b.y()) > 1.0 && std::fabs(me.y()) < 0.9)
    {
        std::cout << "球在门柱外沿  我在内沿 快速带球到界外" << std::endl;
        return SKS->fastDribbleToPoint(out);
    }
    if (std::fabs(b.y()) < 0.9 && std::fabs(b.y()) > std::fabs(me.y()))
    {
        std::cout << "球在门柱内沿  我在更内沿 快速带球到界外" << std::endl;
        return SKS->fastDribbleToPoint(out);
    }
    std::cout << "危险区带球" << std::endl;
    return SKS->walkOmni(WaitPos, false, b, H, BALL);
}

std::string RoleGoalie::Penalty_Kick_Ball()
{
    PlayOnMemory& m = mPenaltyKick;
    trackBall(m);
    if (!m.flagJudge && WM->getMyPos().x() > -15 && m.flagNearToMe)
    {
        m.flagFallDown = true;
        const double y = WM->getBodyRelPos(BALL).y();
        ActionType type = DIVE_LEG_R;
        if (y > 0.3)
            type = DIVE_HAND_L;
        else if (y < -0.3)
            type = DIVE_HAND_R;
        else if (y >= 0 && y <= 0.35)
            type = DIVE_LEG_L;
        return SKS->dive(type, H, BALL);
    }
    return SKS->walkOmniToPoint(salt::Vector3f(-14.4f, 0, 0), m.ballPos);
}
