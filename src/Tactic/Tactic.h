// Team reasoning of one cycle: orderings, formation, role assignment.
#ifndef QORV_TACTIC_TACTIC_H
#define QORV_TACTIC_TACTIC_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <salt/vector.h>

#include "WorldModel/Types.h"

class WorldModel;

class Tactic
{
public:
    static Tactic* instance();
    static void deleteT();

    void sortOurAllByDistToBall(std::vector<Object>& v);
    void sortOurAllByDistToMe(std::vector<Object>& v);
    void sortOppAllByDistToBall(std::vector<Object>& v);
    void sortOppAllByDistToMe(std::vector<Object>& v);
    void sortOurAllByEquivalentDistToBall(std::vector<Object>& v);
    void sortOurDefensiveByEquivalentDistToBall(std::vector<Object>& v);
    void sortOurForwardByEquivalentDistBall(std::vector<Object>& v);

    void setStrategyPos();
    void SortRoleToPos(bool isFollowBall, bool AttackFlag);
    void selectBestTicket();
    RoleType getRoleType(Object Obj);

    std::string breakWithBall(salt::Vector3f targetPos, bool isBreakGoliar);
    salt::Vector3f updateGatePos();

    std::vector<Object> ourAllDistToBall;
    std::vector<Object> ourAllDistToMe;
    std::vector<Object> oppAllDistToBall;
    std::vector<Object> oppAllDistToMe;
    std::vector<Object> ourAllEquivalentDistToBall;
    std::vector<Object> ourDefensiveEquivalentDistToBall;
    std::vector<Object> ourForwardEquivalentDistToBall;

    std::map<Object, RoleType> mapObjToRoleType;
    std::map<RoleType, Object> mapRoleTypeToObj;

    Object Goliar_1 = TEAMMATE_1;
    Object Goliar_2 = TEAMMATE_2;
    bool isOurCtrlBall = false;
    bool AttackFlag = true;

    // ---- Role agreement: tickets, goalkeeper vote and their merge (TacticRoles.cpp) ----

    // Cost table: cost -> (player index, role index); equal costs keep their insertion order.
    typedef std::multimap<double, std::pair<int, int>> TCostTable;
    typedef std::vector<std::pair<int, int>> TAssignment;

    // An assignment of `player` rows to `player` columns that keeps the dearest pairing cheap.
    TAssignment SortRoleToPosByArray(TCostTable alldisinfo, int player);
    // Gives obj the role rt and keeps the two role maps inverse to each other: obj's old role and
    // rt's old holder are released.
    void assignRole(Object obj, RoleType rt);
    // Takes obj's role away in both maps.
    void releaseRole(Object obj);

    // The role order of this player's last ticket.
    std::vector<RoleType> sortRole;

    // ---- pending: tactics core ----
    std::map<RoleType, salt::Vector3f> mapStrategyPos;
    Object getObject(RoleType RT);
    double calculateRealDist(Object agent, salt::Vector3f Pos);
    Object getAttackBallFollower(std::vector<Object> vecObj);
    Object getDefendBallFollower(std::vector<Object> vecObj);

private:
    Tactic();

    // Role agreement steps.
    void proposeGoliars();
    void electGoliars();
    void keepGoliarsApart();
    Object nearestToOwnGoal(Object exclude1, Object exclude2, double within);
    bool isTicketFresh(Object sender);
    double ticketAge(Object sender);
    Object cheapestCandidate(const std::vector<Object>& candidates);
    void commitRoles(const std::map<RoleType, Object>& dec, const std::vector<Object>& holders);

    static Tactic* handleT;

    WorldModel* WM;
};

#endif
