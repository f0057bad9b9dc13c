// The match world on its own: perception format, vision, hearing, beam, play modes and the checks
// of the clients' messages.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/FakeServer.h"
#include "support/MatchWorld.h"
#include "support/Peers.h"
#include "WorldModel/Localization.h"
#include "WorldModel/Parser.h"
#include "WorldModel/WorldModel.h"

using qorvtest::MatchPhase;
using qorvtest::MatchWorld;
using qorvtest::Point;
using qorvtest::Pose;

namespace
{
const char* const kScene0 = "(scene rsg/agent/nao/nao_hetero.rsg 0)";

// Builds the init reply for one uniform number, e.g. initOf(5) gives "(init (unum 5)(teamname
// Qorv3D))"; every client joins the same team name.
std::string initOf(int unum) { return "(init (unum " + std::to_string(unum) + ")(teamname Qorv3D))"; }

// Clients joined with their uniform numbers; the world then stands at cycle 1.
std::vector<int> joinAll(MatchWorld& w, const std::vector<int>& unums, int type = 0)
{
    // Every scene is received before any client's first perception, so all clients exist before
    // the world builds a perception for any of them.
    std::vector<int> clients;
    for (std::size_t i = 0; i < unums.size(); ++i)
    {
        clients.push_back(w.addClient());
        w.receive(clients.back(), "(scene rsg/agent/nao/nao_hetero.rsg " + std::to_string(type) + ")");
    }
    // Each client gets its first perception before its init, because the world takes init only in
    // turn after the scene; the endCycle below then closes that joining cycle.
    for (std::size_t i = 0; i < unums.size(); ++i)
    {
        w.perception(clients[i]);
        w.receive(clients[i], initOf(unums[i]));
    }
    w.endCycle();
    return clients;
}

// One cycle: every client's perception, then the given replies by client.
std::vector<std::string> step(MatchWorld& w, const std::map<int, std::string>& replies = {})
{
    // Perceptions are built before the replies are received, so a reply sent in this step shows up
    // in the next step's perceptions; the result is indexed by client number.
    std::vector<std::string> perceptions;
    for (int c = 0; c < w.clientCount(); ++c)
        perceptions.push_back(w.perception(c));
    // Replies go to the world in ascending client order, the order of the map.
    for (const auto& r : replies)
        w.receive(r.first, r.second);
    w.endCycle();
    return perceptions;
}

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    // The search restarts one character after each hit, so overlapping hits count: count("aaa",
    // "aa") is 2.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Polar values of the named entries of a See: landmarks and the ball by name, players' heads as
// "team/id".
std::map<std::string, std::vector<double>> polarOf(const std::string& message)
{
    std::map<std::string, std::vector<double>> found;
    // Matches the goals G1L to G2R, the flags F1L to F2R and the ball B, each followed by three
    // pol values without spaces; a name that appears twice keeps its last values.
    const std::regex landmark(R"(\((G\dL|G\dR|F\dL|F\dR|B) \(pol (\S+) (\S+) (\S+)\)\))");
    for (std::sregex_iterator it(message.begin(), message.end(), landmark), end; it != end; ++it)
        found[(*it)[1]] = {std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])};
    // Only a head part right after team and id is read, keyed as e.g. "Qorv3D/3", so other body
    // parts of a player are not counted.
    const std::regex head(R"(\(team (\w+)\) \(id (\d+)\) \(head \(pol (\S+) (\S+) (\S+)\)\))");
    for (std::sregex_iterator it(message.begin(), message.end(), head), end; it != end; ++it)
        found[(*it)[1].str() + "/" + (*it)[2].str()] = {std::stod((*it)[3]), std::stod((*it)[4]),
                                                          std::stod((*it)[5])};
    return found;
}

std::vector<std::string> hearLines(const std::string& message)
{
    std::vector<std::string> lines;
    // [^()]* stops at the first parenthesis, so only flat "(hear ...)" groups are taken, each with
    // its own parentheses.
    const std::regex hear(R"(\(hear [^()]*\))");
    for (std::sregex_iterator it(message.begin(), message.end(), hear), end; it != end; ++it)
        lines.push_back(it->str());
    return lines;
}
}

TEST(MatchWorld, PerceptionInTheServersFormat)
{
    // Scene types 0 and 4 differ in body: type 4 reports 24 hinge joints and 4 force sensors, type
    // 0 reports 22 and 2.
    for (int type : {0, 4})
    {
        MatchWorld w({{"BeforeKickOff", 10}});
        const int c = w.addClient();
        w.receive(c, "(scene rsg/agent/nao/nao_hetero.rsg " + std::to_string(type) + ")");
        // Taken after the scene but before init, so it carries only time and game state, with no
        // See.
        const std::string first = w.perception(c);
        w.receive(c, initOf(5));
        w.endCycle();
        std::vector<std::string> later;
        for (int i = 0; i < 6; ++i)
            later.push_back(step(w)[0]);

        EXPECT_EQ(0u, first.find("(time (now 0.00))(GS (sl 0) (sr 0) (t 0.00) (pm BeforeKickOff))"));
        EXPECT_EQ(std::string::npos, first.find("(See"));
        // Only the first perception after init names the unum and team; the next one, checked
        // below, has the short GS form.
        EXPECT_EQ(0u, later[0].find("(time (now 0.02))(GS (unum 5) (team left) (sl 0) (sr 0) (t 0.00) (pm BeforeKickOff))"
                                    "(GYR (n torso) (rt 0.00 0.00 0.00))(ACC (n torso) (a 0.00 0.00 9.81))(HJ (n hj1) (ax 0.00))"));
        EXPECT_EQ(0u, later[1].find("(time (now 0.04))(GS (sl 0) (sr 0) (t 0.00) (pm BeforeKickOff))"));
        for (int i = 0; i < 6; ++i)
        {
            // vision on every third cycle: 1, 4, 7, ...
            EXPECT_EQ((i + 1) % 3 == 1 ? 1 : 0, count(later[std::size_t(i)], "(See")) << "cycle " << i + 1;
            EXPECT_EQ(type == 4 ? 24 : 22, count(later[std::size_t(i)], "(HJ (n "));
            EXPECT_EQ(type == 4 ? 4 : 2, count(later[std::size_t(i)], "(FRP (n "));
        }
    }
}

TEST(MatchWorld, AgentLocalisesWhereTheWorldPlacedIt)
{
    // each sees at least two landmarks
    const Pose poses[] = {{-3, 1, 0}, {-14.5, 0.5025, 30}, {-5, -2, -135}, {-9, 3, 160}, {-0.5, 0, 180}};
    for (const Pose& p : poses)
    {
        // The WorldModel and Localization singletons are reset before each pose and once more
        // after the loop, so no pose or later test starts from another pose's estimate.
        resetSingletons();
        WorldModel* wm = WorldModel::instance();
        wm->setNum(7);
        Parser parser;
        MatchWorld w({{"BeforeKickOff", 20}});
        joinAll(w, {7});
        char beam[64];
        // %g gives short numbers, e.g. the pose {-14.5, 0.5025, 30} becomes "(beam -14.5 0.5025
        // 30)".
        std::snprintf(beam, sizeof(beam), "(beam %g %g %g)", p.x, p.y, p.rot);
        step(w, {{0, beam}});
        {
            // Localisation must not write to standard error while it runs.
            Capture quiet;
            // The beam went out in cycle 1, so these steps cover cycles 2 to 7; vision arrives in
            // cycles 4 and 7, two See messages to localise from.
            for (int i = 0; i < 6; ++i)
            {
                parser.doParse(step(w)[0]);
                Localization::instance()->localize();
            }
            EXPECT_EQ("", quiet.err());
        }
        EXPECT_NEAR(p.x, wm->getMyPos().x(), 0.05) << p.rot;
        EXPECT_NEAR(p.y, wm->getMyPos().y(), 0.05) << p.rot;
        // std::remainder folds the difference into -180..180, so 160 and -200 count as the same
        // heading.
        EXPECT_NEAR(0, std::remainder(p.rot - wm->getMyAngle(), 360), 1.0) << p.rot;
    }
    resetSingletons();
}

TEST(MatchWorld, VisionMatchesTheRecordedTeamScene)
{
    // the scene of the recorded team view: observer 2 at (-2.5, 0), three teammates, two rivals
    MatchWorld w({{"BeforeKickOff", 20, Point{0, 0}}});
    joinAll(w, {2, 3, 4, 5});
    w.addOpponent(1, {3.0, 0.8, 180});
    w.addOpponent(9, {3.2, -1.5, 180});
    step(w, {{0, "(beam -2.5 0 0)"}, {1, "(beam -0.6 1.0 0)"}, {2, "(beam -0.6 -1.2 0)"}, {3, "(beam -0.8 1.9 0)"}});
    step(w);
    step(w);
    const std::string ours = step(w)[0];   // cycle 4 carries vision
    const std::string recorded = qorvtest::loadFixture("server-team-view.txt").at(25);

    const auto expected = polarOf(recorded);
    const auto got = polarOf(ours);
    for (const char* name : {"G1R", "G2R", "F1R", "F2R", "B", "Qorv3D/3", "Qorv3D/4", "Qorv3D/5", "Rival/1", "Rival/9"})
    {
        ASSERT_EQ(1u, expected.count(name)) << name;
        ASSERT_EQ(1u, got.count(name)) << name;
        const auto& e = expected.at(name);
        const auto& g = got.at(name);
        // The first pol value is a distance in metres, held to 0.15; the two angles in degrees are
        // held to 1 and 2.
        EXPECT_NEAR(e[0], g[0], 0.15) << name;
        EXPECT_NEAR(e[1], g[1], 1.0) << name;
        EXPECT_NEAR(e[2], g[2], 2.0) << name;
    }
    // the left goal and flags are behind the observer
    for (const char* name : {"G1L", "G2L", "F1L", "F2L"})
        EXPECT_EQ(0u, got.count(name)) << name;
}

TEST(MatchWorld, VisionConeOf120Degrees)
{
    struct Case
    {
        Point ball;
        bool seen;
    };
    // r turns degrees into radians; every test ball lies d = 3 m from the player.
    const double d = 3, r = 3.14159265358979 / 180;
    const Case cases[] = {
        {{d * std::cos(59 * r), d * std::sin(59 * r)}, true},
        {{d * std::cos(-59 * r), d * std::sin(-59 * r)}, true},
        {{d * std::cos(61 * r), d * std::sin(61 * r)}, false},
        {{d * std::cos(-61 * r), d * std::sin(-61 * r)}, false},
        {{-3, 0}, false},
        // the camera is 0.55 m up: the ball at the feet is more than 60 degrees down
        {{0.35, 0}, true},
        {{0.25, 0}, false},
    };
    for (const Case& c : cases)
    {
        // The ball is placed 5 m back in x, matching the beam to (-5, 0), so its offset from the
        // player is exactly c.ball: the case {-3, 0} puts it at (-8, 0), behind the player. The 59
        // and 61 degree cases bracket the 60 degree half cone. With the camera 0.55 m up, 0.35 m
        // ahead is about 57.5 degrees down and 0.25 m is about 65.6 degrees.
        MatchWorld w({{"BeforeKickOff", 10, Point{c.ball.x - 5, c.ball.y}}});
        joinAll(w, {6});
        step(w, {{0, "(beam -5 0 0)"}});
        step(w);
        step(w);
        const std::string see = step(w)[0];   // cycle 4 carries vision
        // Every case is checked in a vision cycle, so a missing ball means it was outside the
        // cone, not that no See came.
        ASSERT_EQ(1, count(see, "(See"));
        EXPECT_EQ(c.seen ? 1 : 0, count(see, "(B (pol")) << c.ball.x << " " << c.ball.y;
    }
}

TEST(MatchWorld, HearingRules)
{
    // players 2, 3 and 4 at (-10, 0), (-10, 5) and (-5, 0); kick-off at cycle 10, so the game
    // time of cycle c >= 10 is (c - 10) * 0.02; player 2 speaks in cycles 2, 3, 24, 25
    struct Spoken
    {
        int cycle;
        int client;
        std::string message;
    };
    struct HeardAt
    {
        int cycle;
        int client;
        std::string line;
    };
    struct Case
    {
        const char* name;
        std::vector<Spoken> spoken;
        std::vector<HeardAt> heard;
    };
    const std::string q = "(hear Qorv3D ";
    // Game time at cycle 26 is (26 - 10) * 0.02 = 0.32. Seen from player 3 at (-10, 5), player 2
    // at (-10, 0) lies at -90 degrees; from player 4 at (-5, 0) it lies at 180. In the last-say
    // case, player 4 speaks and player 3 hears it at -45 degrees, since the speaker is 5 m ahead
    // and 5 m to the right.
    const std::vector<Case> cases = {
        {"every teammate hears two cycles later, with direction and game time",
         {{24, 0, "(say abc)"}},
         {{26, 0, q + "0.32 self abc)"}, {26, 1, q + "0.32 -90.00 abc)"}, {26, 2, q + "0.32 180.00 abc)"}}},
        {"heard time stays 0.00 before kick-off",
         {{2, 0, "(say abc)"}},
         {{4, 0, q + "0.00 self abc)"}, {4, 1, q + "0.00 -90.00 abc)"}, {4, 2, q + "0.00 180.00 abc)"}}},
        {"one teammate message per listener in two cycles; the self echo always",
         {{24, 0, "(say one)"}, {25, 0, "(say two)"}},
         {{26, 0, q + "0.32 self one)"}, {26, 1, q + "0.32 -90.00 one)"}, {26, 2, q + "0.32 180.00 one)"},
          {27, 0, q + "0.34 self two)"}}},
        {"two speakers in one cycle: one message for each listener",
         {{24, 0, "(say aa)"}, {24, 1, "(say bb)"}},
         {{26, 0, q + "0.32 self aa)"}, {26, 0, q + "0.32 90.00 bb)"}, {26, 1, q + "0.32 self bb)"},
          {26, 1, q + "0.32 -90.00 aa)"}, {26, 2, q + "0.32 180.00 aa)"}}},
        {"more than 20 characters are lost", {{24, 0, "(say 123456789012345678901)"}}, {}},
        {"exactly 20 characters arrive",
         {{24, 0, "(say 12345678901234567890)"}},
         {{26, 0, q + "0.32 self 12345678901234567890)"}, {26, 1, q + "0.32 -90.00 12345678901234567890)"},
          {26, 2, q + "0.32 180.00 12345678901234567890)"}}},
        {"two says in one message: the others hear the first, the speaker the last",
         {{24, 2, "(say first)(say second)"}},
         {{26, 2, q + "0.32 self second)"}, {26, 0, q + "0.32 0.00 first)"}, {26, 1, q + "0.32 -45.00 first)"}}},
        {"an empty say is not heard", {{24, 0, "(say )"}, {25, 0, "(say)"}}, {}},
    };
    for (const Case& c : cases)
    {
        // Kick-off comes after 10 cycles, which gives the game times used in the cases; the 30
        // PlayOn cycles outlast the loop below.
        MatchWorld w({{"BeforeKickOff", 10}, {"PlayOn", 30}});
        joinAll(w, {2, 3, 4});
        std::vector<HeardAt> heard;
        // The loop starts at 1 because joinAll leaves the world at cycle 1, so cycle always equals
        // the world's cycle; the beams go out in that first cycle.
        for (int cycle = 1; cycle < 30; ++cycle)
        {
            std::map<int, std::string> replies;
            if (cycle == 1)
                replies = {{0, "(beam -10 0 0)"}, {1, "(beam -10 5 0)"}, {2, "(beam -5 0 0)"}};
            for (const Spoken& s : c.spoken)
                if (s.cycle == cycle)
                    replies[s.client] = s.message;
            const std::vector<std::string> perceptions = step(w, replies);
            for (int client = 0; client < 3; ++client)
                for (const std::string& line : hearLines(perceptions[std::size_t(client)]))
                    heard.push_back({cycle, client, line});
        }
        // The size check rules out extra hear lines, and the search below accepts any order, so
        // together they require exactly the expected set.
        ASSERT_EQ(c.heard.size(), heard.size()) << c.name;
        for (const HeardAt& e : c.heard)
        {
            const bool found = std::any_of(heard.begin(), heard.end(), [&](const HeardAt& h) {
                return h.cycle == e.cycle && h.client == e.client && h.line == e.line;
            });
            EXPECT_TRUE(found) << c.name << ": cycle " << e.cycle << " client " << e.client << " " << e.line;
        }
    }
}

TEST(MatchWorld, HearLinesComeSelfFirstAfterTheGameState)
{
    MatchWorld w({{"BeforeKickOff", 10}});
    joinAll(w, {2, 3});
    step(w, {{0, "(say aa)"}, {1, "(say bb)"}});
    step(w);
    // Both said in cycle 1, so the words reach the third perception, the one for cycle 3, two
    // cycles later.
    const std::string m = step(w)[0];
    EXPECT_NE(std::string::npos,
              m.find("(pm BeforeKickOff))(hear Qorv3D 0.00 self aa)(hear Qorv3D 0.00 0.00 bb)(GYR"));
}

TEST(MatchWorld, BeamOnlyInTheBeamModes)
{
    struct Case
    {
        const char* playMode;
        const char* beam;
        Pose expected;
        bool violation;
    };
    const Pose start{-12, 9, 0};   // where player 2 stands after its init
    // Out-of-field targets are clamped: (5, 12) lands at (0, 10) and (-20, -12) at (-15, -10). A
    // beam outside BeforeKickOff and the goal modes is ignored without a violation. A non-finite
    // or missing number is ignored and also recorded as a violation.
    const Case cases[] = {
        {"BeforeKickOff", "(beam -3 1 0)", {-3, 1, 0}, false},
        {"Goal_Left", "(beam -3 1 90)", {-3, 1, 90}, false},
        {"Goal_Right", "(beam -4.5 -2 -30)", {-4.5, -2, -30}, false},
        {"BeforeKickOff", "(beam 5 12 180)", {0, 10, 180}, false},
        {"BeforeKickOff", "(beam -20 -12 0)", {-15, -10, 0}, false},
        {"PlayOn", "(beam -3 1 0)", start, false},
        {"KickOff_Left", "(beam -3 1 0)", start, false},
        {"corner_kick_right", "(beam -3 1 0)", start, false},
        {"BeforeKickOff", "(beam -3 1 nan)", start, true},
        {"BeforeKickOff", "(beam inf 1 0)", start, true},
        {"BeforeKickOff", "(beam -3 1)", start, true},
    };
    for (const Case& c : cases)
    {
        MatchWorld w({{c.playMode, 10}});
        joinAll(w, {2});
        step(w, {{0, c.beam}});
        // Exact equality holds because the pose is either the given numbers, a clamp bound or the
        // untouched start.
        EXPECT_EQ(c.expected.x, w.pose(0).x) << c.playMode << " " << c.beam;
        EXPECT_EQ(c.expected.y, w.pose(0).y) << c.playMode << " " << c.beam;
        EXPECT_EQ(c.expected.rot, w.pose(0).rot) << c.playMode << " " << c.beam;
        EXPECT_EQ(c.violation, !w.violations().empty()) << c.playMode << " " << c.beam;
    }
}

TEST(MatchWorld, ScriptedPlayModesScoresTimeAndBall)
{
    // Each phase gives a play mode, its length in cycles, the ball's start, an optional ball end
    // to roll to, and an optional game time to restart the clock from, here 300 for the second
    // half.
    MatchWorld w({{"BeforeKickOff", 3, Point{0, 0}},
                  {"KickOff_Left", 2},
                  {"PlayOn", 4, Point{0, 0}, Point{4, -2}},
                  {"Goal_Left", 2, Point{15.2, 0}},
                  {"BeforeKickOff", 2, Point{0, 0}, std::nullopt, 300.0},
                  {"direct_free_kick_right", 2, Point{-3, 1}},
                  {"GameOver", 2}});
    joinAll(w, {4});
    std::vector<std::string> gameStates;
    std::vector<Point> balls;
    while (!w.finished())
    {
        // The ball is read before the step, so balls[i] is the ball of cycle i + 1.
        balls.push_back(w.ball());
        const std::string m = step(w)[0];
        // Cuts from "(GS" through its closing "))"; the length is the end index plus 2 minus the
        // start.
        gameStates.push_back(m.substr(m.find("(GS"), m.find("))", m.find("(GS")) + 2 - m.find("(GS")));
    }
    const std::vector<std::string> expected = {
        "(GS (unum 4) (team left) (sl 0) (sr 0) (t 0.00) (pm BeforeKickOff))",
        "(GS (sl 0) (sr 0) (t 0.00) (pm BeforeKickOff))",
        "(GS (sl 0) (sr 0) (t 0.00) (pm KickOff_Left))",
        "(GS (sl 0) (sr 0) (t 0.02) (pm KickOff_Left))",
        "(GS (sl 0) (sr 0) (t 0.04) (pm PlayOn))",
        "(GS (sl 0) (sr 0) (t 0.06) (pm PlayOn))",
        "(GS (sl 0) (sr 0) (t 0.08) (pm PlayOn))",
        "(GS (sl 0) (sr 0) (t 0.10) (pm PlayOn))",
        "(GS (sl 1) (sr 0) (t 0.12) (pm Goal_Left))",
        "(GS (sl 1) (sr 0) (t 0.14) (pm Goal_Left))",
        "(GS (sl 1) (sr 0) (t 300.00) (pm BeforeKickOff))",
        "(GS (sl 1) (sr 0) (t 300.00) (pm BeforeKickOff))",
        "(GS (sl 1) (sr 0) (t 300.00) (pm direct_free_kick_right))",
        "(GS (sl 1) (sr 0) (t 300.02) (pm direct_free_kick_right))",
        "(GS (sl 1) (sr 0) (t 300.04) (pm GameOver))",
        "(GS (sl 1) (sr 0) (t 300.04) (pm GameOver))",
    };
    EXPECT_EQ(expected, gameStates);
    // Cycles 0 to 2 are BeforeKickOff and cycles 3 and 4 are KickOff_Left, since the first phase's
    // count includes the joining cycle 0, so cycle 5 is the first PlayOn cycle.
    EXPECT_EQ("PlayOn", w.playModeAt(5));
    // the ball rolls evenly over the play-on stretch (cycles 5 to 8; balls[i] is cycle i + 1)
    ASSERT_EQ(16u, balls.size());
    for (int k = 0; k < 4; ++k)
    {
        // At cycle 5 + k the ball has covered k thirds of the way from (0, 0) to (4, -2): k = 3
        // gives (4, -2) at cycle 8, the last PlayOn cycle.
        EXPECT_DOUBLE_EQ(4.0 * k / 3, balls[std::size_t(4 + k)].x);
        EXPECT_DOUBLE_EQ(-2.0 * k / 3, balls[std::size_t(4 + k)].y);
    }
    EXPECT_DOUBLE_EQ(15.2, balls[8].x);
    EXPECT_DOUBLE_EQ(-3, balls[12].x);
}

TEST(MatchWorld, SteadySceneCountsCyclesSinceTheLastChange)
{
    MatchWorld w({{"BeforeKickOff", 4, Point{0, 0}},
                  {"PlayOn", 3, Point{0, 0}, Point{3, 0}},
                  {"PlayOn", 3},
                  {"KickIn_Left", 2, Point{3, 0}}});
    joinAll(w, {2});
    // a beam in cycle 1 moves the player for cycle 2; the same beam again in cycle 2 moves nothing
    const std::map<int, std::map<int, std::string>> replies = {{1, {{0, "(beam -3 1 0)"}}},
                                                               {2, {{0, "(beam -3 1 0)"}}}};
    // The cycle-1 beam resets the count at cycle 2. The cycle-2 beam to the same place does not,
    // so cycle 3 reads 1. The second PlayOn phase changes neither mode nor ball, so cycles 7 to 9
    // count 1, 2, 3.
    while (!w.finished())
    {
        auto r = replies.find(w.cycle());
        step(w, r == replies.end() ? std::map<int, std::string>{} : r->second);
    }
    // mode change at 4, ball rolling at 5 and 6, still from 7, mode change at 10
    const int expected[] = {0, 1, 0, 1, 0, 0, 0, 1, 2, 3, 0, 1};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(expected[c], w.steadyFor(c)) << "cycle " << c;
}

TEST(MatchWorld, ChecksEveryMessage)
{
    struct Case
    {
        int cycle;
        std::string message;
        const char* violation;   // empty: none
    };
    // 21 characters, one more than a say may carry.
    const std::string big(21, 'a');
    // Cycles 2 and 3 are slots 2 and 3, the pair that belongs to player 2, so the same say in
    // cycle 1 is out of its slot.
    const Case cases[] = {
        {1, "(he1 0.5)(lle1 -1.25)(rle7 0)(rae4 3e2)", ""},
        {1, "(syn)(say)(say )", ""},
        {2, "(he1 0)(say abc)", ""},   // player 2 speaks in cycles 2 and 3
        {3, "(say ;+-.~)", ""},
        {1, "(say abc)", "outside its slot"},
        {2, "(say ab\"c)", "outside the say alphabet"},
        {2, "(say ab\\c)", "outside the say alphabet"},
        {2, "(say " + big + ")", "longer than 20"},
        {2, "(say ab cd)", "more than one text"},
        {1, "(he1 0.5", "not well formed"},
        {1, "(he1 0.5))", "not well formed"},
        {1, "he1 0.5", "not well formed"},
        {1, "", "not well formed"},
        {1, "(he1 0.5)\x80", "not well formed"},
        {1, "(he1 nan)", "one finite number"},
        {1, "(he1 -inf)", "one finite number"},
        {1, "(he1 1e400)", "one finite number"},
        {1, "(he1 1 2)", "one finite number"},
        {1, "(he1 abc)", "one finite number"},
        {1, "(xx9 1)", "unknown effector"},
        {1, "((he1 1))", "without a name"},
        {1, "(beam 1 2)", "three finite numbers"},
        {1, "(init (unum 2)(teamname Qorv3D))", "init message out of turn"},
        {1, "(scene rsg/agent/nao/nao_hetero.rsg 0)", "scene message not first"},
    };
    for (const Case& c : cases)
    {
        MatchWorld w({{"PlayOn", 10}});
        joinAll(w, {2});
        // joinAll leaves the world at cycle 1, so cycle-1 cases send their message in the very
        // next step.
        while (w.cycle() < c.cycle)
            step(w);
        step(w, {{0, c.message}});
        if (std::string(c.violation).empty())
            EXPECT_TRUE(w.violations().empty()) << c.message << ": " << w.violations().front();
        else
        {
            ASSERT_EQ(1u, w.violations().size()) << c.message;
            EXPECT_NE(std::string::npos, w.violations()[0].find(c.violation)) << w.violations()[0];
        }
        // Every message, broken or not, is kept verbatim in the client's sent list.
        EXPECT_EQ(c.message, w.sent(0).back().text);
    }
}

TEST(MatchWorld, SaySlotsFollowTheServerTime)
{
    // cycle n is slot n mod 22; slots 2k and 2k + 1 belong to player k + 1
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {21, 21}, {22, 0}, {617, 1}, {15001, 19}};
    // 617 mod 22 is 1 and 15001 mod 22 is 19; the slot is read from the time text, not from the
    // cycle number.
    for (const auto& c : cases)
        EXPECT_EQ(c.second, MatchWorld::saySlot(MatchWorld::serverTimeText(c.first))) << c.first;
    EXPECT_EQ("0.00", MatchWorld::serverTimeText(0));
    // Server time is 0.02 s per cycle: 617 * 0.02 = 12.34.
    EXPECT_EQ("12.34", MatchWorld::serverTimeText(617));
}
