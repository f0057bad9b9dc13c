// Eleven players of one team in one process, each with its own components, exchanging their real
// say messages the way the simulation server relays them: a message said in one cycle is heard
// `hearDelay` cycles later, cut to 20 characters, stamped with the game time; a listener hears at most one
// teammate message every two cycles, and each delivery can be lost at a chosen rate. The speaker
// hears its own message back, marked "self", in the cycle the teammates hear it.
#ifndef QORV_TESTS_TEAMHARNESS_H
#define QORV_TESTS_TEAMHARNESS_H

#include <array>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <salt/vector.h>

#include "PlayerContext.h"
#include "WorldModel/Types.h"

class Parser;

struct TeamHarnessOptions
{
    double lossRate = 0;
    unsigned seed = 1;
    std::string playMode = "PlayOn";
    // A player sees the teammates within this distance; the others it knows from their messages.
    double viewRange = 3;
    // Cycles from the one whose perception a message answers to the one that hears it. The real
    // server takes two: it acts on an answer in its next step and reports what was said after that.
    int hearDelay = 1;
};

class TeamHarness
{
public:
    explicit TeamHarness(const TeamHarnessOptions& options = TeamHarnessOptions());
    ~TeamHarness();
    TeamHarness(const TeamHarness&) = delete;
    TeamHarness& operator=(const TeamHarness&) = delete;

    // The match as it is, indexed by uniform number (slot 0 unused).
    salt::Vector3f ball{0, 0, 0.042f};
    std::array<salt::Vector3f, 12> pos;
    std::array<bool, 12> fallen{};
    // Nothing the player says reaches the others.
    std::array<bool, 12> silent{};
    // deaf[listener][speaker]: what the speaker says never reaches that listener.
    std::array<std::array<bool, 12>, 12> deaf{};
    // The listener hears every teammate message a cycle later than the others do.
    std::array<bool, 12> late{};
    // Where the player sees the ball, relative to where it is.
    std::array<salt::Vector3f, 12> ballOffset;
    // The play mode the server reports from the next step on.
    std::string playMode;
    // "Role error" lines each player has printed.
    std::array<int, 12> roleErrors{};

    // One cycle of all eleven: hear, sense, think, say.
    void step();
    int cycle() const { return mCycle; }

    // Runs f with the player's components in place.
    template <class F>
    auto as(int unum, F f)
    {
        ActivePlayer active(mPlayers[unum]->context);
        return f();
    }

    RoleType roleOf(int unum);
    std::pair<Object, Object> keepersOf(int unum);
    // All eleven name the same two different goalkeepers, and the roles they play are the eleven
    // roles, each once.
    bool agreed();
    // Two players play one role.
    bool roleHeldTwice();
    // Every message so far was free of non-finite numbers, and so are the tactics' positions now.
    bool allFinite();
    const std::string& lastMessage(int unum) const { return mPlayers[unum]->message; }

    int heard() const { return mHeard; }
    int lost() const { return mLost; }

private:
    struct Player
    {
        PlayerContext context;
        Parser* parser = nullptr;
        int lastHeardCycle = -1000;
        std::string message;
    };

    void stepPlayer(int unum, const std::vector<std::pair<int, std::string>>& said,
                    std::vector<std::pair<int, std::string>>& saying);

    TeamHarnessOptions mOptions;
    std::array<std::unique_ptr<Player>, 12> mPlayers;
    // What was said, newest first: entry d - 1 is heard with a delay of d cycles.
    std::deque<std::vector<std::pair<int, std::string>>> mSaid;
    std::mt19937 mRng;
    int mCycle = 0;
    int mHeard = 0;
    int mLost = 0;
    bool mFiniteMessages = true;
};

#endif
