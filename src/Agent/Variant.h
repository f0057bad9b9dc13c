// Compile-time flags of the four programs. Only translation units built once per program
// may include this header; the shared library must not.
#ifndef QORV_AGENT_VARIANT_H
#define QORV_AGENT_VARIANT_H

#ifndef QORV_VARIANT
#error "QORV_VARIANT must be set by the build (0 match, 1 r1a, 2 r1b, 3 r1c)"
#endif

#include "Agent/Program.h"

namespace variant
{
constexpr int number = QORV_VARIANT;
constexpr Program program = number == 1 ? Program::R1a : number == 2 ? Program::R1b : number == 3 ? Program::R1c : Program::Match;
// every instance plays the first goalkeeper
constexpr bool goalieOnly = number == 1;
// penalty kicker programs
constexpr bool penalty_kicker = number == 2 || number == 3;
// break through towards the goal (else dribble and shoot)
constexpr bool drribleGoal = number == 2;
}

#endif
