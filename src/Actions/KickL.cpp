#include "Actions/KickL.h"

KickL::KickL() = default;

std::string KickL::execute(std::string /*params*/) { return ""; }
