// libFuzzer entry: one input is one server message, taken through the whole sense step.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Silence.h"

#include "Actions/Say.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/Localization.h"
#include "WorldModel/Parser.h"
#include "WorldModel/WorldModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Silence silence;
    static Parser parser;
    silence.clear();

    parser.doParse(std::string(reinterpret_cast<const char*>(data), size));
    Localization::instance()->localize();
    FallDownRecognition::instance()->isFallDown();
    Say::instance()->getSayMsgDecoded();

    // Read back what a message can change, so sanitizers see every derived value.
    WorldModel* wm = WorldModel::instance();
    volatile double sink = wm->getServerTime() + wm->getGameTime() + wm->getBallDist();
    for (int o = FLAG_1L; o < OBJECT_MAX; ++o)
    {
        sink = sink + wm->getLocalConfidence(Object(o)) + wm->getBodyRelAngle(Object(o));
        sink = sink + wm->getBodyRelPos(Object(o)).x();
    }
    sink = sink + wm->getJointAngle(JID_HEAD_1) + wm->getAcc().z() + wm->getGyro().x();
    (void)sink;
    return 0;
}
