/*
 * Loads the "DiveLegR" key-frame table once, then replays one cycle per call.
 */
#include "Actions/DiveLegR.h"

DiveLegR::DiveLegR() { dataFill("DiveLegR"); }

std::string DiveLegR::execute(std::string /*params*/) { return act(actMatrix); }
