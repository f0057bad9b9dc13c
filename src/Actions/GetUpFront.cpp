#include "Actions/GetUpFront.h"

#include <sstream>

#include "Actions/ActionData.h"
#include "WorldModel/WorldModel.h"

namespace
{
struct FrontTable
{
    const char* name;
    const char* const* rows;
};

// Every type has its own table. Type 0's DataGetUpFront lays the body flat as type 1's does (the
// legs kept bent), presses up, tucks, rocks into the squat and ends with type 3's rise and crouch.
// Type 4's DataGetUpFront4 plays the same key poses and draws the knees under the body faster
// (pressed up straight from the walk's arms after a real fall, type 4 tipped over its head onto
// its back). Type 2's opens faster; type 3's table starts with type 1's key poses.
FrontTable tableFor(NaoType type)
{
    if (type == NAO_TYPE_1)
        return {"DataGetUpFront1", ActionData::DataGetUpFront1};
    if (type == NAO_TYPE_3)
        return {"DataGetUpFront3", ActionData::DataGetUpFront3};
    if (type == NAO_TYPE_2)
        return {"DataGetUpFront2", ActionData::DataGetUpFront2};
    if (type == NAO_TYPE_4)
        return {"DataGetUpFront4", ActionData::DataGetUpFront4};
    return {"DataGetUpFront", ActionData::DataGetUpFront};
}
}

GetUpFront::GetUpFront() { dataFillGetUpFront(WM->getNaoType()); }

bool GetUpFront::dataFillGetUpFront(NaoType mNaoType)
{
    const FrontTable table = tableFor(mNaoType);
    std::stringstream stream;
    for (const std::string& row : ActionData::checkedRowsOf(table.name, table.rows, kRows))
        stream << row << '\t';
    return getDataFromStream(stream);
}

std::string GetUpFront::execute(std::string /*params*/) { return act(actMatrix); }
