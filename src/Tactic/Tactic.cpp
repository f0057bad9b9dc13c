/*
 * Builds each cycle's orderings of teammates and opponents from the world model, and answers
 * whether this player should go for the ball. Tactic is a lazily built singleton that reads the
 * world-model, action and skill singletons. sortOrderings refreshes seven member lists, and the
 * closest-player tests read four of them (the equivalent order, its forward and defensive groups,
 * and the opponents by distance to the ball), so it must run before them in a cycle. Empty slots
 * hold OBJECT_MAX with key Far, so they sort to the tail.
 */
#include "Tactic/Tactic.h"

#include <cmath>
#include <limits>

#include "Actions/ActionSwitchMechanism.h"
#include "Math/MyMath.h"
#include "Skills/Skills.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Sizes of the whole team, the forward group (dynamic ranks 1 to 5) and the defensive group (ranks
// 6 to 9).
const int PlayerCount = 11;
const int ForwardCount = 5;
const int DefensiveCount = 4;
// Added to the distance of a player lying on the ground in the equivalent order.
const double FallenPenalty = 2.5;
// Dynamic order by equivalent distance while the ball is beyond this x, else by field x.
const double DynamicOrderBallX = -2;
// Sort key of empty slots, so OBJECT_MAX entries come after every real player.
const double Far = std::numeric_limits<double>::max();

// Passes of neighbour swaps until none is needed: equal keys keep their order.
void bubbleSort(Object* objs, double* keys, int n)
{
    bool swapped = true;
    while (swapped)
    {
        swapped = false;
        for (int i = 0; i + 1 < n; ++i)
        {
            if (keys[i + 1] < keys[i])
            {
                std::swap(keys[i], keys[i + 1]);
                std::swap(objs[i], objs[i + 1]);
                swapped = true;
            }
        }
    }
}
}  // namespace

Tactic* Tactic::handleT = nullptr;

// Built on the first call; after deleteT the next call builds a fresh instance.
Tactic* Tactic::instance()
{
    if (handleT == nullptr)
        handleT = new Tactic();
    return handleT;
}

void Tactic::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

// Both predictions start from the same state: 100-sample rings filled with -10000, and a meeting
// point at the ball position read at construction.
Tactic::Tactic()
    : oppAllDistToSb(PlayerCount, OBJECT_MAX),
      xReal(100, -10000),
      yReal(100, -10000),
      xES(100, -10000),
      yES(100, -10000),
      oppAllDistToMe(PlayerCount, OBJECT_MAX),
      ourAllDistToMe(PlayerCount, OBJECT_MAX),
      ourAllDistToBall(PlayerCount, OBJECT_MAX),
      oppAllDistToBall(PlayerCount, OBJECT_MAX),
      ourAllEquivalentDistToBall(PlayerCount, OBJECT_MAX),
      ourDefensiveEquivalentDistToBall(DefensiveCount, OBJECT_MAX),
      ourForwardEquivalentDistToBall(ForwardCount, OBJECT_MAX),
      WM(WorldModel::instance()),
      ACS(ActionSwitchMechanism::instance()),
      SKS(Skills::instance())
{
    strategyPos = WM->getBallPos();
    newStrategyPos = strategyPos;
    oppPredict.xReal = xReal;
    oppPredict.yReal = yReal;
    oppPredict.xES = xES;
    oppPredict.yES = yES;
    oppPredict.strategyPos = strategyPos;
    oppPredict.newStrategyPos = newStrategyPos;
}

// ---- role queries ----

RoleType Tactic::getRoleType(Object Obj) const
{
    auto it = mapObjToRoleType.find(Obj);
    // A player with no entry reads as RT_ATTACKER_FORWARD, and an unheld role reads as OBJECT_MAX.
    return it == mapObjToRoleType.end() ? RT_ATTACKER_FORWARD : it->second;
}

Object Tactic::getObject(RoleType RT) const
{
    auto it = mapRoleTypeToObj.find(RT);
    return it == mapRoleTypeToObj.end() ? OBJECT_MAX : it->second;
}

// ---- helpers ----

salt::Vector3f Tactic::posOf(Object o) const
{
    return WM->getObjectVision(o).globalPos;
}

bool Tactic::isPlaced(Object o) const
{
    // Only the two teammate distance orders drop players below this confidence. The opponent
    // orders keep them.
    return WM->getGlobalConfidence(o) >= -500;
}

void Tactic::sortByDistTo(std::vector<Object>& list, salt::Vector3f target) const
{
    // Expects exactly PlayerCount entries. An OBJECT_MAX slot gets Far instead of a position
    // lookup.
    double keys[PlayerCount];
    for (int i = 0; i < PlayerCount; ++i)
        keys[i] = list[i] == OBJECT_MAX ? Far : calculateDist(posOf(list[i]), target, true);
    bubbleSort(list.data(), keys, PlayerCount);
}

// ---- orderings ----

void Tactic::sortOrderings()
{
    sortOurAllByDistToBall(ourAllDistToBall);
    sortOurAllByDistToMe(ourAllDistToMe);
    sortOppAllByDistToBall(oppAllDistToBall);
    sortOppAllByDistToMe(oppAllDistToMe);
    sortOurAllByEquivalentDistToBall(ourAllEquivalentDistToBall);
    sortOurDefensiveByEquivalentDistToBall(ourDefensiveEquivalentDistToBall);
    sortOurForwardByEquivalentDistBall(ourForwardEquivalentDistToBall);
}

void Tactic::sortOurAllByDistToBall(std::vector<Object>& list)
{
    list.assign(PlayerCount, OBJECT_MAX);
    double keys[PlayerCount];
    int n = 0;
    for (int o = TEAMMATE_1; o <= TEAMMATE_11; ++o)
    {
        const Object obj = Object(o);
        // Fallen or unplaced teammates are left out. The kept ones fill slots from 0, and the
        // unused keys are set to Far.
        if (WM->getIsObjectFallDown(obj) || !isPlaced(obj))
            continue;
        list[n] = obj;
        keys[n] = ourDistToBall(obj);
        ++n;
    }
    for (int i = n; i < PlayerCount; ++i)
        keys[i] = Far;
    bubbleSort(list.data(), keys, PlayerCount);
    // When nobody qualifies, the head falls back to this player, so readers of list[0] always get
    // a player.
    if (list[0] == OBJECT_MAX)
        list[0] = WM->getMyObject();
}

double Tactic::ourDistToBall(Object obj) const
{
    const sayDistanceToBallInfo said = WM->getSayDisanceToBallInfo(obj);
    // The own view is used when confidence reaches 10 minus the age of the said distance. Example:
    // said 3 s ago gives threshold 7, so confidence 7 uses the seen distance and 6 uses the said
    // one.
    return WM->getGlobalConfidence(obj) >= 10 - (WM->getServerTime() - said.seeTime)
               ? calculateDist(posOf(obj), WM->getBallPos(), true)
               : said.distance;
}

void Tactic::sortOurAllByDistToMe(std::vector<Object>& list)
{
    list.assign(PlayerCount, OBJECT_MAX);
    const Object me = WM->getMyObject();
    for (int i = 0; i < PlayerCount; ++i)
    {
        const Object obj = Object(TEAMMATE_1 + i);
        // Slot i stays bound to TEAMMATE_1+i until the sort, and this player is left out.
        if (obj != me && isPlaced(obj))
            list[i] = obj;
    }
    sortByDistTo(list, WM->getMyPos());
}

void Tactic::sortOppAllByDistToBall(std::vector<Object>& list)
{
    list.assign(PlayerCount, OBJECT_MAX);
    for (int i = 0; i < PlayerCount; ++i)
        list[i] = Object(OPPONENT_1 + i);
    sortByDistTo(list, WM->getBallPos());
}

void Tactic::sortOppAllByDistToMe(std::vector<Object>& list)
{
    list.assign(PlayerCount, OBJECT_MAX);
    for (int i = 0; i < PlayerCount; ++i)
    {
        const Object obj = Object(OPPONENT_1 + i);
        // Fallen opponents are left out here but kept in the order by distance to the ball.
        if (!WM->getIsObjectFallDown(obj))
            list[i] = obj;
    }
    sortByDistTo(list, WM->getMyPos());
}

void Tactic::sortOurAllByEquivalentDistToBall(RoleOrder& sort)
{
    const salt::Vector3f ball = WM->getBallPos();
    const double now = WM->getServerTime();
    // Only TEAMMATE_3 to TEAMMATE_11 are ranked. Positions 10 and 11 are fixed to TEAMMATE_1 and
    // TEAMMATE_2, and 0 is unused. The fallen penalty is added only to a seen distance, not a said
    // one, and the test here is strict, unlike ourDistToBall.
    const int fieldPlayers = PlayerCount - 2;
    double value[fieldPlayers];
    bool taken[fieldPlayers];
    for (int i = 0; i < fieldPlayers; ++i)
    {
        const Object obj = Object(TEAMMATE_3 + i);
        const sayDistanceToBallInfo said = WM->getSayDisanceToBallInfo(obj);
        if (WM->getGlobalConfidence(obj) > 10 - (now - said.seeTime))
            value[i] = calculateDist(posOf(obj), ball, true) + (WM->getIsObjectFallDown(obj) ? FallenPenalty : 0);
        else
            value[i] = said.distance;
        taken[i] = false;
    }
    // smallest first; the lower number wins a tie
    for (int pos = 1; pos <= fieldPlayers; ++pos)
    {
        int best = -1;
        for (int i = 0; i < fieldPlayers; ++i)
            if (!taken[i] && (best < 0 || value[i] < value[best]))
                best = i;
        taken[best] = true;
        sort[pos] = Object(TEAMMATE_3 + best);
    }
    sort[0] = OBJECT_MAX;
    sort[10] = TEAMMATE_1;
    sort[11] = TEAMMATE_2;
}

void Tactic::sortOurAllByEquivalentDistToBall(std::vector<Object>& list)
{
    RoleOrder sort;
    sortOurAllByEquivalentDistToBall(sort);
    // Drops position 0, so list[0] is rank 1 and the list ends with TEAMMATE_1 and TEAMMATE_2.
    list.assign(sort.begin() + 1, sort.end());
}

void Tactic::usingByDynamicRoleAssignment1(RoleOrder& sort)
{
    sortOurAllByEquivalentDistToBall(sort);
}

void Tactic::usingByDynamicRoleAssignment2(RoleOrder& sort)
{
    sortOurAllByEquivalentDistToBall(sort);
    orderFieldPlayersByX(sort);
}

void Tactic::orderFieldPlayersByX(RoleOrder& sort) const
{
    // Exchange sort on ranks 1 to 9, largest x first, with x cached beside the swaps. Equal x may
    // change order, and positions 10 and 11 are untouched.
    float x[12];
    for (int i = 1; i <= 9; ++i)
        x[i] = posOf(sort[i]).x();
    for (int i = 1; i <= 9; ++i)
        for (int j = i + 1; j <= 9; ++j)
            if (x[j] > x[i])
            {
                std::swap(sort[i], sort[j]);
                std::swap(x[i], x[j]);
            }
}

namespace
{
// Fills `list` with the players at ranks first to last of the dynamic order, listed in the
// equivalent order.
void fillGroup(Tactic& t, std::vector<Object>& list, int first, int last)
{
    Tactic::RoleOrder equivalent;
    t.sortOurAllByEquivalentDistToBall(equivalent);
    // the dynamic order starts from the same equivalent order
    Tactic::RoleOrder dynamic = equivalent;
    // Written as a negated comparison, so a NaN ball x also takes the x order. For ball x above -2
    // the groups are simply equivalent ranks first to last.
    if (!(t.WM->getBallPos().x() > DynamicOrderBallX))
        t.orderFieldPlayersByX(dynamic);
    list.clear();
    // Membership comes from the dynamic ranks, but the output follows the equivalent order.
    // Example: with ball x -5, the forwards are the five most advanced field players, nearest
    // first.
    for (int i = 1; i <= 11; ++i)
        for (int rank = first; rank <= last; ++rank)
            if (dynamic[rank] == equivalent[i])
            {
                list.push_back(equivalent[i]);
                break;
            }
}
}  // namespace

void Tactic::sortOurForwardByEquivalentDistBall(std::vector<Object>& list)
{
    fillGroup(*this, list, 1, ForwardCount);
}

void Tactic::sortOurDefensiveByEquivalentDistToBall(std::vector<Object>& list)
{
    fillGroup(*this, list, ForwardCount + 1, ForwardCount + DefensiveCount);
}

// ---- closest-player tests ----

bool Tactic::isInDribbleBallArea(double x, double y, double z, Object o) const
{
    const salt::Vector3f ball = WM->getBallPos();
    const salt::Vector3f pos = posOf(o);
    const double bx = ball.x(), by = ball.y();
    const double ox = pos.x(), oy = pos.y();
    // A band behind the ball, up to x deep, whose half-width grows from y at the ball to y+z at
    // depth x. With (3.5, 1.0, 1.5), a player 1.75 m behind may be up to 1.75 m off the ball's y.
    if (!(bx - x < ox && ox < bx))
        return false;  // also every case of x <= 0
    const double widen = z * (bx - ox) / x;
    return by - y - widen < oy && oy < by + y + widen;
}

// The group's dribbler: the first standing entry behind the ball inside the dribble area, else the
// first of the whole order. Fallen entries are struck from the group.
Object Tactic::mostCloseInGroup(std::vector<Object>& group, const std::vector<Object>& allOrder)
{
    const float ballX = WM->getBallPos().x();
    // Works on the member vector itself, so struck entries stay OBJECT_MAX until the next
    // sortOrderings, including for the later group[0] checks in this cycle.
    for (Object& entry : group)
    {
        if (entry == OBJECT_MAX)
            continue;
        if (WM->getIsObjectFallDown(entry))
        {
            entry = OBJECT_MAX;
            continue;
        }
        if (posOf(entry).x() < ballX && isInDribbleBallArea(3.5, 1.0, 1.5, entry))
            return entry;
    }
    return allOrder.empty() ? OBJECT_MAX : allOrder[0];
}

bool Tactic::isMeMostCloseToBall()
{
    const Object me = WM->getMyObject();
    // Head of the equivalent order facing the ball within 130 goes at once. Otherwise the forward
    // group's dribbler decides, with the equivalent head as fallback.
    if (!ourAllEquivalentDistToBall.empty() && ourAllEquivalentDistToBall[0] == me &&
        std::fabs(WM->getBodyRelAngle(BALL)) < 130)
        return true;
    return mostCloseInGroup(ourForwardEquivalentDistToBall, ourAllEquivalentDistToBall) == me;
}

bool Tactic::isMeMostCloseToBallForDefender()
{
    const Object me = WM->getMyObject();
    std::vector<Object>& group = ourDefensiveEquivalentDistToBall;
    if (!group.empty() && group[0] == me && std::fabs(WM->getBodyRelAngle(BALL)) < 130)
        return true;
    // The group is its own fallback. Example for the second defender: ball x 1, own x 0 and first
    // defender at x 2 means the second one goes.
    if (mostCloseInGroup(group, group) == me)
        return true;
    // the first defender has passed the ball: the second one goes
    const salt::Vector3f ball = WM->getBallPos();
    return group.size() >= 2 && group[1] == me && ball.x() > WM->getMyPos().x() &&
           posOf(group[0]).x() > ball.x();
}

bool Tactic::isMeMostCloseToBallInAll()
{
    if (!isMeMostCloseToBall())
        return false;
    const salt::Vector3f ball = WM->getBallPos();
    // Needs oppAllDistToBall from this cycle's sortOrderings. The nearest opponent must be
    // strictly farther from the ball than this player.
    const Object opp = oppAllDistToBall.empty() ? OBJECT_MAX : oppAllDistToBall[0];
    return calculateDist(posOf(opp), ball, true) > calculateDist(WM->getMyPos(), ball, true);
}

