// Test access shared by every test program: output capture and the world model's private fields.
#ifndef QORV_TESTS_PEERS_H
#define QORV_TESTS_PEERS_H

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "Tactic/Tactic.h"
#include "WorldModel/WorldModel.h"

// Redirects std::cout and std::cerr while alive.
class Capture
{
public:
    Capture() : mOut(std::cout.rdbuf(mOutText.rdbuf())), mErr(std::cerr.rdbuf(mErrText.rdbuf())) {}
    ~Capture()
    {
        std::cout.rdbuf(mOut);
        std::cerr.rdbuf(mErr);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::string out() const { return mOutText.str(); }
    std::string err() const { return mErrText.str(); }

private:
    std::ostringstream mOutText;
    std::ostringstream mErrText;
    std::streambuf* mOut;
    std::streambuf* mErr;
};

// Private fields of the world model.
struct WorldModelPeer
{
    static salt::Vector3f& myPos(WorldModel& wm) { return wm.mMyPos; }
    static double& myAngle(WorldModel& wm) { return wm.mMyAngle; }
    static TObjectToVisionMap& vision(WorldModel& wm) { return wm.mObjectToVisionMap; }
    static TJointIDToAngleMap& joints(WorldModel& wm) { return wm.mJointIDToAngleMap; }
    static TObjectToTimeMap& ticketTime(WorldModel& wm) { return wm.mTicketTime; }
    static TObjectToTicketMap& ticket(WorldModel& wm) { return wm.mTicket; }
    static TObjectToTicketMap& ticketOfGoliar(WorldModel& wm) { return wm.ticketOfGoliar; }
    static double timeLastHeard(WorldModel& wm) { return wm.mTimeLastHeard; }
    static const std::string& echo(WorldModel& wm) { return wm.mEchoStr; }
    static double timeLastEcho(WorldModel& wm) { return wm.mTimeLastEcho; }
    static std::vector<Object>& saidTicket(WorldModel& wm) { return wm.mSaidTicket; }
    static double& saidTicketTime(WorldModel& wm) { return wm.mSaidTicketTime; }
    static int leftTouch(WorldModel& wm) { return wm.lTouchVal; }
    static int rightTouch(WorldModel& wm) { return wm.rTouchVal; }
};

// Tactics of further players beside the process-wide one, on the same world model.
struct TacticPeer
{
    static std::unique_ptr<Tactic> make() { return std::unique_ptr<Tactic>(new Tactic()); }
};

// Releases every process-wide component, so the next use builds fresh ones from a fresh world model.
void resetSingletons();

#endif
