/*
 * Loads the "DiveLegL" key-frame table once, then replays one cycle per call.
 */
#include "Actions/DiveLegL.h"

DiveLegL::DiveLegL() { dataFill("DiveLegL"); }

std::string DiveLegL::execute(std::string /*params*/) { return act(actMatrix); }
