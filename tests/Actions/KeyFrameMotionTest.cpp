// Motion tables and the eight key-frame motions.
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "ActionTestSupport.h"
#include "Actions/ActionData.h"
#include "Actions/DiveBack.h"
#include "Actions/DiveFront.h"
#include "Actions/DiveHandL.h"
#include "Actions/DiveHandR.h"
#include "Actions/DiveLegL.h"
#include "Actions/DiveLegR.h"
#include "Actions/GetUpFront.h"
#include "Actions/Wait.h"

namespace
{
// The expected content of one key-frame table: header, time-row labels, key-frame times and
// the targets of every joint row (by joint number, JointID + 1).
struct Grid
{
    // Table name, used only in the scoped trace.
    const char* name;
    // Row array read by ActionData::rowsOf, and also used to load the matrix.
    const char* const* table;
    // maxi and maxj are the first two numbers of the header row; startLabel and endLabel are the
    // numbers that open the start-time row and the end-time row.
    double maxi, maxj, startLabel, endLabel;
    // Start and end time of each key frame; after loading they become matrix rows 22 and 23, and
    // their length gives the number of frames.
    std::vector<double> starts, ends;
    // Only the joint rows the table lists, each given as its joint number (JointID + 1) with one
    // target per key frame; every joint not listed must load as -1000 in each frame.
    std::vector<std::pair<int, std::vector<double>>> joints;
};

// Builds the expected grid of every key-frame table: the five front get-up variants, the six dives
// and Wait.
std::vector<Grid> keyFrameGrids()
{
    // the key poses of types 0 and 4, whose tables differ only in timing
    const std::vector<std::pair<int, std::vector<double>>> frontKeyPoses04 = {
        {3, {0, 0, 0, -26.21, -54.19, -78.43, -35.37, -16, 0}},
        {4, {0, 0, 0, -26.21, -54.19, -78.43, -35.37, -16, 0}},
        {5, {0, 0, 0, -4.45, -9.05, 11.46, 16.36, 10.3, 0}},
        {6, {0, 0, 0, 4.45, 9.05, -11.46, -16.36, -10.3, 0}},
        {7, {20, 20, 20, 40.18, 98.87, 100, 95, 66.62, 40}},
        {8, {20, 20, 20, 40.18, 98.87, 100, 95, 66.62, 40}},
        {9, {-30, -30, -30, -55.64, -130, -130, -130, -97.5, -65}},
        {10, {-30, -30, -30, -55.64, -130, -130, -130, -97.5, -65}},
        {11, {-40, -40, -40, -3.8, -39.05, 51.77, 75, 57.5, 40}},
        {12, {-40, -40, -40, -3.8, -39.05, 51.77, 75, 57.5, 40}},
        {13, {0, 0, 0, 4.45, 9.05, -11.46, -16.36, -10.3, 0}},
        {14, {0, 0, 0, -4.45, -9.05, 11.46, 16.36, 10.3, 0}},
        {15, {-90, 90, 90, -14.28, 39.35, -26.17, -32.33, -105, -115}},
        {16, {-90, 90, 90, -14.28, 39.35, -26.17, -32.33, -105, -115}},
        {17, {90, 90, 8.75, 9.2, 0, 0.87, 12.82, 10.88, 10}},
        {18, {-90, -90, -8.75, -9.2, 0, -0.87, -12.82, -10.88, -10}},
        {19, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {20, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {21, {-13.06, -13.06, -13.06, -25.63, -10.6, -4.58, 0, -2.17, 0}},
        {22, {13.06, 13.06, 13.06, 25.63, 10.6, 4.58, 0, 2.17, 0}},
    };
    // type 2's: the sideways arms pitch only to 60 in the second key frame (rows 15 and 16)
    std::vector<std::pair<int, std::vector<double>>> frontKeyPoses2 = frontKeyPoses04;
    // Copies the type 0/4 poses and sets the second key frame of rows 15 and 16 to 60, which is
    // the only change type 2 makes to those poses.
    for (auto& row : frontKeyPoses2)
        if (row.first == 15 || row.first == 16)
            row.second[1] = 60;
    // The order here sets only the order of the scoped traces; each grid is checked on its own.
    std::vector<Grid> grids = {
    // type 4: type 0's key poses, the knees drawn under the body in 0.26 s instead of 0.46 s
    {"DataGetUpFront4", ActionData::DataGetUpFront4, 22, 10, 0, 0,
     {0, 0.15, 0.75, 1.02, 1.36, 1.62, 1.93, 2.31, 2.61},
     {0.15, 0.75, 1.02, 1.36, 1.62, 1.93, 2.31, 2.61, 2.94},
     frontKeyPoses04},
    // type 0: the flat opening of type 1 (shorter first key-frame) with the hips and knees still
    // bent, the key poses of type 4, then type 3's rise and crouch
    {"DataGetUpFront", ActionData::DataGetUpFront, 22, 10, 0, 0,
     {0, 0.15, 0.75, 1.02, 1.36, 1.82, 2.13, 2.51, 2.81},
     {0.15, 0.75, 1.02, 1.36, 1.82, 2.13, 2.51, 2.81, 3.14},
     frontKeyPoses04},
    // type 2: the flat opening faster (the sideways arms pitch only to 60) with the hips and knees
    // still bent, type 4's key poses, then type 3's rise and crouch
    {"DataGetUpFront2", ActionData::DataGetUpFront2, 22, 10, 0, 0,
     {0, 0.12, 0.61, 0.88, 1.22, 1.68, 1.99, 2.37, 2.67},
     {0.12, 0.61, 0.88, 1.22, 1.68, 1.99, 2.37, 2.67, 3.08},
     frontKeyPoses2},
    // type 1: the knees drawn under the body in 0.28 s and the rise into the crouch in 0.53 s
    // (0.39 and 0.61 s before); the other key-frames keep their lengths
    {"DataGetUpFront1", ActionData::DataGetUpFront1, 22, 9, 0, 0,
     {0, 0.25, 0.85, 1.12, 1.43, 1.71, 2.13, 2.42},
     {0.25, 0.85, 1.12, 1.43, 1.71, 2.13, 2.42, 2.95},
     {
         {3, {0, 0, 0, -17.43, -49.78, -65.06, -32, 0}},
         {4, {0, 0, 0, -17.43, -49.78, -65.06, -32, 0}},
         {5, {0, 0, 0, -2.02, -2.01, 12.69, 20.61, 0}},
         {6, {0, 0, 0, 2.02, 2.01, -12.69, -20.61, 0}},
         {7, {0, 0, 0, 50.2, 95.63, 100, 93.24, 40}},
         {8, {0, 0, 0, 50.2, 95.63, 100, 93.24, 40}},
         {9, {0, 0, 0, -47.11, -130, -117.65, -130, -65}},
         {10, {0, 0, 0, -47.11, -130, -117.65, -130, -65}},
         {11, {-40, -40, -40, 8.81, -45, 52.47, 75, 40}},
         {12, {-40, -40, -40, 8.81, -45, 52.47, 75, 40}},
         {13, {0, 0, 0, 2.02, 2.01, -12.69, -20.61, 0}},
         {14, {0, 0, 0, -2.02, -2.01, 12.69, 20.61, 0}},
         {15, {-90, 90, 90, -3.27, 50.17, -35.16, -17.8, -90}},
         {16, {-90, 90, 90, -3.27, 50.17, -35.16, -17.8, -90}},
         {17, {90, 90, 8.75, 8.75, 6.25, 0, 11.76, 10}},
         {18, {-90, -90, -8.75, -8.75, -6.25, 0, -11.76, -10}},
         {19, {0, 0, 0, 0, 0, 0, 0, 0}},
         {20, {0, 0, 0, 0, 0, 0, 0, 0}},
         {21, {-13.06, -13.06, -13.06, -13.06, -17.16, -14.92, -4.33, 0}},
         {22, {13.06, 13.06, 13.06, 13.06, 17.16, 14.92, 4.33, 0}},
     }},
    // type 3: the first seven key poses of type 1 (the squat held 0.1 s longer), then a rise and a
    // crouch with the arms back
    {"DataGetUpFront3", ActionData::DataGetUpFront3, 22, 10, 0, 0,
     {0, 0.25, 0.85, 1.12, 1.43, 1.82, 2.24, 2.63, 2.93},
     {0.25, 0.85, 1.12, 1.43, 1.82, 2.24, 2.63, 2.93, 3.32},
     {
         {3, {0, 0, 0, -17.43, -49.78, -65.06, -32, -16, 0}},
         {4, {0, 0, 0, -17.43, -49.78, -65.06, -32, -16, 0}},
         {5, {0, 0, 0, -2.02, -2.01, 12.69, 20.61, 10.3, 0}},
         {6, {0, 0, 0, 2.02, 2.01, -12.69, -20.61, -10.3, 0}},
         {7, {0, 0, 0, 50.2, 95.63, 100, 93.24, 66.62, 40}},
         {8, {0, 0, 0, 50.2, 95.63, 100, 93.24, 66.62, 40}},
         {9, {0, 0, 0, -47.11, -130, -117.65, -130, -97.5, -65}},
         {10, {0, 0, 0, -47.11, -130, -117.65, -130, -97.5, -65}},
         {11, {-40, -40, -40, 8.81, -45, 52.47, 75, 57.5, 40}},
         {12, {-40, -40, -40, 8.81, -45, 52.47, 75, 57.5, 40}},
         {13, {0, 0, 0, 2.02, 2.01, -12.69, -20.61, -10.3, 0}},
         {14, {0, 0, 0, -2.02, -2.01, 12.69, 20.61, 10.3, 0}},
         {15, {-90, 90, 90, -3.27, 50.17, -35.16, -17.8, -105, -115}},
         {16, {-90, 90, 90, -3.27, 50.17, -35.16, -17.8, -105, -115}},
         {17, {90, 90, 8.75, 8.75, 6.25, 0, 11.76, 10.88, 10}},
         {18, {-90, -90, -8.75, -8.75, -6.25, 0, -11.76, -10.88, -10}},
         {19, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
         {20, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
         {21, {-13.06, -13.06, -13.06, -13.06, -17.16, -14.92, -4.33, -2.17, 0}},
         {22, {13.06, 13.06, 13.06, 13.06, 17.16, 14.92, 4.33, 2.17, 0}},
     }},
    {"DataDiveFront", ActionData::DataDiveFront, 10, 6, 10, 6,
     {0, 0.1, 0.2, 0.3, 0.4},
     {0.1, 0.2, 0.3, 0.4, 3},
     {
         {7, {90, 0, 0, 0, 0}},
         {8, {90, 0, 0, 0, 0}},
         {9, {-50, 0, 0, 0, 0}},
         {10, {-50, 0, 0, 0, 0}},
         {11, {20, 20, -10, -40, -40}},
         {12, {20, 20, -10, -40, -40}},
         {15, {30, 30, 60, 90, 90}},
         {16, {30, 30, 60, 90, 90}},
     }},
    {"DataDiveBack", ActionData::DataDiveBack, 10, 6, 10, 6,
     {0, 0.1, 0.4, 0.6, 0.8},
     {0.1, 0.4, 0.6, 0.8, 3},
     {
         {7, {0, 90, 0, 0, 0}},
         {8, {0, 90, 0, 0, 0}},
         {9, {0, -50, 0, 0, 0}},
         {10, {0, -50, 0, 0, 0}},
         {11, {5, -5, -50, -80, -80}},
         {12, {5, -5, -50, -80, -80}},
         {15, {10, 30, 90, 90, 90}},
         {16, {10, 30, 90, 90, 90}},
     }},
    {"DataDiveHandL", ActionData::DataDiveHandL, 17, 6, 17, 6,
     {0, 0.2, 0.4, 0.6, 0.9},
     {0.2, 0.4, 0.6, 0.9, 3},
     {
         {5, {-30, -30, 0, 0, 0}},
         {6, {-20, -20, -50, 0, 0}},
         {7, {30, 30, 0, 0, 0}},
         {8, {30, 30, 0, 0, 0}},
         {9, {-60, -60, 0, 0, 0}},
         {10, {-30, 0, 0, 0, 0}},
         {11, {30, 20, -40, 0, 0}},
         {12, {0, 0, 0, 0, 0}},
         {13, {40, -10, 0, 0, 0}},
         {14, {30, 30, 0, 0, 0}},
         {15, {0, 45, 90, 90, 90}},
         {16, {0, 0, 45, 90, 90}},
         {17, {30, 30, 10, 0, 0}},
         {18, {-30, -60, -60, 0, 0}},
         {19, {45, 90, 90, 90, 90}},
     }},
    {"DataDiveHandR", ActionData::DataDiveHandR, 17, 6, 17, 6,
     {0, 0.2, 0.4, 0.6, 0.9},
     {0.2, 0.4, 0.6, 0.9, 3},
     {
         {5, {20, 20, 50, 0, 0}},
         {6, {30, 30, 0, 0, 0}},
         {7, {30, 30, 0, 0, 0}},
         {8, {30, 30, 0, 0, 0}},
         {9, {-30, 0, 0, 0, 0}},
         {10, {-60, -60, 0, 0, 0}},
         {11, {0, 0, 0, 0, 0}},
         {12, {30, 20, -40, 0, 0}},
         {13, {-30, -30, 0, 0, 0}},
         {14, {-40, 10, 0, 0, 0}},
         {15, {0, 0, 45, 90, 90}},
         {16, {0, 45, 90, 90, 90}},
         {17, {30, 60, 60, 0, 0}},
         {18, {-30, -30, -10, 0, 0}},
         {20, {-45, -90, -90, -90, -90}},
     }},
    {"DataDiveLegL", ActionData::DataDiveLegL, 16, 6, 16, 3,
     {0, 0.1, 0.4, 0.9, 1.4},
     {0.1, 0.4, 0.9, 1.4, 2},
     {
         {3, {0, -90, -90, -90, -90}},
         {4, {-30, -90, -90, -90, -90}},
         {5, {35, 90, 90, 90, 90}},
         {6, {-35, -90, -90, -90, -90}},
         {7, {30, 40, 45, 50, 55}},
         {8, {30, 40, 45, 50, 55}},
         {9, {-30, 0, 0, 0, 0}},
         {10, {-30, 0, 0, 0, 0}},
         {11, {11, 11, 11, 11, 11}},
         {12, {11, 11, 11, 11, 11}},
         {13, {-20, 35, 35, 35, 35}},
         {14, {-20, -35, -35, -35, -35}},
         {15, {30, 70, 70, 70, 70}},
         {16, {30, 70, 70, 70, 70}},
     }},
    {"DataDiveLegR", ActionData::DataDiveLegR, 16, 6, 16, 3,
     {0, 0.1, 0.4, 0.9, 1.4},
     {0.1, 0.4, 0.9, 1.4, 2},
     {
         {3, {-30, -90, -90, -90, -90}},
         {4, {0, -90, -90, -90, -90}},
         {5, {35, 90, 90, 90, 90}},
         {6, {-35, -90, -90, -90, -90}},
         {7, {30, 40, 45, 50, 55}},
         {8, {30, 40, 45, 50, 55}},
         {9, {-30, 0, 0, 0, 0}},
         {10, {-30, 0, 0, 0, 0}},
         {11, {11, 11, 11, 11, 11}},
         {12, {11, 11, 11, 11, 11}},
         {13, {20, 35, 35, 35, 35}},
         {14, {20, -35, -35, -35, -35}},
         {15, {30, 70, 70, 70, 70}},
         {16, {30, 70, 70, 70, 70}},
     }},
    };
    // Wait has a single key frame from 0 to 0.6 s, with header 22 2 and time-row labels 0. Joint
    // rows 1 and 2 are not listed, so they must load as -1000.
    Grid wait{"DataWait", ActionData::DataWait, 22, 2, 0, 0, {0}, {0.6}, {}};
    const double waitTargets[] = {0, 0, 0, 0, 40, 40, -65, -65, 40, 40, 0, 0, -90, -90, 0, 0, 0, 0, 0, 0};
    // Joint rows 3 to 22 take waitTargets in order, at index joint - 3; for example, joint 7 reads
    // index 4, which is 40.
    for (int joint = 3; joint <= 22; ++joint)
        wait.joints.push_back({joint, {waitTargets[joint - 3]}});
    grids.push_back(wait);
    return grids;
}

// Joins the rows with spaces and reads numbers until extraction fails. Reaching the end of the
// text sets eof, so the check fails only when a token that is not a number stops the reading
// early.
std::vector<double> numbersOf(const std::vector<std::string>& rows)
{
    std::stringstream text;
    for (const std::string& row : rows)
        text << row << ' ';
    std::vector<double> numbers;
    double v = 0;
    while (text >> v)
        numbers.push_back(v);
    EXPECT_TRUE(text.eof()) << "only numbers in a key-frame table";
    return numbers;
}

// Smallest concrete Action: it plays its own actMatrix through act. The tests use it only to load
// a table through getDataFromStream and read back the matrix.
class PlayerAction : public Action
{
public:
    // The phase word passed in is ignored.
    std::string execute(std::string) override { return act(actMatrix); }
};

// Gives a fresh motion for each of the eight names in kMotionNames; any other name gives nullptr.
std::unique_ptr<Action> makeMotion(const std::string& name)
{
    if (name == "GetUpFront")
        return std::make_unique<GetUpFront>();
    if (name == "DiveFront")
        return std::make_unique<DiveFront>();
    if (name == "DiveBack")
        return std::make_unique<DiveBack>();
    if (name == "DiveHandL")
        return std::make_unique<DiveHandL>();
    if (name == "DiveHandR")
        return std::make_unique<DiveHandR>();
    if (name == "DiveLegL")
        return std::make_unique<DiveLegL>();
    if (name == "DiveLegR")
        return std::make_unique<DiveLegR>();
    if (name == "Wait")
        return std::make_unique<Wait>();
    return nullptr;
}

// Exactly the names makeMotion accepts; the test for broken joint angles runs through them in this
// order.
const char* const kMotionNames[] = {"GetUpFront", "DiveFront", "DiveBack", "DiveHandL",
                                    "DiveHandR",  "DiveLegL",  "DiveLegR", "Wait"};

using KeyFrameMotionTest = MotionTest;
}

TEST_F(KeyFrameMotionTest, EveryKeyFrameTableHoldsItsValues)
{
    for (const Grid& g : keyFrameGrids())
    {
        SCOPED_TRACE(g.name);
        // One header row plus the two time rows, and then one row for each listed joint.
        const std::vector<std::string> rows = ActionData::rowsOf(g.table);
        ASSERT_EQ(rows.size(), g.joints.size() + 3);

        // the text itself: header, labelled time rows, joint rows
        const std::vector<double> numbers = numbersOf(rows);
        const std::size_t frames = g.starts.size();
        // Each time row and each joint row holds a label plus one number per frame; for example,
        // DataDiveFront with 5 frames and 8 joints gives 2 + 6 × 10 = 62 numbers.
        ASSERT_EQ(numbers.size(), 2 + (1 + frames) * (2 + g.joints.size()));
        EXPECT_EQ(numbers[0], g.maxi);
        EXPECT_EQ(numbers[1], g.maxj);
        EXPECT_EQ(numbers[2], g.startLabel);
        // The end-time label comes after the start label and its frames start times, so it sits at
        // index 3 + frames.
        EXPECT_EQ(numbers[3 + frames], g.endLabel);

        // every cell of the loaded matrix
        PlayerAction action;
        std::stringstream stream;
        // Tab-joined rows form one stream, so getDataFromStream reads the whole table in a single
        // pass.
        for (const std::string& row : rows)
            stream << row << '\t';
        ASSERT_TRUE(action.getDataFromStream(stream));
        const TActMatrix& m = action.getActMatrix();
        EXPECT_EQ(m[22], g.starts);
        EXPECT_EQ(m[23], g.ends);
        for (int jid = 0; jid < 22; ++jid)
        {
            // A joint row the grid does not list must hold -1000 in every frame.
            std::vector<double> expected(frames, -1000);
            for (const auto& joint : g.joints)
                if (joint.first == jid + 1)
                    expected = joint.second;
            EXPECT_EQ(m[jid], expected) << "joint row " << jid + 1;
        }
    }
}

// Every command or velocity table is either empty or has exactly its listed row count, so a table
// cut short partway fails. rowsOf(nullptr) must give no rows.
TEST_F(KeyFrameMotionTest, CommandAndVelocityTablesAreEmptyOrComplete)
{
    struct Table
    {
        const char* const* rows;
        std::size_t count;
    };
    const Table tables[] = {
        {ActionData::DataGetUpBack, 99},        {ActionData::DataGetUpBack2, 96},
        {ActionData::DataGetUpBack3, 102},
        {ActionData::DataKickR, 47},            {ActionData::DataKickL, 47},
        {ActionData::DataQuickKickL, 124},      {ActionData::DataQuickKickR, 124},
        {ActionData::DataStrongKickLType0, 91}, {ActionData::DataStrongKickRType0, 93},
        {ActionData::DataStrongKickLType2, 117}, {ActionData::DataStrongKickRType2, 97},
        {ActionData::DataStrongKickLType4, 100}, {ActionData::DataStrongKickRType4, 94},
        {ActionData::DataKickRMove1, 43},       {ActionData::DataKickRMove2, 43},
        {ActionData::DataKickRMove3, 43},       {ActionData::DataKickRHold1, 43},
        {ActionData::DataKickRHold2, 43},       {ActionData::DataKickRHold3, 43},
        {ActionData::DataKickLeft45hold, 113},  {ActionData::DataKickLeft45move, 113},
        {ActionData::DataKickLeft90hold, 35},   {ActionData::DataKickLeft90move, 35},
        {ActionData::DataKickRight45hold, 113}, {ActionData::DataKickRight45move, 113},
        {ActionData::DataKickRight90hold, 35},  {ActionData::DataKickRight90move, 35},
    };
    for (const Table& t : tables)
    {
        const std::size_t rows = ActionData::rowsOf(t.rows).size();
        EXPECT_TRUE(rows == 0 || rows == t.count) << rows << " rows, expected " << t.count;
    }
    EXPECT_TRUE(ActionData::rowsOf(nullptr).empty());
}

// Each motion sends calls - 1 commands of 22 effectors and then returns "". The counts in the
// table equal the last key frame's end time × 50, rounded up; for example, type 1 ends at 2.95 s,
// which gives 147.5 and so 148 calls.
TEST_F(KeyFrameMotionTest, RunLengths)
{
    struct Case
    {
        const char* motion;
        int robotType;
        int calls;  // the last one returns ""
    };
    const Case cases[] = {
        {"GetUpFront", 0, 157}, {"GetUpFront", 1, 148}, {"GetUpFront", 2, 154}, {"GetUpFront", 3, 166}, {"GetUpFront", 4, 147}, {"DiveFront", 0, 150}, {"DiveBack", 0, 150},
        {"DiveHandL", 0, 150}, {"DiveHandR", 0, 150}, {"DiveLegL", 0, 100},  {"DiveLegR", 0, 100},
        {"Wait", 0, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.motion) + " type " + std::to_string(c.robotType));
        // The robot type is set before the motion is built, so the new motion picks the table for
        // that type.
        wm->setNaoType(c.robotType);
        std::unique_ptr<Action> motion = makeMotion(c.motion);
        // The second run checks that after returning "" the motion starts over from the beginning
        // with the same length.
        for (int run = 0; run < 2; ++run)
        {
            for (int call = 1; call < c.calls; ++call)
                ASSERT_EQ(effectorsOf(motion->execute("")).size(), 22u) << "call " << call;
            EXPECT_EQ(motion->execute(""), "");
            // Once the motion ends, its time has been reset to 0.
            EXPECT_EQ(motion->getTime(), 0);
        }
    }
}

// On the first call each speed is (target - current angle) / 0.1 s first key frame / 50; for
// example, lle3 gives (90 - 10) / 0.1 / 50 = 16. he1 and lae2 are sent as a plain 0.
TEST_F(KeyFrameMotionTest, DiveFrontFirstCallAndLastKeyFrameSpeeds)
{
    setJoint(JID_LLEG_3, 10);
    setJoint(JID_RLEG_3, -20);
    setJoint(JID_LLEG_4, -5);
    setJoint(JID_RLEG_4, 0);
    setJoint(JID_LLEG_5, 4);
    DiveFront dive;
    const std::string first = dive.execute("");
    EXPECT_NEAR(speedOf(first, "lle3"), (90 - 10) / 0.1 / 50, 1e-5);
    EXPECT_NEAR(speedOf(first, "rle3"), (90 + 20) / 0.1 / 50, 1e-5);
    EXPECT_NEAR(speedOf(first, "lle4"), (-50 + 5) / 0.1 / 50, 1e-5);
    EXPECT_NEAR(speedOf(first, "rle4"), -50 / 0.1 / 50, 1e-5);
    EXPECT_EQ(valueOf(first, "he1"), "0");
    EXPECT_EQ(valueOf(first, "lae2"), "0");

    // Twenty calls of 0.02 s each bring the motion to 0.4 s, so the 21st call opens the last key
    // frame, which runs from 0.4 to 3 s. Its speeds divide by 2.6; for example, lle5 gives (-40 -
    // 4) / 2.6 / 50.
    for (int call = 2; call <= 20; ++call)
        dive.execute("");
    const std::string at04 = dive.execute("");  // starts at 0.4 s: the last key-frame
    EXPECT_NEAR(speedOf(at04, "lle5"), (-40 - 4) / 2.6 / 50, 1e-6);
    EXPECT_NEAR(speedOf(at04, "lae1"), 90 / 2.6 / 50, 1e-6);
}

TEST_F(KeyFrameMotionTest, GetUpFrontTableDependsOnRobotType)
{
    // every type plays its own table (0, 2 and 4 share key poses, 3 starts with those of 1); every
    // type starts by spreading the arms sideways, types 1 and 3 with the legs straight, 0, 2 and 4
    // keeping the hips and knees bent
    struct Case
    {
        int type;
        const char* const* table;
        double firstEnd, lle1, lle3, lle4, lae1, rae4;
    };
    const Case cases[] = {
        {0, ActionData::DataGetUpFront, 0.15, 0, 20, -30, -90, 13.06},
        {1, ActionData::DataGetUpFront1, 0.25, 0, 0, 0, -90, 13.06},
        {2, ActionData::DataGetUpFront2, 0.12, 0, 20, -30, -90, 13.06},
        {3, ActionData::DataGetUpFront3, 0.25, 0, 0, 0, -90, 13.06},
        {4, ActionData::DataGetUpFront4, 0.15, 0, 20, -30, -90, 13.06},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type));
        wm->setNaoType(c.type);
        // GetUpFront picks its table from the robot type set just above, and its matrix must match
        // the table loaded through PlayerAction.
        GetUpFront getUp;
        PlayerAction expected;
        std::stringstream text;
        for (const std::string& row : ActionData::rowsOf(c.table))
            text << row << '\t';
        ASSERT_TRUE(expected.getDataFromStream(text));
        EXPECT_EQ(getUp.getActMatrix(), expected.getActMatrix());

        const std::string first = getUp.execute("");
        // The expected first-call speed is target / first key-frame length / 50, which treats the
        // starting angle as 0; for example, type 2's lae1 gives -90 / 0.12 / 50 = -15.
        EXPECT_NEAR(speedOf(first, "lle1"), c.lle1 / c.firstEnd / 50, 1e-5);
        EXPECT_NEAR(speedOf(first, "lle3"), c.lle3 / c.firstEnd / 50, 1e-5);
        EXPECT_NEAR(speedOf(first, "lle4"), c.lle4 / c.firstEnd / 50, 1e-5);
        EXPECT_NEAR(speedOf(first, "lae1"), c.lae1 / c.firstEnd / 50, 1e-5);
        EXPECT_NEAR(speedOf(first, "rae4"), c.rae4 / c.firstEnd / 50, 1e-5);
        EXPECT_EQ(valueOf(first, "he1"), "0");
    }
}

TEST_F(KeyFrameMotionTest, GetUpFrontStaysUnderTheJointSpeedCap)
{
    // from one key-frame's targets to the next, no joint needs more than the server allows
    const double cap = 6.1395;
    for (const char* const* table :
         {ActionData::DataGetUpFront, ActionData::DataGetUpFront1, ActionData::DataGetUpFront2, ActionData::DataGetUpFront3,
          ActionData::DataGetUpFront4})
    {
        PlayerAction a;
        std::stringstream text;
        for (const std::string& row : ActionData::rowsOf(table))
            text << row << '\t';
        ASSERT_TRUE(a.getDataFromStream(text));
        const auto& m = a.getActMatrix();
        // 24 rows: the 22 joint rows, then the start times and the end times.
        ASSERT_EQ(m.size(), 24u);
        for (std::size_t k = 1; k < m[22].size(); ++k)
            for (int j = 0; j < 22; ++j)
            {
                // A -1000 cell has no target, so any step that touches one is skipped.
                if (m[j][k] == -1000 || m[j][k - 1] == -1000)
                    continue;
                // Speed of joint j across key frame k; for example, DataGetUpFront4 row 9 in frame
                // 4 moves from -55.64 to -130 over 1.36 to 1.62 s, which gives 74.36 / 0.26 / 50 ≈
                // 5.72, under the cap.
                const double speed = std::fabs(m[j][k] - m[j][k - 1]) / (m[23][k] - m[22][k]) / 50;
                EXPECT_LE(speed, cap) << "joint row " << j + 1 << " key-frame " << k;
            }
    }
}

// Calls 1 to 29 send the same commands whatever the phase word is, with the head held at zero
// speed; call 30 returns "" for "normal" and for "end" alike.
TEST_F(KeyFrameMotionTest, WaitHoldsTheHeadAndIgnoresThePhaseWord)
{
    Wait plain;
    Wait ended;
    for (int call = 1; call < 30; ++call)
    {
        const std::string a = plain.execute("");
        EXPECT_EQ(a.substr(0, 14), "(he1 0)(he2 0)");
        EXPECT_EQ(ended.execute(call % 2 ? "end" : "start"), a);
    }
    EXPECT_EQ(plain.execute("normal"), "");
    EXPECT_EQ(ended.execute("end"), "");
}

// The two leg dives differ only in their first key frame of 0.1 s, which takes calls 1 to 5; from
// call 6 on, the strings must match exactly.
TEST_F(KeyFrameMotionTest, LegDivesDifferOnlyInTheirFirstTenthOfASecond)
{
    DiveLegL left;
    DiveLegR right;
    for (int call = 1; call < 100; ++call)
    {
        const std::string l = left.execute("");
        const std::string r = right.execute("");
        if (call <= 5)
            EXPECT_NE(l, r) << call;
        else
            EXPECT_EQ(l, r) << call;
    }
}

// Sets all 22 joints to NaN, to infinity of either sign, or to 1e308, then calls each motion 160
// times. That is more than any run length in RunLengths except GetUpFront type 3's 166.
TEST_F(KeyFrameMotionTest, NoNonFiniteSpeedFromBrokenJointAngles)
{
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e308};
    for (double value : values)
    {
        for (int j = 0; j < 22; ++j)
            setJoint(JointID(j), value);
        for (const char* name : kMotionNames)
        {
            std::unique_ptr<Action> motion = makeMotion(name);
            // Capture keeps any error output from the broken angles out of the test log.
            Capture capture;
            for (int call = 0; call < 160; ++call)
                ASSERT_TRUE(allSpeedsFinite(motion->execute(""))) << name << " " << value;
        }
    }
}
