// Fixture of the skills tests: a fresh scene, the recording switch and the skills.
#ifndef QORV_TESTS_SKILLSTESTSUPPORT_H
#define QORV_TESTS_SKILLSTESTSUPPORT_H

#include <memory>

#include <gtest/gtest.h>

#include "Skills/Skills.h"
#include "support/Peers.h"
#include "support/WorldBuilder.h"

class SkillsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wb = std::make_unique<WorldBuilder>(Scene());
        rec = std::make_unique<RecordingSwitch>();
        sks = Skills::instance();
    }
    void TearDown() override
    {
        rec.reset();
        wb.reset();
    }
    // The last request's walk fields.
    WalkOmniPara lastWalk() const { return rec->last().walk; }

    std::unique_ptr<WorldBuilder> wb;
    std::unique_ptr<RecordingSwitch> rec;
    Skills* sks = nullptr;
};

#endif
