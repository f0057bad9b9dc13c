#include "Actions/GetUpBack.h"

GetUpBack::GetUpBack() = default;

std::string GetUpBack::execute(std::string /*params*/) { return ""; }
