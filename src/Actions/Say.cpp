/*
 * Packs this player's state into a say message of MessageLength codes, each written as one
 * character by Types, and reads teammates' messages back into the world model. A header code holds
 * the sender, a fallen flag and the form; then come either own and ball places with their ages or
 * a ball distance with its age, then a goalkeeper vote and a role ticket of two entries per code.
 * mergeSayMsg speaks only in this player's slot; getSayMsgDecoded takes the own echo, then decodes
 * each fresh heard message once and hands it to store.
 */
#include "Actions/Say.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "WorldModel/WorldModel.h"

namespace
{
const double kHeardDelay = 0.06;   // a heard message counts as spoken this long before the current one
// Position form: codes 1-6 own place, 7-12 ball place, 13 the vote, ticket from 14; distance form:
// codes 1-4 ball distance and age, 5 the vote, ticket from 6.
const int kPositionTicketStart = 14;
const int kDistanceTicketStart = 6;
const int kMaxTicketEntries = 11;

// Whole and fraction codes of a value >= 0, rounded once to 1/89 and capped at maxWhole + 88/89.
// A value that is not a number gives 0.
void splitPlain(double v, int maxWhole, int& former, int& latter)
{
    // top is the largest code pair. Values from maxWhole + 1 up, infinity included, take it
    // without going through lround; zero, negatives and NaN (which fails v > 0) give 0, 0.
    // Example: 2 + 3/Steps gives former 2, latter 3.
    const long top = long(maxWhole) * Say::Steps + (Say::Steps - 1);
    long q = 0;
    if (v > 0)
        q = v >= double(maxWhole + 1) ? top : std::lround(v * Say::Steps);
    q = std::min(q, top);
    former = int(q / Say::Steps);
    latter = int(q % Say::Steps);
}

double joinPlain(int former, int latter) { return former + double(latter) / Say::Steps; }

bool isUnknownAge(int former, int latter)
{
    // The capped top pair marks an age as unknown, so a real age at or past the cap reads as
    // unknown too.
    return former == Say::MaxPlainWhole && latter == Say::Steps - 1;
}

// Signed coordinate codes; false when the value had to be clamped into the codable range.
bool splitSigned(double v, int& former, int& latter)
{
    splitPlain(std::fabs(v), Say::MaxSignedWhole, former, latter);
    // A magnitude that rounds to 0, 0 gets no sign, so a tiny negative value is sent as plain
    // zero.
    if (v < 0 && (former > 0 || latter > 0))
        former += Say::SignOffset;
    return std::fabs(v) <= Say::MaxSignedWhole + double(Say::Steps - 1) / Say::Steps;
}

double joinSigned(int former, int latter)
{
    if (former >= Say::SignOffset)
        return -((former - Say::SignOffset) + double(latter) / Say::Steps);
    return joinPlain(former, latter);
}

bool isTeammate(int obj) { return obj >= TEAMMATE_1 && obj <= TEAMMATE_11; }
}

Say* Say::handleT = nullptr;

Say* Say::instance()
{
    if (handleT == nullptr)
        handleT = new Say();
    return handleT;
}

void Say::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

Say::Say() : WM(WorldModel::instance()) {}

std::string Say::mergeSayMsg()
{
    std::string message;
    // The range check keeps the cast defined. Slots advance every 0.02 s and repeat every 22:
    // 12.345 s plus 0.001 gives 1234 hundredths, 617, slot 1.
    const double t = WM->getServerTime() + 0.001;
    if (std::isfinite(t) && t >= 0 && t < 1e9)
    {
        const long long hundredths = static_cast<long long>(t * 100);
        const int slot = int((hundredths / 2) % 22);
        if (Types::instance()->sayer(slot) == WM->getMyObject())
            message = getSayMsgEncoded();
    }
    // the server answers an empty say with an error line and drops it: send none
    if (message.empty())
        return "";
    return "(say " + message + ")";
}

std::string Say::getSayMsgEncoded()
{
    const Object me = WM->getMyObject();
    // roleNum fills the low four bits of the header, the inverse of the parser's number + 8.
    const int roleNum = me - 8;
    if (!isTeammate(me))
    {
        std::cerr << "Say :: no say message for uniform number " << roleNum << std::endl;
        return "";
    }
    int codes[MessageLength];
    std::fill(codes, codes + MessageLength, int(TicketEnd));

    const double now = WM->getServerTime();
    // Age codes of a time stamp; an age past the range, or an unknown one, is the top code pair.
    auto putAge = [&](int pos, double stamp) {
        // A -INFINITY stamp gives an infinite age and an age past the cap is capped, so both end
        // in the unknown top pair; a stamp at or after now gives 0, 0.
        const double age = now - (stamp + 0.001);
        if (std::isfinite(age))
            splitPlain(age, MaxPlainWhole, codes[pos], codes[pos + 1]);
        else
            splitPlain(MaxPlainWhole + 1, MaxPlainWhole, codes[pos], codes[pos + 1]);
        return !isUnknownAge(codes[pos], codes[pos + 1]);
    };
    // A field position with the age of its placement; an unknown one is sent as 0, 0.
    auto putPlace = [&](int pos, const salt::Vector3f& p, double stamp) {
        const bool finite = std::isfinite(p.x()) && std::isfinite(p.y());
        if (!finite)
            stamp = -INFINITY;
        // Codes run x former, x latter, y former, y latter, then the age pair at pos + 4; an
        // unknown age zeroes the four coordinate codes and keeps its top pair for the reader.
        if (!putAge(pos + 4, stamp))
        {
            std::fill(codes + pos, codes + pos + 4, 0);
            return;
        }
        const bool inX = splitSigned(p.x(), codes[pos], codes[pos + 1]);
        const bool inY = splitSigned(p.y(), codes[pos + 2], codes[pos + 3]);
        if (!inX || !inY)
            std::cerr << "Say :: position out of the codable range: " << p.x() << " " << p.y() << " "
                      << p.z() << std::endl;
    };

    const bool cantGetMyPos = WM->getGlobalConfidence(me) <= 9.94f && WM->getLocalConfidence(BALL) == 10;
    // Example: roleNum 7, distance form and fallen give 7 + 16 + 32 = 55; the parser reads 55 > 31
    // as fallen, 55 % 32 = 23 > 15 as distance form and 23 % 16 = 7 as the sender.
    codes[0] = roleNum + 16 * (cantGetMyPos ? 1 : 0) + 32 * (WM->getIsObjectFallDown(me) ? 1 : 0);

    int ticketStartPos = kPositionTicketStart;
    if (cantGetMyPos)
    {
        const VisionSense ball = WM->getObjectVision(BALL);
        // putAge runs only for a finite distance; otherwise the else branch writes the unknown age
        // pair and a zero distance.
        if (std::isfinite(ball.distance) && putAge(3, ball.timeLastSeen))
            splitPlain(ball.distance, MaxPlainWhole, codes[1], codes[2]);
        else
        {
            putAge(3, -INFINITY);
            codes[1] = codes[2] = 0;
        }
        ticketStartPos = kDistanceTicketStart;
    }
    else
    {
        putPlace(1, WM->getMyPos(), WM->getObjectVision(me).timeLastLocalized);
        putPlace(7, WM->getBallPos(), WM->getObjectVision(BALL).timeLastLocalized);
    }

    // Goalkeeper vote: the two teammate indices, smaller first.
    const int g1 = std::min(int(WM->mThinkGoliar1), int(WM->mThinkGoliar2)) - 9;
    const int g2 = std::max(int(WM->mThinkGoliar1), int(WM->mThinkGoliar2)) - 9;
    const bool voteValid = g1 < g2 && g1 >= 0 && g2 <= 10;
    int voteCode = NoVote;
    if (voteValid)
        voteCode = (g1 == 9 && g2 == 10) ? LastPairVote : 10 * g1 + (g2 - g1 - 1);
    codes[ticketStartPos - 1] = voteCode;

    // Role ticket, with the two voted goalkeepers taken out of the numbering.
    const std::vector<Object> myTicket = WM->getRoleTicket(me);
    if (!myTicket.empty() && myTicket.front() != OBJECT_MAX)
    {
        const int room = 2 * (MessageLength - ticketStartPos);
        std::vector<int> nums;
        bool sendable = voteValid && int(myTicket.size()) <= room;
        for (std::size_t i = 0; sendable && i < myTicket.size(); ++i)
        {
            const int entry = myTicket[i];
            // With entries distinct and no voted goalkeeper among them, the renumbering below puts
            // each in 0 to 8 and the two entries of a pair always differ.
            const bool repeated = std::find(myTicket.begin(), myTicket.begin() + i, myTicket[i]) != myTicket.begin() + i;
            int num = entry - 9;
            if (!isTeammate(entry) || num == g1 || num == g2 || repeated)
            {
                sendable = false;
                break;
            }
            // Shifting down past g2 and then past g1 closes the two gaps; restore in parseMessage
            // undoes it in the opposite order.
            if (num > g2)
                --num;
            if (num > g1)
                --num;
            nums.push_back(num);
        }
        if (sendable)
        {
            const int count = int(nums.size());
            // A pair code 10a + b has units digit at most 8, and since a and b differ it is never
            // a multiple of 11, which leaves multiples of 11 to mark a single final entry.
            // Example: g1 = 2, g2 = 5 and indices 7, 3, 0 become 5, 2, 0, sent as 52 then 0.
            for (int i = 0; i + 1 < count; i += 2)
                codes[ticketStartPos + i / 2] = 10 * nums[i] + nums[i + 1];
            if (count % 2 == 1)
                codes[ticketStartPos + count / 2] = 11 * nums[count - 1];
        }
        else
        {
            std::cerr << "Say :: role ticket not sent: it needs a goalkeeper vote and distinct teammates "
                         "other than the voted goalkeepers"
                      << std::endl;
        }
    }

    std::string message(MessageLength, ' ');
    Types* types = Types::instance();
    for (int i = 0; i < MessageLength; ++i)
        message[i] = types->encode(codes[i]);
    return message;
}

bool Say::parseMessage(const std::string& text, Report& report, std::string& why)
{
    // Returns false only for a wrong length, an unknown byte or a bad header; a bad vote or ticket
    // returns true with why set and the report filled up to that point.
    report = Report();
    why.clear();
    if (text.size() != std::size_t(MessageLength))
    {
        why = "length " + std::to_string(text.size()) + " instead of " + std::to_string(MessageLength);
        return false;
    }
    int codes[MessageLength];
    const TDecodingMap& decoding = Types::instance()->mDecodingMap;
    for (int i = 0; i < MessageLength; ++i)
    {
        auto it = decoding.find(text[i]);
        if (it == decoding.end())
        {
            why = "byte outside the say alphabet at position " + std::to_string(i);
            return false;
        }
        codes[i] = it->second;
    }

    const int c0 = codes[0];
    const int number = (c0 % 32) % 16;
    if (c0 > 63 || number < 1 || number > 11)
    {
        why = "no sender in header code " + std::to_string(c0);
        return false;
    }
    report.sender = Object(number + 8);
    report.fallen = c0 > 31;
    report.distanceForm = (c0 % 32) > 15;

    int ticketStartPos = kPositionTicketStart;
    if (report.distanceForm)
    {
        report.ballDistance = joinPlain(codes[1], codes[2]);
        report.ballDistanceAge = joinPlain(codes[3], codes[4]);
        report.distanceKnown = !isUnknownAge(codes[3], codes[4]);
        ticketStartPos = kDistanceTicketStart;
    }
    else
    {
        report.myX = joinSigned(codes[1], codes[2]);
        report.myY = joinSigned(codes[3], codes[4]);
        report.myAge = joinPlain(codes[5], codes[6]);
        report.myKnown = !isUnknownAge(codes[5], codes[6]);
        report.ballX = joinSigned(codes[7], codes[8]);
        report.ballY = joinSigned(codes[9], codes[10]);
        report.ballAge = joinPlain(codes[11], codes[12]);
        report.ballKnown = !isUnknownAge(codes[11], codes[12]);
    }

    // Goalkeeper vote; without one the ticket numbering is not shifted.
    const int voteCode = codes[ticketStartPos - 1];
    int g1 = -1, g2 = -1;
    if (voteCode != NoVote)
    {
        if (voteCode == LastPairVote)
        {
            g1 = 9;
            g2 = 10;
        }
        else
        {
            g1 = voteCode / 10;
            g2 = voteCode % 10 + g1 + 1;
        }
        // A bad vote code leaves the report without vote and ticket, since the ticket's numbering
        // rests on the vote.
        if (!(g1 >= 0 && g1 < g2 && g2 <= 10))
        {
            why = "goalkeeper vote code " + std::to_string(voteCode) + " names no two teammates; vote and ticket dropped";
            return true;
        }
        report.hasVote = true;
        report.goliar1 = Object(g1 + 9);
        report.goliar2 = Object(g2 + 9);
    }

    // Without a vote g1 and g2 stay -1 and numbers pass unshifted. Example: g1 = 2, g2 = 5 turn 5
    // into 6 then 7, 2 into 3, and leave 0 as 0.
    auto restore = [&](int num) {
        if (g1 >= 0 && num >= g1)
            ++num;
        if (g2 >= 0 && num >= g2)
            ++num;
        return Object(num + 9);
    };
    std::vector<Object> ticket;
    for (int pos = ticketStartPos; pos < MessageLength; ++pos)
    {
        const int code = codes[pos];
        if (code == TicketEnd)
            break;
        // A multiple of 11 carries the single last entry and ends the ticket; units digit 9 never
        // comes from two renumbered entries.
        if (code % 11 == 0)
        {
            ticket.push_back(restore(code / 11));
            break;
        }
        if (code % 10 == 9)
        {
            why = "ticket code " + std::to_string(code) + " is no pair; ticket dropped";
            return true;
        }
        ticket.push_back(restore(code / 10));
        ticket.push_back(restore(code % 10));
    }
    if (int(ticket.size()) > kMaxTicketEntries)
    {
        why = "ticket of " + std::to_string(ticket.size()) + " entries; ticket dropped";
        return true;
    }
    for (Object entry : ticket)
    {
        if (!isTeammate(entry))
        {
            why = "ticket entry " + std::to_string(int(entry)) + " is no teammate; ticket dropped";
            return true;
        }
    }
    report.hasTicket = !ticket.empty();
    report.ticket = ticket;
    return true;
}

void Say::getSayMsgDecoded()
{
    // The echo is taken before the fresh check, so it is read even in a cycle where no teammate
    // message arrived.
    takeEcho();

    // each heard message is decoded once, in the cycle it arrives
    if (!WM->mComStrFresh)
        return;
    WM->mComStrFresh = false;
    const std::string text = WM->getCommunicationString();
    if (text.empty())
        return;

    Report report;
    std::string why;
    if (!parseMessage(text, report, why))
    {
        std::cerr << "Say :: heard message ignored: " << why << std::endl;
        return;
    }
    if (!why.empty())
        std::cerr << "Say :: " << why << std::endl;
    // A message naming this player as sender is not stored; the own ticket is recorded by
    // takeEcho.
    if (report.sender == WM->getMyObject())
        return;
    store(report);
}

void Say::takeEcho()
{
    if (!WM->mEchoFresh)
        return;
    WM->mEchoFresh = false;
    // Of the two messages of a say slot a teammate hears the first: the second comes within two
    // cycles of it.
    const double now = WM->getServerTime();
    // mEchoTakenAt moves only when an echo is accepted, so any echo less than 0.03 s after it is
    // dropped.
    if (!std::isfinite(now) || !std::isfinite(WM->mTimeLastEcho) || now - WM->mEchoTakenAt < 0.03)
        return;
    WM->mEchoTakenAt = now;
    Report report;
    std::string why;
    if (!parseMessage(WM->mEchoStr, report, why) || report.sender != WM->getMyObject())
        return;
    // The teammates keep the previous ticket when a message brings none.
    if (report.hasTicket)
    {
        WM->mSaidTicket = report.ticket;
        WM->mSaidTicketTime = WM->mTimeLastEcho;
    }
}

void Say::store(const Report& report)
{
    const double now = WM->getServerTime();
    if (!std::isfinite(now))
    {
        std::cerr << "Say :: heard message ignored: no valid server time" << std::endl;
        return;
    }
    const double sayTime = now - kHeardDelay;
    const Object player = report.sender;
    WM->setIsObjectFallDown(player, report.fallen);

    auto place = [&](Object obj, double x, double y, double age) {
        // deltaTime is age + kHeardDelay; the heard place replaces the record only when 10 -
        // deltaTime exceeds its global confidence, e.g. age 0.5 gives 0.56 and needs a confidence
        // below 9.44.
        const double deltaTime = now - (sayTime - age);
        if (10 - deltaTime > WM->getGlobalConfidence(obj))
        {
            VisionSense& record = WM->mObjectToVisionMap[obj];
            record.globalPos = salt::Vector3f(float(x), float(y), 0.0f);
            record.timeLastLocalized = sayTime - age;
        }
    };
    if (report.distanceForm)
    {
        if (report.distanceKnown)
        {
            // Indexed by the sender's number from the header, not by its object id.
            sayDistanceToBallInfo& info = WM->playerDistanceToBall[player - 8];
            info.distance = report.ballDistance;
            info.seeTime = sayTime - report.ballDistanceAge;
        }
    }
    else
    {
        if (report.myKnown)
            place(player, report.myX, report.myY, report.myAge);
        if (report.ballKnown)
            place(BALL, report.ballX, report.ballY, report.ballAge);
    }

    if (report.hasVote)
        WM->ticketOfGoliar[player] = {report.goliar1, report.goliar2};
    if (report.hasTicket && std::isfinite(WM->mTimeLastHeard))
    {
        WM->mTicket[player] = report.ticket;
        WM->mTicketTime[player] = WM->mTimeLastHeard;
    }
}
