// Helpers of the world-model and parser tests: output capture, fixture lines, private access.
#ifndef QORV_TESTS_PARSERTESTSUPPORT_H
#define QORV_TESTS_PARSERTESTSUPPORT_H

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorldModel/Parser.h"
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
    static TObjectToTicketMap& ticketOfGoliar(WorldModel& wm) { return wm.ticketOfGoliar; }
    static double timeLastHeard(WorldModel& wm) { return wm.mTimeLastHeard; }
    static int leftTouch(WorldModel& wm) { return wm.lTouchVal; }
    static int rightTouch(WorldModel& wm) { return wm.rTouchVal; }
};

// Lines of one recorded server file (tests/data).
inline std::vector<std::string> fixtureLines(const std::string& file)
{
    std::ifstream in(std::string(QORV_TEST_DATA_DIR) + "/" + file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

inline std::vector<std::string> fixtureFiles()
{
    return {"server-single-type0.txt", "server-team-view.txt", "server-type4.txt", "server-fallen.txt"};
}

// A fresh world model and parser per test.
class ParserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WorldModel::deleteT();
        wm = WorldModel::instance();
        parser.reset(new Parser());
    }
    void TearDown() override
    {
        parser.reset();
        WorldModel::deleteT();
    }

    struct Output
    {
        std::string out;
        std::string err;
    };
    Output parse(const std::string& message)
    {
        Capture capture;
        parser->doParse(message);
        return Output{capture.out(), capture.err()};
    }

    WorldModel* wm = nullptr;
    std::unique_ptr<Parser> parser;
};

#endif
