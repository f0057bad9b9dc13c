// The forward while the ball is in play: the attacker plays the ball, the other forwards support it
// or keep their places; in defence they fall back or step into an opponent's way to the ball.
#include <cmath>
#include <iostream>

#include "Agent/DrawInRoboviz.h"
#include "Roles/RoleForward.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"
#include "WorldModel/WorldModel.h"

using namespace tactic;

// Gathers the positions and distances once, updates the touch-line aim and the ball-control count
// in mPlayOn, and counts the opponents ahead. It then hands the cycle to attackerPlay, goForBall
// or movingWithoutBall in attack, and in defence to the strategic walk or blockOpponent. Exactly
// one skill or tactic string is returned per call.
std::string RoleForward::PlayOn()
{
    PlayOnMemory& m = mPlayOn;
    // GatePos is the aim handed on to the dribbles and breaks; the touch-line branch below may
    // replace it.
    salt::Vector3f GatePos = TAC->updateGatePos();
    const salt::Vector3f myStragePos = TAC->getStrategyPos(WM->getMyObject());
    const salt::Vector3f MyPos = WM->getMyPos();
    const salt::Vector3f BallPos = WM->getBallPos();
    const float MyDisToBall = float(hDist(MyPos, BallPos));
    // Only printed: the distance to the first entry of oppAllDistToMe.
    const double OppDisToMe = hDist(MyPos, fieldPos(WM, firstOf(TAC->oppAllDistToMe)));
    const salt::Vector3f OppToBall = fieldPos(WM, firstOf(TAC->oppAllDistToBall));
    const double OppDisToBall = hDist(BallPos, OppToBall);
    roletype = TAC->getRoleType(WM->getMyObject());
    std::cout << "OppDisToBall\t " << OppDisToBall << std::endl;
    std::cout << "OppDisToMe\t" << OppDisToMe << std::endl;

    // touch-line aim (only ever on the first call)
    if (BallPos.x() < 7.5f)
    {
        // The aim goes 2.5 m ahead of the ball toward y = +10 or -10, picked by the sign of the
        // body-relative angle to (15, my y); for a ball at (3, 6) the aim is (5.5, 10) or (5.5,
        // -10).
        if (std::fabs(BallPos.y()) > 5)
            ++m.edgeAreaCount;
        if (m.edgeAreaCount > 49)
            m.edgeAreaCount = 100;
        else
            GatePos = salt::Vector3f(BallPos.x() + 2.5f,
                                     WM->getBodyRelAngle(salt::Vector3f(15, MyPos.y(), 0)) < 0 ? 10.0f : -10.0f, 0);
    }
    else
    {
        m.edgeAreaCount = 0;
    }
    m.edgeAreaCount = 100;

    // Consecutive calls with the ball under control; any call without control resets it to 0. The
    // cap at 51 keeps it from growing without bound, and attackerPlay breaks with the ball once it
    // passes 35.
    m.canBreakCount = WM->getIsCtrlBall() ? m.canBreakCount + 1 : 0;
    if (m.canBreakCount > 50)
        m.canBreakCount = 51;

    // oppNum counts opponents ahead of the ball within 3.5 m of my y. goliarNum counts opponents
    // standing in front of the opponent goal (x > 13, |y| < 3.05). attackerPlay reads both.
    int oppNum = 0;
    int goliarNum = 0;
    for (Object o : TAC->oppAllDistToBall)
    {
        const salt::Vector3f p = fieldPos(WM, o);
        if (p.x() > BallPos.x() && std::fabs(p.y() - MyPos.y()) < 3.5f)
            ++oppNum;
        if (p.x() > 13 && std::fabs(p.y()) < 3.05f)
            ++goliarNum;
    }
    std::cout << "oppNum " << oppNum << std::endl;

    // In attack only the attacker plays the ball. Another forward joins it only when these all
    // hold: the ball is short of x = 12; the attacker is beyond the ball; the opponent nearest the
    // ball is no more than 0.1 m behind it; the ball is ahead of this player; and at most one
    // other teammate is within 0.77 m of the ball.
    if (TAC->AttackFlag)
    {
        if (roletype == RT_ATTACKER_FORWARD)
            return attackerPlay(MyPos, BallPos, GatePos, MyDisToBall, OppDisToBall, oppNum, goliarNum);

        if (BallPos.x() < 12)
        {
            int num = 0;
            // Teammates other than this player that crowd the ball; two or more keep this forward
            // off it.
            for (int i = TEAMMATE_1; i <= TEAMMATE_11; ++i)
                if (Object(i) != WM->getMyObject() && hDist(fieldPos(WM, Object(i)), BallPos) < 0.77)
                    ++num;
            const salt::Vector3f attackerPos = fieldPos(WM, TAC->getObject(RT_ATTACKER_FORWARD));
            if (attackerPos.x() - BallPos.x() > 0 && OppToBall.x() - BallPos.x() > -0.1f &&
                BallPos.x() > MyPos.x() && num <= 1)
            {
                const std::string msg = goForBall(BallPos, MyDisToBall, GatePos);
                std::cout << "Up!" << std::endl;
                return msg;
            }
        }
        // Every other attacking case supports without the ball.
        return TAC->movingWithoutBall();
    }

    // In defence the attacker returns to its strategic position, stepping round the middle-right
    // teammate when it is seen within 1.5 m. The other forwards block.
    const Object middleRight = TAC->getObject(RT_MIDDLE_RIGHT);
    const bool middleRightNear = WM->getObjectVision(middleRight).distance < 1.5;
    if (roletype == RT_ATTACKER_FORWARD)
    {
        if (middleRightNear)
        {
            std::cout << "bizhang" << std::endl;
            return TAC->avoidObstacle(MyPos, myStragePos, middleRight);
        }
        return SKS->walkOmniToPoint(myStragePos, NoFacing);
    }
    return blockOpponent(MyPos, BallPos, myStragePos);
}

std::string RoleForward::goForBall(const salt::Vector3f& BallPos, float MyDisToBall, const salt::Vector3f& GatePos)
{
    // without the margin the walk to the ball and the dribble's side steps took turns from cycle to
    // cycle at 1.4 m, and the robot stood there
    latch(mPlayOn.nearBall, MyDisToBall < 1.4f, MyDisToBall > 1.7f);
    // Beyond 4 m a plain walk to the ball. Closer in, the latched nearBall picks between
    // approaching the ball and dribbling at GatePos.
    if (MyDisToBall > 4)
        return SKS->walkOmniToPoint(BallPos, NoFacing);
    if (!mPlayOn.nearBall)
        return TAC->forwardMoveToBall();
    return TAC->forwardDrrible(GatePos, false);
}

// Three zones, checked in order: near the touch lines or wide of the goal, the box in front of the
// goal, and elsewhere.
std::string RoleForward::attackerPlay(const salt::Vector3f& MyPos, const salt::Vector3f& BallPos,
                                      salt::Vector3f GatePos, float MyDisToBall, double OppDisToBall, int oppNum,
                                      int goliarNum)
{
    PlayOnMemory& m = mPlayOn;
    const float ballAbsY = std::fabs(BallPos.y());

    // The ball is near a touch line (|y| > 9.5), or beyond x = 13 but wide of the goal mouth; both
    // get a backward dribble.
    if (ballAbsY > 9.5f || (BallPos.x() > 13 && ballAbsY > 3.5f))
    {
        std::cout << "边线" << std::endl;
        return SKS->backwadDribbleBall(Goal);
    }

    if (BallPos.x() > 12 && ballAbsY < 3.5f)
    {
        std::cout << "禁区" << std::endl;
        // isStraightDrrible comes on past x = 14.8. It goes off below 14.73, or after more than 15
        // consecutive calls within 0.25 m of the ball. Between 14.73 and 14.8 it keeps its value.
        if (BallPos.x() > 14.8f)
            m.isStraightDrrible = true;
        m.ctrlBallCount = MyDisToBall < 0.25f ? m.ctrlBallCount + 1 : 0;
        if (m.ctrlBallCount > 15)
            m.ctrlBallCount = 16;
        if (BallPos.x() < 14.73f || m.ctrlBallCount > 15)
            m.isStraightDrrible = false;
        if (m.isStraightDrrible && ballAbsY < 1.05f)
        {
            std::cout << "straightDrrible" << std::endl;
            return TAC->straightDrrible(BallPos);
        }

        const double ballToMe = WM->getObjectVision(BALL).distance;
        const salt::Vector3f ballRelPos = WM->getBallPos() - WM->getMyPos();
        const double kickAngle = WM->getBodyRelAngle(BALL);
        const double goalAngleL = WM->getBodyRelAngle(salt::Vector3f(15, float(-GoalWidth / 4), 0));
        const double myAngle = std::fabs(WM->getMyAngle());
        std::cout << "ballRelPos " << Pos(ballRelPos) << std::endl;
        std::cout << "Y " << BallPos.y() << std::endl;

        // A started 45-degree kick stays latched until the ball leaves the kick zone or crosses to
        // the far side of y = 0.2 or -0.2.
        const bool outOfKickZone = BallPos.x() < 12.5f || ballToMe > 1.1 || BallPos.x() > 15 - 0.8f;
        if (outOfKickZone || BallPos.y() < -0.2f)
            m.kick45Left = false;
        if (outOfKickZone || BallPos.y() > 0.2f)
            m.kick45Right = false;

        // haveKickAngle is cleared and set by two separate sets of conditions; when neither set
        // matches, it keeps last call's value.
        if (BallPos.x() > 14.85f || goliarNum < 2 || myAngle < 40 || kickAngle > 45 ||
            (BallPos.y() > 0 && (goalAngleL < -5 || goalAngleL > 70)) ||
            (BallPos.y() < 0 && (goalAngleL > 5 || goalAngleL < -70)))
            m.haveKickAngle = false;
        if (BallPos.x() > 14.75f && goliarNum > 1 && myAngle > 50 && kickAngle < 30 &&
            ((BallPos.y() > 0 && goalAngleL > 5 && goalAngleL < 60) ||
             (BallPos.y() < 0 && goalAngleL > -60 && goalAngleL < -5)))
            m.haveKickAngle = true;

        // A kick needs the angle plus either a latched kick or a ball 0.7 m or less away in the
        // band x 12.8 to 14, |y| < 1.55.
        if (m.haveKickAngle &&
            (m.kick45Left || m.kick45Right ||
             (BallPos.x() > 12.8f && BallPos.x() < 14 && ballToMe < 0.7 && ballAbsY < 1.55f)))
        {
            std::cout << "ready ddddd" << std::endl;
            // Left kick: the ball is on the positive-y side and lies within 0.4 m in x of this
            // player, with its y offset below 0.1.
            if (m.kick45Left ||
                (BallPos.y() > 0.2f && std::fabs(ballRelPos.x()) < 0.4f && ballRelPos.y() < 0.1f))
            {
                std::cout << "left 45 kick" << std::endl;
                m.kick45Left = true;
                return SKS->noDirKickBallLeft45();
            }
            if (m.kick45Right ||
                (BallPos.y() < -0.2f && std::fabs(ballRelPos.x()) < 0.4f && ballRelPos.y() > -0.1f))
            {
                std::cout << "right 45 kick" << std::endl;
                m.kick45Right = true;
                return SKS->noDirKickBallRight45();
            }
        }

        // canBreakGoliarCount counts consecutive calls less than 0.1 s of server time apart in
        // which the ball is controlled and the goal is under 60 degrees. A larger gap resets it to
        // 0, and the cap is 16.
        const double now = WM->getServerTime();
        if (!m.lastTimeSet)
        {
            m.lastTimeSet = true;
            m.lastTime = now;
        }
        if (now - m.lastTime < 0.1 && WM->getBodyRelAngle(Goal) < 60 && WM->getIsCtrlBall())
        {
            if (++m.canBreakGoliarCount > 15)
                m.canBreakGoliarCount = 16;
        }
        else
        {
            m.canBreakGoliarCount = 0;
        }
        m.lastTime = now;

        // A run of more than 15 such calls breaks with the ball; otherwise a fine dribble.
        if (m.canBreakGoliarCount > 15)
            return TAC->breakWithBall(GatePos, true);
        return SKS->FineDribbleBall(GatePos);
    }

    // elsewhere on the field
    const int second = int(WM->getGameTime()) % 300;
    const bool forcedShot = oppNum > 0 && OppDisToBall > 0.85 && MyDisToBall < 0.8f && second - 299.99 > -10 &&
                            hDist(MyPos, GatePos) + oppNum < 5;
    if (forcedShot)
        std::cout << "终场射门" << std::endl;
    // kickBallFlag keeps a started kick going over later calls. It stops once an opponent is
    // within 0.6 m, the ball is over 1.1 m away, or oppNum falls to 2.
    if (OppDisToBall < 0.6 || MyDisToBall > 1.1f || oppNum <= 2)
        m.kickBallFlag = false;

    const Object nearestMate = firstOf(TAC->ourAllDistToMe);
    const bool mateClose = !WM->getIsObjectFallDown(nearestMate) &&
                           WM->getObjectVision(nearestMate).distance < 1.5 && OppDisToBall > 1.5;
    const bool chance = std::fabs(WM->getBodyRelAngle(salt::Vector3f(13, 0, 0))) < 80 && std::fabs(BallPos.y()) < 5 &&
                        BallPos.x() > 9 && BallPos.x() < 12 && MyDisToBall < 0.75f && oppNum > 3 &&
                        (OppDisToBall > 3 || mateClose);
    if (forcedShot || m.kickBallFlag || chance)
    {
        m.kickBallFlag = true;
        const std::string msg = SKS->kickBall(Goal);
        std::cout << "kickBall" << std::endl;
        return msg;
    }

    // canBreakCount comes from PlayOn: more than 35 consecutive controlled calls.
    if (m.canBreakCount > 35)
    {
        std::cout << "单刀" << std::endl;
        return TAC->breakWithBall(Goal, oppNum <= 5);
    }

    std::cout << "带球" << std::endl;
    return goForBall(BallPos, MyDisToBall, GatePos);
}

// Opponents are scanned in oppAllDistToMe order. The first one at least 1 m beyond the ball, short
// of x = 13 and nearer this player than the ball is taken. Its block point must be free of
// teammates within 1 m and at least 1 m beyond the ball.
std::string RoleForward::blockOpponent(const salt::Vector3f& MyPos, const salt::Vector3f& BallPos,
                                       const salt::Vector3f& myStragePos)
{
    // the point on an opponent's line to the ball, as far from it as this player plus 0.1 m
    auto blockPoint = [&](const salt::Vector3f& oppPos) {
        const salt::Vector3f toBall = flat(BallPos - oppPos);
        // Take the opponent at (5,0) and the ball at (2,0). With this player at (5,1) the point is
        // (3.9,0) and is kept; at (5,2) it is (2.9,0), short of 3, and rejected. The scan's filter
        // keeps the opponent at least 1 m from the ball, so the direction never has zero length.
        return oppPos + toBall.Normalized() * float(hDist(MyPos, oppPos) + 0.1);
    };

    Object obstructTarget = OBJECT_MAX;
    for (Object o : TAC->oppAllDistToMe)
    {
        // Empty slots in the list are skipped.
        if (o == OBJECT_MAX)
            continue;
        const salt::Vector3f oppPos = fieldPos(WM, o);
        if (!(oppPos.x() > BallPos.x() + 1 && oppPos.x() < 13 && hDist(oppPos, BallPos) > hDist(oppPos, MyPos)))
            continue;
        const salt::Vector3f obstructPos = blockPoint(oppPos);
        bool taken = false;
        for (int i = TEAMMATE_1; i <= TEAMMATE_11; ++i)
            if (Object(i) != WM->getMyObject() && hDist(fieldPos(WM, Object(i)), obstructPos) < 1)
                taken = true;
        if (!taken && !(obstructPos.x() < BallPos.x() + 1))
        {
            obstructTarget = o;
            break;
        }
    }

    // the current strategic position: the one of the role's making is taken before localising
    if (obstructTarget == OBJECT_MAX)
        return SKS->walkOmniToPoint(salt::Vector3f(BallPos.x() + 1, myStragePos.y(), 0), NoFacing);

    std::cout << "阻碍～～阻碍～～" << std::endl;
    const salt::Vector3f oppPos = fieldPos(WM, obstructTarget);
    const salt::Vector3f obstructPos = blockPoint(oppPos);
    // Clearing first leaves only this cycle's line drawn.
    DrawInRoboviz* draw = DrawInRoboviz::instance();
    draw->drawLineMessage.clear();
    DrawInRoboviz::lineMsg line;
    line.startPoint = flat(obstructPos);
    line.endPoint = flat(oppPos);
    line.r = 0.1f;
    line.g = 0.8f;
    line.b = 0.4f;
    line.name = "ob";
    draw->drawLineMessage.push_back(line);

    // one request per cycle: the avoidance replaces the block move
    const Object middleRight = TAC->getObject(RT_MIDDLE_RIGHT);
    if (WM->getObjectVision(middleRight).distance < 1.5)
    {
        std::cout << "bizhang" << std::endl;
        return TAC->avoidObstacle(MyPos, obstructPos, middleRight);
    }
    // A move is made only when the point is more than 0.14 m away and still ahead of both x = -9
    // and the ball plus 1 m. Otherwise this player stands with its head on the target.
    if (hDist(MyPos, obstructPos) > 0.14 && obstructPos.x() > -9 && obstructPos.x() > BallPos.x() + 1)
        return SKS->walkOmni(obstructPos, false, BallPos, HEAD_FOCUS_ON_OBJECT, obstructTarget);
    return SKS->walkOmniStand(0, 0.055, HEAD_FOCUS_ON_OBJECT, obstructTarget);
}
