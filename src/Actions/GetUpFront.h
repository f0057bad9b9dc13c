// Standing up from lying on the front, played from a key-frame table chosen by robot type.
#ifndef QORV_ACTIONS_GETUPFRONT_H
#define QORV_ACTIONS_GETUPFRONT_H

#include "Actions/Action.h"

class GetUpFront : public Action
{
public:
    GetUpFront();
    // Plays the next cycle of the key-frames; the phase word is not looked at.
    std::string execute(std::string params) override;
    bool dataFillGetUpFront(NaoType mNaoType);

    // Entries of every table: header, two time rows and 20 joint rows.
    static const int kRows = 23;
};

#endif
