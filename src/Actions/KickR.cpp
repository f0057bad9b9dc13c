#include "Actions/KickR.h"

KickR::KickR() = default;

std::string KickR::execute(std::string /*params*/) { return ""; }
