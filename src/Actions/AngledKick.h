// Shared scheme of the angled kicks: prepare posture, leg-velocity replay, recovery.
#ifndef QORV_ACTIONS_ANGLEDKICK_H
#define QORV_ACTIONS_ANGLEDKICK_H

#include <string>
#include <vector>

#include "Actions/Action.h"
#include "WorldModel/Types.h"

class AngledKick : public Action
{
public:
    // What tells one angled kick from another.
    struct Setup
    {
        const char* const* moveTable;
        const char* const* holdTable;
        int tableRows;         // rows each table must hold
        bool moveLegIsLeft;    // leg driven by the move table
        int segments;          // kicking cycles built into S
        int endCycle;          // kicking cycles played from S
        double armRollTarget;  // prepare target of lae2 and rae2
        double armRollStep;    // largest step of lae2 and rae2
        bool testArms;         // prepare also waits for lae1 and rae1
        bool trace;            // "prepareing" / "kicking" trace lines
        const char* mismatchLine;
    };
    // `setup` playing another move table.
    static constexpr Setup withMoveTable(Setup setup, const char* const* moveTable)
    {
        setup.moveTable = moveTable;
        return setup;
    }

    // The 45-degree kicks' setup per robot type: types 1, 2 and 3 with their own toes-out move
    // tables, types 0 and 4 with type 1's; `common` for any other value.
    static const Setup& toesOutSetupFor(NaoType type, const Setup& common, const Setup& type1,
                                        const Setup& type2, const Setup& type3);

    static const int kRowValues = 6;
    // Prepare calls that wait for every leg joint within 2 degrees; later calls accept 6.
    static const int kPrepareCallsAtStrictTolerance = 40;

    // Appends the tokens of a leg-velocity table, kept as written; false unless the table holds
    // exactly `rows` rows of kRowValues finite numbers.
    static bool readTable(const char* const* table, int rows, std::vector<std::string>& tokens);

    // One cycle: prepare posture, a kicking segment, the recovery, or "" at the end.
    std::string execute(std::string params) override;
    std::string prepare();
    std::string kicking();

    // False when the tables were refused at start-up; the kick then ends at once.
    bool isUsable() const { return mUsable; }
    const std::string& kickText() const { return S; }

protected:
    explicit AngledKick(const Setup& setup);

private:
    friend struct ActionTestPeer;

    // Back to the preparing state, so the next run starts from the first segment.
    void restart();

    const Setup mSetup;
    bool mIsKickDone = true;
    bool mIsPrepareDone = false;
    bool mUsable = false;
    // The kicking segments, each followed by the marker 'z'.
    std::string S;

    // Kicking-stage calls made in the current kick, and the position of the next segment in S.
    int mCycle = 0;
    // Prepare calls of the current run.
    int mPrepareCalls = 0;
    std::size_t m = 0;
    // World-model cycle of the last call; a gap means the previous run was abandoned.
    int mLastCallCycle = -1;
};

#endif
