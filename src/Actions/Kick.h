// Typed kick: prepare posture, then leg-velocity replay chosen by kick type and support leg.
#ifndef QORV_ACTIONS_KICK_H
#define QORV_ACTIONS_KICK_H

#include <string>
#include <vector>

#include "Actions/Action.h"

class Kick : public Action
{
public:
    static Kick* instance();
    static void deleteT();

    // One cycle: prepare posture, a table row, the closing command, or "" at the end of the kick.
    std::string execute(std::string params) override;
    // True: the left leg supports and the right leg kicks.
    void setIsLeftHold(bool isLeftHold);
    void setKickType(KickType kickType);

    // Servo toward the crouch of the current support leg; starts the kicking stage once reached.
    std::string prepare();
    // One kicking cycle of the table pair of kickType, mirrored when the right leg supports.
    std::string kicking(bool isLeftHold, KickType kickType);

    // Rows and numbers of every leg-velocity table.
    static const int kTableRows = 43;
    static const int kRowValues = 6;
    // Index of the last kicking cycle, in which the closing command is sent. The table rows after
    // the swing (from this index on) are not sent: they snap the kicking leg back and the weight
    // over it within a tenth of a second while the foot is still in the air, and the robot tips
    // over towards that leg. The action switch brings the legs back slowly after the kick.
    static const int endCycle = 38;

    // Calls in a row in which the prepare posture must be reached before the kicking stage begins.
    static const int kPostureHoldCycles = 15;

    // The numbers of a leg-velocity table, row after row: exactly kTableRows rows of kRowValues
    // finite numbers. Any other table gives an empty vector and a report naming it.
    static std::vector<double> readTable(const char* const* table, const char* name);
    // True when both tables of the variant were loaded with their full size.
    bool hasTables(KickType kickType) const;

private:
    friend struct ActionTestPeer;

    Kick();
    // Back to the resting state, so the next run starts from the top.
    void restart();
    const std::vector<double>* moveTable(KickType kickType) const;
    const std::vector<double>* holdTable(KickType kickType) const;

    static Kick* handleT;

    bool mIsKickDone = true;
    bool mIsPrepareDone = false;
    bool mIsLeftHold = false;
    KickType mKickType = KICK_TYPE_1;
    std::vector<double> vecm1, vech1;
    std::vector<double> vecm2, vech2;
    std::vector<double> vecm3, vech3;

    // Prepare calls in a row that found the posture reached.
    int mPostureHeld = 0;
    // Kicking cycle of the running kick, 0 to endCycle.
    int mCycle = 0;
    // Side and variant taken when the kicking stage began; the run finishes with them.
    bool mRunIsLeftHold = false;
    KickType mRunKickType = KICK_TYPE_1;
    // World-model cycle of the last call; a gap means the previous run was abandoned.
    int mLastCallCycle = -1;
};

#endif
