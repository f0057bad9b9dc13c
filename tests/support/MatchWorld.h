// A small match world without physics for end-to-end tests: players stand where they beam, the
// ball and the play modes follow a script, and every client gets the server's perception
// messages (game state, sensors, vision cone, hearing) built from that world. Every message a
// client sends is checked and recorded.
#ifndef QORV_TESTS_MATCHWORLD_H
#define QORV_TESTS_MATCHWORLD_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qorvtest
{

struct Point
{
    double x = 0;
    double y = 0;
};

// Field position and heading (degrees, counter-clockwise, 0 = towards the opponent goal).
struct Pose
{
    double x = 0;
    double y = 0;
    double rot = 0;
};

// One stretch of a scripted match: a play mode held for a number of cycles.
struct MatchPhase
{
    MatchPhase(std::string mode, int count, std::optional<Point> from = std::nullopt,
               std::optional<Point> to = std::nullopt, std::optional<double> time = std::nullopt)
        : playMode(std::move(mode)), cycles(count), ballFrom(from), ballTo(to), gameTime(time)
    {
    }

    std::string playMode;
    int cycles = 1;
    std::optional<Point> ballFrom;   // ball placed here when the phase starts
    std::optional<Point> ballTo;     // and rolled evenly to here by its last cycle
    std::optional<double> gameTime;  // game time set when the phase starts (e.g. the second half)
};

class MatchWorld
{
public:
    static constexpr double CycleSeconds = 0.02;
    static constexpr int VisionEvery = 3;   // a See on every third cycle
    static constexpr int HearDelay = 2;     // a say is heard this many messages later
    static constexpr int HearGap = 2;       // one teammate message per listener per two cycles
    static constexpr int MaxSayLength = 20;
    static constexpr double ViewHalfAngle = 60;
    static constexpr double CameraHeight = 0.55;

    explicit MatchWorld(std::vector<MatchPhase> script, std::string teamName = "Qorv3D");

    // A client connected; returns its index. Its scene and init messages come through receive.
    int addClient();
    // A static player of the other team, seen in vision.
    void addOpponent(int unum, Pose pose, const std::string& team = "Rival");

    // This cycle's perception message for a client.
    std::string perception(int client);
    // One message of a client, answering this cycle's perception: checked, recorded, applied.
    void receive(int client, const std::string& text);
    // Ends the cycle: game time, script and ball move on.
    void endCycle();
    bool finished() const { return mPhase >= mScript.size(); }

    int cycle() const { return mCycle; }
    double gameTime() const { return mGameTime; }
    const std::string& playMode() const { return mPlayMode; }
    // Play mode in force at a past cycle.
    const std::string& playModeAt(int cycle) const { return mModeLog.at(std::size_t(cycle)); }
    // Cycles the scene had stood still at a past cycle: since the play mode last changed, the ball
    // last moved or a player last beamed (0 in a cycle that changed it).
    int steadyFor(int cycle) const { return mSteadyLog.at(std::size_t(cycle)); }
    int scoreLeft() const { return mScoreLeft; }
    int scoreRight() const { return mScoreRight; }
    Point ball() const { return mBall; }

    int clientCount() const { return int(mClients.size()); }
    int unum(int client) const { return mClients.at(std::size_t(client)).unum; }
    int robotType(int client) const { return mClients.at(std::size_t(client)).type; }
    Pose pose(int client) const { return mClients.at(std::size_t(client)).pose; }
    // Messages a client sent, by the cycle they answered.
    struct Sent
    {
        int cycle;
        std::string text;
    };
    const std::vector<Sent>& sent(int client) const { return mClients.at(std::size_t(client)).sent; }

    struct Said
    {
        int cycle;
        int unum;
        std::string text;
    };
    // Every non-empty say text, in order.
    const std::vector<Said>& said() const { return mSaid; }
    struct Heard
    {
        int cycle;
        int listener;   // client index
        int speaker;    // uniform number
        std::string line;
    };
    // Every hear perceptor delivered, self echoes included.
    const std::vector<Heard>& heard() const { return mHeard; }

    // Faults found in the clients' messages, one line each.
    const std::vector<std::string>& violations() const { return mViolations; }

    // Say slot of a server time, as the players compute it.
    static int saySlot(const std::string& serverTime);
    // Server time of a cycle as it is written in the time perceptor.
    static std::string serverTimeText(int cycle);
    static bool isBeamMode(const std::string& playMode);

private:
    struct Client
    {
        int unum = 0;   // 0 until init
        int type = 0;
        bool scene = false;
        bool announced = false;   // GS with unum and team sent
        Pose pose;
        std::vector<Sent> sent;
        int lastTeammateHeard = -1000;
    };
    struct Opponent
    {
        int unum;
        Pose pose;
        std::string team;
    };
    struct Say
    {
        int cycle;
        int client;
        std::string first;   // teammates hear the first say of a message
        std::string last;    // the speaker hears its last one
    };

    void startPhase();
    void violation(int client, const std::string& what);
    std::string vision(const Client& me) const;
    std::string hearing(int client);

    std::vector<MatchPhase> mScript;
    std::string mTeamName;
    std::size_t mPhase = 0;
    int mPhaseCycle = 0;
    int mCycle = 0;
    double mGameTime = 0;
    std::string mPlayMode = "BeforeKickOff";
    std::vector<std::string> mModeLog;
    std::vector<int> mSteadyLog;
    bool mSceneChanged = false;   // this cycle moved a player by a beam
    int mScoreLeft = 0;
    int mScoreRight = 0;
    Point mBall;
    std::vector<Client> mClients;
    std::vector<Opponent> mOpponents;
    std::vector<Say> mPendingSays;
    std::vector<Said> mSaid;
    std::vector<Heard> mHeard;
    std::vector<std::string> mViolations;
};

}

#endif
