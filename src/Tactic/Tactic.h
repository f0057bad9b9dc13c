// Team reasoning of one cycle: orderings, formation, role assignment.
#ifndef QORV_TACTIC_TACTIC_H
#define QORV_TACTIC_TACTIC_H

#include <map>
#include <string>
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

private:
    Tactic();

    static Tactic* handleT;

    WorldModel* WM;
};

#endif
