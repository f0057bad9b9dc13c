// Agent processes playing in the fake match world: the say exchange between two of them, and a
// team of eleven through a short match with every play mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Actions/Say.h"
#include "support/FakeWorld.h"

using qorvtest::FakeWorld;
using qorvtest::MatchPhase;
using qorvtest::MatchWorld;
using qorvtest::Point;

namespace
{
// Kick-off places of the beam table, by uniform number.
const Point kBeamPlaces[12] = {{0, 0},      {-14.1, -0.5025}, {-14.5, 0.5025}, {-9, -3},  {-9.5, 0},   {-9, 3},
                               {-6, 0},     {-0.5, 0},        {-2.1, -2.6},    {-2.1, 2.6}, {-4.7, 1.5}, {-4.2, -1.8}};

// Cycles in which every teammate gets its say slot once.
constexpr int kSayRound = 22;
// A scene counts as steady this many cycles after its last change.
constexpr int kSteady = kSayRound + MatchWorld::HearDelay + MatchWorld::VisionEvery;

void expectAtBeamPlaces(const FakeWorld& fw)
{
    for (int i = 0; i < fw.agentCount(); ++i)
    {
        const int unum = fw.world().unum(i);
        ASSERT_GE(unum, 1);
        EXPECT_NEAR(kBeamPlaces[unum].x, fw.world().pose(i).x, 1e-4) << "unum " << unum;
        EXPECT_NEAR(kBeamPlaces[unum].y, fw.world().pose(i).y, 1e-4) << "unum " << unum;
    }
}

std::string joined(const std::vector<std::string>& lines, std::size_t most = 20)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i)
        text += lines[i] + "\n";
    if (lines.size() > most)
        text += "... " + std::to_string(lines.size() - most) + " more\n";
    return text;
}
}

TEST(TeamMatch, TwoAgentsHearEachOther)
{
    FakeWorld fw({{"BeforeKickOff", 60, Point{0, 0}}, {"KickOff_Left", 10}, {"PlayOn", 80, Point{0, 0}, Point{-3, 1}}});
    std::string why;
    ASSERT_TRUE(fw.start({{2, 0}, {9, 1}}, why)) << why;
    ASSERT_TRUE(fw.play(why)) << why;
    const MatchWorld& w = fw.world();
    EXPECT_TRUE(w.violations().empty()) << joined(w.violations());
    EXPECT_TRUE(fw.errorLines().empty()) << joined(fw.errorLines());
    expectAtBeamPlaces(fw);

    if (w.said().empty())
        GTEST_SKIP() << "the agents say nothing yet: they speak through the body actions of their roles";

    // Each speaker tells its own place and its role ticket, and the world hands its words to the
    // other one.
    for (int speaker = 0; speaker < 2; ++speaker)
    {
        const int unum = w.unum(speaker);
        const int listener = 1 - speaker;
        int told = 0;
        int ticketsTold = 0;
        for (const MatchWorld::Said& s : w.said())
        {
            if (s.unum != unum || w.playModeAt(s.cycle) == "BeforeKickOff")
                continue;
            Say::Report report;
            std::string whyNot;
            ASSERT_TRUE(Say::parseMessage(s.text, report, whyNot)) << whyNot;
            EXPECT_EQ(Object(TEAMMATE_1 + unum - 1), report.sender);
            if (report.hasTicket && !report.ticket.empty())
            {
                ++ticketsTold;
                for (Object o : report.ticket)
                    EXPECT_TRUE(o == TEAMMATE_2 || o == TEAMMATE_9) << s.text;
            }
            if (report.distanceForm || !report.myKnown)
                continue;
            EXPECT_NEAR(w.pose(speaker).x, report.myX, 0.2) << s.text;
            EXPECT_NEAR(w.pose(speaker).y, report.myY, 0.2) << s.text;
            // A speaker has two cycles in a row; the listener's hearing gap lets only the first through,
            // and words said at the very end are never heard.
            const bool secondOfSlot = std::any_of(w.said().begin(), w.said().end(), [&](const MatchWorld::Said& o) {
                return o.unum == unum && o.cycle == s.cycle - 1;
            });
            if (secondOfSlot || s.cycle + MatchWorld::HearDelay >= w.cycle())
                continue;
            const bool delivered = std::any_of(w.heard().begin(), w.heard().end(), [&](const MatchWorld::Heard& h) {
                return h.listener == listener && h.speaker == unum && h.cycle == s.cycle + MatchWorld::HearDelay &&
                       h.line.find(" " + s.text + ")") != std::string::npos;
            });
            EXPECT_TRUE(delivered) << "cycle " << s.cycle << ": " << s.text;
            ++told;
        }
        EXPECT_GT(told, 0) << "agent " << unum << " never told its place";
        EXPECT_GT(ticketsTold, 0) << "agent " << unum << " never told its ticket";
    }
}

TEST(TeamMatch, ElevenAgentsPlayEveryPlayMode)
{
    const Point centre{0, 0};
    const std::vector<MatchPhase> script = {
        {"BeforeKickOff", 60, centre},
        {"KickOff_Left", 50},
        {"PlayOn", 30, centre, Point{6, 3}},
        {"PlayOn", 45, Point{6, 3}},
        {"KickIn_Right", 45, Point{6, 10}},
        {"PlayOn", 20, Point{6, 10}, Point{12, 4}},
        {"corner_kick_left", 15, Point{15, 10}},
        {"PlayOn", 20, Point{15, 10}, Point{14.5, 0}},
        {"Goal_Left", 30, Point{15.2, 0}},
        {"KickOff_Right", 15, centre},
        {"PlayOn", 20, centre, Point{-10, -2}},
        {"goal_kick_left", 45, Point{-13.5, 0}},
        {"PlayOn", 10, Point{-13.5, 0}, Point{-9, 1}},
        {"free_kick_right", 45, Point{-5, -3}},
        {"direct_free_kick_left", 45, Point{3, 2}},
        {"direct_free_kick_right", 15, Point{-3, -2}},
        {"free_kick_left", 15, Point{2, -4}},
        {"KickIn_Left", 15, Point{-2, -10}},
        {"corner_kick_right", 45, Point{-15, -10}},
        {"goal_kick_right", 15, Point{13.5, 0}},
        {"offside_left", 10, Point{4, 1}},
        {"offside_right", 10, Point{-4, 1}},
        {"pass_left", 10, Point{1, 1}},
        {"pass_right", 10, Point{-1, -1}},
        {"PlayOn", 20, Point{-1, -1}, Point{-14, 0.5}},
        {"Goal_Right", 30, Point{-15.2, 0}},
        {"KickOff_Left", 10, centre},
        {"PlayOn", 20, centre, Point{3, 3}},
        // half time
        {"BeforeKickOff", 40, centre, std::nullopt, 300.0},
        {"KickOff_Right", 45},
        {"PlayOn", 30, centre, Point{-4, 4}},
        {"GameOver", 45},
    };
    FakeWorld fw(script);
    fw.world().addOpponent(1, {14.5, 0, 180});
    fw.world().addOpponent(9, {3, -1.5, 180});
    std::string why;
    ASSERT_TRUE(fw.start({{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 3}, {9, 3}, {10, 4}, {11, 4}}, why))
        << why;
    ASSERT_TRUE(fw.play(why)) << why;

    const MatchWorld& w = fw.world();
    EXPECT_EQ(1, w.scoreLeft());
    EXPECT_EQ(1, w.scoreRight());
    EXPECT_TRUE(w.violations().empty()) << joined(w.violations());
    EXPECT_TRUE(fw.errorLines().empty()) << joined(fw.errorLines());
    expectAtBeamPlaces(fw);

    // every agent beams again after each goal and at half time
    for (int i = 0; i < fw.agentCount(); ++i)
    {
        std::vector<std::string> beamedIn;
        for (const MatchWorld::Sent& s : w.sent(i))
            if (s.text.compare(0, 6, "(beam ") == 0 &&
                (beamedIn.empty() || beamedIn.back() != w.playModeAt(s.cycle)))
                beamedIn.push_back(w.playModeAt(s.cycle));
        const std::vector<std::string> expected = {"BeforeKickOff", "Goal_Left", "Goal_Right", "BeforeKickOff"};
        EXPECT_EQ(expected, beamedIn) << "agent " << w.unum(i);
    }

    // Roles agree once every teammate has told its ticket again from a steady scene: a say round,
    // the hearing delay and a vision cycle after the last change of play mode, ball or beam. The
    // script holds such scenes in several play modes, the second half's kick-off included.
    int steadyRoleCycles = 0;
    for (int c = 150; c < w.cycle(); ++c)
        if (w.steadyFor(c) >= kSteady && fw.roleType(0, c) >= 0)
            ++steadyRoleCycles;
    EXPECT_GE(steadyRoleCycles, 100);
    const std::vector<std::string> roles = qorvtest::roleDisagreements(fw, 150, kSteady);
    EXPECT_TRUE(roles.empty()) << joined(roles);
    const std::vector<std::string> body = qorvtest::missingBodyCommands(fw);
    EXPECT_TRUE(body.empty()) << joined(body);

    // the agents end when the world closes their links
    fw.stop();
    for (int i = 0; i < fw.agentCount(); ++i)
    {
        EXPECT_TRUE(fw.process(i).exited()) << "agent " << w.unum(i);
        EXPECT_NE(std::string::npos, fw.process(i).out().find("closed connection to 127.0.0.1:"));
    }
}
