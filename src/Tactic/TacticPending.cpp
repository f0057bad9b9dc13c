// Placeholders for the tactics core that is not built yet.
#include "Tactic/Tactic.h"

#include "WorldModel/WorldModel.h"

Object Tactic::getObject(RoleType RT)
{
    // Returns OBJECT_MAX when no player holds the role.
    auto it = mapRoleTypeToObj.find(RT);
    return it == mapRoleTypeToObj.end() ? OBJECT_MAX : it->second;
}

salt::Vector3f Tactic::getStrategyPos(Object obj)
{
    auto it = mapStrategyPos.find(getRoleType(obj));
    // A role with no stored position yields this player's own position, so movers see zero
    // distance.
    return it == mapStrategyPos.end() ? WM->getMyPos() : it->second;
}

bool Tactic::isMeMostCloseToBall()
{
    // False when the list is empty.
    return !ourAllEquivalentDistToBall.empty() && ourAllEquivalentDistToBall[0] == WM->getMyObject();
}

bool Tactic::getIsStragyFallDown(Object obj)
{
    auto it = mapIsStragyFallDown.find(obj);
    // Only positive counts mean a fall; objects absent from the map count as standing.
    return it != mapIsStragyFallDown.end() && it->second > 0;
}
