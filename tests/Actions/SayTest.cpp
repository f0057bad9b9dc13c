// The say codec: alphabet, both message forms, slots, decoding into the world model, hostile input.
#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <set>

#include "ActionTestSupport.h"
#include "WorldModel/Parser.h"

namespace
{
// Tests the 19-character team message: its 89-code alphabet, the position and distance forms, the
// 22-cycle speaking schedule, and how getSayMsgDecoded writes a heard message into the receiver's
// world model. A test describes a speaker with the Speaker struct and turns it into text with
// SayTest::encode, then feeds that text to a receiver with hear or setCommunicationString. Both
// helpers reset the singletons, so wm only shows the world of the last call and a test reads it
// after that call. Texts are compared as code lists through codesOf and textOf. Decoded values are
// checked to within half of kQuantum, the 1/89 step of a coded fraction.
const double kQuantum = 1.0 / Say::Steps;
// Marks an unknown age or a broken coordinate in Speaker and in the case tables.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// What a speaking player knows when its message is built.
struct Speaker
{
    // A shirt number 1..11; the decoder reports the sender as Object(num + 8), so 7 comes back as
    // TEAMMATE_7.
    int num = 7;
    bool fallen = false;
    // The speaker's server time; encode subtracts the ages below from it to get the stamps it
    // writes.
    double now = 20.0;
    double myX = 0, myY = 0;
    // The tests treat a speaker as placed only when this age is under about 0.06 s; an unplaced
    // speaker that sees the ball now sends the distance form.
    double myPlacedAgo = 0;  // NaN: never placed
    double ballX = 0, ballY = 0;
    double ballPlacedAgo = 0;
    // ballSeenNow and ballDistance only reach the message in the distance form.
    bool ballSeenNow = false;
    double ballDistance = 0;
    // The order of the two votes is not kept: the report names the lower object first.
    Object vote1 = TEAMMATE_1, vote2 = TEAMMATE_2;
    // Left empty, encode sets no ticket, and the world model keeps what it already had.
    std::vector<Object> ticket;
};

// A character outside the alphabet becomes -1, so a foreign byte shows up in the code list instead
// of failing the lookup.
std::vector<int> codesOf(const std::string& text)
{
    std::vector<int> codes;
    for (char c : text)
    {
        auto it = Types::instance()->mDecodingMap.find(c);
        codes.push_back(it == Types::instance()->mDecodingMap.end() ? -1 : it->second);
    }
    return codes;
}

// A code outside 0..88 encodes to char(0), as the alphabet test checks, which lets a test build
// text the decoder has to reject.
std::string textOf(const std::vector<int>& codes)
{
    std::string text;
    for (int code : codes)
        text += Types::instance()->encode(code);
    return text;
}

// Relies on TEAMMATE_1..TEAMMATE_11 being consecutive, so teammates({3, 4}) yields TEAMMATE_3 then
// TEAMMATE_4 in the given order.
std::vector<Object> teammates(std::initializer_list<int> numbers)
{
    std::vector<Object> result;
    for (int n : numbers)
        result.push_back(Object(TEAMMATE_1 + n - 1));
    return result;
}

// The characters the server carries unchanged, ';' only after the first.
bool serverCarries(const std::string& text)
{
    // An empty text, or one that starts with ';', is refused; the alphabet test puts '!' first so
    // that ';' can still be checked as a later character.
    if (text.empty() || text[0] == ';')
        return false;
    for (char c : text)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        // Keeps printable ASCII 0x21..0x7E without quotes, parentheses or backslash; the unsigned
        // cast stops bytes above 0x7F from comparing as negative chars.
        if (u < 0x21 || u > 0x7E || c == '"' || c == '\'' || c == '(' || c == ')' || c == '\\')
            return false;
    }
    return true;
}

class SayTest : public MotionTest
{
protected:
    // Fresh singletons with the world model of a speaker; returns its message.
    std::string encode(const Speaker& s)
    {
        // Starts from fresh singletons so nothing from an earlier encode or hear leaks into this
        // message; wm is replaced, so any reference taken before the call is stale.
        TearDown();
        SetUp();
        wm->setNum(s.num);
        wm->setServerTime(s.now);
        const Object me = wm->getMyObject();
        TObjectToVisionMap& vision = WorldModelPeer::vision(*wm);
        WorldModelPeer::myPos(*wm) = salt::Vector3f(float(s.myX), float(s.myY), 0.5f);
        // -1000 is the stamp of an object that was never localised; a NaN age maps to it, and any
        // other age to now minus the age.
        vision[me].timeLastLocalized = std::isnan(s.myPlacedAgo) ? -1000 : s.now - s.myPlacedAgo;
        vision[BALL].globalPos = salt::Vector3f(float(s.ballX), float(s.ballY), 0.04f);
        vision[BALL].timeLastLocalized = std::isnan(s.ballPlacedAgo) ? -1000 : s.now - s.ballPlacedAgo;
        // The ball counts as seen now only when its last-seen time equals now.
        vision[BALL].timeLastSeen = s.ballSeenNow ? s.now : -1000;
        vision[BALL].distance = s.ballDistance;
        wm->setIsObjectFallDown(me, s.fallen);
        wm->setMThinkGoliar1(s.vote1);
        wm->setMThinkGoliar2(s.vote2);
        if (!s.ticket.empty())
            wm->setTicket(me, s.ticket);
        // Swallows what Say logs while building the message.
        Capture capture;
        return Say::instance()->getSayMsgEncoded();
    }

    // Fresh singletons with a receiver that hears text; returns what it reported.
    std::string hear(const std::string& text, int receiver = 2, double now = 20.02, double hearTime = 11.0)
    {
        // Starts from fresh singletons too, so the world model that encode built is gone; only the
        // text carries over.
        TearDown();
        SetUp();
        wm->setNum(receiver);
        wm->setServerTime(now);
        // hearTime becomes the role ticket time, while now sets the say time the decoder derives,
        // which the tests expect to be now minus 0.06.
        wm->setCommunicationString(text, hearTime);
        Capture capture;
        Say::instance()->getSayMsgDecoded();
        // The decoder reports ignored or partly dropped messages on the error stream captured
        // here.
        return capture.err();
    }
};
}

TEST_F(SayTest, AlphabetHoldsOnlyCharactersTheServerCarries)
{
    Types* types = Types::instance();
    // Both maps hold 89 entries; the loop below also shows the codes map to 89 distinct
    // characters, each decoding back to its own code.
    ASSERT_EQ(types->mEncodingMap.size(), 89u);
    ASSERT_EQ(types->mDecodingMap.size(), 89u);
    std::set<char> seen;
    for (int code = 0; code < Say::CodeCount; ++code)
    {
        const char c = types->encode(code);
        // Each character goes after a '!' because serverCarries refuses ';' only in first place.
        EXPECT_TRUE(serverCarries(std::string("!") + c)) << code;
        EXPECT_EQ(types->decode(c), code);
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 89u);
    EXPECT_EQ(types->encode(0), '!');
    EXPECT_EQ(types->encode(7), ',');
    EXPECT_EQ(types->encode(88), ';');
    // Header codes 1..59 never encode to ';', so no message opens with the one character the
    // server refuses first.
    for (int header = 1; header <= 59; ++header)
        EXPECT_NE(types->encode(header), ';');
    for (char outside : {' ', '"', '\'', '(', ')', '\\', char(0x80), char(0x8A), char(0), char(0x7F)})
        EXPECT_EQ(types->mDecodingMap.count(outside), 0u) << int(outside);
    // Codes out of range encode to NUL, which is itself outside the alphabet.
    EXPECT_EQ(types->encode(89), char(0));
    EXPECT_EQ(types->encode(-1), char(0));
}

TEST_F(SayTest, WorkedExampleOfThePositionForm)
{
    Speaker s;
    s.num = 7;
    s.myX = -3.456;
    s.myY = 2.1;
    s.myPlacedAgo = 0;
    s.ballX = 1.234;
    s.ballY = -0.5;
    s.ballPlacedAgo = 0.5;
    s.ticket = teammates({3, 4, 5, 6, 7, 8, 9, 10, 11});
    const std::string text = encode(s);
    // Header 7 is player 7, standing, position form. Then 53,41 is x = -3.456 as 50 + 3 for a
    // negative whole part plus 0.456 * 89 = 40.6, rounded to 41. Then 2,9 is y = 2.1, and 0,0 is
    // age 0. Then 1,21 and 50,45 are the ball and 0,44 is its age of 0.5. Then 0 is the vote for
    // players 1 and 2. The five ticket codes carry entries two at a time, from players 3 and 4 in
    // code 1 up to a lone 11 in code 88.
    EXPECT_EQ(codesOf(text),
              (std::vector<int>{7, 53, 41, 2, 9, 0, 0, 1, 21, 50, 45, 0, 44, 0, 1, 23, 45, 67, 88}));
    EXPECT_EQ(text.front(), ',');
    EXPECT_EQ(text.back(), ';');

    // Player 2 hears this at 20.02; stamps are dated three 0.02 s cycles earlier, at 19.96.
    hear(text, 2, 20.02);
    const double sayTime = 20.02 - 0.06;
    EXPECT_FALSE(wm->getIsObjectFallDown(TEAMMATE_7));
    const VisionSense mate = wm->getObjectVision(TEAMMATE_7);
    // The whole part plus 41/89 comes back, which is less than half a step away from the sent
    // -3.456.
    EXPECT_NEAR(mate.globalPos.x(), -(3 + 41.0 / 89), 1e-6);
    EXPECT_NEAR(mate.globalPos.y(), 2 + 9.0 / 89, 1e-6);
    EXPECT_NEAR(mate.globalPos.x(), -3.456, kQuantum / 2);
    EXPECT_NEAR(mate.globalPos.y(), 2.1, kQuantum / 2);
    // Height is not carried and comes back as 0.
    EXPECT_EQ(mate.globalPos.z(), 0);
    EXPECT_DOUBLE_EQ(mate.timeLastLocalized, sayTime);
    const VisionSense ball = wm->getObjectVision(BALL);
    EXPECT_NEAR(ball.globalPos.x(), 1.234, kQuantum / 2);
    EXPECT_NEAR(ball.globalPos.y(), -0.5, kQuantum / 2 + 1e-9);
    // The ball age of 0.5 is sent as 44 steps, so its stamp lies 44/89 s before the say time.
    EXPECT_DOUBLE_EQ(ball.timeLastLocalized, sayTime - 44.0 / 89);
    // The vote for players 1 and 2 is stored as the keepers that player 7 voted for.
    EXPECT_EQ(wm->getTicketOfGoliar()[TEAMMATE_7], teammates({1, 2}));
    EXPECT_EQ(wm->getRoleTicket(TEAMMATE_7), s.ticket);
    // The role ticket is stamped with the hear time 11.0, not with the receiver's server time.
    EXPECT_EQ(wm->getRoleTicketTime(TEAMMATE_7), 11.0);
}

TEST_F(SayTest, DistanceFormForAPlayerThatCannotPlaceItself)
{
    Speaker s;
    s.num = 3;
    s.fallen = true;
    s.myPlacedAgo = kNaN;
    s.ballSeenNow = true;
    s.ballDistance = 4.5;
    s.vote1 = TEAMMATE_2;
    s.vote2 = TEAMMATE_1;
    s.ticket = teammates({11, 10, 9, 8, 7, 6, 5, 4, 3});
    const std::string text = encode(s);
    const std::vector<int> codes = codesOf(text);
    // Header 51 is number 3, plus 16 for the distance form, plus 32 for fallen.
    EXPECT_EQ(codes[0], 3 + 16 + 32);
    // 4,45 is the distance 4.5 (44.5 steps, rounded up). The two zero codes parse back as a
    // distance age of 0 in the round-trip test. The last 0 is the vote for players 1 and 2,
    // whichever order they were held in.
    EXPECT_EQ(std::vector<int>(codes.begin() + 1, codes.begin() + 6), (std::vector<int>{4, 45, 0, 0, 0}));
    // Nine entries fit in five codes: four pairs and a lone player 3. The distance form leaves
    // eight more codes, which are all filled with Say::TicketEnd.
    EXPECT_EQ(std::vector<int>(codes.begin() + 6, codes.begin() + 11), (std::vector<int>{87, 65, 43, 21, 0}));
    for (int pos = 11; pos < 19; ++pos)
        EXPECT_EQ(codes[pos], Say::TicketEnd) << pos;

    hear(text, 5, 30.0);
    EXPECT_TRUE(wm->getIsObjectFallDown(TEAMMATE_3));
    const sayDistanceToBallInfo info = wm->getSayDisanceToBallInfo(TEAMMATE_3);
    EXPECT_NEAR(info.distance, 4.5, kQuantum / 2 + 1e-9);
    // The distance gets the say time as its seen time, 0.06 s before the receiver's 30.0.
    EXPECT_DOUBLE_EQ(info.seeTime, 30.0 - 0.06);
    EXPECT_EQ(wm->getRoleTicket(TEAMMATE_3), s.ticket);
    EXPECT_EQ(wm->getObjectVision(TEAMMATE_3).timeLastLocalized, -1000);  // no position in this form
}

TEST_F(SayTest, UnknownPlacementsAreSentAsUnknownAndNotStored)
{
    Speaker s;
    s.num = 4;
    s.myPlacedAgo = kNaN;  // never localised, ball not seen now: position form
    s.ballX = 5;
    s.ballY = 5;
    s.ballPlacedAgo = 1.0;
    const std::vector<int> codes = codesOf(encode(s));
    EXPECT_EQ(codes[0], 4);
    // An unknown own placement is sent as x 0,0 and y 0,0 with age 88,88. The ball follows:
    // position 11 holds 1, the whole part of its 1.0 s age.
    EXPECT_EQ(std::vector<int>(codes.begin() + 1, codes.begin() + 7), (std::vector<int>{0, 0, 0, 0, 88, 88}));
    EXPECT_EQ(codes[11], 1);

    hear(textOf(codes));
    // Nothing is stored for the unknown placement, so player 4 keeps the -1000 stamp, while the
    // known ball at x = 5 is taken.
    EXPECT_EQ(wm->getObjectVision(TEAMMATE_4).timeLastLocalized, -1000);
    EXPECT_NEAR(wm->getBallPos().x(), 5, 1e-6);

    s.ballPlacedAgo = kNaN;  // neither placement known
    const std::vector<int> none = codesOf(encode(s));
    // With the ball age unknown too, the ball's six codes take the same pattern.
    EXPECT_EQ(std::vector<int>(none.begin() + 7, none.begin() + 13), (std::vector<int>{0, 0, 0, 0, 88, 88}));
    hear(textOf(none));
    EXPECT_EQ(wm->getObjectVision(BALL).timeLastLocalized, -1000);
}

TEST_F(SayTest, FieldCodings)
{
    struct Case
    {
        const char* name;
        double x;
        int former, latter;
        bool reported;
    };
    // former holds the sign and whole part: 0..38 for values that round to zero or above, and 50
    // plus the whole part for negatives. latter is the fraction in 89ths, rounded. So -0.001 is
    // sent as plain zero, and 0.995 rounds up into 1,0. Values past 38 + 88/89 either way are
    // clamped to 38,88 or 88,88.
    const Case cases[] = {
        {"-0.3", -0.3, 50, 27, false},   {"+0.3", 0.3, 0, 27, false},   {"-0.001", -0.001, 0, 0, false},
        {"0.995", 0.995, 1, 0, false},   {"-38.99", -38.99, 88, 88, false}, {"45", 45, 38, 88, true},
        {"-1e9", -1e9, 88, 88, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Speaker s;
        s.myX = c.x;
        // With no vote, the case only exercises the coordinate codes.
        s.vote1 = s.vote2 = OBJECT_MAX;
        TearDown();
        SetUp();
        const std::vector<int> codes = codesOf(encode(s));
        EXPECT_EQ(codes[1], c.former);
        EXPECT_EQ(codes[2], c.latter);
    }
    // a position that is no number is sent as unknown
    for (double broken : {kNaN, double(INFINITY)})
    {
        Speaker s;
        s.myY = broken;
        const std::vector<int> codes = codesOf(encode(s));
        // Only y is broken, yet both coordinates go out as zeros and the age as 88,88.
        EXPECT_EQ(std::vector<int>(codes.begin() + 1, codes.begin() + 7), (std::vector<int>{0, 0, 0, 0, 88, 88}));
    }
}

TEST_F(SayTest, GoalkeeperVoteCodes)
{
    struct Case
    {
        int vote1, vote2, code;
    };
    // A pair and its reverse both come back as lower then higher, so (3,2) reports keepers 2 and
    // 3. Two votes for the same player, or a vote for OBJECT_MAX, an opponent, the ball or a flag,
    // gives code 88, which is read back as no vote.
    const Case cases[] = {
        {TEAMMATE_1, TEAMMATE_2, 0},   {TEAMMATE_1, TEAMMATE_11, 9}, {TEAMMATE_3, TEAMMATE_2, 10},
        {TEAMMATE_9, TEAMMATE_10, 80}, {TEAMMATE_9, TEAMMATE_11, 81}, {TEAMMATE_11, TEAMMATE_10, 82},
        {TEAMMATE_4, TEAMMATE_4, 88},  {OBJECT_MAX, TEAMMATE_1, 88}, {OPPONENT_1, TEAMMATE_2, 88},
        {BALL, TEAMMATE_2, 88},        {FLAG_1L, TEAMMATE_2, 88},
    };
    for (const Case& c : cases)
    {
        Speaker s;
        s.vote1 = Object(c.vote1);
        s.vote2 = Object(c.vote2);
        const std::string text = encode(s);
        EXPECT_EQ(codesOf(text)[13], c.code) << c.vote1 << " " << c.vote2;
        Say::Report report;
        std::string why;
        // Each of these texts must parse fully, with why left empty, whether or not it carries a
        // vote.
        ASSERT_TRUE(Say::parseMessage(text, report, why));
        EXPECT_EQ(why, "");
        EXPECT_EQ(report.hasVote, c.code != 88);
        if (report.hasVote)
        {
            EXPECT_EQ(report.goliar1, Object(std::min(c.vote1, c.vote2)));
            EXPECT_EQ(report.goliar2, Object(std::max(c.vote1, c.vote2)));
        }
    }
}

TEST_F(SayTest, RoundTripOfBothForms)
{
    struct Case
    {
        const char* name;
        bool distanceForm;
        double x, y, age, ballX, ballY, ballAge, distance;
        int vote1, vote2;
        std::vector<Object> ticket;
        bool ticketSent;
    };
    // A ticket that holds a voted keeper, repeats a player, or comes without a valid vote is not
    // sent. The last distance case votes 6 and 6, so it has no vote.
    const Case cases[] = {
        {"centre, fresh", false, 0, 0, 0, 0, 0, 0, 0, TEAMMATE_1, TEAMMATE_2, teammates({3}), true},
        {"corners", false, -15, 10, 1.5, 15, -10, 9.99, 0, TEAMMATE_10, TEAMMATE_11, teammates({1, 2, 3, 4}), true},
        {"old ages", false, 7.77, -3.33, 88.9, -14.44, 0.01, 50, 0, TEAMMATE_5, TEAMMATE_1, teammates({2, 3, 4, 6, 7, 8, 9, 10, 11}), true},
        {"no ticket", false, 1, 1, 0.2, 2, 2, 0.3, 0, TEAMMATE_1, TEAMMATE_2, {}, false},
        {"ticket holds a voted keeper", false, 1, 1, 0.2, 2, 2, 0.3, 0, TEAMMATE_1, TEAMMATE_2, teammates({3, 2}), false},
        {"ticket without a vote", false, 1, 1, 0.2, 2, 2, 0.3, 0, OBJECT_MAX, OBJECT_MAX, teammates({3, 4}), false},
        {"ticket names a player twice", false, 1, 1, 0.2, 2, 2, 0.3, 0, TEAMMATE_1, TEAMMATE_2, teammates({3, 3}), false},
        {"distance, even ticket", true, 0, 0, 0, 0, 0, 0, 12.34, TEAMMATE_2, TEAMMATE_7, teammates({1, 3, 4, 5}), true},
        {"distance, far", true, 0, 0, 0, 0, 0, 0, 88.5, TEAMMATE_1, TEAMMATE_2, teammates({11}), true},
        {"distance, no vote", true, 0, 0, 0, 0, 0, 0, 0.5, TEAMMATE_6, TEAMMATE_6, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Speaker s;
        s.num = 6;
        s.myX = c.x;
        s.myY = c.y;
        // A NaN own age makes the speaker unplaced; together with ballSeenNow this forces the
        // distance form.
        s.myPlacedAgo = c.distanceForm ? kNaN : c.age;
        s.ballX = c.ballX;
        s.ballY = c.ballY;
        s.ballPlacedAgo = c.ballAge;
        s.ballSeenNow = c.distanceForm;
        s.ballDistance = c.distance;
        s.vote1 = Object(c.vote1);
        s.vote2 = Object(c.vote2);
        s.ticket = c.ticket;
        const std::string text = encode(s);
        // Both forms are always 19 characters long.
        ASSERT_EQ(text.size(), 19u);
        EXPECT_TRUE(serverCarries(text)) << text;

        Say::Report r;
        std::string why;
        ASSERT_TRUE(Say::parseMessage(text, r, why));
        EXPECT_EQ(why, "");
        EXPECT_EQ(r.sender, TEAMMATE_6);
        EXPECT_EQ(r.distanceForm, c.distanceForm);
        // Half a coding step, plus slack for the float storage of positions.
        const double tolerance = kQuantum / 2 + 1e-6;
        if (c.distanceForm)
        {
            EXPECT_NEAR(r.ballDistance, c.distance, tolerance);
            // The distance is sent as just measured, so its age comes back as 0.
            EXPECT_EQ(r.ballDistanceAge, 0);
        }
        else
        {
            EXPECT_NEAR(r.myX, c.x, tolerance);
            EXPECT_NEAR(r.myY, c.y, tolerance);
            EXPECT_NEAR(r.myAge, c.age, tolerance);
            EXPECT_NEAR(r.ballX, c.ballX, tolerance);
            EXPECT_NEAR(r.ballY, c.ballY, tolerance);
            EXPECT_NEAR(r.ballAge, c.ballAge, tolerance);
        }
        EXPECT_EQ(r.hasTicket, c.ticketSent);
        if (c.ticketSent)
        {
            EXPECT_EQ(r.ticket, c.ticket);
        }
    }
}

TEST_F(SayTest, SlotSchedule)
{
    struct Case
    {
        double time;
        int speaker;
    };
    // The cycle is lround(time / 0.02) % 22, and player n speaks in cycles 2n-2 and 2n-1. For
    // example 12.34 gives 617 % 22 = 1, player 1's second cycle, and 12.30 gives 615 % 22 = 21,
    // player 11's second cycle.
    const Case cases[] = {{12.34, 1}, {12.36, 2}, {12.30, 11}, {0, 1}, {0.02, 1}, {0.04, 2}};
    for (const Case& c : cases)
    {
        for (int num = 1; num <= 11; ++num)
        {
            Speaker s;
            // Used here only to reset the singletons and fill a world model; the number and time
            // are set right after it.
            encode(s);
            wm->setNum(num);
            wm->setServerTime(c.time);
            Capture capture;
            const std::string say = Say::instance()->mergeSayMsg();
            EXPECT_EQ(!say.empty(), num == c.speaker) << c.time << " " << num;
            if (num == c.speaker)
            {
                // The 19-character text comes wrapped in 6 characters of effector syntax; the
                // two-player test takes the text out at offset 5.
                EXPECT_EQ(say.size(), 6u + 19u);
            }
        }
    }

    // 22 consecutive cycles, times as the parser stores them (single precision)
    std::map<int, std::vector<int>> spoke;
    for (int cycle = 0; cycle < 22; ++cycle)
    {
        // Times pass through float as the parser stores them; starting at 503.28, which is cycle
        // 18, 22 steps hit every cycle once.
        const double time = double(float(503.28 + 0.02 * cycle));
        for (int num = 1; num <= 11; ++num)
        {
            wm->setNum(num);
            wm->setServerTime(time);
            Capture capture;
            if (!Say::instance()->mergeSayMsg().empty())
                spoke[num].push_back(int(std::lround(time / 0.02)) % 22);
        }
    }
    ASSERT_EQ(spoke.size(), 11u);
    for (int num = 1; num <= 11; ++num)
        EXPECT_EQ(spoke[num], (std::vector<int>{2 * num - 2, 2 * num - 1})) << num;

    // NaN, negative, huge and infinite times must give no message rather than some slot.
    for (double broken : {kNaN, -5.0, 1e300, -std::numeric_limits<double>::infinity()})
    {
        wm->setServerTime(broken);
        EXPECT_EQ(Say::instance()->mergeSayMsg(), "");
    }
}

TEST_F(SayTest, HeardMessageIsDecodedOnlyWhenItArrives)
{
    Speaker s;
    s.num = 8;
    s.myX = 3;
    s.ballX = -2;
    s.ballPlacedAgo = 0.2;
    const std::string position = encode(s);
    hear(position, 2, 20.02, 11.0);
    const VisionSense first = wm->getObjectVision(TEAMMATE_8);
    // Heard at 20.02, so the placement is dated 19.96.
    EXPECT_DOUBLE_EQ(first.timeLastLocalized, 19.96);

    // the same message stays stored: its report ages
    for (double now : {20.04, 20.06, 20.40})
    {
        wm->setServerTime(now);
        // Overwriting the position shows whether the stored message gets decoded a second time.
        WorldModelPeer::vision(*wm)[TEAMMATE_8].globalPos = salt::Vector3f(9, 9, 0);
        Say::instance()->getSayMsgDecoded();
        EXPECT_EQ(wm->getObjectVision(TEAMMATE_8).globalPos.x(), 9);
        EXPECT_DOUBLE_EQ(wm->getObjectVision(TEAMMATE_8).timeLastLocalized, 19.96);
    }
    // the next message, even with the same text, is decoded
    wm->setCommunicationString(position, 11.44);
    Say::instance()->getSayMsgDecoded();
    EXPECT_NEAR(wm->getObjectVision(TEAMMATE_8).globalPos.x(), 3, 1e-6);
    // Dated from the 20.40 that the loop left as server time.
    EXPECT_DOUBLE_EQ(wm->getObjectVision(TEAMMATE_8).timeLastLocalized, 20.40 - 0.06);
    EXPECT_EQ(wm->getRoleTicketTime(TEAMMATE_8), 0);  // sent no ticket
    // also with the same hear time, as while the game clock stands before the kick-off
    WorldModelPeer::vision(*wm)[TEAMMATE_8].globalPos = salt::Vector3f(9, 9, 0);
    wm->setServerTime(20.50);
    // Same text and same hear time as the last call, yet it is decoded again, so arrival is not
    // judged by hear time.
    wm->setCommunicationString(position, 11.44);
    Say::instance()->getSayMsgDecoded();
    EXPECT_NEAR(wm->getObjectVision(TEAMMATE_8).globalPos.x(), 3, 1e-6);

    // a reported distance does not stay young either
    Speaker d;
    d.num = 9;
    d.myPlacedAgo = kNaN;
    d.ballSeenNow = true;
    d.ballDistance = 2;
    hear(encode(d), 2, 20.02, 11.0);
    wm->setServerTime(21.0);
    Say::instance()->getSayMsgDecoded();
    // The seen time stays 19.96 and does not move to the new server time 21.0.
    EXPECT_DOUBLE_EQ(wm->getSayDisanceToBallInfo(TEAMMATE_9).seeTime, 19.96);
}

TEST_F(SayTest, ReceiverKeepsFresherPlacementsAndIgnoresItsOwnMessage)
{
    Speaker s;
    s.num = 5;
    s.myX = 4;
    s.ballX = 1;
    // With default ages of 0, player 5 counts as placed and sends the position form.
    const std::string text = encode(s);

    TearDown();
    SetUp();
    wm->setNum(2);
    wm->setServerTime(20.02);
    WorldModelPeer::vision(*wm)[TEAMMATE_5].globalPos = salt::Vector3f(-7, -7, 0);
    WorldModelPeer::vision(*wm)[TEAMMATE_5].timeLastLocalized = 20.02;  // placed it itself just now
    wm->setCommunicationString(text, 11.0);
    // The receiver's own placement at 20.02 is newer than the heard stamp 19.96, so it keeps x =
    // -7.
    Say::instance()->getSayMsgDecoded();
    EXPECT_EQ(wm->getObjectVision(TEAMMATE_5).globalPos.x(), -7);
    EXPECT_NEAR(wm->getBallPos().x(), 1, 1e-6);  // the ball it had not placed

    // Player 5 hearing its own text as a teammate message writes nothing at all.
    hear(text, 5);
    EXPECT_EQ(wm->getObjectVision(TEAMMATE_5).timeLastLocalized, -1000);
    EXPECT_EQ(wm->getObjectVision(BALL).timeLastLocalized, -1000);
    EXPECT_TRUE(wm->getTicketOfGoliar().empty());
}

TEST_F(SayTest, OwnEchoKeepsTheTicketAsTheTeammatesHoldIt)
{
    Speaker s;
    s.num = 5;
    s.ticket = teammates({7, 3, 9});
    // The same player and slot, but the ticket order differs, so the two echoes can be told apart.
    const std::string first = encode(s);
    s.ticket = teammates({3, 7, 9});
    const std::string second = encode(s);
    Speaker other = s;
    other.num = 6;
    // A teammate's text shows that echoes from another sender are ignored.
    const std::string teammate = encode(other);

    TearDown();
    SetUp();
    wm->setNum(5);
    EXPECT_TRUE(wm->getSaidTicket().empty());
    struct Step
    {
        double now;
        std::string echo;  // empty: none this cycle
        std::vector<Object> ticket;
        // The expected said-ticket time, which is the hear time of the echo that set it.
        double stamp;
    };
    // Player 5 speaks in slots 8 and 9 (server times 19.96 and 19.98, then 0.44 s later each);
    // the first message of a slot is the one teammates hear, the second comes a cycle later.
    const Step steps[] = {
        {19.98, first, teammates({7, 3, 9}), 10.98},
        {20.00, second, teammates({7, 3, 9}), 10.98},
        {20.02, "", teammates({7, 3, 9}), 10.98},
        {20.42, second, teammates({3, 7, 9}), 11.42},
        {20.44, first, teammates({3, 7, 9}), 11.42},
        {20.86, teammate, teammates({3, 7, 9}), 11.42},  // not its own: ignored
        {21.30, "%%%", teammates({3, 7, 9}), 11.42},     // broken: ignored
    };
    for (const Step& step : steps)
    {
        wm->setServerTime(step.now);
        if (!step.echo.empty())
            wm->setEchoString(step.echo, step.now - 9);
        Capture capture;
        Say::instance()->getSayMsgDecoded();
        EXPECT_EQ(wm->getSaidTicket(), step.ticket) << step.now;
        EXPECT_DOUBLE_EQ(wm->getSaidTicketTime(), step.stamp) << step.now;
    }
    // the echo is no teammate message: nothing else is stored from it
    EXPECT_TRUE(wm->getTicketOfGoliar().empty());
    // The echo fed no role ticket, so the time stays 0.
    EXPECT_EQ(wm->getRoleTicketTime(TEAMMATE_5), 0);
}

namespace
{
// Everything a heard message may change in the world model.
struct Snapshot
{
    // Per object below OBJECT_MAX: x + y of the position and the localisation stamp.
    std::vector<std::pair<double, double>> places;
    std::vector<bool> fallen;
    std::vector<std::pair<double, double>> distances;
    TObjectToTicketMap tickets, votes;
    TObjectToTimeMap ticketTimes;

    explicit Snapshot(WorldModel& wm)
    {
        for (int o = 0; o < OBJECT_MAX; ++o)
        {
            const VisionSense v = wm.getObjectVision(Object(o));
            places.push_back({v.globalPos.x() + v.globalPos.y(), v.timeLastLocalized});
            fallen.push_back(wm.getIsObjectFallDown(Object(o)));
        }
        for (const sayDistanceToBallInfo& info : wm.playerDistanceToBall)
            distances.push_back({info.distance, info.seeTime});
        tickets = wm.getTicket();
        votes = wm.getTicketOfGoliar();
        // Ticket times are read through WorldModelPeer.
        ticketTimes = WorldModelPeer::ticketTime(wm);
    }
    bool operator==(const Snapshot& o) const
    {
        return places == o.places && fallen == o.fallen && distances == o.distances && tickets == o.tickets &&
               votes == o.votes && ticketTimes == o.ticketTimes;
    }
};
}

TEST_F(SayTest, HostileMessagesChangeNothingTheyShouldNot)
{
    Speaker s;
    s.num = 4;
    s.myX = 2;
    s.ticket = teammates({3, 5});
    const std::vector<int> good = codesOf(encode(s));
    // with replaces codes at given positions; withByte writes one raw byte into the text.
    auto with = [&](std::initializer_list<std::pair<int, int>> changes) {
        std::vector<int> codes = good;
        for (const auto& change : changes)
            codes[change.first] = change.second;
        return textOf(codes);
    };
    auto withByte = [&](int pos, char byte) {
        std::string text = textOf(good);
        text[pos] = byte;
        return text;
    };

    enum Effect
    {
        Nothing,        // ignored whole
        PositionOnly,   // vote and ticket dropped, the rest stored
        NoTicket,       // ticket dropped, the rest stored
    };
    struct Case
    {
        const char* name;
        std::string text;
        Effect effect;
    };
    // A text is ignored whole when its length is not 19, when it carries a byte outside the
    // alphabet anywhere, or when its header has sender 0, sender 12..15 (with or without the form
    // and fallen bits), or a value of 60 or more.
    const Case cases[] = {
        {"short", "abc", Nothing},
        {"18 bytes", textOf(good).substr(0, 18), Nothing},
        {"20 bytes", textOf(good) + "!", Nothing},
        {"sender 0", with({{0, 0}}), Nothing},
        {"sender 0, distance form", with({{0, 16}}), Nothing},
        {"sender 12", with({{0, 12}}), Nothing},
        {"sender 13", with({{0, 13}}), Nothing},
        {"sender 14", with({{0, 14}}), Nothing},
        {"sender 15", with({{0, 15}}), Nothing},
        {"sender 15 fallen", with({{0, 47}}), Nothing},
        {"header 60", with({{0, 60}}), Nothing},
        {"header 88", with({{0, 88}}), Nothing},
        {"blank inside", withByte(5, ' '), Nothing},
        {"double quote", withByte(9, '"'), Nothing},
        {"byte 0x80", withByte(3, char(0x80)), Nothing},
        {"byte 0x8A", withByte(18, char(0x8A)), Nothing},
        {"backslash", withByte(1, '\\'), Nothing},
        {"NUL", withByte(12, char(0)), Nothing},
        {"header outside the alphabet", withByte(0, char(0xFF)), Nothing},
        {"vote naming an opponent", with({{13, 29}}), PositionOnly},
        {"vote naming teammate 12", with({{13, 19}}), PositionOnly},
        {"vote code 89 region", with({{13, 86}}), PositionOnly},
        {"ticket code that is no pair", with({{14, 19}}), NoTicket},
        {"ticket after the end marker is not read", with({{15, 9}, {16, 12}}), NoTicket},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // a receiver that already knows something of player 4
        TearDown();
        SetUp();
        wm->setNum(2);
        wm->setServerTime(20.02);
        // Player 4 already has ticket {9}, vote {1,2} and distance 3, so any case that overwrites
        // them shows up.
        wm->setTicket(TEAMMATE_4, teammates({9}));
        wm->setTicketOfGoliar(TEAMMATE_4, teammates({1, 2}));
        wm->playerDistanceToBall[4].distance = 3;
        const Snapshot before(*wm);
        wm->setCommunicationString(c.text, 11.0);
        Capture capture;
        Say::instance()->getSayMsgDecoded();
        const Snapshot after(*wm);
        if (c.effect == Nothing)
        {
            EXPECT_TRUE(before == after);
            // A message ignored whole must also say so on the error stream.
            EXPECT_NE(capture.err().find("Say :: heard message ignored"), std::string::npos);
            continue;
        }
        // In the partial cases the position still arrives.
        EXPECT_NEAR(wm->getObjectVision(TEAMMATE_4).globalPos.x(), 2, 1e-6);
        if (c.effect == PositionOnly)
        {
            EXPECT_EQ(wm->getTicketOfGoliar(), before.votes);
            EXPECT_EQ(wm->getTicket(), before.tickets);
            EXPECT_NE(capture.err().find("vote and ticket dropped"), std::string::npos);
        }
        if (c.effect == NoTicket)
        {
            // The sent vote, players 1 and 2, was read; it matches what the receiver held.
            EXPECT_EQ(wm->getTicketOfGoliar()[TEAMMATE_4], teammates({1, 2}));
            if (std::string(c.name).find("end marker") != std::string::npos)
            {
                // Code 9 at position 15 acts as the end marker, so the 12 after it is never read
                // and players 3 and 5 are stored as sent.
                EXPECT_EQ(wm->getRoleTicket(TEAMMATE_4), teammates({3, 5}));
            }
            else
            {
                EXPECT_EQ(wm->getTicket(), before.tickets);
                EXPECT_NE(capture.err().find("ticket dropped"), std::string::npos);
            }
        }
    }
}

TEST_F(SayTest, OverlongTicketInTheDistanceFormIsDropped)
{
    std::vector<int> codes(19, Say::TicketEnd);
    // Header 19 is player 3 in the distance form, standing.
    codes[0] = 3 + 16;
    codes[5] = 0;                       // vote 1 and 2
    for (int pos = 6; pos < 12; ++pos)  // six pairs: twelve entries
        codes[pos] = 10;
    const std::string err = hear(textOf(codes));
    // Twelve entries are too many: the ticket is dropped but the vote is kept.
    EXPECT_NE(err.find("ticket of 12 entries; ticket dropped"), std::string::npos);
    EXPECT_EQ(wm->getRoleTicket(TEAMMATE_3), std::vector<Object>{OBJECT_MAX});
    EXPECT_EQ(wm->getTicketOfGoliar()[TEAMMATE_3], teammates({1, 2}));

    codes[11] = Say::TicketEnd;  // eleven... no: ten entries plus one single
    // Five pairs plus one lone entry make 11 entries, and that ticket is stored.
    codes[11] = 33;
    hear(textOf(codes));
    EXPECT_EQ(wm->getRoleTicket(TEAMMATE_3).size(), 11u);
}

TEST_F(SayTest, RandomMessagesAreCarriedAndDecodeToWhatWasEncoded)
{
    // A fixed seed keeps any failing round repeatable.
    std::mt19937 random(20261214);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto anyObject = [&]() { return Object(std::uniform_int_distribution<int>(FLAG_1L, OBJECT_MAX)(random)); };
    auto aTeammate = [&]() { return Object(std::uniform_int_distribution<int>(TEAMMATE_1, TEAMMATE_11)(random)); };
    auto coordinate = [&]() {
        // 3% broken coordinates: NaN, -infinity, or 1e12, which is still finite as a float and so
        // gets clamped.
        if (chance(0.03))
            return chance(0.5) ? kNaN : (chance(0.5) ? 1e12 : -INFINITY);
        return uniform(-45, 45);
    };
    // 10% NaN ages, and a few old ages up to 200 s so that the 88.98 s limit is crossed.
    auto age = [&]() { return chance(0.1) ? kNaN : (chance(0.1) ? uniform(0, 200) : uniform(0, 10)); };

    for (int round = 0; round < 3000; ++round)
    {
        Speaker s;
        s.num = std::uniform_int_distribution<int>(1, 11)(random);
        s.fallen = chance(0.3);
        s.now = uniform(0, 600);
        s.myX = coordinate();
        s.myY = coordinate();
        s.myPlacedAgo = age();
        s.ballX = coordinate();
        s.ballY = coordinate();
        s.ballPlacedAgo = age();
        s.ballSeenNow = chance(0.5);
        s.ballDistance = chance(0.05) ? kNaN : uniform(0, 120);
        s.vote1 = chance(0.8) ? aTeammate() : anyObject();
        s.vote2 = chance(0.8) ? aTeammate() : anyObject();
        const int length = std::uniform_int_distribution<int>(0, 11)(random);
        for (int i = 0; i < length; ++i)
            s.ticket.push_back(chance(0.95) ? aTeammate() : anyObject());
        // Half the rounds get a plausible ticket of distinct teammates that are not voted keepers.
        if (chance(0.5))
        {
            // mostly a ticket of distinct field players
            std::vector<Object> field;
            for (int o = TEAMMATE_1; o <= TEAMMATE_11; ++o)
                if (o != s.vote1 && o != s.vote2)
                    field.push_back(Object(o));
            std::shuffle(field.begin(), field.end(), random);
            field.resize(std::min<std::size_t>(field.size(), std::uniform_int_distribution<int>(1, 9)(random)));
            s.ticket = field;
        }
        SCOPED_TRACE("round " + std::to_string(round));

        const std::string text = encode(s);
        ASSERT_EQ(text.size(), 19u);
        ASSERT_TRUE(serverCarries(text)) << text;
        Say::Report r;
        std::string why;
        ASSERT_TRUE(Say::parseMessage(text, r, why));
        ASSERT_EQ(why, "");

        // The age goes through the same subtractions as the stamp, then is compared in single
        // precision against about 0.06 s.
        const bool localised = !std::isnan(s.myPlacedAgo) && 10 - (s.now - (s.now - s.myPlacedAgo)) > 9.94f;
        const bool distanceForm = !localised && s.ballSeenNow;
        ASSERT_EQ(r.sender, Object(s.num + 8));
        ASSERT_EQ(r.fallen, s.fallen);
        ASSERT_EQ(r.distanceForm, distanceForm);
        const double tolerance = kQuantum / 2 + 1e-4;
        auto expectPlace = [&](double x, double y, double ago, bool known, double dx, double dy, double dage) {
            const bool finite = std::isfinite(float(x)) && std::isfinite(float(y));
            // A decoded age lies about 0.001 from ago, so the known limit and the expected age
            // both allow for it.
            const double realAge = ago + 0.001;  // the encoder's age of a stamp
            const bool expectKnown = finite && !std::isnan(ago) && realAge < 88.98;
            ASSERT_EQ(known, expectKnown) << x << " " << y << " " << ago;
            if (!known)
                return;
            // The largest codable coordinate. Positions are clamped to it after the float
            // conversion that the world model applies.
            const double limit = 38 + 88.0 / 89;
            EXPECT_NEAR(dx, std::clamp(double(float(x)), -limit, limit), tolerance);
            EXPECT_NEAR(dy, std::clamp(double(float(y)), -limit, limit), tolerance);
            EXPECT_NEAR(dage, std::max(0.0, ago - 0.001), tolerance);
        };
        if (distanceForm)
        {
            const bool finite = std::isfinite(s.ballDistance);
            ASSERT_EQ(r.distanceKnown, finite);
            if (finite)
            {
                // Distances clamp at 88 + 88/89.
                EXPECT_NEAR(r.ballDistance, std::min(s.ballDistance, 88 + 88.0 / 89), tolerance);
            }
        }
        else
        {
            expectPlace(s.myX, s.myY, s.myPlacedAgo, r.myKnown, r.myX, r.myY, r.myAge);
            expectPlace(s.ballX, s.ballY, s.ballPlacedAgo, r.ballKnown, r.ballX, r.ballY, r.ballAge);
        }

        const int g1 = std::min(int(s.vote1), int(s.vote2)), g2 = std::max(int(s.vote1), int(s.vote2));
        // A valid vote needs two distinct teammates.
        const bool voteValid = g1 >= TEAMMATE_1 && g2 <= TEAMMATE_11 && g1 < g2;
        ASSERT_EQ(r.hasVote, voteValid);
        if (voteValid)
        {
            EXPECT_EQ(r.goliar1, Object(g1));
            EXPECT_EQ(r.goliar2, Object(g2));
        }
        // A ticket is sent only with a valid vote, and only if it holds distinct teammates that
        // are neither voted keeper.
        bool ticketValid = voteValid && !s.ticket.empty() && s.ticket.front() != OBJECT_MAX;
        std::set<Object> distinct;
        for (Object o : s.ticket)
            ticketValid = ticketValid && o >= TEAMMATE_1 && o <= TEAMMATE_11 && o != g1 && o != g2 &&
                          distinct.insert(o).second;
        ticketValid = ticketValid && s.ticket.size() <= 10;
        ASSERT_EQ(r.hasTicket, ticketValid);
        if (ticketValid)
        {
            EXPECT_EQ(r.ticket, s.ticket);
        }
    }
}

TEST_F(SayTest, TwoPlayersLearnEachOthersPositionsThroughHearLines)
{
    // Player 2 speaks; player 3 hears it through its parser and decodes it; then the other way.
    struct Side
    {
        int num;
        double x, y;
        int other;
    };
    const Side sides[] = {{2, -4.25, 3.5, 3}, {3, 6.125, -2.75, 2}};
    for (const Side& speaker : sides)
    {
        SCOPED_TRACE(speaker.num);
        Speaker s;
        s.num = speaker.num;
        // 19.84 is cycle 2 and 19.88 is cycle 4, the first speaking cycles of players 2 and 3.
        s.now = speaker.num == 2 ? 19.84 : 19.88;  // slots 2 and 4
        s.myX = speaker.x;
        s.myY = speaker.y;
        s.vote2 = TEAMMATE_11;
        s.ticket = teammates({speaker.num == 2 ? 3 : 2});
        // the player speaks in its own slot, so take its message from the switch's say effector
        encode(s);
        Capture capture;
        const std::string say = Say::instance()->mergeSayMsg();
        ASSERT_EQ(say.size(), 25u);
        // Strips the 5 leading and 1 trailing effector characters.
        const std::string text = say.substr(5, 19);

        TearDown();
        SetUp();
        wm->setNum(speaker.other);
        Parser parser;
        // A self line, whose text must not become the communication string, followed by a teammate
        // line at direction -35.50 that carries the message.
        parser.doParse("(time (now 20.1))(GS (unum " + std::to_string(speaker.other) +
                       ") (team left) (t 10.06) (pm PlayOn))(hear Qorv3D 10.06 self abcdefghijklmnopqrs)"
                       "(hear Qorv3D 10.06 -35.50 " + text + ")");
        EXPECT_EQ(wm->getCommunicationString(), text);
        Say::instance()->getSayMsgDecoded();
        const VisionSense heard = wm->getObjectVision(Object(speaker.num + 8));
        EXPECT_NEAR(heard.globalPos.x(), speaker.x, kQuantum / 2 + 1e-6);
        EXPECT_NEAR(heard.globalPos.y(), speaker.y, kQuantum / 2 + 1e-6);
        // Dated from the parsed time 20.1, with loose tolerance for float storage.
        EXPECT_NEAR(heard.timeLastLocalized, 20.1 - 0.06, 1e-5);
        EXPECT_EQ(wm->getRoleTicket(Object(speaker.num + 8)), teammates({speaker.other}));
        // The role ticket carries the parsed hear time 10.06.
        EXPECT_NEAR(wm->getRoleTicketTime(Object(speaker.num + 8)), 10.06, 1e-9);
    }
}

TEST_F(SayTest, RandomHeardTextWritesOnlyTeammateEntries)
{
    std::mt19937 random(77);
    // The alphabet in code order, so a random index can pick any code.
    const std::string alphabet = textOf([] {
        std::vector<int> all;
        for (int code = 0; code < Say::CodeCount; ++code)
            all.push_back(code);
        return all;
    }());
    TearDown();
    SetUp();
    wm->setNum(6);
    Capture capture;
    for (int round = 0; round < 20000; ++round)
    {
        const int length = std::uniform_int_distribution<int>(0, 24)(random);
        std::string text;
        for (int i = 0; i < length; ++i)
        {
            // About one character in 51 is a raw byte 0..255, which may lie outside the alphabet.
            if (std::uniform_int_distribution<int>(0, 50)(random) == 0)
                text += char(std::uniform_int_distribution<int>(0, 255)(random));
            else
                text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        }
        // Server time and hear time both advance by one cycle each round.
        wm->setServerTime(20 + 0.02 * round);
        wm->setCommunicationString(text, 10 + 0.02 * round);
        Say::instance()->getSayMsgDecoded();
    }
    auto isMate = [](Object o) { return o >= TEAMMATE_1 && o <= TEAMMATE_11; };
    for (const auto& entry : wm->getTicket())
    {
        EXPECT_TRUE(isMate(entry.first));
        // Receiver 6 never stores its own messages.
        EXPECT_NE(entry.first, TEAMMATE_6);
        // Tickets stay at 11 entries at most, the largest the overlong test sees stored.
        EXPECT_LE(entry.second.size(), 11u);
        for (Object o : entry.second)
            EXPECT_TRUE(isMate(o));
    }
    for (const auto& entry : wm->getTicketOfGoliar())
    {
        EXPECT_TRUE(isMate(entry.first));
        ASSERT_EQ(entry.second.size(), 2u);
        EXPECT_TRUE(isMate(entry.second[0]) && isMate(entry.second[1]) && entry.second[0] != entry.second[1]);
    }
    for (const auto& entry : WorldModelPeer::vision(*wm))
        EXPECT_TRUE(entry.first == BALL || isMate(entry.first));
    // Random lengths 0..24 made of alphabet characters produce enough sound 19-code messages for
    // some tickets to land.
    EXPECT_FALSE(wm->getTicket().empty());  // some of the random texts were sound messages
}
