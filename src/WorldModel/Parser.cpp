/*
 * Turns one s-expression perception message into world-model updates. doParse parses the text into
 * predicates, applies the time predicate first, then dispatches every other predicate on its first
 * letter. Each parse function reads named or positional values and hands them to an event
 * forwarder or a world-model setter. The helpers in the anonymous namespace tell a missing value
 * from one that is present but unreadable. Only the second case is reported, and in both the
 * update is skipped.
 */
#include "WorldModel/Parser.h"

#include <iostream>

#include "WorldModel/WorldModel.h"

using oxygen::Predicate;
typedef oxygen::Predicate::Iterator Iter;

namespace
{
enum class Read
{
    Ok,
    Missing,
    Invalid // present, but not a finite number of its type
};

// Width in atoms: a vector spans three and every other type one; it decides whether a failed read
// faced atoms.
int widthOf(const salt::Vector3f&) { return 3; }
template <class T> int widthOf(const T&) { return 1; }

// True when the value(s) of width n at it are atoms.
bool atomsAt(Iter it, int n)
{
    // Stops at the first element that is not an atom.
    for (int i = 0; i < n; ++i, ++it)
        if (!it.isAtom())
            return false;
    return true;
}

// Reads at it and moves past the value on success.
template <class T> Read readAt(const Predicate& pred, Iter& it, T& value)
{
    // When the read fails but the next width elements are all atoms, the value was present yet
    // unreadable (Invalid); otherwise it counts as Missing.
    if (pred.AdvanceValue(it, value))
        return Read::Ok;
    return atomsAt(it, widthOf(value)) ? Read::Invalid : Read::Missing;
}

// Named read: the first (key ...) list of the list that from runs over.
template <class T> Read readNamed(const Predicate& pred, const Iter& from, std::string_view key, T& value)
{
    // Searches from a copy, so from stays put and several keys can be looked up from the same
    // start in any order.
    Iter it(from);
    if (!pred.FindParameter(it, key))
        return Read::Missing;
    return readAt(pred, it, value);
}

void reportInvalid(const char* perceptor, std::string_view key)
{
    std::cerr << "Parser :: invalid number in " << perceptor << " " << key << std::endl;
}

// Ok passes; Invalid is reported; both other outcomes skip the update.
template <class T>
bool namedValue(const Predicate& pred, const Iter& from, const char* perceptor, std::string_view key, T& value)
{
    // Only Invalid prints a message; Missing is silent.
    const Read r = readNamed(pred, from, key, value);
    if (r == Read::Invalid)
        reportInvalid(perceptor, key);
    return r == Read::Ok;
}

// The three polar values of the first (pol ...) list of the list that from runs over.
Read readPolar(const Predicate& pred, const Iter& from, VisionSense& vs)
{
    Iter it(from);
    if (!pred.FindParameter(it, "pol"))
        return Read::Missing;
    // The three values go into locals, and vs is written only when all three succeed. A partial
    // pol list leaves vs untouched and returns the first failing outcome.
    double d = 0, theta = 0, phi = 0;
    Read r = readAt(pred, it, d);
    if (r == Read::Ok)
        r = readAt(pred, it, theta);
    if (r == Read::Ok)
        r = readAt(pred, it, phi);
    if (r != Read::Ok)
        return r;
    vs.distance = d;
    vs.theta = theta;
    vs.phi = phi;
    return Read::Ok;
}
} // namespace

Parser::Parser() : WM(WorldModel::instance()), mParser(new SexpParser()) {}

void Parser::doParse(const std::string& message)
{
    std::shared_ptr<oxygen::PredicateList> list = mParser->Parse(message);
    // A parse error is printed, but whatever list came back is still applied.
    if (!mParser->lastError().empty())
        std::cerr << "Parser :: " << mParser->lastError() << std::endl;

    if (list)
    {
        // The time of the message applies to all of it, wherever the time perceptor stands.
        for (const Predicate& pred : *list)
            if (!pred.name.empty() && pred.name[0] == 't')
                parseTime(pred);

        // Second pass: 'G' needs its second letter to tell GYR from GS, and unlisted letters are
        // ignored.
        for (const Predicate& pred : *list)
        {
            if (pred.name.empty())
                continue;
            switch (pred.name[0])
            {
            case 'A':
                parseACC(pred);
                break;
            case 'F':
                parseFRP(pred);
                break;
            case 'H':
                parseHingeJointInfo(pred);
                break;
            case 'S':
                parseObjectVision(pred);
                break;
            case 'T':
                parseTCH(pred);
                break;
            case 'h':
                parseHearInfo(pred);
                break;
            case 'G':
                if (pred.name.size() > 1 && pred.name[1] == 'Y')
                    parseGYR(pred);
                else if (pred.name.size() > 1 && pred.name[1] == 'S')
                    parseGameState(pred);
                break;
            default: // 't' was applied above
                break;
            }
        }
    }

    // Printed on every call, even when parsing produced no list.
    std::cout << "doParse_end" << std::endl;
}

void Parser::parseTime(const Predicate& pred)
{
    float now = 0;
    // The time is read as a float, then widened for the world model.
    if (namedValue(pred, pred.begin(), "time", "now", now))
        WM->setServerTime(double(now));
}

void Parser::parseGameState(const Predicate& pred)
{
    const Iter from = pred.begin();
    std::string team;
    // Each key is read on its own. Only "left" and "right" change the side, and a missing or
    // unreadable t or pm leaves that field as it was.
    if (readNamed(pred, from, "team", team) == Read::Ok)
    {
        if (team == "left")
            WM->setTeamSide(TEAM_LEFT);
        else if (team == "right")
            WM->setTeamSide(TEAM_RIGHT);
    }
    double t = 0;
    if (namedValue(pred, from, "GS", "t", t))
        WM->setGameTime(t);
    std::string pm;
    if (readNamed(pred, from, "pm", pm) == Read::Ok)
        WM->setGameState(Types::instance()->findPlayMode(pm));
}

void Parser::parseGYR(const Predicate& pred)
{
    const Iter from = pred.begin();
    std::string name;
    salt::Vector3f rate;
    // The n name must be present but is not used; GYREvent runs only when the rate was read too.
    if (readNamed(pred, from, "n", name) == Read::Ok && namedValue(pred, from, "GYR", "rt", rate))
        GYREvent(rate);
}

void Parser::parseACC(const Predicate& pred)
{
    const Iter from = pred.begin();
    std::string name;
    salt::Vector3f acc;
    if (readNamed(pred, from, "n", name) == Read::Ok && namedValue(pred, from, "ACC", "a", acc))
        ACCEvent(acc);
}

void Parser::parseHingeJointInfo(const Predicate& pred)
{
    const Iter from = pred.begin();
    std::string_view name;
    if (readNamed(pred, from, "n", name) != Read::Ok)
        return;
    JointID jid;
    // An unknown joint name prints a message and stores nothing.
    if (!Types::instance()->findJointID(name, jid))
    {
        std::cerr << "(DirEzadaruz) unknown joint id!" << std::endl;
        return;
    }
    double angle = 0;
    // Stores the angle under the joint id, inserting the entry if it is new.
    if (namedValue(pred, from, "HJ", "ax", angle))
        WM->mJointIDToAngleMap[jid] = angle;
}

void Parser::parseFRP(const Predicate& pred)
{
    const Iter from = pred.begin();
    std::string name;
    FRPSense frp;
    // && short-circuits, so f is read only after n and c succeeded, and FRPEvent gets frp only
    // with both point and force filled.
    if (readNamed(pred, from, "n", name) == Read::Ok && namedValue(pred, from, "FRP", "c", frp.point) &&
        namedValue(pred, from, "FRP", "f", frp.force))
        FRPEvent(name, frp);
}

void Parser::parseTCH(const Predicate& pred)
{
    const Iter from = pred.begin();
    std::string name;
    int val = 0;
    // The touch name is under the key "name", not "n".
    if (readNamed(pred, from, "name", name) == Read::Ok && namedValue(pred, from, "TCH", "val", val))
        TCHEvent(name, val);
}

void Parser::parseHearInfo(const Predicate& pred)
{
    // The fields are positional, in the fixed order team, time, sender, message; the first failure
    // prints and stops.
    Iter it = pred.begin();
    std::string team;
    if (readAt(pred, it, team) != Read::Ok)
    {
        std::cerr << "could not get hear sendteam\n";
        return;
    }
    double time = 0;
    const Read timeRead = readAt(pred, it, time);
    if (timeRead != Read::Ok)
    {
        if (timeRead == Read::Invalid)
            reportInvalid("hear", "time");
        std::cerr << "could not get hear time \n";
        return;
    }
    // The sender is a direction in degrees, or "self" for the own echo.
    std::string sender;
    if (readAt(pred, it, sender) != Read::Ok)
    {
        std::cerr << "could not get sender \n";
        return;
    }
    std::string message;
    if (readAt(pred, it, message) != Read::Ok)
    {
        std::cerr << "could not get message \n";
        return;
    }
    // Keep the last teammate message; other teams are ignored and the own echo is kept apart.
    if (team != TeamName)
        return;
    if (sender == "self")
        WM->setEchoString(message, time);
    else
        WM->setCommunicationString(message, time);
}

void Parser::parseObjectVision(const Predicate& pred)
{
    // Each element that is a list beginning with a value is one seen object; other elements are
    // skipped.
    for (Iter element = pred.begin(); !element.atEnd(); ++element)
    {
        Iter entry(element);
        if (!pred.DescentList(entry))
            continue;
        std::string name;
        if (!pred.GetValue(entry, name))
            continue;

        if (name == "P")
        {
            // entry is on the "P" name, as parsePlayerInfo expects.
            parsePlayerInfo(pred, entry);
            continue;
        }

        std::string id;
        // An id list is appended to the name, so "F" with id "1L" becomes "F1L"; the label passed
        // on is its first three characters.
        if (readNamed(pred, entry, "id", id) == Read::Ok)
            name += id;

        if (name == "mypos")
        {
            // The value after the name is consumed and dropped, a message is printed, and nothing
            // is stored.
            Iter it(entry);
            ++it;
            salt::Vector3f ignored;
            readAt(pred, it, ignored);
            std::cout << "PARSER ERROR!" << std::endl;
            continue;
        }

        // Only flags, the ball and goal posts are stored; field lines and the rest are not read.
        if (name[0] != 'F' && name[0] != 'B' && name[0] != 'G')
            continue;
        VisionSense vs;
        // An entry without a pol list is skipped silently; an unreadable one is reported under its
        // three-character label.
        const Read r = readPolar(pred, entry, vs);
        if (r == Read::Invalid)
            reportInvalid("See", name.substr(0, 3));
        if (r != Read::Ok)
            continue;

        switch (name[0])
        {
        case 'F':
            flagVisionEvent(name.substr(0, 3), vs);
            break;
        case 'B':
            ballVisionEvent(vs);
            break;
        case 'G':
            goalVisionEvent(name.substr(0, 3), vs);
            break;
        default:
            break;
        }
    }
}

void Parser::parsePlayerInfo(const Predicate& pred, Iter iter)
{
    std::string team;
    // A missing team is only reported; the id outcome alone decides below whether the player is
    // known.
    if (readNamed(pred, iter, "team", team) != Read::Ok)
        std::cerr << "could not get team \n";
    int num = 0;
    const Read idRead = readNamed(pred, iter, "id", num);
    if (idRead == Read::Missing)
        std::cerr << "could not get id \n";
    else if (idRead == Read::Invalid)
        reportInvalid("See", "id");

    Object obj = OBJECT_MAX;
    bool known = false;
    if (idRead == Read::Ok)
    {
        // players 1 to 11 of either team; other numbers name nobody
        known = num >= 1 && num <= 11;
        if (known)
            obj = Object((team == WM->getTeamName() ? TEAMMATE_1 : OPPONENT_1) + num - 1);
    }

    // Body parts follow the name; the team and id lists store nothing.
    for (++iter; !iter.atEnd(); ++iter)
    {
        // Each body part is a list whose first value is its name.
        Iter part(iter);
        if (!pred.DescentList(part))
            continue;
        std::string partName;
        if (!pred.GetValue(part, partName))
        {
            if (part.atEnd())
                break; // an empty list ends the player
            continue;
        }
        if (partName == "pol")
        {
            // A pol list directly under the player is consumed and dropped with a message.
            Iter it(part);
            ++it;
            salt::Vector3f ignored;
            readAt(pred, it, ignored);
            std::cout << "PARSER ERROR!" << std::endl;
            continue;
        }
        if (!known || partName == "team" || partName == "id")
            continue;

        VisionSense vs;
        const Read r = readPolar(pred, part, vs);
        if (r == Read::Invalid)
            reportInvalid("See", partName);
        if (r != Read::Ok)
            continue;

        if (partName == "head")
        {
            // The head vision is stored through setObjectVision, like a landmark.
            WM->setObjectVision(obj, vs);
            continue;
        }
        VisionSense* rec = nullptr;
        // Looks the player's entry up only on first use within this part, inserting it if absent,
        // and reuses the pointer for the three fields.
        auto record = [&]() -> VisionSense& {
            if (rec == nullptr)
                rec = &WM->mObjectToVisionMap[obj];
            return *rec;
        };
        if (partName == "rfoot")
        {
            // Each limb fills its own distance, theta and phi fields; other part names store
            // nothing.
            record().distanceFromRightFoot = vs.distance;
            record().thetaFromRightFoot = vs.theta;
            record().phiFromRightFoot = vs.phi;
        }
        else if (partName == "lfoot")
        {
            record().distanceFromLeftFoot = vs.distance;
            record().thetaFromLeftFoot = vs.theta;
            record().phiFromLeftFoot = vs.phi;
        }
        else if (partName == "rlowerarm")
        {
            record().distanceFromRightArm = vs.distance;
            record().thetaFromRightArm = vs.theta;
            record().phiFromRightArm = vs.phi;
        }
        else if (partName == "llowerarm")
        {
            record().distanceFromLeftArm = vs.distance;
            record().thetaFromLeftArm = vs.theta;
            record().phiFromLeftArm = vs.phi;
        }
    }
}

// ---- forwarders to the world model ----

void Parser::ACCEvent(const salt::Vector3f& acc) { WM->setAcc(acc); }
void Parser::GYREvent(const salt::Vector3f& gyro) { WM->setGyro(gyro); }

void Parser::FRPEvent(const std::string& name, const FRPSense& frp)
{
    // Only "lf" and "rf" are stored; other names are dropped silently.
    if (name == "lf")
        WM->setLeftFootForce(frp);
    else if (name == "rf")
        WM->setRightFootForce(frp);
}

void Parser::TCHEvent(const std::string& name, int value)
{
    if (name == "lf")
        WM->setLeftTouchVal(value);
    else if (name == "rf")
        WM->setRightTouchVal(value);
}

void Parser::flagVisionEvent(const std::string& label, const VisionSense& vs)
{
    Object obj;
    // The label must resolve to an id in the flag range; any other label prints a message.
    if (Types::instance()->findObject(label, obj) && obj >= FLAG_1L && obj <= FLAG_2R)
        WM->setObjectVision(obj, vs);
    else
        std::cout << "Flag sense error" << std::endl;
}

void Parser::ballVisionEvent(const VisionSense& vs)
{
    Object obj;
    // The ball is always looked up by the label "B".
    if (Types::instance()->findObject("B", obj))
        WM->setObjectVision(obj, vs);
    else
        std::cout << "Ball sense error" << std::endl;
}

void Parser::goalVisionEvent(const std::string& label, const VisionSense& vs)
{
    Object obj;
    if (Types::instance()->findObject(label, obj) && obj >= GOAL_1L && obj <= GOAL_2R)
        WM->setObjectVision(obj, vs);
    else
        std::cout << "Goal sense error" << std::endl;
}
