#include "Actions/KickLeft90.h"

KickLeft90::KickLeft90() = default;

std::string KickLeft90::execute(std::string /*params*/) { return ""; }
