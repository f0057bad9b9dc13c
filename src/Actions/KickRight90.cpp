#include "Actions/KickRight90.h"

KickRight90::KickRight90() = default;

std::string KickRight90::execute(std::string /*params*/) { return ""; }
