#include "Roles/Role.h"

#include <algorithm>
#include <cmath>

#include "Actions/ActionSwitchMechanism.h"
#include "Agent/DrawInRoboviz.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "WorldModel/Position.h"

namespace
{
// Closer than this to the ball a held set-play taker waits.
const double KickTakerReach = 1.0;
}  // namespace

Role::Role()
{
    WM = WorldModel::instance();
    ACS = ActionSwitchMechanism::instance();
    SKS = Skills::instance();
    TAC = Tactic::instance();
    POS = Position::instance();

    // the own goal area, for the debug drawing
    DrawInRoboviz* draw = DrawInRoboviz::instance();
    draw->drawLineMessage.clear();
    DrawInRoboviz::circleMsg goalArea;
    goalArea.center = salt::Vector3f(-15, 0, 0);
    goalArea.radius = 1.2f;
    goalArea.thickness = 1;
    draw->drawCircleMessage.push_back(goalArea);
}

RoleType Role::getMyRoleType()
{
    return roletype;
}

std::string Role::stand()
{
    return SKS->walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL);
}

std::string Role::setPlayKick(const salt::Vector3f& target)
{
    return SKS->advancedKick(target, true, false, HEAD_FOCUS_ON_OBJECT, BALL);
}

bool Role::keepsOffTheBall() const
{
    if (!TAC->isKickTakerHeld(WM->getMyObject()))
        return false;
    const salt::Vector3f d = WM->getBallPos() - WM->getMyPos();
    return std::hypot(d.x(), d.y()) < KickTakerReach;
}

std::string Role::waitOffTheBall()
{
    return SKS->walkOmniWait(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

salt::Vector3f Role::lateKickTarget(const salt::Vector3f& ball, const salt::Vector3f& me)
{
    const float dx = ball.x() - me.x(), dy = ball.y() - me.y();
    const float l = std::hypot(dx, dy);
    if (!std::isfinite(l) || l < 0.01f)
        return salt::Vector3f(15.2f, 0, 0);
    const float x = std::max(ball.x() + 3 * dx / l, ball.x());
    const float y = std::max(-9.5f, std::min(9.5f, ball.y() + 3 * dy / l));
    return salt::Vector3f(x, y, 0);
}
