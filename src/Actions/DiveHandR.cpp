/*
 * Loads the "DiveHandR" key-frame table once, then replays one cycle per call.
 */
#include "Actions/DiveHandR.h"

DiveHandR::DiveHandR() { dataFill("DiveHandR"); }

std::string DiveHandR::execute(std::string /*params*/) { return act(actMatrix); }
