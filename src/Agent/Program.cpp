/*
 * Holds which program this process runs; it stays Match until setCurrentProgram is called.
 */
#include "Agent/Program.h"

namespace
{
Program gProgram = Program::Match;
}

Program currentProgram()
{
    return gProgram;
}

void setCurrentProgram(Program program)
{
    gProgram = program;
}
