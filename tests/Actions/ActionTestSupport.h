// Helpers of the motion tests: private access, effector parsing, a fresh set of singletons.
#ifndef QORV_TESTS_ACTIONTESTSUPPORT_H
#define QORV_TESTS_ACTIONTESTSUPPORT_H

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Actions/Action.h"
#include "Actions/ActionSwitchMechanism.h"
#include "Actions/HeadAction.h"
#include "Actions/Kick.h"
#include "Actions/NewKick.h"
#include "Actions/Say.h"
#include "Actions/WalkOmniV5.h"
#include "Actions/WalkOmniV6.h"
#include "support/Peers.h"
#include "WorldModel/WorldModel.h"

// Private members of the motion classes.
struct ActionTestPeer
{
    static std::map<ActionType, Action*>& concreteAct(ActionSwitchMechanism& s) { return s.concreteAct; }
    static std::string& phase(ActionSwitchMechanism& s) { return s.phase; }
    static WalkOmniPara& request(WalkOmniV6& w) { return w.inputPara; }
    static WalkOmniPara& request(WalkOmniV5& w) { return w.mWalkOmniPara; }
    static bool isLeftHold(Kick& k) { return k.mIsLeftHold; }
    static KickType kickType(Kick& k) { return k.mKickType; }
    static bool isLeftHold(NewKick& k) { return k.isLeftHold; }
    static bool isQuickKick(NewKick& k) { return k.isQuickKick; }
    static bool& swingAroundTurnLeft(HeadAction& h) { return h.mSwingAroundTurnLeft; }
    static bool& swingHeadTurnLeft(HeadAction& h) { return h.mSwingHeadTurnLeft; }
};

// Releases every motion singleton and the world model, so the next use builds fresh ones.
inline void resetMotionSingletons()
{
    ActionSwitchMechanism::deleteT();
    HeadAction::deleteT();
    Say::deleteT();
    WalkOmniV6::deleteT();
    WalkOmniV5::deleteT();
    Kick::deleteT();
    NewKick::deleteT();
    WorldModel::deleteT();
}

// One effector "(name value)" of a message.
struct Effector
{
    std::string name;
    std::string value;
};

// Splits a message into its effectors; white space between and inside them is dropped.
inline std::vector<Effector> effectorsOf(const std::string& message)
{
    auto trim = [](const std::string& t) {
        const std::size_t b = t.find_first_not_of(" \t");
        const std::size_t e = t.find_last_not_of(" \t");
        return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
    };
    std::vector<Effector> result;
    std::size_t pos = 0;
    while (pos < message.size())
    {
        if (message[pos] == ' ' || message[pos] == '\t')
        {
            ++pos;
            continue;
        }
        // the marker a kick sends in place of commands; the server ignores it
        if (message.compare(pos, 13, "<BAD_MESSAGE>") == 0)
        {
            pos += 13;
            continue;
        }
        if (message[pos] != '(')
            return {{"<junk>", message.substr(pos)}};
        const std::size_t close = message.find(')', pos);
        if (close == std::string::npos)
            return {{"<junk>", message.substr(pos)}};
        const std::string body = trim(message.substr(pos + 1, close - pos - 1));
        const std::size_t blank = body.find(' ');
        if (blank == std::string::npos)
            result.push_back({body, ""});
        else
            result.push_back({body.substr(0, blank), trim(body.substr(blank + 1))});
        pos = close + 1;
    }
    return result;
}

// True when every joint effector carries a finite number (say and syn are skipped).
inline bool allSpeedsFinite(const std::string& message)
{
    for (const Effector& e : effectorsOf(message))
    {
        if (e.name == "say" || e.name == "syn")
            continue;
        if (e.name == "<junk>" || e.value.empty())
            return false;
        char* end = nullptr;
        const double v = std::strtod(e.value.c_str(), &end);
        if (end == e.value.c_str() || *end != '\0' || !std::isfinite(v))
            return false;
    }
    return true;
}

inline double speedOf(const std::string& message, const std::string& name)
{
    for (const Effector& e : effectorsOf(message))
        if (e.name == name)
            return std::strtod(e.value.c_str(), nullptr);
    ADD_FAILURE() << "no effector " << name << " in " << message;
    return 0;
}

inline std::string valueOf(const std::string& message, const std::string& name)
{
    for (const Effector& e : effectorsOf(message))
        if (e.name == name)
            return e.value;
    return "<none>";
}

// A fresh world model and motion singletons per test.
class MotionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetMotionSingletons();
        wm = WorldModel::instance();
    }
    void TearDown() override { resetMotionSingletons(); }

    void setJoint(JointID jid, double angle) { WorldModelPeer::joints(*wm)[jid] = angle; }

    WorldModel* wm = nullptr;
};

#endif
