#include "Actions/NewKick.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "Actions/ActionData.h"
#include "WorldModel/WorldModel.h"

namespace
{
const char* const kBadMessage = "<BAD_MESSAGE>";

// A table's rows, checked for their count, without the say effectors some rows carry: the
// action switch appends the only say effector of a message.
std::vector<std::string> loadRows(const char* name, const char* const* table, std::size_t rows)
{
    std::vector<std::string> result = ActionData::checkedRowsOf(name, table, rows);
    for (std::string& row : result)
    {
        for (std::size_t at = row.find("(say "); at != std::string::npos; at = row.find("(say ", at))
        {
            const std::size_t close = row.find(')', at);
            row.erase(at, close == std::string::npos ? std::string::npos : close - at + 1);
        }
    }
    return result;
}

// The row with speed added to the joint's command; the row as it is when the joint is absent.
std::string withSpeedAdded(const std::string& row, const char* joint, double add)
{
    const std::string key = std::string("(") + joint + " ";
    const std::size_t at = row.find(key);
    if (at == std::string::npos)
        return row;
    const std::size_t from = at + key.size();
    const std::size_t close = row.find(')', from);
    if (close == std::string::npos)
        return row;
    const double speed = std::strtod(row.substr(from, close - from).c_str(), nullptr) + add;
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", speed);
    return row.substr(0, from) + text + row.substr(close);
}

bool isWideJoint(JointID jid)
{
    return jid == JID_LARM_3 || jid == JID_RARM_3 || jid == JID_LLEG_4 || jid == JID_RLEG_4;
}
}

const JointID NewKick::kPostureJoints[20] = {
    JID_LARM_1, JID_LARM_2, JID_LARM_3, JID_LARM_4, JID_RARM_1, JID_RARM_2, JID_RARM_3,
    JID_RARM_4, JID_LLEG_1, JID_LLEG_2, JID_LLEG_3, JID_LLEG_4, JID_LLEG_5, JID_LLEG_6,
    JID_RLEG_1, JID_RLEG_2, JID_RLEG_3, JID_RLEG_4, JID_RLEG_5, JID_RLEG_6,
};

NewKick* NewKick::handleT = nullptr;

NewKick* NewKick::instance()
{
    if (handleT == nullptr)
        handleT = new NewKick();
    return handleT;
}

void NewKick::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

NewKick::NewKick()
{
    isLeftHold = true;
    isQuickKick = true;
    pid = Kpid(0.35, 0, 0);
    prepareIsDone = false;
    mNaoType = WM->getNaoType();

    DataQuickKickL = loadRows("DataQuickKickL", ActionData::DataQuickKickL, 124);
    DataQuickKickR = loadRows("DataQuickKickR", ActionData::DataQuickKickR, 124);
    DataStrongKickLType0 = loadRows("DataStrongKickLType0", ActionData::DataStrongKickLType0, 91);
    DataStrongKickRType0 = loadRows("DataStrongKickRType0", ActionData::DataStrongKickRType0, 93);
    DataStrongKickLType2 = loadRows("DataStrongKickLType2", ActionData::DataStrongKickLType2, 117);
    DataStrongKickRType2 = loadRows("DataStrongKickRType2", ActionData::DataStrongKickRType2, 97);
    DataStrongKickLType4 = loadRows("DataStrongKickLType4", ActionData::DataStrongKickLType4, 100);
    DataStrongKickRType4 = loadRows("DataStrongKickRType4", ActionData::DataStrongKickRType4, 94);

    DataQuickKickPrepareL = {-87.35, 5, -90, -58, -87.35, -5, 90, 58, 0.29, 14,
                             38.8, -62.5, 34.9, -14, 0.29, 14, 38.8, -62.5, 34.9, -14};
    DataQuickKickPrepareR = {-91.2, 5, -90, -61.81, -91.2, -5, 90, 61.81, -0.12, -12,
                             40.6, -66.15, 36.5, 12, -0.12, -12, 40.6, -66.15, 36.5, 12};
    DataStrongKickPrepareLType0 = {-50.08, 29.96, -0.28, -49.91, -50.08, -29.96, 0.28, 49.91, 0, 10.02,
                                   37, -70.02, 38.03, -9.62, 0, 8.37, 37, -70.03, 38.03, -8.52};
    DataStrongKickPrepareRType0 = {-50.08, 29.96, -0.28, -49.91, -50.08, -29.96, 0.28, 49.91, 0, -8.37,
                                   37, -70.03, 38.03, 8.52, 0, -10, 37, -70.02, 38.03, 9.62};
    DataStrongKickPrepareLType2 = {-50.08, 29.96, -0.22, -49.91, -50.08, -29.96, 0.22, 49.91, 0, 9.98,
                                   39.92, -74.05, 38.03, -9.98, 0, 9.97, 37.04, -70.02, 38.03, -9.97};
    DataStrongKickPrepareRType2 = {-50.06, 29.96, -0.28, -49.91, -50.06, -29.96, 0.28, 49.91, 0, -9.98,
                                   37, -70.02, 38.03, 9.98, 0, -9.66, 37, -70.02, 38.03, 9.96};
    DataStrongKickPrepareLType4 = {-50.01, 30, -0.04, -49.99, -50.01, -30, 0.04, 49.99, 0, 10,
                                   39.93, -74.03, 38, -10, 0, 10, 37.22, -70, 38, -10};
    DataStrongKickPrepareRType4 = {-50.02, 29.99, -0.07, -49.98, -50.02, -29.99, 0.07, 49.98, 0, -9.99,
                                   36.99, -70, 38, 9.99, 0, -9.99, 37, -70, 38.01, 9.99};

    IterDataQuickKickL = DataQuickKickL.begin();
    IterDataQuickKickR = DataQuickKickR.begin();
    IterDataStrongKickLType0 = DataStrongKickLType0.begin();
    IterDataStrongKickRType0 = DataStrongKickRType0.begin();
    IterDataStrongKickLType2 = DataStrongKickLType2.begin();
    IterDataStrongKickRType2 = DataStrongKickRType2.begin();
    IterDataStrongKickLType4 = DataStrongKickLType4.begin();
    IterDataStrongKickRType4 = DataStrongKickRType4.begin();
}

void NewKick::setNewKickParams(bool isLeftHold, bool isQuickKick)
{
    this->isLeftHold = isLeftHold;
    this->isQuickKick = isQuickKick;
}

bool NewKick::selectSet(KickSet& set)
{
    if (isQuickKick)
    {
        set = isLeftHold ? KickSet{&DataQuickKickR, &DataQuickKickPrepareR, &IterDataQuickKickR}
                         : KickSet{&DataQuickKickL, &DataQuickKickPrepareL, &IterDataQuickKickL};
        return true;
    }
    switch (mNaoType)
    {
    case NAO_TYPE_0:
        set = isLeftHold ? KickSet{&DataStrongKickRType0, &DataStrongKickPrepareRType0, &IterDataStrongKickRType0}
                         : KickSet{&DataStrongKickLType0, &DataStrongKickPrepareLType0, &IterDataStrongKickLType0};
        return true;
    case NAO_TYPE_2:
        set = isLeftHold ? KickSet{&DataStrongKickRType2, &DataStrongKickPrepareRType2, &IterDataStrongKickRType2}
                         : KickSet{&DataStrongKickLType2, &DataStrongKickPrepareLType2, &IterDataStrongKickLType2};
        return true;
    case NAO_TYPE_4:
        set = isLeftHold ? KickSet{&DataStrongKickRType4, &DataStrongKickPrepareRType4, &IterDataStrongKickRType4}
                         : KickSet{&DataStrongKickLType4, &DataStrongKickPrepareLType4, &IterDataStrongKickLType4};
        return true;
    default:
        return false;
    }
}

std::string NewKick::execute(std::string /*params*/)
{
    std::string result = kBadMessage;

    if (prepareIsDone && mRunRows != nullptr)
    {
        // Kicking stage: the table chosen when the prepare stage passed, to its end.
        std::vector<std::string>::const_iterator& position = *mRunPosition;
        if (position != mRunRows->cend())
        {
            const bool quick = mRunRows == &DataQuickKickL || mRunRows == &DataQuickKickR;
            result = quick ? quickRow(*position, position - mRunRows->cbegin()) : *position;
            ++position;
        }
        else
        {
            result = "";
            prepareIsDone = false;
            position = mRunRows->cbegin();
            mRunRows = nullptr;
            mRunPosition = nullptr;
        }
    }
    else
    {
        KickSet set{};
        if (!selectSet(set))
        {
            // No strong kick for this robot type: report once and end, so the switch moves on.
            if (!mNaoTypeReported)
            {
                std::cout << "NewKick :: Error in Nao Type" << std::endl;
                mNaoTypeReported = true;
            }
            return "";
        }
        // Both feet stay on the ground, so the strong postures are seldom met to half a degree:
        // a posture held within the quick kick's tolerance for a few calls counts as reached.
        // The strong postures stand on both feet and on the real server some joints stay short of
        // them: after a bounded prepare the kick starts from where the robot stands.
        mSettledCalls = withinTolerance(*set.posture, true) ? mSettledCalls + 1 : 0;
        ++mPrepareCalls;
        prepareIsDone =
            isPrepareDone(*set.posture) || mSettledCalls >= kSettledCalls || mPrepareCalls >= kPrepareCallLimit;
        result = getPrepareMsg(*set.posture);
        if (prepareIsDone)
        {
            mSettledCalls = 0;
            mPrepareCalls = 0;
            mRunRows = set.rows;
            mRunPosition = set.position;
            *mRunPosition = mRunRows->cbegin();
        }
    }

    if (result == kBadMessage)
        std::cout << "NewKick :: Error in logical" << std::endl;
    return result;
}

double NewKick::quickHipShift(NaoType type, double aheadX)
{
    // The length of the quick kick follows where the foot first meets the ball in its stroke, in
    // bands about 25 mm wide; a deeper swing back moves the contact into a long band. Types 0, 2, 3
    // and 4 swing back 1.2 rad/s deeper: with 0.6, type 0 kicked 1.2 to 1.5 m in about one try of three
    // from a ball seen 0.33 to 0.35 m ahead; type 2 (type 0's legs) kicked 0.8 to 1.2 m in about one
    // try of three with the recorded swing, and type 4 1.1 to 1.3 m in about one try of two. Type 1 kicks
    // short with the recorded swing for a ball seen nearer than 0.3775 m or from 0.391 m, and short
    // with the deeper one between.
    if (!std::isfinite(aheadX))
        return 0;
    switch (type)
    {
    case NAO_TYPE_1:
        return aheadX < 0.3775 || aheadX >= 0.391 ? -0.6 : 0;
    case NAO_TYPE_0:
    case NAO_TYPE_2:
    case NAO_TYPE_3:
    case NAO_TYPE_4:
        return -1.2;
    default:
        return 0;
    }
}

double NewKick::quickLateHip(NaoType type)
{
    // The short kicks of types 0 and 2 came from a foot that met the ball early in its stroke,
    // still slow; with the hip's speed moved on to the strike, the foot is fast over the whole
    // reachable depth.
    switch (type)
    {
    case NAO_TYPE_0:
    case NAO_TYPE_2:
        return 1.5;
    default:
        return 0;
    }
}

std::string NewKick::quickRow(const std::string& row, long index)
{
    if (index == 0)
    {
        mHoldSumX = 0;
        mHoldSeen = 0;
        mHoldLastSeen = -1;
        mHipShift = 0;
        mLateHip = 0;
    }
    if (index >= kQuickHoldRows / 2 && index < kQuickHoldRows)
    {
        const double seen = WM->getObjectTimeLastSeen(BALL);
        if (seen != mHoldLastSeen && seen == WM->getServerTime())
        {
            const double x = WM->getBodyRelPos(BALL).x();
            if (std::isfinite(x))
            {
                mHoldSumX += x;
                ++mHoldSeen;
            }
            mHoldLastSeen = seen;
        }
    }
    // an unseen ball keeps the recorded swing
    if (index == kQuickHoldRows)
    {
        mHipShift = mHoldSeen > 0 ? quickHipShift(mNaoType, mHoldSumX / mHoldSeen) : 0;
        mLateHip = mHipShift != 0 ? quickLateHip(mNaoType) : 0;
    }
    double add = 0;
    if (index >= kQuickBackRow && index < kQuickBackRow + kQuickShiftRows)
        add = mHipShift;
    else if (index >= kQuickReturnRow && index < kQuickReturnRow + kQuickShiftRows)
        add = -mHipShift;
    else if (index >= kQuickSwingRow && index < kQuickSwingRow + kQuickSwingRows)
        add = -mLateHip;
    else if (index >= kQuickStrikeRow && index < kQuickStrikeRow + kQuickStrikeRows)
        add = mLateHip * kQuickSwingRows / kQuickStrikeRows;
    if (add == 0)
        return row;
    return withSpeedAdded(row, mRunRows == &DataQuickKickL ? "lle3" : "rle3", add);
}

bool NewKick::isPrepareDone(std::vector<double> DataPrepare)
{
    return withinTolerance(DataPrepare, isQuickKick);
}

bool NewKick::withinTolerance(const std::vector<double>& DataPrepare, bool quickTolerance) const
{
    if (DataPrepare.size() != 20)
    {
        std::cout << "NewKick :: Error in DataPrepare.size()" << std::endl;
        return false;
    }
    for (int i = 0; i < 20; ++i)
    {
        const JointID jid = kPostureJoints[i];
        const double tolerance = quickTolerance ? (isWideJoint(jid) ? 4 : 2) : (isWideJoint(jid) ? 1 : 0.5);
        const double error = std::fabs(WM->getJointAngle(jid) - DataPrepare[i]);
        if (!(error < tolerance))
            return false;
    }
    return true;
}

std::string NewKick::getPrepareMsg(std::vector<double> DataPrepare)
{
    if (DataPrepare.size() != 20)
    {
        std::cout << "NewKick :: getPrepareMsg(...) :: Error in DataPrepare.size()" << std::endl;
        return "";
    }
    std::string message;
    for (int i = 0; i < 20; ++i)
        message += moveJointTo(kPostureJoints[i], DataPrepare[i], 4, pid);
    return message;
}
