/*
 * Loads the "DiveHandL" key-frame table once, then replays one cycle per call.
 */
#include "Actions/DiveHandL.h"

DiveHandL::DiveHandL() { dataFill("DiveHandL"); }

std::string DiveHandL::execute(std::string /*params*/) { return act(actMatrix); }
