// Role queries, the cost of sending a player to a point and the ball followers, as far as the role
// vote needs them until the tactics core lands.
#include "Tactic/Tactic.h"

#include "Math/MyMath.h"
#include "WorldModel/WorldModel.h"

Object Tactic::getObject(RoleType RT)
{
    auto it = mapRoleTypeToObj.find(RT);
    // OBJECT_MAX when no object holds the role.
    return it == mapRoleTypeToObj.end() ? OBJECT_MAX : it->second;
}

double Tactic::calculateRealDist(Object agent, salt::Vector3f Pos)
{
    const double d = calculateDist(WM->getObjectVision(agent).globalPos, Pos, true);
    // A fallen agent is charged 5 m extra, so a standing player slightly farther away wins.
    return WM->getIsObjectFallDown(agent) ? d + 5 : d;
}

Object Tactic::getAttackBallFollower(std::vector<Object> vecObj)
{
    const salt::Vector3f ball = WM->getBallPos();
    double followerDis = 1000;
    double lastForwardTempDis = 1000;
    Object follower = OBJECT_MAX;
    for (Object candidate : vecObj)
    {
        double cost = calculateRealDist(candidate, ball);
        // A candidate more than 0.33 m ahead of the ball in x pays 1 m extra.
        if (WM->getObjectVision(candidate).globalPos.x() > ball.x() + 0.33f)
            cost += 1;
        if (candidate == getObject(RT_ATTACKER_FORWARD))
            lastForwardTempDis = cost;
        if (followerDis > cost)
        {
            follower = candidate;
            followerDis = cost;
        }
    }
    // The forward keeps the ball unless it is beaten by 0.1 m, or by 0.8 m while we control the
    // ball. Example: forward 2.5 against 2.0 changes follower only without control. An empty list
    // leaves both values at 1000, so the forward is returned.
    if (lastForwardTempDis - followerDis < 0.1 || (isOurCtrlBall && lastForwardTempDis - followerDis < 0.8))
        follower = getObject(RT_ATTACKER_FORWARD);
    return follower;
}

Object Tactic::getDefendBallFollower(std::vector<Object> vecObj)
{
    salt::Vector3f pos = WM->getBallPos();
    pos.z() = 0;
    double minDistance = 1000;
    double lastDefendTempDis = 1000;
    Object follower = OBJECT_MAX;
    for (Object candidate : vecObj)
    {
        double cost = calculateRealDist(candidate, pos);
        if (WM->getObjectVision(candidate).globalPos.x() > pos.x() + 0.2f)
            cost += isOurCtrlBall ? 0.5 : 5;
        if (candidate == getObject(RT_MIDDLE_RIGHT))
            lastDefendTempDis = cost;
        if (minDistance > cost)
        {
            follower = candidate;
            minDistance = cost;
        }
    }
    // RT_MIDDLE_RIGHT keeps the ball unless it is beaten by 0.15. An empty list returns that
    // role's object.
    if (lastDefendTempDis - minDistance < 0.15)
        follower = getObject(RT_MIDDLE_RIGHT);
    return follower;
}
