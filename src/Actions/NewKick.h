// Quick and strong kick: a prepare posture reached by proportional control, then recorded
// command rows chosen by kind, robot type and side.
#ifndef QORV_ACTIONS_NEWKICK_H
#define QORV_ACTIONS_NEWKICK_H

#include <string>
#include <vector>

#include "Actions/Action.h"

class NewKick : public Action
{
public:
    static NewKick* instance();
    static void deleteT();

    // Prepare commands, the next row of the kick, or "" once when the kick has ended.
    std::string execute(std::string params) override;
    // Support leg (true: the left leg supports, the right leg kicks) and quick (true) or strong
    // kick; read at the next call. A kick already past its prepare stage ends with its table.
    void setNewKickParams(bool isLeftHold, bool isQuickKick);

    // Whether every joint of the posture (20 angles) lies within the tolerance of the kind.
    bool isPrepareDone(std::vector<double> DataPrepare);
    // Proportional commands toward the posture for its 20 joints.
    std::string getPrepareMsg(std::vector<double> DataPrepare);

    bool getPrepareIsDone() const { return prepareIsDone; }

    // Calls in a row within the quick kick's tolerance after which any prepare stage passes.
    static constexpr int kSettledCalls = 10;
    // a prepare that has not reached its posture after this many calls kicks from where it is
    static constexpr int kPrepareCallLimit = 75;

    // The joints of a prepare posture, in order.
    static const JointID kPostureJoints[20];

    // Quick kick rows: the hold before the swing, the kicking hip's swing back and its return.
    static constexpr int kQuickHoldRows = 48;
    static constexpr int kQuickBackRow = 60;
    static constexpr int kQuickReturnRow = 77;
    static constexpr int kQuickShiftRows = 6;
    // The swing forward with the knee bent, and the strike that straightens the knee.
    static constexpr int kQuickSwingRow = 66;
    static constexpr int kQuickSwingRows = 5;
    static constexpr int kQuickStrikeRow = 71;
    static constexpr int kQuickStrikeRows = 6;

    // Kicking hip speed (rad/s) added over the swing back, by robot type and the ball's distance
    // ahead seen over the hold (non-finite: 0, the recorded swing).
    static double quickHipShift(NaoType type, double aheadX);
    // Kicking hip speed (rad/s) taken off over the swing forward and given back over the strike,
    // by robot type: the hip's speed peaks later, at the contact.
    static double quickLateHip(NaoType type);
    // Hip shift of the running quick kick (rad/s).
    double getQuickHipShift() const { return mHipShift; }

private:
    friend struct ActionTestPeer;

    // One table with its posture and the position of its next row.
    struct KickSet
    {
        std::vector<std::string>* rows;
        std::vector<double>* posture;
        std::vector<std::string>::const_iterator* position;
    };

    NewKick();
    NewKick(const NewKick&) = delete;
    NewKick& operator=(const NewKick&) = delete;

    // The set of the current flags; false for a strong kick on a type without tables.
    bool selectSet(KickSet& set);
    // Whether every joint lies within the quick (true) or the strong tolerance.
    bool withinTolerance(const std::vector<double>& DataPrepare, bool quickTolerance) const;
    // The quick kick's row at index, with the hip shift applied.
    std::string quickRow(const std::string& row, long index);

    static NewKick* handleT;

    NaoType mNaoType;
    bool isLeftHold = true;
    bool isQuickKick = true;
    bool prepareIsDone = false;
    Kpid pid;
    // The table chosen when the prepare stage passed; the kick finishes with it.
    std::vector<std::string>* mRunRows = nullptr;
    std::vector<std::string>::const_iterator* mRunPosition = nullptr;
    // A strong kick on a type without tables is reported once.
    bool mNaoTypeReported = false;
    // Prepare calls in a row with the posture within the quick kick's tolerance.
    int mSettledCalls = 0;
    int mPrepareCalls = 0;
    // The ball seen over the second half of the quick kick's hold: sum of x, count, last time.
    double mHoldSumX = 0;
    int mHoldSeen = 0;
    double mHoldLastSeen = -1;
    // kicking hip speed added over the swing back and taken off over the return
    double mHipShift = 0;
    // kicking hip speed moved from the swing forward to the strike (0: the recorded profile)
    double mLateHip = 0;

    std::vector<std::string> DataQuickKickL, DataQuickKickR;
    std::vector<double> DataQuickKickPrepareL, DataQuickKickPrepareR;
    std::vector<std::string>::const_iterator IterDataQuickKickL, IterDataQuickKickR;

    std::vector<std::string> DataStrongKickLType0, DataStrongKickRType0;
    std::vector<double> DataStrongKickPrepareLType0, DataStrongKickPrepareRType0;
    std::vector<std::string>::const_iterator IterDataStrongKickLType0, IterDataStrongKickRType0;

    std::vector<std::string> DataStrongKickLType2, DataStrongKickRType2;
    std::vector<double> DataStrongKickPrepareLType2, DataStrongKickPrepareRType2;
    std::vector<std::string>::const_iterator IterDataStrongKickLType2, IterDataStrongKickRType2;

    std::vector<std::string> DataStrongKickLType4, DataStrongKickRType4;
    std::vector<double> DataStrongKickPrepareLType4, DataStrongKickPrepareRType4;
    std::vector<std::string>::const_iterator IterDataStrongKickLType4, IterDataStrongKickRType4;
};

#endif
