// Role agreement: every player proposes goalkeepers and field roles (its vote and ticket), and
// merges its own with the heard ones into the two goalkeepers and the role maps.
#include "Tactic/Tactic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <iterator>

#include "Math/MyMath.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Roles in the order they are handed out.
const RoleType vecRole[11] = {RT_ATTACKER_FRONT,  RT_ATTACKER_RIGHT, RT_ATTACKER_MIDDLE, RT_ATTACKER_LEFT,
                              RT_DEFENDER_RIGHT,  RT_DEFENDRE_LEFT,  RT_MIDDLE_LEFT,     RT_ATTACKER_FORWARD,
                              RT_MIDDLE_RIGHT,    RT_GOLIAR2,        RT_GOLIAR1};

const salt::Vector3f kOwnGoalCentre(-15, 0, 0);
// A ticket or vote younger than this (game seconds) from a standing sender counts in the merge;
// the margin keeps an age of 0.4 from decimal clock readings on the stale side.
const double kFreshAge = 0.4 - 1e-6;
// Stand-in for a cost that is not a finite number, so the cost table stays ordered.
const double kUnknownCost = 1e6;

bool isTeammate(Object obj) { return obj >= TEAMMATE_1 && obj <= TEAMMATE_11; }

bool contains(const std::vector<Object>& list, Object obj)
{
    return std::find(list.begin(), list.end(), obj) != list.end();
}

// A teammate by its uniform number, anything else by its object number.
std::string nameOf(Object obj)
{
    return isTeammate(obj) ? std::to_string(obj - TEAMMATE_1 + 1) : "object " + std::to_string(int(obj));
}
} // namespace

// ---- goalkeeper vote ----

Object Tactic::nearestToOwnGoal(Object exclude1, Object exclude2, double within)
{
    Object best = OBJECT_MAX;
    double bestDist = within;
    for (int o = TEAMMATE_1; o <= TEAMMATE_11; ++o)
    {
        const Object obj = Object(o);
        if (obj == exclude1 || obj == exclude2)
            continue;
        const double d = calculateDist(WM->getObjectVision(obj).globalPos, kOwnGoalCentre, true);
        if (d < bestDist || (best == OBJECT_MAX && std::isinf(within)))
        {
            best = obj;
            bestDist = d;
        }
    }
    return best;
}

void Tactic::proposeGoliars()
{
    WM->setMThinkGoliar1(Goliar_1);
    WM->setMThinkGoliar2(Goliar_2);

    // A keeper that was ever placed (or that both places name) and stands outside its zone is
    // replaced by the teammate nearest to the own goal within 100 m.
    auto outOfPlace = [this](Object keeper) {
        if (!isTeammate(keeper))
            return true;
        const salt::Vector3f pos = WM->getObjectVision(keeper).globalPos;
        const bool placed = std::fabs(pos.x()) < 100 && std::fabs(pos.y()) < 100;
        const bool outside = pos.x() > -10.5f || std::fabs(pos.y()) > 5.5f;
        return (placed || Goliar_1 == Goliar_2) && outside;
    };
    if (outOfPlace(Goliar_1))
    {
        const Object best = nearestToOwnGoal(Goliar_2, Goliar_2, 100);
        if (best != OBJECT_MAX)
            WM->setMThinkGoliar1(best);
    }
    if (outOfPlace(Goliar_2))
    {
        const Object best = nearestToOwnGoal(Goliar_1, Goliar_1, 100);
        if (best != OBJECT_MAX)
            WM->setMThinkGoliar2(best);
    }

    // The vote always names two different teammates.
    Object first = WM->getMThinkGoliar1();
    if (!isTeammate(first))
    {
        first = nearestToOwnGoal(WM->getMThinkGoliar2(), WM->getMThinkGoliar2(), INFINITY);
        WM->setMThinkGoliar1(first);
    }
    const Object second = WM->getMThinkGoliar2();
    if (!isTeammate(second) || second == first)
        WM->setMThinkGoliar2(nearestToOwnGoal(first, first, INFINITY));

    WM->setTicketOfGoliar(WM->getMyObject(), {WM->getMThinkGoliar1(), WM->getMThinkGoliar2()});
}

// ---- ticket ----

Object Tactic::cheapestCandidate(const std::vector<Object>& candidates)
{
    const salt::Vector3f ball = WM->getBallPos();
    Object best = OBJECT_MAX;
    double bestCost = INFINITY;
    for (Object c : candidates)
    {
        double cost = calculateRealDist(c, ball);
        if (!std::isfinite(cost))
            cost = kUnknownCost;
        if (best == OBJECT_MAX || cost < bestCost)
        {
            best = c;
            bestCost = cost;
        }
    }
    return best;
}

void Tactic::SortRoleToPos(bool isFollowBall, bool AttackFlag)
{
    const Object me = WM->getMyObject();
    int player = isFollowBall ? -1 : 0;
    const RoleType BallFollowerRole = AttackFlag ? RT_ATTACKER_FORWARD : RT_MIDDLE_RIGHT;

    proposeGoliars();

    // Candidates: every teammate whose ticket the world model holds, the goalkeepers aside. The
    // keepers this player votes for stay out too, even where the vote differs from the elected
    // ones: the say message numbers the ticket without the voted keepers, so a ticket naming one
    // could never be told.
    const Object voted1 = WM->getMThinkGoliar1();
    const Object voted2 = WM->getMThinkGoliar2();
    std::vector<Object> candidates;
    candidates.reserve(WM->ticketMap().size() + 1);
    for (const auto& entry : WM->ticketMap())
    {
        if (isTeammate(entry.first) && entry.first != Goliar_1 && entry.first != Goliar_2 &&
            entry.first != voted1 && entry.first != voted2)
        {
            candidates.push_back(entry.first);
            ++player;
        }
    }

    Object follower = AttackFlag ? getAttackBallFollower(candidates) : getDefendBallFollower(candidates);
    if (!contains(candidates, follower))
        follower = cheapestCandidate(candidates);
    if (candidates.empty() && me != Goliar_1 && me != Goliar_2 && me != voted1 && me != voted2)
    {
        candidates.push_back(me);
        if (isFollowBall)
            follower = me;
    }
    player = std::max(player, 0);

    sortRole = roleOrder(player, BallFollowerRole, isFollowBall);

    // holder of each role handed out here; OBJECT_MAX for none
    std::array<Object, RT_ATTACKER_FORWARD + 1> mapRoleTypeToObject;
    mapRoleTypeToObject.fill(OBJECT_MAX);
    if (isFollowBall && isTeammate(follower))
    {
        auto it = std::find(candidates.begin(), candidates.end(), follower);
        if (it != candidates.end())
            candidates.erase(it);
        assignRole(follower, BallFollowerRole);
        mapRoleTypeToObject[BallFollowerRole] = follower;
    }

    // The candidates by field x, most advanced first.
    // (each candidate's x is read once, kept beside it)
    std::vector<std::pair<Object, float>> sorted;
    sorted.reserve(candidates.size());
    for (int k = 0; k < player && k < int(candidates.size()); ++k)
    {
        const Object c = candidates[k];
        const float x = WM->getObjectVision(c).globalPos.x();
        if (sorted.empty() || sorted.back().second > x)
            sorted.emplace_back(c, x);
        else
            sorted.insert(std::find_if(sorted.begin(), sorted.end(),
                                       [&](const std::pair<Object, float>& o) { return o.second <= x; }),
                          std::make_pair(c, x));
    }
    std::vector<Object> byX;
    byX.reserve(sorted.size());
    for (const auto& entry : sorted)
        byX.push_back(entry.first);
    player = std::min(player, int(byX.size()));

    // The most advanced candidates compete for the forward positions, the others for the next ones.
    const int attackPlayer = std::min(player, 5 - (isFollowBall ? 1 : 0));
    const int defendPlayer = std::max(player - attackPlayer, 0);
    std::vector<salt::Vector3f> targets;
    targets.reserve(std::size_t(std::max(player, 0)));
    for (int pos = 0; pos < player; ++pos)
    {
        auto it = pos < int(sortRole.size()) ? mapStrategyPos.find(sortRole[pos]) : mapStrategyPos.end();
        targets.push_back(it == mapStrategyPos.end() ? salt::Vector3f(0, 0, 0) : it->second);
    }
    auto cost = [&](int agent, int pos) {
        const double c = calculateRealDist(byX[agent], targets[pos]);
        return std::isfinite(c) ? c : kUnknownCost;
    };
    TCostTable attackTable;
    TCostTable defendTable;
    attackTable.reserve(std::size_t(attackPlayer * attackPlayer));
    defendTable.reserve(std::size_t(defendPlayer * defendPlayer));
    for (int agent = 1; agent <= player; ++agent)
    {
        for (int pos = 1; pos <= player; ++pos)
        {
            if (agent <= attackPlayer && pos <= attackPlayer)
                attackTable.emplace(cost(agent - 1, pos - 1), std::make_pair(agent - 1, pos - 1));
            else if (agent > attackPlayer && pos > attackPlayer && agent - attackPlayer <= defendPlayer &&
                     pos - attackPlayer <= defendPlayer)
                defendTable.emplace(cost(agent - 1, pos - 1),
                                    std::make_pair(agent - 1 - attackPlayer, pos - 1 - attackPlayer));
        }
    }
    auto take = [&](const TAssignment& pairs, int offset) {
        for (const auto& p : pairs)
        {
            const int row = p.first + offset;
            const int col = p.second + offset;
            if (row < 0 || row >= player || col < 0 || col >= int(sortRole.size()))
                continue;
            assignRole(byX[row], sortRole[col]);
            mapRoleTypeToObject[sortRole[col]] = byX[row];
        }
    };
    if (player > 0)
    {
        take(SortRoleToPosByArray(std::move(attackTable), attackPlayer), 0);
        take(SortRoleToPosByArray(std::move(defendTable), defendPlayer), attackPlayer);
    }

    std::vector<Object> ticket;
    ticket.reserve(sortRole.size());
    for (RoleType rt : sortRole)
        if (mapRoleTypeToObject[rt] != OBJECT_MAX)
            ticket.push_back(mapRoleTypeToObject[rt]);
    WM->setTicket(me, ticket);
}

std::vector<RoleType> Tactic::roleOrder(int count, RoleType followerRole, bool skipFollower)
{
    std::vector<RoleType> order;
    order.reserve(std::size(vecRole) + 1);
    for (RoleType rt : vecRole)
    {
        if (int(order.size()) >= count)
            break;
        if (skipFollower && rt == followerRole)
            continue;
        order.push_back(rt);
    }
    order.push_back(followerRole);
    return order;
}

Tactic::TAssignment Tactic::SortRoleToPosByArray(TCostTable alldisinfo, int player)
{
    const int n = player;
    TAssignment result;
    if (n <= 0)
        return result;
    result.reserve(std::size_t(n));
    auto inGrid = [n](const std::pair<int, int>& cell) {
        return cell.first >= 0 && cell.first < n && cell.second >= 0 && cell.second < n;
    };
    auto cheapest = [&]() {
        for (const auto& entry : alldisinfo)
            if (inGrid(entry.second))
                return entry.second;
        return std::make_pair(-1, -1);
    };
    if (n == 1)
    {
        const auto cell = cheapest();
        if (cell.first >= 0)
            result.push_back(cell);
        return result;
    }

    enum Cell
    {
        OPEN,
        CLOSED,
        ASSIGNED
    };
    std::vector<Cell> grid(std::size_t(n) * n, OPEN);
    auto at = [&](int r, int c) -> Cell& { return grid[std::size_t(r) * n + c]; };
    std::vector<int> xcut(n, 0);
    std::vector<int> ycut(n, 0);
    int cutcount = n * (n - 1);
    auto close = [&](int r, int c) {
        at(r, c) = CLOSED;
        --cutcount;
        ++xcut[r];
        ++ycut[c];
    };

    // Row j (or column j) takes its open cell, and the cell's column (or row) closes around it.
    auto force = [&](int j, bool row) {
        for (int k = 0; k < n; ++k)
        {
            const int r = row ? j : k;
            const int c = row ? k : j;
            if (at(r, c) != OPEN)
                continue;
            at(r, c) = ASSIGNED;
            result.emplace_back(r, c);
            for (int m = 0; m < n; ++m)
            {
                const int rr = row ? m : r;
                const int cc = row ? c : m;
                if (at(rr, cc) == OPEN)
                    close(rr, cc);
            }
        }
    };

    // Close the dearest cells first; a row or column left with one open cell takes it.
    for (auto it = alldisinfo.rbegin(); it != alldisinfo.rend(); ++it)
    {
        if (cutcount <= 0 && int(result.size()) == n)
            break;
        const int r = it->second.first;
        const int c = it->second.second;
        if (!inGrid(it->second) || at(r, c) != OPEN)
            continue;
        close(r, c);
        bool changed = true;
        while (changed)
        {
            changed = false;
            for (int j = 0; j < n; ++j)
            {
                if (xcut[j] >= n - 1)
                {
                    xcut[j] = 0;
                    changed = true;
                    force(j, true);
                }
                if (ycut[j] >= n - 1)
                {
                    ycut[j] = 0;
                    changed = true;
                    force(j, false);
                }
            }
        }
    }
    if (int(result.size()) == n)
        return result;

    // A dead end: keep the first pair and solve the rest without its row and column.
    const std::pair<int, int> kept = result.empty() ? cheapest() : result.front();
    if (kept.first < 0)
        return TAssignment();
    const int p = kept.first;
    const int q = kept.second;
    TCostTable rest;
    rest.reserve(alldisinfo.size());
    for (const auto& entry : alldisinfo)
    {
        const int r = entry.second.first;
        const int c = entry.second.second;
        if (!inGrid(entry.second) || r == p || c == q)
            continue;
        rest.emplace(entry.first, std::make_pair(r > p ? r - 1 : r, c > q ? c - 1 : c));
    }
    TAssignment solved;
    for (const auto& pair : SortRoleToPosByArray(std::move(rest), n - 1))
        solved.emplace_back(pair.first >= p ? pair.first + 1 : pair.first,
                            pair.second >= q ? pair.second + 1 : pair.second);
    solved.push_back(kept);
    return solved;
}

// ---- role maps ----

void Tactic::assignRole(Object obj, RoleType rt)
{
    if (!isTeammate(obj) || rt == RT_NONE)
        return;
    auto old = mapObjToRoleType.find(obj);
    if (old != mapObjToRoleType.end())
    {
        if (old->second == rt)
        {
            mapRoleTypeToObj[rt] = obj;
            return;
        }
        mapRoleTypeToObj.erase(old->second);
    }
    auto holder = mapRoleTypeToObj.find(rt);
    if (holder != mapRoleTypeToObj.end())
        mapObjToRoleType.erase(holder->second);
    mapObjToRoleType[obj] = rt;
    mapRoleTypeToObj[rt] = obj;
}

void Tactic::releaseRole(Object obj)
{
    auto it = mapObjToRoleType.find(obj);
    if (it == mapObjToRoleType.end())
        return;
    auto holder = mapRoleTypeToObj.find(it->second);
    if (holder != mapRoleTypeToObj.end() && holder->second == obj)
        mapRoleTypeToObj.erase(holder);
    mapObjToRoleType.erase(it);
}

void Tactic::commitRoles(const TRoleDecision& dec, const std::vector<Object>& holders)
{
    for (const auto& entry : dec)
        assignRole(entry.second, entry.first);
    assignRole(Goliar_1, RT_GOLIAR1);
    assignRole(Goliar_2, RT_GOLIAR2);

    // Only the current candidates and the goalkeepers keep roles.
    std::vector<Object> departed;
    for (const auto& entry : mapObjToRoleType)
        if (entry.first != Goliar_1 && entry.first != Goliar_2 && !contains(holders, entry.first))
            departed.push_back(entry.first);
    for (Object obj : departed)
        releaseRole(obj);

    noteFollowerHolders();
}

// ---- merge ----

double Tactic::ticketAge(Object sender)
{
    return std::fabs(WM->getGameTime() - WM->getRoleTicketTime(sender));
}

bool Tactic::isTicketFresh(Object sender)
{
    return isTicketFresh(sender, ticketAge(sender));
}

bool Tactic::isTicketFresh(Object sender, double age)
{
    return !WM->getIsObjectFallDown(sender) && std::isfinite(age) && age < kFreshAge;
}

void Tactic::electGoliars()
{
    // votes per teammate; distinct = teammates with at least one
    int count[TEAMMATE_11 - TEAMMATE_1 + 1] = {};
    int distinct = 0;
    auto countVote = [&](Object obj) {
        if (count[obj - TEAMMATE_1]++ == 0)
            ++distinct;
    };
    for (const auto& entry : WM->goliarVoteMap())
    {
        if (!isTicketFresh(entry.first))
            continue;
        const std::vector<Object>& vote = entry.second;
        if (!isTeammate(entry.first) || vote.size() != 2 || !isTeammate(vote[0]) || !isTeammate(vote[1]) ||
            vote[0] == vote[1])
        {
            std::cout << "Tactic::selectBestTicket vote of " << nameOf(entry.first) << " dropped" << std::endl;
            continue;
        }
        countVote(vote[0]);
        countVote(vote[1]);
    }
    if (distinct > 1)
    {
        // The two most voted; a new leader moves the previous one to second place.
        int countFirst = 0;
        int countSecond = 0;
        for (int k = 0; k <= TEAMMATE_11 - TEAMMATE_1; ++k)
        {
            if (count[k] == 0)
                continue;
            const Object obj = Object(TEAMMATE_1 + k);
            if (count[k] > countFirst)
            {
                if (countFirst > 0)
                {
                    Goliar_2 = Goliar_1;
                    countSecond = countFirst;
                }
                Goliar_1 = obj;
                countFirst = count[k];
            }
            else if (count[k] > countSecond)
            {
                Goliar_2 = obj;
                countSecond = count[k];
            }
        }
    }
    keepGoliarsApart();
}

void Tactic::keepGoliarsApart()
{
    if (!isTeammate(Goliar_1))
        Goliar_1 = nearestToOwnGoal(Goliar_2, Goliar_2, INFINITY);
    if (!isTeammate(Goliar_2) || Goliar_2 == Goliar_1)
        Goliar_2 = nearestToOwnGoal(Goliar_1, Goliar_1, INFINITY);
    if (Goliar_1 > Goliar_2)
        std::swap(Goliar_1, Goliar_2);
}

void Tactic::selectBestTicket()
{
    electGoliars();

    // Tickets are checked entry by entry: an entry that is no teammate, repeats an earlier one or
    // names a goalkeeper keeps its position but names nobody.
    auto clean = [this](const std::vector<Object>& ticket, std::vector<Object>& out, bool& dropped) {
        out.assign(ticket.size(), OBJECT_MAX);
        std::uint32_t taken = 0;  // teammates already placed, one bit each
        for (std::size_t i = 0; i < ticket.size(); ++i)
        {
            const Object e = ticket[i];
            if (!isTeammate(e) || e == Goliar_1 || e == Goliar_2)
            {
                dropped = true;
                continue;
            }
            const std::uint32_t bit = std::uint32_t(1) << (e - TEAMMATE_1);
            if (taken & bit)
            {
                dropped = true;
                continue;
            }
            taken |= bit;
            out[i] = e;
        }
    };
    constexpr int kTeam = TEAMMATE_11 - TEAMMATE_1 + 1;
    // the teammates' cleaned tickets, in teammate order
    std::array<std::vector<Object>, kTeam>& tickets = mMergeTickets;
    std::array<bool, kTeam>& hasTicket = mMergeHasTicket;
    hasTicket.fill(false);
    int ticketCount = 0;
    const TObjectToTicketMap& stored = WM->ticketMap();
    std::vector<Object> holders;
    holders.reserve(stored.size());
    for (const auto& entry : stored)
    {
        if (!isTeammate(entry.first))
        {
            std::cout << "Tactic::selectBestTicket ticket of " << nameOf(entry.first) << " dropped" << std::endl;
            continue;
        }
        if (entry.first != Goliar_1 && entry.first != Goliar_2)
            holders.push_back(entry.first);
        bool dropped = false;
        const int k = entry.first - TEAMMATE_1;
        clean(entry.second, tickets[std::size_t(k)], dropped);
        hasTicket[std::size_t(k)] = true;
        ++ticketCount;
        if (dropped)
            std::cout << "Tactic::selectBestTicket entries of the ticket of " << nameOf(entry.first) << " dropped"
                      << std::endl;
    }

    if (ticketCount == 0)
    {
        std::cout << "set error 0" << std::endl;
        commitRoles(TRoleDecision(), holders);
        return;
    }
    std::size_t firstLength = 0;
    for (int k = 0; k < kTeam; ++k)
        if (hasTicket[std::size_t(k)])
        {
            firstLength = tickets[std::size_t(k)].size();
            break;
        }
    if (firstLength == 0)
    {
        std::cout << "set error 1" << std::endl;
        commitRoles(TRoleDecision(), holders);
        return;
    }

    // Each ticket is read in the role order of its own length: a sender that holds fewer tickets
    // than this player proposes fewer roles, and its follower still comes last. Only the follower
    // role is taken from this player's own order.
    const RoleType followerRole = sortRole.empty() ? RT_ATTACKER_FORWARD : sortRole.back();
    // The longest such order; a ticket of length n reads the first n - 1 roles of it, then the
    // follower.
    const std::vector<RoleType> fullOrder = roleOrder(int(std::size(vecRole)), followerRole);
    const std::size_t nonFollowers = fullOrder.size() - 1;
    // a role's place in the own order and in the longest order
    auto ownPlace = [&](RoleType rt) {
        return std::size_t(std::find(sortRole.begin(), sortRole.end(), rt) - sortRole.begin());
    };
    auto fullPlace = [&](RoleType rt) {
        return std::size_t(std::find(fullOrder.begin(), fullOrder.end() - 1, rt) - fullOrder.begin());
    };
    // where a teammate's ticket names the role whose place in the longest order is `fullAt`
    auto placeIn = [&](const std::vector<Object>& ticket, RoleType rt, std::size_t fullAt) {
        const std::size_t leading = std::min(ticket.size() - 1, nonFollowers);
        if (rt == followerRole)
            return leading;
        return fullAt < leading ? fullAt : ticket.size();
    };
    auto indexIn = [&](const std::vector<Object>& ticket, bool own, RoleType rt) {
        return own ? ownPlace(rt) : placeIn(ticket, rt, fullPlace(rt));
    };

    // The own ticket counts as the teammates hold it, the one of the last echoed own message with
    // its heard time, so that every player merges the same tickets. This cycle's own ticket then
    // decides only the positions that no counted ticket names; before the first echo it counts
    // as a heard one stamped now.
    const Object me = WM->getMyObject();
    const bool meHasTicket = isTeammate(me) && hasTicket[std::size_t(me - TEAMMATE_1)];
    bool saidDropped = false;
    std::vector<Object>& said = mMergeSaid;
    clean(WM->getSaidTicket(), said, saidDropped);
    const bool useSaid = !said.empty() && meHasTicket;

    // Whether each ticket counts, and its weight, read once for all positions.
    bool fresh[kTeam] = {};
    double weight[kTeam] = {};
    for (int k = 0; k < kTeam; ++k)
    {
        if (!hasTicket[std::size_t(k)])
            continue;
        const Object sender = Object(TEAMMATE_1 + k);
        const double age = useSaid && sender == me ? std::fabs(WM->getGameTime() - WM->getSaidTicketTime())
                                                   : ticketAge(sender);
        fresh[k] = isTicketFresh(sender, age);
        if (fresh[k])
            weight[k] = 2.3 - 5 * age;
    }
    // This cycle's own ticket: in the own role order when it has its length, else in the order of
    // its own length like a heard one.
    const std::vector<Object>* current = meHasTicket ? &tickets[std::size_t(me - TEAMMATE_1)] : nullptr;
    auto currentNames = [&](RoleType rt) {
        if (current == nullptr || current->empty())
            return OBJECT_MAX;
        const std::size_t at = indexIn(*current, current->size() == sortRole.size(), rt);
        return at < current->size() ? (*current)[at] : OBJECT_MAX;
    };

    // Every position goes to the player with the highest score of the fresh tickets. Scores by
    // role and teammate; one that no ticket names for a role scores 0 there.
    constexpr int kRoles = RT_ATTACKER_FORWARD + 1;
    double TicketCount[kRoles][kTeam] = {};
    TRoleDecision Dec;
    for (std::size_t i = 0; i < sortRole.size(); ++i)
    {
        if (sortRole[i] <= RT_NONE || sortRole[i] >= kRoles)
            continue;
        double* scores = TicketCount[sortRole[i]];
        // the role's place in the own order and in the longest order, found once for all tickets
        const RoleType rt = sortRole[i];
        const std::size_t ownAt = ownPlace(rt);
        const std::size_t fullAt = fullPlace(rt);
        for (int k = 0; k < kTeam; ++k)
        {
            if (!hasTicket[std::size_t(k)])
                continue;
            const Object sender = Object(TEAMMATE_1 + k);
            const bool saidCopy = useSaid && sender == me;
            const std::vector<Object>& ticket = saidCopy ? said : tickets[std::size_t(k)];
            if (ticket.empty() || !fresh[k])
                continue;
            const bool own = !saidCopy && sender == me && ticket.size() == sortRole.size();
            const std::size_t at = own ? ownAt : placeIn(ticket, rt, fullAt);
            if (at >= ticket.size() || ticket[at] == OBJECT_MAX)
                continue;
            scores[ticket[at] - TEAMMATE_1] += weight[k];
        }
        Object best = OBJECT_MAX;
        double bestScore = 0;
        for (int o = 0; o < kTeam; ++o)
        {
            if (scores[o] > bestScore)
            {
                best = Object(TEAMMATE_1 + o);
                bestScore = scores[o];
            }
        }
        // A position that no counted ticket names takes this cycle's own proposal, also while this
        // player lies: after a pause in talk nothing else is fresh.
        if (best == OBJECT_MAX)
        {
            best = currentNames(sortRole[i]);
            if (best != OBJECT_MAX)
                scores[best - TEAMMATE_1] = 2.3;
        }
        if (best == OBJECT_MAX)
        {
            std::cout << "|||||||||||Role error||||||||||||" << std::endl;
            continue;
        }
        Dec[sortRole[i]] = best;
    }

    // A player decided for two positions keeps the one it scored more for; the other goes to
    // the best spare player.
    auto scoreOf = [&](RoleType rt, Object obj) {
        if (rt <= RT_NONE || rt >= kRoles || !isTeammate(obj))
            return 0.0;
        return TicketCount[rt][obj - TEAMMATE_1];
    };
    // Decided players and spare holders by teammate slot: every decided player and every holder is
    // a teammate.
    for (int round = 0; round < 5; ++round)
    {
        bool spareSlot[kTeam] = {};
        int spares = 0;
        for (Object h : holders)
            if (isTeammate(h) && !spareSlot[h - TEAMMATE_1])
            {
                spareSlot[h - TEAMMATE_1] = true;
                ++spares;
            }
        bool decided[kTeam] = {};
        RoleType decidedAs[kTeam] = {};
        bool conflict = false;
        Object player = OBJECT_MAX;
        RoleType aim_1 = RT_NONE;
        RoleType aim_2 = RT_NONE;
        for (const auto& d : Dec)
        {
            if (!isTeammate(d.second))
                continue;
            const int k = d.second - TEAMMATE_1;
            if (!decided[k])
            {
                decided[k] = true;
                decidedAs[k] = d.first;
                if (spareSlot[k])
                {
                    spareSlot[k] = false;
                    --spares;
                }
                continue;
            }
            conflict = true;
            player = d.second;
            aim_1 = decidedAs[k];
            aim_2 = d.first;
        }
        if (!conflict || spares == 0)
            break;
        const RoleType aim = scoreOf(aim_1, player) > scoreOf(aim_2, player) ? aim_2 : aim_1;
        Object spare = OBJECT_MAX;
        double spareScore = 0;
        for (int k = 0; k < kTeam; ++k)
        {
            if (!spareSlot[k])
                continue;
            const Object o = Object(TEAMMATE_1 + k);
            if (spare == OBJECT_MAX || scoreOf(aim, o) > spareScore)
            {
                spare = o;
                spareScore = scoreOf(aim, o);
            }
        }
        Dec[aim] = spare;
    }

    commitRoles(Dec, holders);
}
