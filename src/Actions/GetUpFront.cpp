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

// Types 1, 2 and 3 have their own tables. Type 0's DataGetUpFront lays the body flat as type 1's
// does (the legs kept bent), plays DataGetUpFront4's key poses and ends with type 3's rise and
// crouch; type 4 plays it too (pressed up from the walk's arms after a real fall, DataGetUpFront4
// alone tipped type 4 over its head onto its back). Type 2's does the same faster; type 3's table
// starts with type 1's key poses.
FrontTable tableFor(NaoType type)
{
    if (type == NAO_TYPE_1)
        return {"DataGetUpFront1", ActionData::DataGetUpFront1};
    if (type == NAO_TYPE_3)
        return {"DataGetUpFront3", ActionData::DataGetUpFront3};
    if (type == NAO_TYPE_2)
        return {"DataGetUpFront2", ActionData::DataGetUpFront2};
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
