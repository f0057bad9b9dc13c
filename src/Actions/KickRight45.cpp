#include "Actions/KickRight45.h"

KickRight45::KickRight45() = default;

std::string KickRight45::execute(std::string /*params*/) { return ""; }
