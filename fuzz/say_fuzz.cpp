// libFuzzer entry: one input is one heard teammate message for the say decoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Silence.h"

#include "Actions/Say.h"
#include "WorldModel/WorldModel.h"

// Both clocks are fixed before each input, so each one is decoded against the same times. The
// traces buffered by the previous run are dropped first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Silence silence;
    silence.clear();
    WorldModel* wm = WorldModel::instance();
    wm->setServerTime(12.34);
    wm->setGameTime(5.0);
    wm->setCommunicationString(std::string(reinterpret_cast<const char*>(data), size), 5.0);
    Say::instance()->getSayMsgDecoded();
    wm->selectTicket();

    // The volatile sum reads every teammate's decoded values, so none of them is optimised away
    // unchecked.
    volatile double sink = 0;
    for (int o = TEAMMATE_1; o <= TEAMMATE_11; ++o)
    {
        sink = sink + wm->getGlobalConfidence(Object(o)) + wm->getSayDisanceToBallInfo(Object(o)).distance;
        sink = sink + wm->getRoleTicket(Object(o)).size();
    }
    (void)sink;
    return 0;
}
