/*
 * Drives eleven players, each inside its own PlayerContext, through one shared simulated cycle.
 * step() has each player in turn parse a built server perception, receive a written scene and
 * think, then collects the say text of its answer. Spoken texts wait in mSaid, a queue of past
 * cycles, so a message reaches listeners a set number of steps later. Each listener filters them
 * by deafness, lateness, the two-cycle hearing limit and random loss. Queries such as roleOf run a
 * lambda inside one player's context through as(), so each reads that player's own tactic and
 * world model.
 */
#include "TeamHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "../../bench/QuietOutput.h"
#include "Actions/Say.h"
#include "Agent/Agent.h"
#include "Tactic/Tactic.h"
#include "Peers.h"
#include "WorldBuilder.h"
#include "WorldModel/Parser.h"
#include "WorldModel/WorldModel.h"

namespace
{
const double kStartServerTime = 20.0;
const double kStartGameTime = 10.0;
// Teammate and self messages are cut to this many characters before they are heard.
const std::size_t kHeardLength = 20;

std::string fixed(double v)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", v);
    return text;
}

bool finite(const salt::Vector3f& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// The text of the say effector in an effector message.
std::string sayText(const std::string& message)
{
    const std::string tag = "(say ";
    const std::size_t from = message.find(tag);
    if (from == std::string::npos)
        return "";
    const std::size_t to = message.find(')', from);
    // Takes the text from the tag to the first ')' after it, or to the end when there is none:
    // "(say ab)(x)" gives "ab". A message without the tag gives an empty text, which counts as
    // nothing said.
    return message.substr(from + tag.size(), to == std::string::npos ? std::string::npos : to - from - tag.size());
}
} // namespace

TeamHarness::TeamHarness(const TeamHarnessOptions& options)
    : playMode(options.playMode), mOptions(options), mRng(options.seed)
{
    for (int u = 1; u <= 11; ++u)
    {
        mPlayers[u] = std::make_unique<Player>();
        // The number and the parser are made while this player's context is active, so they belong
        // to its components and not to another player's.
        ActivePlayer active(mPlayers[u]->context);
        WorldModel::instance()->setNum(u);
        mPlayers[u]->parser = new Parser();
        // Players start on the line y = 0, 2 m apart, from x -10 (number 1) to x 10 (number 11).
        // With the default view range of 3, each sees only its direct neighbours.
        pos[u] = salt::Vector3f(float(-12 + 2 * u), 0, 0.5f);
    }
}

TeamHarness::~TeamHarness()
{
    QuietOutput quiet;
    for (int u = 1; u <= 11; ++u)
    {
        {
            // The parser is released inside its own context. The scope closes before reset()
            // because the guard's destructor deactivates the context, which must still exist when
            // it runs.
            ActivePlayer active(mPlayers[u]->context);
            delete mPlayers[u]->parser;
        }
        mPlayers[u].reset();
    }
}

void TeamHarness::step()
{
    QuietOutput quiet;
    ++mCycle;
    // A delay below 1 is taken as 1. The deque keeps delay + 1 cycles, one more than the normal
    // delay, so late listeners can read one cycle further back.
    const std::size_t delay = std::size_t(std::max(1, mOptions.hearDelay));
    mSaid.resize(delay + 1);
    std::vector<std::pair<int, std::string>> saying;
    for (int u = 1; u <= 11; ++u)
        stepPlayer(u, mSaid[delay - 1], saying);
    mSaid.pop_back();
    // Dropping the oldest and pushing the newest keeps entry d - 1 at d cycles ago. With delay 2,
    // text said in step 5 is entry 0 in step 6 and entry 1, the one read, in step 7.
    mSaid.push_front(std::move(saying));
}

void TeamHarness::stepPlayer(int unum, const std::vector<std::pair<int, std::string>>& said,
                             std::vector<std::pair<int, std::string>>& saying)
{
    Player& player = *mPlayers[unum];
    ActivePlayer active(player.context);
    WorldModel* wm = WorldModel::instance();
    const double serverTime = kStartServerTime + 0.02 * mCycle;
    const double gameTime = kStartGameTime + 0.02 * mCycle;

    // What the server sends: clocks, play mode and at most one teammate message.
    std::string perception = "(time (now " + fixed(serverTime) + "))(GS (t " + fixed(gameTime) + ") (pm " + playMode +
                             "))";
    std::uniform_real_distribution<double> chance(0, 1);
    // The own echo ignores deafness, loss, lateness and the hearing limit.
    for (const auto& message : said)
        if (message.first == unum)
            perception += "(hear " + wm->getTeamName() + " " + fixed(gameTime) + " self " +
                          message.second.substr(0, kHeardLength) + ")";
    // A late listener reads entry delay, one cycle older than what the others read.
    for (const auto& message : late[unum] ? mSaid[std::size_t(std::max(1, mOptions.hearDelay))] : said)
    {
        // Once a message is heard, lastHeardCycle equals the current cycle, so the rest of this
        // cycle and the whole next one are skipped. A lost delivery leaves it unchanged, so a
        // later message in the same cycle can still get through.
        if (message.first == unum || mCycle - player.lastHeardCycle < 2 || deaf[unum][message.first])
            continue;
        // The random draw is made only for messages that pass the filters above, so the sequence
        // for a given seed depends on them.
        if (chance(mRng) < mOptions.lossRate)
        {
            ++mLost;
            continue;
        }
        ++mHeard;
        player.lastHeardCycle = mCycle;
        perception += "(hear " + wm->getTeamName() + " " + fixed(gameTime) + " -30.00 " +
                      message.second.substr(0, kHeardLength) + ")";
    }
    // The perception is parsed before the scene is written. This lets the play mode it sets be
    // read back into the scene below; the scene then overwrites clocks and vision.
    player.parser->doParse(perception);

    // What the player sees: itself, the ball and the teammates near it.
    Scene scene;
    scene.unum = unum;
    scene.playMode = wm->getGameState();
    scene.serverTime = serverTime;
    scene.gameTime = gameTime;
    scene.cycle = mCycle;
    scene.myPos = pos[unum];
    scene.fallen = fallen[unum];
    scene.felt = fallen[unum] ? FT_BACK : FT_NONE;
    scene.ball = ball + ballOffset[unum];
    // Objects not listed this cycle keep what the player's model already held, so teammates out of
    // view stay as earlier sightings or messages left them.
    scene.keepUnlisted = true;
    for (int u = 1; u <= 11; ++u)
    {
        const Object obj = Object(TEAMMATE_1 + u - 1);
        // Only teammates within viewRange are placed, with full confidence. Their fall flag is the
        // one this player's model already holds, so writing leaves that flag unchanged.
        if (u != unum && (pos[u] - pos[unum]).Length() <= mOptions.viewRange)
            scene.teammates.push_back({obj, pos[u], 10, wm->getIsObjectFallDown(obj)});
    }
    WorldBuilder::write(scene);
    Say::instance()->getSayMsgDecoded();
    wm->selectTicket();

    {
        Capture capture;
        Agent::instance()->Think(player.message);
        const std::string out = capture.out();
        // Counts every occurrence of the phrase printed during this player's Think.
        for (std::size_t at = out.find("Role error"); at != std::string::npos; at = out.find("Role error", at + 1))
            ++roleErrors[unum];
    }
    const std::string& m = player.message;
    // Any message containing these letters clears the flag for the rest of the run; nothing sets
    // it again.
    if (m.find("nan") != std::string::npos || m.find("inf") != std::string::npos)
        mFiniteMessages = false;
    const std::string text = sayText(m);
    // A silent player still thinks and says; only delivery to the others is cut.
    if (!text.empty() && !silent[unum])
        saying.emplace_back(unum, text);
}

RoleType TeamHarness::roleOf(int unum)
{
    return as(unum, [] { return Tactic::instance()->getRoleType(WorldModel::instance()->getMyObject()); });
}

std::pair<Object, Object> TeamHarness::keepersOf(int unum)
{
    return as(unum, [] { return std::make_pair(Tactic::instance()->Goliar_1, Tactic::instance()->Goliar_2); });
}

bool TeamHarness::agreed()
{
    // A pair naming the same object twice fails at once.
    const auto keepers = keepersOf(1);
    if (keepers.first == keepers.second)
        return false;
    std::vector<int> roles;
    for (int u = 1; u <= 11; ++u)
    {
        if (keepersOf(u) != keepers)
            return false;
        roles.push_back(roleOf(u));
    }
    std::sort(roles.begin(), roles.end());
    // The sorted roles must be exactly the eleven consecutive values starting at RT_GOLIAR1.
    for (int i = 0; i < 11; ++i)
        if (roles[i] != RT_GOLIAR1 + i)
            return false;
    return true;
}

bool TeamHarness::roleHeldTwice()
{
    std::vector<int> roles;
    for (int u = 1; u <= 11; ++u)
        roles.push_back(roleOf(u));
    std::sort(roles.begin(), roles.end());
    // After sorting, any role held twice shows up as two equal neighbours.
    return std::adjacent_find(roles.begin(), roles.end()) != roles.end();
}

bool TeamHarness::allFinite()
{
    bool ok = mFiniteMessages;
    // The loop stops at the first player whose values fail, and does not run at all once a message
    // has failed.
    for (int u = 1; u <= 11 && ok; ++u)
    {
        ok = as(u, [] {
            Tactic* tac = Tactic::instance();
            WorldModel* wm = WorldModel::instance();
            for (const auto& entry : tac->mapStrategyPos)
                if (!finite(entry.second))
                    return false;
            // Checks every object from BALL through TEAMMATE_11 in enumeration order.
            for (int o = BALL; o <= TEAMMATE_11; ++o)
                if (!finite(wm->getObjectVision(Object(o)).globalPos))
                    return false;
            return finite(wm->getMyPos());
        });
    }
    return ok;
}
