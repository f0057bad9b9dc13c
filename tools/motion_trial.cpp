// Motion trial: connects like the agent, beams to a place, waits for PlayOn, then requests one
// body action per cycle through the action switch for a given time, segment after segment, and
// prints the localised pose and the fall flag once per second. A development program, not part
// of the agent.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Actions/ActionSwitchMechanism.h"
#include "Agent/Agent.h"
#include "Agent/Connection.h"
#include "Agent/Program.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/WorldModel.h"

namespace
{
const char* const kUsage =
    "Usage: motion_trial [--host H] [--port P] [--unum N] [--type T] [--beam X Y]\n"
    "                    [--no-wait] [--getup] [--every SECS] [--trace] [--joints] [--sync]\n"
    "                    [--program match|r1b|r1c] --act ACTION [--act ACTION ...]\n"
    "ACTION, one body action requested every cycle for SECS seconds:\n"
    "  v6:TYPE:SPEED:TURN:SECS   V6 walk; TURN in degrees\n"
    "  v6:TYPE:SPEED:TURN:YAW:DIS:SECS   the same with the ankle yaw (degrees) and ankle distance\n"
    "  v5:TYPE:SPEED:TURN:SECS   V5 walk; TURN in radians\n"
    "      TYPE forward backward incline turnl turnr left right wait stand\n"
    "  kick:LEG:KIND:SECS        LEG left|right: the kicking leg, or the side of the kick for\n"
    "                            KIND 45, 90, side; KIND quick strong type1 type2 type3 45 90 side\n"
    "  getup:front|back:SECS\n"
    "  dive:front|back|handl|handr|legl|legr:SECS\n"
    "  wait:SECS\n"
    "  walkto:X:Y:FX:FY:SECS     skill: V6 walk to (X, Y) through the walk planner, then face\n"
    "                            (FX, FY); FX and FY '-' for no facing\n"
    "  topoint:X:Y:SECS          skill: walkOmniToPoint to (X, Y), no facing\n"
    "  v5to:X:Y:SLOW:SECS        skill: V5 walk to (X, Y); SLOW 1 slows down over the last metre\n"
    "  turnball:MAXDEG:SECS      skill: turnToObject on the ball within +-MAXDEG\n"
    "  drrible:X:Y:SECS          skill: dribble towards (X, Y)\n"
    "  backdrrible:X:Y:SECS      skill: backwadDribbleBall towards (X, Y)\n"
    "  finedrrible:X:Y:SECS      skill: FineDribbleBall towards (X, Y)\n"
    "  fwddrrible:X:Y:SECS       tactic: the forward's dribble decisions towards (X, Y)\n"
    "  kickto:X:Y:quick|strong:SECS     skill: ball approach and kick towards (X, Y)\n"
    "  prepkick:X:Y:quick|strong:SECS   skill: prepared-approach kick towards (X, Y)\n"
    "  kickball:X:Y:SECS         skill: line-up kick towards (X, Y)\n"
    "  kick45:left|right:SECS    skill: 45-degree line-up kick\n"
    "  sidekick:X:Y:SECS         skill: side kick towards (X, Y)\n"
    "  kickpoint:X:Y:SECS        skill: walk, turn and line-up kick towards (X, Y)\n"
    "  kickoff:X:Y:SECS          skill: kick-off kick towards (X, Y)\n"
    "  approachkick:X:Y:SECS     skill: walk-around approach kick towards (X, Y)\n"
    "  kickgoal:SECS             skill: line-up kick towards (15, 0)\n"
    "  sidekickgoal:SECS         skill: side kick towards (15, 0)\n"
    "  kick90:SECS               skill: 90-degree kick to the side the ball lies on\n"
    "  penalty:SECS              the penalty program's think step (--program r1b or r1c)\n"
    "Ball skills and motions print the ball's localised position once a second.\n"
    "--every prints the pose every SECS seconds of the segment (default 1).\n"
    "--no-wait starts at once instead of waiting for PlayOn; --getup calls the getUp skill whenever\n"
    "the robot has lain for more than 3 cycles.\n"
    "--trace prints every cycle 'trace T UP GYRO FALLEN AX AY ACT': UP the accelerometer's up component over g\n"
    "(the torso's uprightness while it is still), GYRO the turn rate in deg/s, AX and AY the other two\n"
    "components over g, ACT the running body action.\n"
    "--sync ends every message with (syn), for a server in synchronous mode.\n"
    "--program plays the skills as that program does (default match).\n";

// Fixed-point text with the given number of decimals, as used in every printed line.
std::string fixed(double v, int digits = 2)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << v;
    return out.str();
}

// Order matters: isBallSkill treats SKILL_DRRIBLE and every kind after it as a ball skill, so
// kinds that do not handle the ball must come before it.
enum SkillKind
{
    SKILL_NONE,
    SKILL_WALK_TO,
    SKILL_TO_POINT,
    SKILL_V5_TO,
    SKILL_TURN_BALL,
    SKILL_DRRIBLE,
    SKILL_BACK_DRRIBLE,
    SKILL_FINE_DRRIBLE,
    SKILL_KICK_TO,
    SKILL_PREP_KICK,
    SKILL_KICK_BALL,
    SKILL_KICK_45,
    SKILL_SIDE_KICK,
    SKILL_KICK_POINT,
    SKILL_KICK_OFF,
    SKILL_APPROACH_KICK,
    SKILL_FWD_DRRIBLE,
    SKILL_KICK_GOAL,
    SKILL_SIDE_KICK_GOAL,
    SKILL_KICK_90,
    SKILL_PENALTY
};

// One body action and how long it is requested.
struct Segment
{
    SkillKind skill = SKILL_NONE;
    salt::Vector3f target;
    // Without a facing point the skills still get this far point. hasFacing tells SkillProgress
    // whether to measure a facing error.
    salt::Vector3f facing{1e6f, 1e6f, 1e6f};
    bool hasFacing = false;
    bool slow = false;
    double maxAngle = 10;
    bool left = false;
    std::string text;
    ActionType act = WAIT;
    bool isWalk = false;
    std::string version;
    WalkOmniPara walk;
    // Defaults for kick segments that do not set these.
    bool kickLeftHold = true;
    bool quickKick = true;
    KickType kickType = KICK_TYPE_NONE;
    double seconds = 0;
};

struct Sample
{
    double time;
    salt::Vector3f pos;
    double turned;  // heading change since the segment began, degrees
};

// getline drops a trailing empty part: "wait:" gives one part, "a::b" three, and an empty text
// none.
std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

bool readDouble(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "3x", an empty text and values that overflow to infinity
    // are refused.
    return !text.empty() && end != nullptr && *end == '\0' && std::isfinite(value);
}

bool walkTypeOf(const std::string& name, WalkOmniType& type)
{
    const struct
    {
        const char* name;
        WalkOmniType type;
    } names[] = {{"forward", WALK_OMNI_FORWARD}, {"backward", WALK_OMNI_BACKWARD}, {"incline", WALK_OMNI_INCLINE},
                 {"turnl", WALK_OMNI_TURN_L},    {"turnr", WALK_OMNI_TURN_R},       {"left", WALK_OMNI_LEFT},
                 {"right", WALK_OMNI_RIGHT},     {"wait", WALK_OMNI_WAIT},          {"stand", WALK_OMNI_STAND}};
    for (const auto& n : names)
        if (name == n.name)
        {
            type = n.type;
            return true;
        }
    return false;
}

// The last part is the duration in seconds and must be above zero. The first part names the kind,
// and each kind needs its exact part count, so a wrong count falls through to the final false.
bool parseSegment(const std::string& text, Segment& seg)
{
    const std::vector<std::string> p = split(text, ':');
    seg.text = text;
    if (p.empty() || !readDouble(p.back(), seg.seconds) || seg.seconds <= 0)
        return false;
    const std::string& kind = p[0];
    // v6 takes 5 or 7 parts, v5 only 5. Example: "v6:forward:0.5:0:10" is a V6 forward walk at
    // speed 0.5, turn 0, for 10 s.
    if ((kind == "v6" || kind == "v5") && (p.size() == 5 || (kind == "v6" && p.size() == 7)))
    {
        seg.isWalk = true;
        seg.act = kind == "v6" ? WALK_OMNI_V6 : WALK_OMNI_V5;
        seg.version = kind == "v6" ? "6.0" : "5.0";
        if (p.size() == 7)
        {
            double yawDeg = 0;
            if (!readDouble(p[4], yawDeg) || !readDouble(p[5], seg.walk.ankleDis))
                return false;
            // Only the ankle yaw is converted; the turn is stored as given, so its unit is
            // whatever the chosen walk expects.
            seg.walk.ankleYawZthe = yawDeg * M_PI / 180.0;
        }
        return walkTypeOf(p[1], seg.walk.walkType) && readDouble(p[2], seg.walk.maxSpeed) &&
               readDouble(p[3], seg.walk.holdZthe);
    }
    if (kind == "kick" && p.size() == 4)
    {
        if (p[1] != "left" && p[1] != "right")
            return false;
        // For quick, strong and type kicks, LEG sets the standing leg. For 45, 90 and side, it
        // picks the left or right action.
        const bool left = p[1] == "left";
        seg.kickLeftHold = !left;  // the other leg stands
        const std::string& k = p[2];
        if (k == "quick" || k == "strong")
        {
            seg.act = NEW_KICK;
            seg.quickKick = k == "quick";
        }
        else if (k == "type1" || k == "type2" || k == "type3")
        {
            seg.act = KICK;
            seg.kickType = k == "type1" ? KICK_TYPE_1 : k == "type2" ? KICK_TYPE_2 : KICK_TYPE_3;
        }
        else if (k == "45")
            seg.act = left ? KICKLEFT45 : KICKRIGHT45;
        else if (k == "90")
            seg.act = left ? KICKLEFT90 : KICKRIGHT90;
        else if (k == "side")
            seg.act = left ? KICK_L : KICK_R;
        else
            return false;
        return true;
    }
    if (kind == "getup" && p.size() == 3 && (p[1] == "front" || p[1] == "back"))
    {
        seg.act = p[1] == "front" ? GET_UP_FRONT : GET_UP_BACK;
        return true;
    }
    if (kind == "dive" && p.size() == 3)
    {
        const struct
        {
            const char* name;
            ActionType act;
        } dives[] = {{"front", DIVE_FRONT}, {"back", DIVE_BACK}, {"handl", DIVE_HAND_L},
                     {"handr", DIVE_HAND_R}, {"legl", DIVE_LEG_L}, {"legr", DIVE_LEG_R}};
        for (const auto& d : dives)
            if (p[1] == d.name)
            {
                seg.act = d.act;
                return true;
            }
        return false;
    }
    if (kind == "wait" && p.size() == 2)
    {
        seg.act = WAIT;
        return true;
    }
    // x and y are shared by the point kinds below. A failed read for one kind may leave them
    // changed, and later kinds read them again.
    double x = 0, y = 0;
    if (kind == "walkto" && p.size() == 6 && readDouble(p[1], x) && readDouble(p[2], y))
    {
        seg.skill = SKILL_WALK_TO;
        seg.target = salt::Vector3f(float(x), float(y), 0);
        // Both facing parts must be '-' to skip facing; one '-' next to a number fails the number
        // read.
        if (p[3] == "-" && p[4] == "-")
            return true;
        double fx = 0, fy = 0;
        if (!readDouble(p[3], fx) || !readDouble(p[4], fy))
            return false;
        seg.facing = salt::Vector3f(float(fx), float(fy), 0);
        seg.hasFacing = true;
        return true;
    }
    if ((kind == "topoint" && p.size() == 4) && readDouble(p[1], x) && readDouble(p[2], y))
    {
        seg.skill = SKILL_TO_POINT;
        seg.target = salt::Vector3f(float(x), float(y), 0);
        return true;
    }
    if (kind == "v5to" && p.size() == 5 && readDouble(p[1], x) && readDouble(p[2], y) && (p[3] == "0" || p[3] == "1"))
    {
        seg.skill = SKILL_V5_TO;
        seg.target = salt::Vector3f(float(x), float(y), 0);
        seg.slow = p[3] == "1";
        return true;
    }
    const struct
    {
        const char* name;
        SkillKind kind;
    } toPoint[] = {{"drrible", SKILL_DRRIBLE}, {"backdrrible", SKILL_BACK_DRRIBLE}, {"finedrrible", SKILL_FINE_DRRIBLE},
                   {"kickball", SKILL_KICK_BALL}, {"sidekick", SKILL_SIDE_KICK}, {"kickpoint", SKILL_KICK_POINT},
                   {"kickoff", SKILL_KICK_OFF},   {"approachkick", SKILL_APPROACH_KICK},
                   {"fwddrrible", SKILL_FWD_DRRIBLE}};
    // Matched by name and part count: "drrible:3:1:20" dribbles towards (3, 1) for 20 s.
    for (const auto& t : toPoint)
        if (kind == t.name && p.size() == 4 && readDouble(p[1], x) && readDouble(p[2], y))
        {
            seg.skill = t.kind;
            seg.target = salt::Vector3f(float(x), float(y), 0);
            return true;
        }
    if ((kind == "kickto" || kind == "prepkick") && p.size() == 5 && readDouble(p[1], x) && readDouble(p[2], y) &&
        (p[3] == "quick" || p[3] == "strong"))
    {
        seg.skill = kind == "kickto" ? SKILL_KICK_TO : SKILL_PREP_KICK;
        seg.target = salt::Vector3f(float(x), float(y), 0);
        seg.quickKick = p[3] == "quick";
        return true;
    }
    if (kind == "kick45" && p.size() == 3 && (p[1] == "left" || p[1] == "right"))
    {
        seg.skill = SKILL_KICK_45;
        seg.left = p[1] == "left";
        return true;
    }
    const struct
    {
        const char* name;
        SkillKind kind;
    } fixedTarget[] = {{"kickgoal", SKILL_KICK_GOAL}, {"sidekickgoal", SKILL_SIDE_KICK_GOAL}, {"kick90", SKILL_KICK_90},
                       {"penalty", SKILL_PENALTY}};
    // These kinds take the duration only.
    for (const auto& t : fixedTarget)
        if (kind == t.name && p.size() == 2)
        {
            seg.skill = t.kind;
            return true;
        }
    // The bound must be a number above zero.
    if (kind == "turnball" && p.size() == 3 && readDouble(p[1], seg.maxAngle) && seg.maxAngle > 0)
    {
        seg.skill = SKILL_TURN_BALL;
        return true;
    }
    return false;
}

// One cycle of a skill segment.
std::string runSkill(Skills& sks, const Segment& seg)
{
    // Each call returns the command text for this cycle; a segment without a skill gets an empty
    // text.
    switch (seg.skill)
    {
    case SKILL_WALK_TO:
        // The facing point is passed even when none was given; it is then the far default.
        return sks.walkOmni(seg.target, false, seg.facing, HEAD_FOCUS_ON_OBJECT, BALL);
    case SKILL_TO_POINT:
        return sks.walkOmniToPoint(seg.target, seg.facing);
    case SKILL_V5_TO:
        return sks.walkOmni(VersionInfo("5.0", "Used for 2014 Robocup China"), seg.target, seg.slow,
                            HEAD_FOCUS_ON_OBJECT, BALL);
    case SKILL_TURN_BALL:
        return sks.turnToObject(BALL, float(seg.maxAngle));
    case SKILL_DRRIBLE:
        return sks.drrible(seg.target, 3.5);
    case SKILL_BACK_DRRIBLE:
        return sks.backwadDribbleBall(seg.target);
    case SKILL_FINE_DRRIBLE:
        return sks.FineDribbleBall(seg.target);
    case SKILL_KICK_TO:
        return sks.advancedKick(seg.target, seg.quickKick, false, HEAD_FOCUS_ON_OBJECT, BALL);
    case SKILL_PREP_KICK:
        return sks.advancedKick(true, seg.target, seg.quickKick, HEAD_FOCUS_ON_OBJECT, BALL);
    case SKILL_KICK_BALL:
        return sks.kickBall(seg.target);
    case SKILL_KICK_45:
        return seg.left ? sks.noDirKickBallLeft45() : sks.noDirKickBallRight45();
    case SKILL_SIDE_KICK:
        return sks.sideKick(seg.target);
    case SKILL_KICK_POINT:
        return sks.kickBallToPoint(seg.target);
    case SKILL_KICK_OFF:
        return sks.kickOff(seg.target);
    case SKILL_FWD_DRRIBLE:
        // Unlike the other kinds, this one goes through the tactic, not the skill object.
        return Tactic::instance()->forwardDrrible(seg.target, false);
    case SKILL_APPROACH_KICK:
        return sks.kick(seg.target, false, false, HEAD_FOCUS_ON_OBJECT, BALL);
    case SKILL_KICK_GOAL:
        return sks.kickBall();
    case SKILL_SIDE_KICK_GOAL:
        return sks.sideKick();
    case SKILL_KICK_90:
        return sks.kickRightLeft();
    case SKILL_PENALTY:
    {
        // the penalty programs' think step after the get-up
        Tactic* tac = Tactic::instance();
        tac->sortOrderings();
        tac->setStrategyPos();
        // R1b is told apart from the other programs only by this flag.
        return tac->penaltyStep(currentProgram() == Program::R1b);
    }
    default:
        return "";
    }
}

bool isBallSkill(const Segment& seg)
{
    // Relies on the enumeration order of SkillKind.
    return seg.skill >= SKILL_DRRIBLE;
}

// What a skill segment reached: arrival (within 0.4 m and, with a facing point, 30 degrees of it;
// turning: the ball within 10 degrees), the closest pass and the final error.
struct SkillProgress
{
    double arriveTime = -1;
    double closest = 1e9;
    double dist = 0;
    double angleError = 0;  // facing error, or the ball's bearing when turning

    void update(const Segment& seg, const WorldModel& wm, double elapsed)
    {
        // Ball skills and plain actions are not tracked, so their progress prints nothing.
        if (seg.skill == SKILL_NONE || isBallSkill(seg))
            return;
        if (seg.skill == SKILL_TURN_BALL)
        {
            // only a ball seen in this cycle: an older sighting with the current head yaw is off
            // by however far the head has swung since
            const bool seenNow = wm.getLocalConfidence(BALL) >= 9.99999;
            // A cycle without a fresh sighting keeps the last bearing measured in one that had it.
            if (seenNow)
                angleError = wm.getBodyRelAngle(BALL);
            // arriveTime is set once, at the first cycle that meets the condition, and stays even
            // if the robot drifts off later.
            if (arriveTime < 0 && std::fabs(angleError) <= 10 && seenNow)
                arriveTime = elapsed;
            return;
        }
        const salt::Vector3f me = wm.getMyPos();
        dist = std::hypot(me.x() - seg.target.x(), me.y() - seg.target.y());
        closest = std::min(closest, dist);
        angleError = seg.hasFacing ? wm.getBodyRelAngle(seg.facing) : 0;
        // Arrival needs both 0.4 m and 30 degrees; without a facing point the angle is 0 and only
        // distance counts.
        if (arriveTime < 0 && dist <= 0.4 && std::fabs(angleError) <= 30)
            arriveTime = elapsed;
    }

    void print(const Segment& seg) const
    {
        if (seg.skill == SKILL_NONE || isBallSkill(seg))
            return;
        std::cout << "skill " << seg.text << ": ";
        if (seg.skill == SKILL_TURN_BALL)
            std::cout << "ball within 10 deg at t " << (arriveTime < 0 ? std::string("never") : fixed(arriveTime))
                      << "; final ball bearing " << fixed(angleError, 1) << " deg" << std::endl;
        else
            std::cout << "arrived at t " << (arriveTime < 0 ? std::string("never") : fixed(arriveTime))
                      << "; closest " << fixed(closest) << " m; final distance " << fixed(dist)
                      << " m, facing error " << fixed(angleError, 1) << " deg" << std::endl;
    }
};

// Hands the segment's options to the switch and runs one cycle of its action.
std::string runSegment(ActionSwitchMechanism& acs, const Segment& seg)
{
    // Settings go to the switch before doAction in every cycle. Walks, new kicks and type kicks
    // are the only actions with settings.
    if (seg.isWalk)
        acs.setWalkOmniPara(seg.walk, VersionInfo(seg.version, "motion trial"));
    else if (seg.act == NEW_KICK)
        acs.setNewKickParams(seg.kickLeftHold, seg.quickKick);
    else if (seg.act == KICK)
    {
        acs.setIsLeftHold(seg.kickLeftHold);
        acs.setKickType(seg.kickType);
    }
    return acs.doAction(seg.act, HEAD_FOCUS_ON_OBJECT, BALL);
}

// Segment summary: distance moved, speed over its last 10 s (or all of it), falls.
void printSummary(std::size_t index, const Segment& seg, const std::vector<Sample>& samples, int falls, int skipped)
{
    std::cout << "segment " << index + 1 << " " << seg.text << ": ";
    // Fewer than two samples, as when a segment ends in the cycle it starts, give no rates.
    if (samples.size() < 2)
    {
        std::cout << "no samples, falls " << falls << "; server cycles missed " << skipped << std::endl;
        return;
    }
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    std::size_t from = 0;
    // The window starts at the first sample at most 10 s before the last: samples from 0 to 15 s
    // give a window from 5 s with span 10.
    while (from + 1 < samples.size() && last.time - samples[from].time > 10.0 + 1e-6)
        ++from;
    const Sample& start = samples[from];
    const double span = last.time - start.time;
    const salt::Vector3f d = last.pos - start.pos;
    // Speed uses the horizontal straight-line distance, so a walk that returns to its start reads
    // near zero.
    const double dist = std::sqrt(d.x() * d.x() + d.y() * d.y());
    std::cout << "moved dx " << fixed(last.pos.x() - first.pos.x()) << " dy " << fixed(last.pos.y() - first.pos.y())
              << " m; over the last " << fixed(span, 1) << " s: dx " << fixed(d.x()) << " dy " << fixed(d.y())
              << ", speed " << fixed(span > 0 ? dist / span : 0, 3) << " m/s, turn "
              << fixed(span > 0 ? (last.turned - start.turned) / span : 0, 1) << " deg/s; falls " << falls
              << "; server cycles missed " << skipped << std::endl;
}
}

int main(int argc, char** argv)
{
    std::vector<Segment> segments;
    // --beam reads straight into these; the defaults stand only when it is not given.
    double beamX = -10, beamY = 0;
    bool waitPlayOn = true;
    bool getUp = false;
    bool trace = false;
    bool traceJoints = false;
    bool sync = false;
    Program program = Program::Match;
    double printEvery = 1.0;
    // The world model and connection are fetched before the options, so --port, --unum and --type
    // write into the same instances the run uses.
    WorldModel* WM = WorldModel::instance();
    Connection* CON = Connection::instance();

    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        // An option whose value is missing or out of range fails its branch and ends at the
        // bad-option error, which names the option, not the value.
        const bool hasValue = i + 1 < argc;
        double number = 0;
        if (option == "--help")
        {
            std::cout << kUsage;
            return 0;
        }
        else if (option == "--host" && hasValue)
            CON->setServer(argv[++i]);
        else if (option == "--port" && hasValue && readDouble(argv[i + 1], number) && number >= 1 && number <= 65535)
        {
            CON->setPort(static_cast<int>(number));
            ++i;
        }
        else if (option == "--unum" && hasValue && readDouble(argv[i + 1], number) && number >= 1 && number <= 11)
        {
            // Numbers are read as decimals and truncated: --unum 7.9 gives 7.
            WM->setNum(static_cast<int>(number));
            ++i;
        }
        else if (option == "--type" && hasValue && readDouble(argv[i + 1], number) && number >= 0 && number <= 4)
        {
            WM->setNaoType(static_cast<int>(number));
            ++i;
        }
        else if (option == "--beam" && i + 2 < argc && readDouble(argv[i + 1], beamX) &&
                 readDouble(argv[i + 2], beamY))
            i += 2;
        else if (option == "--every" && hasValue && readDouble(argv[i + 1], number) && number >= 0.02)
        {
            printEvery = number;
            ++i;
        }
        else if (option == "--no-wait")
            waitPlayOn = false;
        else if (option == "--getup")
            getUp = true;
        else if (option == "--trace")
            trace = true;
        else if (option == "--joints")
            trace = traceJoints = true;
        else if (option == "--sync")
            sync = true;
        else if (option == "--program" && hasValue)
        {
            const std::string name = argv[++i];
            if (name == "match")
                program = Program::Match;
            else if (name == "r1b")
                program = Program::R1b;
            else if (name == "r1c")
                program = Program::R1c;
            else
            {
                std::cerr << "motion_trial: bad program '" << name << "'\n" << kUsage;
                return 2;
            }
        }
        else if (option == "--act" && hasValue)
        {
            Segment seg;
            if (!parseSegment(argv[++i], seg))
            {
                std::cerr << "motion_trial: bad action '" << argv[i] << "'\n" << kUsage;
                return 2;
            }
            segments.push_back(seg);
        }
        else
        {
            std::cerr << "motion_trial: bad option '" << option << "'\n" << kUsage;
            return 2;
        }
    }
    // Without any --act there is nothing to run, so the usage is printed with code 2.
    if (segments.empty())
    {
        std::cerr << kUsage;
        return 2;
    }

    if (!CON->init())
    {
        std::cerr << "motion_trial: no link to " << CON->getHost() << ":" << CON->getPort() << std::endl;
        return 1;
    }
    Agent* agent = Agent::instance();  // sends the scene message
    // The penalty step in runSkill reads the program set here.
    setCurrentProgram(program);
    ActionSwitchMechanism* ACS = ActionSwitchMechanism::instance();
    Skills* SKS = Skills::instance();
    SkillProgress progress;

    // Stages advance one way, one step per server message: the agent's initial message, the beam,
    // waiting for PlayOn, then the segments.
    enum Stage
    {
        INIT,
        BEAM,
        WAIT_PLAY_ON,
        RUN
    } stage = INIT;
    int beamCycles = 0;
    std::size_t segIndex = 0;
    double segStart = 0;
    int lastSecond = -1;
    int fallCycles = 0;
    int lastFallCycles = 0;
    int uprightCycles = 0;
    // Starts high so the first fall counts without a second upright before it.
    int uprightBefore = 1000;
    int skipped = 0;
    double lastTime = 0;
    double lastAngle = 0;
    double turned = 0;
    int falls = 0;
    bool wasFallen = false;
    ActionType lastAct = ACTION_MAX;
    std::vector<Sample> samples;
    std::ostringstream beam;
    // The beam command is built once, from the final options.
    beam << "(beam " << beamX << " " << beamY << " 0)";

    std::string message;
    while (true)
    {
        agent->Sense(message);
        if (!agent->isLinkUp())
        {
            std::cerr << "motion_trial: the server link is lost" << std::endl;
            return 1;
        }
        const double now = WM->getServerTime();
        // The fall flag of the own object is read every cycle, in every stage.
        const bool fallen = WM->getIsObjectFallDown(WM->getMyObject());
        std::string out;
        switch (stage)
        {
        case INIT:
            // Sent once, in reply to the first message.
            out = agent->InitiateAgent();
            stage = BEAM;
            break;
        case BEAM:
            // beam a few times once the robot is in the match, then drive the joints to 0
            ++beamCycles;
            // Cycles 1 to 25 send nothing, and cycles 26 to 30 send the beam with the
            // initial-state command. From 31 only the initial-state command is sent. After the
            // 76th cycle the stage moves on, having sent that command in that cycle too.
            if (beamCycles > 25)
                out = (beamCycles <= 30 ? beam.str() : std::string()) + ACS->initState();
            if (beamCycles > 75)
            {
                stage = WAIT_PLAY_ON;
                std::cout << "beamed to " << beamX << " " << beamY
                          << (waitPlayOn ? "; waiting for PlayOn" : "") << std::endl;
            }
            break;
        case WAIT_PLAY_ON:
            out = ACS->initState();
            // With --no-wait this passes at the first cycle of the stage.
            if (!waitPlayOn || WM->getGameState() == PM_PlayOn)
            {
                stage = RUN;
                // The run starts in this same cycle, so the block below runs at once with elapsed
                // 0, and its output replaces the initial-state command.
                segStart = now;
                std::cout << "segment 1 " << segments[0].text << std::endl;
            }
            break;
        case RUN:
            break;
        }

        if (stage == RUN)
        {
            double elapsed = now - segStart;
            // The small margin ends a segment on the cycle that reaches its length despite
            // rounding in the summed clock.
            if (elapsed >= segments[segIndex].seconds - 1e-6)
            {
                printSummary(segIndex, segments[segIndex], samples, falls, skipped);
                progress.print(segments[segIndex]);
                progress = SkillProgress();
                if (++segIndex >= segments.size())
                {
                    // The connection is closed and the program ends after the last segment's
                    // summary.
                    CON->done();
                    return 0;
                }
                // The next segment starts in this same cycle. Falls, missed cycles, samples, print
                // slots and progress restart, while the fall-state counters carry over.
                segStart = now;
                elapsed = 0;
                lastSecond = -1;
                falls = 0;
                skipped = 0;
                samples.clear();
                std::cout << "segment " << segIndex + 1 << " " << segments[segIndex].text << std::endl;
            }
            const Segment& seg = segments[segIndex];

            // a fall: the flag held for more than 3 cycles (the agent's get-up rule) after at least
            // a second upright; shorter flags are reported apart
            fallCycles = fallen ? fallCycles + 1 : 0;
            uprightCycles = fallen ? uprightCycles : uprightCycles + 1;
            // The fourth flagged cycle decides. It counts as a fall only if the upright stretch
            // before it lasted at least 50 cycles, one second at 0.02 s per cycle. Either way, the
            // next fall needs a fresh second upright.
            if (fallCycles == 4)
            {
                if (uprightBefore >= 50)
                {
                    ++falls;
                    std::cout << "fall at t " << fixed(elapsed) << std::endl;
                }
                uprightBefore = 0;
            }
            if (fallen && fallCycles == 1)
            {
                // The upright stretch is saved at the first flagged cycle. max keeps a long
                // stretch through later short flags, so flickering after a second upright still
                // counts.
                uprightBefore = std::max(uprightBefore, uprightCycles);
                uprightCycles = 0;
            }
            // When the flag clears, a stretch of more than 3 cycles was a lie-down and prints its
            // length: 40 cycles prints 0.80 s.
            if (!fallen && wasFallen && lastFallCycles > 3)
                std::cout << "up again at t " << fixed(elapsed) << " after " << fixed(lastFallCycles * 0.02)
                          << " s down" << std::endl;
            if (!fallen && wasFallen && lastFallCycles <= 3 && uprightBefore >= 50)
                std::cout << "fall flag for " << lastFallCycles << " cycles at t " << fixed(elapsed) << std::endl;
            lastFallCycles = fallen ? fallCycles : lastFallCycles;
            // A gap over 0.03 s between server times counts as one missed stretch, however many
            // cycles it spans. The first cycle has no previous time.
            if (lastTime > 0 && now - lastTime > 0.03)
                ++skipped;
            lastTime = now;
            // The get-up replaces the segment's action in every cycle the flag holds past 3. It is
            // announced only once, on the fourth.
            if (getUp && fallCycles > 3)
            {
                if (fallCycles == 4)
                    std::cout << "getUp at t " << fixed(elapsed) << ", fall direction "
                              << int(FallDownRecognition::instance()->getFeltType()) << std::endl;
                out = SKS->getUp(HEAD_FOCUS_ON_OBJECT, BALL);
            }
            else if (seg.skill != SKILL_NONE)
            {
                out = runSkill(*SKS, seg);
            }
            else
            {
                out = runSegment(*ACS, seg);
            }
            // Progress is updated even while getting up, with the same elapsed time.
            progress.update(seg, *WM, elapsed);
            if (trace)
            {
                const salt::Vector3f acc = WM->getAcc();
                const salt::Vector3f gyro = WM->getGyro();
                // Accelerations are divided by 9.81 to give multiples of g.
                std::cout << "trace " << fixed(elapsed) << " " << fixed(acc.z() / 9.81, 3) << " "
                          << fixed(std::sqrt(gyro.x() * gyro.x() + gyro.y() * gyro.y() + gyro.z() * gyro.z()), 1)
                          << " " << (fallen ? 1 : 0) << " " << fixed(acc.x() / 9.81, 2) << " "
                          << fixed(acc.y() / 9.81, 2) << " " << int(ACS->getCurAct());
                if (traceJoints)
                {
                    std::cout << " " << fixed(WM->getGameTime());
                    // Joint angles are printed without decimals.
                    for (int j = 0; j < JID_MAX; ++j)
                        std::cout << " " << fixed(WM->getJointAngle(JointID(j)), 0);
                }
                std::cout << std::endl;
            }
            // Prints only when the running action changes, including the first cycle, since
            // lastAct starts at ACTION_MAX.
            if (ACS->getCurAct() != lastAct)
            {
                // which body action runs, with the ball where the robot sees it
                lastAct = ACS->getCurAct();
                const salt::Vector3f ball = WM->getBallPos();
                std::cout << "action " << int(lastAct) << " at t " << fixed(elapsed) << " ball " << fixed(ball.x())
                          << " " << fixed(ball.y()) << std::endl;
            }

            double step = WM->getMyAngle() - lastAngle;
            // The heading change is wrapped into -180..180 before it is summed: from 179 to -179
            // the raw step is -358, wrapped to 2.
            while (step > 180)
                step -= 360;
            while (step < -180)
                step += 360;
            // The first sample of each segment starts the turn at 0, since samples are cleared
            // when a segment begins.
            turned = samples.empty() ? 0 : turned + step;
            lastAngle = WM->getMyAngle();
            samples.push_back({elapsed, WM->getMyPos(), turned});
            // With --every 0.5, elapsed 1.26 falls in slot 2. The small bias keeps a summed-clock
            // value just under a slot boundary in the right slot.
            const int second = static_cast<int>(std::floor(elapsed / printEvery + 1e-9));
            if (second != lastSecond)
            {
                lastSecond = second;
                const salt::Vector3f pos = WM->getMyPos();
                std::cout << "t " << fixed(elapsed) << " x " << fixed(pos.x()) << " y " << fixed(pos.y()) << " angle "
                          << fixed(WM->getMyAngle(), 1) << " fallen " << (fallen ? 1 : 0);
                // Every segment except the plain v5 and v6 walks prints the ball, skill walks
                // included, since only plain walks set isWalk.
                if (isBallSkill(seg) || !seg.isWalk)
                {
                    const salt::Vector3f ball = WM->getBallPos();
                    const salt::Vector3f rel = WM->getBodyRelPos(BALL);
                    std::cout << " ball " << fixed(ball.x()) << " " << fixed(ball.y()) << " seen "
                              << fixed(WM->getLocalConfidence(BALL), 1) << " rel " << fixed(rel.x()) << " "
                              << fixed(rel.y()) << " ctrl " << (WM->getIsCtrlBall() ? 1 : 0);
                }
                std::cout << std::endl;
            }
        }
        // Kept in every stage, so the first cycle of RUN is compared with the cycle before it.
        wasFallen = fallen;
        if (sync)
            out += "(syn)";
        // An answer is sent every cycle, even an empty one.
        agent->Act(out);
    }
}
