#include "Actions/GetUpFront.h"

#include <sstream>

#include "Actions/ActionData.h"
#include "WorldModel/WorldModel.h"

GetUpFront::GetUpFront() { dataFillGetUpFront(WM->getNaoType()); }

bool GetUpFront::dataFillGetUpFront(NaoType mNaoType)
{
    std::stringstream stream;
    if (mNaoType == NAO_TYPE_4)
    {
        for (const std::string& row : ActionData::checkedRowsOf("DataGetUpFront4", ActionData::DataGetUpFront4, kRows))
            stream << row << '\t';
    }
    else
    {
        for (const std::string& row : ActionData::checkedRowsOf("DataGetUpFront", ActionData::DataGetUpFront, kRows))
            stream << row << "\t\t";
    }
    return getDataFromStream(stream);
}

std::string GetUpFront::execute(std::string /*params*/) { return act(actMatrix); }
