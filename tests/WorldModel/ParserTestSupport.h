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
#include "support/FakeServer.h"
#include "support/Peers.h"

// Lines of one recorded server file (tests/data).
inline std::vector<std::string> fixtureLines(const std::string& file)
{
    return qorvtest::loadFixture(file);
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
