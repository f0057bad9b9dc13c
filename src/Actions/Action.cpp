/*
 * Loads key-frame motions from the built-in named tables, a file or any stream into a matrix of 24
 * rows, and plays one back a cycle at a time as joint speed effectors. Rows 0 to 21 hold target
 * angles per joint, and rows 22 and 23 hold each key-frame's start and end time. getDataFromStream
 * builds that shape, and playable checks it before act uses it. act keeps the elapsed seconds in
 * time and resets them to 0 when a run ends or the matrix is unusable.
 */
#include "Actions/Action.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include <salt/gmath.h>

#include "Actions/ActionData.h"
#include "Actions/JointCommand.h"
#include "WorldModel/WorldModel.h"

namespace
{
const int kJointRows = 22;     // rows 0 to 21: target angles per JointID
const int kStartRow = 22;      // start time of each key-frame
const int kEndRow = 23;        // end time of each key-frame
// Marks a joint with no target in a key-frame, so act sends it speed 0.
const double kNoTarget = -1000;
const double kCycle = 0.02;

// Reads the next number; false at the end of the text or on anything that is not a finite number.
bool readNumber(std::istream& in, double& value)
{
    if (!(in >> value))
        return false;
    return std::isfinite(value);
}

bool isWhole(double v) { return std::floor(v) == v; }

// A matrix the player can use: 24 rows, the same number (at least one) of key-frames in each.
bool playable(const TActMatrix& m)
{
    // Rows beyond the 24th are allowed. Rows 0 to 23 must each hold as many entries as the end
    // row, so act can index any key-frame in any row.
    if (m.size() < std::size_t(kEndRow + 1) || m[kEndRow].empty())
        return false;
    const std::size_t frames = m[kEndRow].size();
    for (int r = 0; r <= kEndRow; ++r)
        if (m[r].size() != frames)
            return false;
    return true;
}
}

Action::Action() : WM(WorldModel::instance()), time(0) {}

Action::~Action() = default;

bool Action::dataFill(const std::string& actDataName)
{
    // Built once, on first use. Its keys are the only names this overload accepts.
    static const std::map<std::string, const char* const*> tables = {
        {"DiveFront", ActionData::DataDiveFront}, {"DiveBack", ActionData::DataDiveBack},
        {"DiveHandL", ActionData::DataDiveHandL}, {"DiveHandR", ActionData::DataDiveHandR},
        {"DiveLegL", ActionData::DataDiveLegL},   {"DiveLegR", ActionData::DataDiveLegR},
        {"Wait", ActionData::DataWait},
    };
    auto it = tables.find(actDataName);
    if (it == tables.end())
    {
        std::cout << "Action :: Error in Act Type!" << std::endl;
        return false;
    }
    std::stringstream stream;
    // Rows are joined with tabs so they read as one whitespace-separated stream, in the same
    // format as a file.
    for (const std::string& row : ActionData::rowsOf(it->second))
        stream << row << '\t';
    return getDataFromStream(stream);
}

bool Action::dataFill(TActMatrix& /*matrix*/, const std::string& fileName)
{
    std::ifstream file(fileName);
    if (!file)
    {
        std::cout << "Error in loading the file: " << fileName << std::endl;
        return false;
    }
    return getDataFromStream(file);
}

bool Action::getDataFromStream(std::istream& stream)
{
    auto refuse = [](const char* why) {
        std::cout << "Action :: key-frame data refused: " << why << std::endl;
        return false;
    };

    double maxi = 0, maxj = 0;
    if (!readNumber(stream, maxi) || !readNumber(stream, maxj))
        return refuse("no header");
    // maxi counts the joint rows plus the two time rows, and maxj counts the values per row plus
    // the leading label. A header of 4 3, for example, means 2 joint rows of 2 key-frames each.
    if (!isWhole(maxi) || !isWhole(maxj) || maxi < 2 || maxj < 2 || maxi - 2 > 1000 || maxj - 1 > 100000)
        return refuse("bad header");
    const int joints = int(maxi) - 2;
    const int frames = int(maxj) - 1;

    TActMatrix m(kEndRow + 1);
    double label = 0;
    // The start row comes first and then the end row; each begins with a label that is read and
    // thrown away.
    for (int row : {kStartRow, kEndRow})
    {
        if (!readNumber(stream, label))
            return refuse("time row too short");
        for (int k = 0; k < frames; ++k)
        {
            double v = 0;
            if (!readNumber(stream, v))
                return refuse("time row too short");
            m[row].push_back(v);
        }
    }
    // A joint the text does not list keeps kNoTarget in every key-frame. A joint number given
    // twice overwrites the earlier row.
    for (int r = 0; r < kJointRows; ++r)
        m[r].assign(frames, kNoTarget);
    for (int n = 0; n < joints; ++n)
    {
        double joint = 0;
        if (!readNumber(stream, joint))
            return refuse("fewer joint rows than the header says");
        if (!isWhole(joint) || joint < 1 || joint > kJointRows)
            return refuse("joint number outside 1 to 22");
        std::vector<double>& target = m[int(joint) - 1];
        for (int k = 0; k < frames; ++k)
            if (!readNumber(stream, target[k]))
                return refuse("joint row too short");
    }
    std::string rest;
    if (stream >> rest)
        return refuse("more values than the header says");

    actMatrix = std::move(m);
    return true;
}

std::string Action::act(const TActMatrix& matrix)
{
    std::string message;
    if (!playable(matrix))
    {
        time = 0;
        return message;
    }
    const std::vector<double>& starts = matrix[kStartRow];
    const std::vector<double>& ends = matrix[kEndRow];

    // The key-frame is chosen at the middle of the coming cycle, so a boundary that falls exactly
    // on time does not hinge on rounding. Only the first key-frame whose span holds that point is
    // played.
    const double t = time + 0.01;
    for (std::size_t k = 0; k < ends.size(); ++k)
    {
        if (!(starts[k] <= t && ends[k] > t))
            continue;
        for (int j = 0; j < kJointRows; ++j)
        {
            const double a = matrix[j][k];
            double speed = 0;
            // Any value whose integer part is -1000 counts as no target. Otherwise the remaining
            // angle is spread over the time left in the key-frame and divided by 50: target 30,
            // current 10, end 0.5 and time 0.1 give 20 / 0.4 / 50 = 1.
            if (std::trunc(a) != kNoTarget)
                speed = (a - WM->getJointAngle(JointID(j))) / (ends[k] - time) / 50;
            JointCommand::appendEffector(message, JointID(j), speed);
        }
        break;
    }

    time += kCycle;
    // Once time passes the last end, time restarts at 0 and "" is returned, even though this
    // cycle's commands were built.
    if (time > ends.back())
    {
        time = 0;
        return "";
    }
    return message;
}

std::string Action::moveJoint(JointID jid, double vel)
{
    return JointCommand::effector(jid, vel);
}

std::string Action::moveJointTo(JointID jid, double expectedAngle, double maxDeltaAngle, Kpid pid)
{
    return JointCommand::towards(jid, WM->getJointAngle(jid), expectedAngle, maxDeltaAngle, pid.Kp, "Action");
}

void Action::appendJointTo(std::string& out, JointID jid, double expectedAngle, double maxDeltaAngle, Kpid pid)
{
    JointCommand::appendTowards(out, jid, WM->getJointAngle(jid), expectedAngle, maxDeltaAngle, pid.Kp, "Action");
}

std::string Action::fix()
{
    std::string message;
    for (int j = 0; j < kJointRows; ++j)
        message += moveJoint(JointID(j), 0);
    return message;
}

std::string Action::resetJointShoot(int nextcycle)
{
    std::string message = fix();
    if (nextcycle <= 0)
    {
        std::cout << "Action::resetJointShoot Error" << std::endl;
        return message;
    }
    for (int j = 0; j < kJointRows; ++j)
    {
        const double angle = WM->getJointAngle(JointID(j));
        // Joint 4 of each arm turns at twice the speed: an angle of 30 with nextcycle 10 gives -3,
        // or -6 for those two joints. These commands follow fix's zero-speed ones.
        const double factor = (j == JID_LARM_4 || j == JID_RARM_4) ? -2.0 : -1.0;
        message += moveJoint(JointID(j), factor * angle / nextcycle);
    }
    return message;
}
