/*
 * Fills action data under "Wait"; each execute plays it through act.
 */
#include "Actions/Wait.h"

Wait::Wait() { dataFill("Wait"); }

std::string Wait::execute(std::string /*params*/) { return act(actMatrix); }
