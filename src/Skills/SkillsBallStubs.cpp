// Ball skills not built yet: they answer the empty message, so the cycle goes on.
#include "Skills/Skills.h"

std::string Skills::drrible(salt::Vector3f, double)
{
    return "";
}

std::string Skills::kickBall(salt::Vector3f)
{
    return "";
}
