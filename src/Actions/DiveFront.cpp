/*
 * Loads the "DiveFront" key-frame table once, then replays one cycle per call.
 */
#include "Actions/DiveFront.h"

DiveFront::DiveFront() { dataFill("DiveFront"); }

std::string DiveFront::execute(std::string /*params*/) { return act(actMatrix); }
