#include "Actions/KickLeft45.h"

KickLeft45::KickLeft45() = default;

std::string KickLeft45::execute(std::string /*params*/) { return ""; }
