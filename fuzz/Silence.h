// Sends the traces of the code under test to a buffer that each run empties.
#ifndef QORV_FUZZ_SILENCE_H
#define QORV_FUZZ_SILENCE_H

#include <iostream>
#include <sstream>
#include <string>

struct Silence
{
    Silence()
    {
        std::cout.rdbuf(sink.rdbuf());
        std::cerr.rdbuf(sink.rdbuf());
    }
    void clear() { sink.str(std::string()); }
    std::stringstream sink;
};

#endif
