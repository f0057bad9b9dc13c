/*
 * Loads the "DiveBack" key-frame table once, then replays one cycle per call.
 */
#include "Actions/DiveBack.h"

DiveBack::DiveBack() { dataFill("DiveBack"); }

std::string DiveBack::execute(std::string /*params*/) { return act(actMatrix); }
