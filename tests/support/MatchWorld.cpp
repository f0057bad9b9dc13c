/*
 * Builds the perception messages a simulation server would send in a scripted test match, and
 * checks and records what each client sends back. The Reader turns each client message into Node
 * trees, and receive walks those effectors in order, recording violations and applying scene,
 * init, beam and say. perception assembles a cycle's text from game state, says queued in earlier
 * cycles, fixed sensor values and, on vision cycles, a Camera projection of landmarks, ball and
 * players. endCycle closes a cycle after every client's perception and replies: it drops says
 * already heard, advances game time, script phase and ball, and logs play mode and steadiness for
 * the new cycle.
 */
#include "MatchWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "WorldModel/Types.h"

namespace qorvtest
{

namespace
{
const double kPi = 3.14159265358979323846;
double deg(double rad) { return rad * 180 / kPi; }
double rad(double deg) { return deg * kPi / 180; }

// Every number in the perception is written with two decimals.
std::string fixed2(double v)
{
    char buf[48];
    std::snprintf(buf, sizeof(buf), "%.2f", v);
    return buf;
}

// An s-expression as the server reads it: an atom or a list.
struct Node
{
    // Tells an empty list apart from an atom; atoms produced by the reader always hold at least
    // one byte.
    bool isList = false;
    std::string atom;
    std::vector<Node> list;
};

// Recursive reader for one message: the position and depth persist across calls, and the text is
// held by reference, so it must outlive the Reader.
class Reader
{
public:
    explicit Reader(const std::string& text) : mText(text) {}

    // Top level: one or more lists, nothing else.
    bool readAll(std::vector<Node>& out, std::string& why)
    {
        // Blank-only input is refused before the loop, e.g. "  " fails as "empty message at byte
        // 2".
        skipBlanks();
        if (mPos == mText.size())
            return fail("empty message", why);
        while (mPos < mText.size())
        {
            // Only lists may appear at top level: "(syn)x" fails at byte 5.
            if (mText[mPos] != '(')
                return fail("text outside a list", why);
            Node n;
            if (!readList(n, why))
                return false;
            out.push_back(std::move(n));
            skipBlanks();
        }
        return true;
    }

private:
    bool fail(const std::string& what, std::string& why)
    {
        why = what + " at byte " + std::to_string(mPos);
        return false;
    }

    void skipBlanks()
    {
        // Only space, tab and newline count as blanks; a carriage return reaches the printable
        // check below and fails the message as byte 13.
        while (mPos < mText.size() && (mText[mPos] == ' ' || mText[mPos] == '\t' || mText[mPos] == '\n'))
            ++mPos;
    }

    bool readList(Node& n, std::string& why)
    {
        // Bounds the recursion: sixteen nested lists are read, and the seventeenth opening
        // parenthesis fails the message.
        if (++mDepth > 16)
            return fail("lists nested too deep", why);
        n.isList = true;
        // Steps over the opening parenthesis the caller has already seen.
        ++mPos;
        while (true)
        {
            skipBlanks();
            if (mPos >= mText.size())
                return fail("unbalanced parenthesis", why);
            const unsigned char c = static_cast<unsigned char>(mText[mPos]);
            if (c == ')')
            {
                ++mPos;
                --mDepth;
                return true;
            }
            Node child;
            if (c == '(')
            {
                if (!readList(child, why))
                    return false;
            }
            else
            {
                // An atom runs to the next parenthesis or blank, so "(n raj1)" yields the atoms
                // "n" and "raj1".
                while (mPos < mText.size())
                {
                    const unsigned char a = static_cast<unsigned char>(mText[mPos]);
                    if (a == '(' || a == ')' || a == ' ' || a == '\t' || a == '\n')
                        break;
                    // Any byte outside printable ASCII refuses the whole message, including bytes
                    // of multi-byte UTF-8 text.
                    if (a < 0x21 || a > 0x7E)
                        return fail("byte " + std::to_string(int(a)) + " outside printable text", why);
                    child.atom += char(a);
                    ++mPos;
                }
            }
            n.list.push_back(std::move(child));
        }
    }

    const std::string& mText;
    std::size_t mPos = 0;
    int mDepth = 0;
};

// Accepts an atom only when strtod consumes all of it and the result is finite: "1.5" passes,
// while "1.5x", "nan", "inf" and the overflowing "1e999" are refused.
bool finiteNumber(const Node& n, double& value)
{
    if (n.isList || n.atom.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(n.atom.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

// The names are built once, on first call, from the Types singleton's joint map, skipping empty
// names; later changes to that map are not seen.
const std::set<std::string>& jointEffectors()
{
    static const std::set<std::string> names = [] {
        std::set<std::string> s;
        for (const auto& entry : Types::instance()->mJointIDToStringMap)
            if (!entry.second.empty())
                s.insert(entry.second);
        return s;
    }();
    return names;
}

// Perceptor joint names of a robot type, in the server's order, with the foot sensors among them.
std::vector<std::string> sensorOrder(int type)
{
    std::vector<std::string> order = {"raj1", "raj2", "raj3", "raj4", "laj1", "laj2", "laj3", "laj4",
                                      "rlj1", "rlj2", "rlj3", "rlj4", "rlj5", "FRP rf", "rlj6"};
    if (type == 4)
        order.insert(order.end(), {"FRP rf1", "rlj7"});
    order.insert(order.end(), {"llj1", "llj2", "llj3", "llj4", "llj5", "FRP lf", "llj6"});
    if (type == 4)
        order.insert(order.end(), {"FRP lf1", "llj7"});
    return order;
}

// No physics: every joint reports angle 0.
std::string hingeJoint(const std::string& name) { return "(HJ (n " + name + ") (ax 0.00))"; }

std::string footSensor(const std::string& name)
{
    // Names of three characters ("rf1", "lf1") get the smaller force value; "rf" and "lf" get the
    // larger one.
    const bool toe = name.size() == 3;
    return "(FRP (n " + name + ") (c 0.00 -0.01 -0.01) (f 0.00 0.00 " + (toe ? "3.90" : "22.59") + "))";
}

struct Landmark
{
    const char* name;
    double x, y, z;
};
// Goal posts stand at x = ±15, y = ±1.05, height 0.8; corner flags stand on the ground at (±15,
// ±10). Names ending in L lie at negative x.
const Landmark kLandmarks[] = {
    {"G1L", -15, 1.05, 0.8}, {"G2L", -15, -1.05, 0.8}, {"G1R", 15, 1.05, 0.8}, {"G2R", 15, -1.05, 0.8},
    {"F1L", -15, 10, 0},     {"F2L", -15, -10, 0},     {"F1R", 15, 10, 0},     {"F2R", 15, -10, 0},
};
const double kBallZ = 0.042;

// Body parts of a standing player: forward, left, up in its own frame.
struct Part
{
    const char* name;
    double fwd, left, z;
};
// Offsets are in the player's own frame; Camera::player rotates them by that player's heading.
const Part kParts[] = {
    {"head", 0, 0, MatchWorld::CameraHeight - 0.02}, {"rlowerarm", 0.05, -0.1, 0.33},
    {"llowerarm", 0.05, 0.1, 0.33},                  {"rfoot", 0.02, -0.055, 0.02},
    {"lfoot", 0.02, 0.055, 0.02},
};

// A camera at the player's pose and CameraHeight, looking along its heading with no pan or tilt.
class Camera
{
public:
    explicit Camera(const Pose& p) : mPose(p), mCos(std::cos(rad(p.rot))), mSin(std::sin(rad(p.rot))) {}

    // "(pol d theta phi)" of a field point, or empty when it is outside the view cone.
    std::string polar(double x, double y, double z) const
    {
        const double dx = x - mPose.x, dy = y - mPose.y;
        // Rotates the offset by minus the heading. With pose (0, 0, 90°) and point (0, 2): dx = 0,
        // dy = 2, so lx = 2 and ly = 0, giving theta 0, straight ahead.
        const double lx = mCos * dx + mSin * dy;
        const double ly = -mSin * dx + mCos * dy;
        const double lz = z - MatchWorld::CameraHeight;
        const double theta = deg(std::atan2(ly, lx));
        const double phi = deg(std::atan2(lz, std::hypot(lx, ly)));
        // The cone is bounded separately in azimuth and elevation: both angles must be at most 60
        // degrees.
        if (std::fabs(theta) > MatchWorld::ViewHalfAngle || std::fabs(phi) > MatchWorld::ViewHalfAngle)
            return "";
        // The distance is measured in three dimensions from the camera, not from the ground.
        return "(pol " + fixed2(std::sqrt(lx * lx + ly * ly + lz * lz)) + " " + fixed2(theta) + " " + fixed2(phi) +
               ")";
    }

    // The visible parts of another player, or empty.
    std::string player(const std::string& team, int unum, const Pose& p) const
    {
        const double c = std::cos(rad(p.rot)), s = std::sin(rad(p.rot));
        std::string parts;
        for (const Part& part : kParts)
        {
            // With heading 90°, a part's forward offset moves along +y and its left offset along
            // −x.
            const std::string pol =
                polar(p.x + c * part.fwd - s * part.left, p.y + s * part.fwd + c * part.left, part.z);
            if (!pol.empty())
                parts += std::string(" (") + part.name + " " + pol + ")";
        }
        // A player with no part inside the cone is left out entirely.
        if (parts.empty())
            return "";
        return " (P (team " + team + ") (id " + std::to_string(unum) + ")" + parts + ")";
    }

private:
    Pose mPose;
    double mCos, mSin;
};
}

// With an empty script the world stays in BeforeKickOff and is finished at once. The logs get an
// entry for cycle 0, so each index in them equals a cycle number.
MatchWorld::MatchWorld(std::vector<MatchPhase> script, std::string teamName)
    : mScript(std::move(script)), mTeamName(std::move(teamName))
{
    if (!finished())
        startPhase();
    mModeLog.push_back(mPlayMode);
    mSteadyLog.push_back(0);
}

int MatchWorld::addClient()
{
    // Clients are never removed, so the index stays valid.
    mClients.emplace_back();
    return int(mClients.size()) - 1;
}

void MatchWorld::addOpponent(int unum, Pose pose, const std::string& team)
{
    mOpponents.push_back({unum, pose, team});
}

bool MatchWorld::isBeamMode(const std::string& playMode)
{
    return playMode == "BeforeKickOff" || playMode == "Goal_Left" || playMode == "Goal_Right";
}

std::string MatchWorld::serverTimeText(int cycle)
{
    char buf[32];
    // Server time moves 0.02 per cycle: cycle 7 gives 14 hundredths, "0.14"; cycle 150 gives
    // "3.00".
    std::snprintf(buf, sizeof(buf), "%d.%02d", (2 * cycle) / 100, (2 * cycle) % 100);
    return buf;
}

int MatchWorld::saySlot(const std::string& serverTime)
{
    // the players read the time in single precision
    const double t = double(float(std::strtod(serverTime.c_str(), nullptr))) + 0.001;
    return int((static_cast<long long>(t * 100) / 2) % 22);
}

void MatchWorld::startPhase()
{
    // The caller must ensure a phase remains. A goal phase scores once when it starts, however
    // many cycles it lasts.
    const MatchPhase& p = mScript[mPhase];
    mPlayMode = p.playMode;
    mPhaseCycle = 0;
    if (mPlayMode == "Goal_Left")
        ++mScoreLeft;
    if (mPlayMode == "Goal_Right")
        ++mScoreRight;
    if (p.gameTime)
        mGameTime = std::round(*p.gameTime / CycleSeconds) * CycleSeconds;
    // A phase with ballTo but no ballFrom leaves the ball where it is, because endCycle rolls it
    // only when both are set.
    if (p.ballFrom)
        mBall = *p.ballFrom;
}

void MatchWorld::endCycle()
{
    // A say from cycle 5 is heard in the perception of cycle 7 and dropped when that cycle ends.
    mPendingSays.erase(std::remove_if(mPendingSays.begin(), mPendingSays.end(),
                                      [&](const Say& s) { return s.cycle + HearDelay <= mCycle; }),
                       mPendingSays.end());
    // Game time stands still in BeforeKickOff and GameOver. Otherwise it is recomputed on the
    // grid, so float error does not build up over cycles.
    if (mPlayMode != "BeforeKickOff" && mPlayMode != "GameOver")
        mGameTime = std::round(mGameTime / CycleSeconds + 1) * CycleSeconds;
    ++mCycle;
    // Snapshot taken before the script moves, used to tell whether this step changed the scene.
    const std::string modeBefore = mPlayMode;
    const Point ballBefore = mBall;
    if (!finished())
    {
        const MatchPhase& p = mScript[mPhase];
        ++mPhaseCycle;
        if (p.ballFrom && p.ballTo)
        {
            // For a 5-cycle phase, the ball is 0.25 of the way at phase cycle 1 and at the end
            // from phase cycle 4 on. The max(1, …) keeps a one-cycle phase from dividing by zero.
            const double f = std::min(1.0, double(mPhaseCycle) / std::max(1, p.cycles - 1));
            mBall = {p.ballFrom->x + f * (p.ballTo->x - p.ballFrom->x), p.ballFrom->y + f * (p.ballTo->y - p.ballFrom->y)};
        }
        // mPhase advances only when the phase has run out. The next phase starts within the same
        // step, so its play mode is logged for the cycle just begun.
        if (mPhaseCycle >= p.cycles && ++mPhase < mScript.size())
            startPhase();
    }
    // A beam that moved a player, a new play mode or any ball motion resets the count to 0;
    // otherwise it grows by one, so a rolling ball keeps it at 0.
    const bool changed = mSceneChanged || mPlayMode != modeBefore || mBall.x != ballBefore.x || mBall.y != ballBefore.y;
    mSteadyLog.push_back(changed ? 0 : mSteadyLog.back() + 1);
    mSceneChanged = false;
    // Entry for the new cycle, keeping the log index equal to the cycle.
    mModeLog.push_back(mPlayMode);
}

std::string MatchWorld::perception(int client)
{
    Client& me = mClients.at(std::size_t(client));
    std::string msg = "(time (now " + serverTimeText(mCycle) + "))(GS ";
    // Uniform number and side appear only in the first perception after init, and the side is
    // always left.
    if (me.unum > 0 && !me.announced)
    {
        msg += "(unum " + std::to_string(me.unum) + ") (team left) ";
        me.announced = true;
    }
    msg += "(sl " + std::to_string(mScoreLeft) + ") (sr " + std::to_string(mScoreRight) + ") (t " +
           fixed2(mGameTime) + ") (pm " + mPlayMode + "))";
    msg += hearing(client);
    msg += "(GYR (n torso) (rt 0.00 0.00 0.00))(ACC (n torso) (a 0.00 0.00 9.81))";
    msg += hingeJoint("hj1") + hingeJoint("hj2");
    // A See block goes out on cycles 1, 4, 7, …; clients still without an init get none.
    if (me.unum > 0 && mCycle % VisionEvery == 1)
        msg += vision(me);
    // The sensor list follows the robot type taken from the scene message, type 0 until one was
    // accepted.
    for (const std::string& name : sensorOrder(me.type))
        msg += name.compare(0, 4, "FRP ") == 0 ? footSensor(name.substr(4)) : hingeJoint(name);
    return msg;
}

std::string MatchWorld::vision(const Client& me) const
{
    const Camera cam(me.pose);
    std::string see = "(See";
    for (const Landmark& l : kLandmarks)
    {
        const std::string pol = cam.polar(l.x, l.y, l.z);
        if (!pol.empty())
            see += std::string(" (") + l.name + " " + pol + ")";
    }
    const std::string ball = cam.polar(mBall.x, mBall.y, kBallZ);
    if (!ball.empty())
        see += " (B " + ball + ")";
    // its own lower arms
    see += " (P (team " + mTeamName + ") (id " + std::to_string(me.unum) +
           ") (rlowerarm (pol 0.18 -35.14 -23.29)) (llowerarm (pol 0.18 35.78 -22.85)))";
    // Teammates without a uniform number are not seen; the viewer is skipped by address.
    for (const Client& other : mClients)
        if (&other != &me && other.unum > 0)
            see += cam.player(mTeamName, other.unum, other.pose);
    for (const Opponent& o : mOpponents)
        see += cam.player(o.team, o.unum, o.pose);
    return see + ")";
}

std::string MatchWorld::hearing(int client)
{
    Client& me = mClients.at(std::size_t(client));
    // Nobody hears anything before init.
    if (me.unum == 0)
        return "";
    // Hear lines carry game time, not the server time of the time perceptor.
    const std::string time = fixed2(mGameTime);
    std::string self, mate;
    for (const Say& s : mPendingSays)
    {
        // Only says made exactly HearDelay cycles ago are delivered.
        if (s.cycle + HearDelay != mCycle)
            continue;
        const Client& speaker = mClients[std::size_t(s.client)];
        // The speaker always hears its own last text, with no rate limit.
        if (s.client == client)
        {
            self = "(hear " + mTeamName + " " + time + " self " + s.last + ")";
            mHeard.push_back({mCycle, client, speaker.unum, self});
        }
        else if (mate.empty() && mCycle - me.lastTeammateHeard >= HearGap)
        {
            // The direction is a field-frame angle from listener to speaker and does not depend on
            // the listener's heading.
            const double dir = deg(std::atan2(speaker.pose.y - me.pose.y, speaker.pose.x - me.pose.x));
            mate = "(hear " + mTeamName + " " + time + " " + fixed2(dir) + " " + s.first + ")";
            me.lastTeammateHeard = mCycle;
            mHeard.push_back({mCycle, client, speaker.unum, mate});
        }
    }
    return self + mate;
}

void MatchWorld::violation(int client, const std::string& what)
{
    const Client& c = mClients.at(std::size_t(client));
    mViolations.push_back("client " + std::to_string(client) + " (unum " + std::to_string(c.unum) + ") cycle " +
                          std::to_string(mCycle) + ": " + what);
}

void MatchWorld::receive(int client, const std::string& text)
{
    Client& me = mClients.at(std::size_t(client));
    // Stored before parsing, so malformed messages are kept too, and the sent().size() check below
    // counts this message.
    me.sent.push_back({mCycle, text});

    std::vector<Node> effectors;
    std::string why;
    // A message that does not parse is refused whole: none of its effectors is applied.
    if (!Reader(text).readAll(effectors, why))
    {
        violation(client, "not well formed (" + why + "): " + text.substr(0, 200));
        return;
    }
    // Collects the first and last deliverable say texts of this message into a single queued say.
    Say say{mCycle, client, "", ""};
    bool spoke = false;
    for (const Node& e : effectors)
    {
        // Each effector must be a list whose first element is an atom name.
        if (e.list.empty() || e.list[0].isList)
        {
            violation(client, "an effector without a name");
            continue;
        }
        const std::string& name = e.list[0].atom;
        const std::size_t argc = e.list.size() - 1;
        auto arg = [&](std::size_t i) -> const Node& { return e.list[i + 1]; };
        if (name == "scene")
        {
            // A repeated or late scene is recorded as a violation, but it is still parsed and may
            // still set the type.
            if (me.scene || me.sent.size() > 1)
                violation(client, "scene message not first");
            double type = 0;
            // The type must be an integer from 0 to 4 after an atom: "(scene x 3)" sets type 3,
            // while 4.5 or 5 are refused and the type stays unchanged.
            if (argc != 2 || arg(0).isList || !finiteNumber(arg(1), type) || type < 0 || type > 4 ||
                type != std::floor(type))
                violation(client, "scene message malformed");
            else
                me.type = int(type);
            // Marked even when malformed, so a later init is not refused for a missing scene.
            me.scene = true;
        }
        else if (name == "init")
        {
            double unum = 0;
            // Exactly (init (unum N) (teamname T)), with N an integer from 1 to 11 and T equal to
            // this world's team name.
            const bool ok = argc == 2 && arg(0).isList && arg(1).isList && arg(0).list.size() == 2 &&
                            arg(0).list[0].atom == "unum" && finiteNumber(arg(0).list[1], unum) &&
                            arg(1).list.size() == 2 && arg(1).list[0].atom == "teamname" &&
                            arg(1).list[1].atom == mTeamName && unum >= 1 && unum <= 11 &&
                            unum == std::floor(unum);
            if (!me.scene || me.unum != 0 || !ok)
                violation(client, "init message out of turn or malformed: " + text.substr(0, 100));
            else if (std::any_of(mClients.begin(), mClients.end(), [&](const Client& c) { return c.unum == int(unum); }))
                violation(client, "uniform number " + std::to_string(int(unum)) + " taken");
            else
            {
                me.unum = int(unum);
                // Start pose before any beam: unum 1 at (−13, 9), unum 11 at (−3, 9), heading 0.
                me.pose = {-14.0 + me.unum, 9.0, 0};
            }
        }
        else if (me.unum == 0)
        {
            violation(client, "effector " + name + " before init");
        }
        else if (name == "beam")
        {
            double v[3];
            if (argc != 3 || !finiteNumber(arg(0), v[0]) || !finiteNumber(arg(1), v[1]) || !finiteNumber(arg(2), v[2]))
                violation(client, "beam needs three finite numbers");
            else if (isBeamMode(mPlayMode))
            {
                // x is held to the own half and y to the field, but the heading is taken as given:
                // beam 5 12 30 lands at (0, 10, 30).
                const Pose to{std::clamp(v[0], -15.0, 0.0), std::clamp(v[1], -10.0, 10.0), v[2]};
                // Only a beam that actually moves the player resets the steadiness count.
                mSceneChanged = mSceneChanged || to.x != me.pose.x || to.y != me.pose.y || to.rot != me.pose.rot;
                me.pose = to;
            }
        }
        else if (name == "say")
        {
            if (argc > 1 || (argc == 1 && arg(0).isList))
            {
                violation(client, "say with more than one text");
                continue;
            }
            // "(say)" and an empty text are skipped without a violation.
            const std::string said = argc == 1 ? arg(0).atom : "";
            if (said.empty())
                continue;
            const Types* types = Types::instance();
            // Each check records its own violation, so one text may get several.
            if (said.size() > std::size_t(MaxSayLength))
                violation(client, "say text longer than " + std::to_string(MaxSayLength) + ": " + said);
            if (std::any_of(said.begin(), said.end(), [&](char c) { return types->mDecodingMap.count(c) == 0; }))
                violation(client, "say text outside the say alphabet: " + said);
            if (types->sayer(saySlot(serverTimeText(mCycle))) != Object(TEAMMATE_1 + me.unum - 1))
                violation(client, "say text outside its slot: " + said);
            // Texts that fail the alphabet or slot check are still recorded and delivered; only
            // overlong texts are kept out of hearing.
            mSaid.push_back({mCycle, me.unum, said});
            if (said.size() <= std::size_t(MaxSayLength))
            {
                if (!spoke)
                    say.first = said;
                say.last = said;
                spoke = true;
            }
        }
        else if (name == "syn")
        {
            if (argc != 0)
                violation(client, "syn with values");
        }
        else if (jointEffectors().count(name) != 0)
        {
            double v = 0;
            // The angle is checked but not used, since nothing moves joints.
            if (argc != 1 || !finiteNumber(arg(0), v))
                violation(client, "joint effector " + name + " needs one finite number: " + text.substr(0, 200));
        }
        else
        {
            violation(client, "unknown effector " + name);
        }
    }
    // Queued only when at least one text of the message can be heard.
    if (spoke)
        mPendingSays.push_back(say);
}

}
