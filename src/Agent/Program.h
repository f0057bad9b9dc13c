// Which of the four programs this process is. The program's own start-up sets it once; the shared
// code reads it where the programs play differently.
#ifndef QORV_AGENT_PROGRAM_H
#define QORV_AGENT_PROGRAM_H

enum class Program
{
    Match,  // Qorv3D
    R1a,    // every instance plays the first goalkeeper
    R1b,    // penalty kicker that breaks through towards the goal
    R1c,    // penalty kicker that dribbles and shoots
};

Program currentProgram();
void setCurrentProgram(Program program);

#endif
