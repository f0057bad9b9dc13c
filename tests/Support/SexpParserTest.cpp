/*
 * Tests SexpParser and oxygen::Predicate on recorded server messages read from QORV_TEST_DATA_DIR,
 * on malformed and oversized input, and through the reading API. Parse refuses text longer than
 * kMaxLength with a null result. For other faults it still returns the predicates completed before
 * the fault and sets lastError, which the next parse clears. A list the caller keeps stays
 * readable across later parses, and a copied Predicate outlives its list. GetValue reads without
 * moving the iterator, and AdvanceValue moves it. Named reads search the iterator's own list level
 * from its start.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <oxygen/predicate.h>
#include <salt/vector.h>
#include <sexpparser/sexpparser.h>

using oxygen::Predicate;
using oxygen::PredicateList;

namespace
{

std::vector<std::string> readLines(const std::string& file)
{
    // A missing file just makes the stream fail, giving an empty vector. The callers check its
    // size.
    std::ifstream in(std::string(QORV_TEST_DATA_DIR) + "/" + file);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// One parser serves all the Parse calls of a test, so reuse of its storage between parses is
// exercised.
class SexpReader : public ::testing::Test
{
protected:
    // Parses text that must be well-formed and have one predicate.
    Predicate one(const std::string& text)
    {
        auto list = parser.Parse(text);
        EXPECT_TRUE(list);
        EXPECT_EQ(parser.lastError(), "") << text;
        if (!list || list->size() != 1)
        {
            ADD_FAILURE() << "expected one predicate in " << text;
            return Predicate();
        }
        return list->front();
    }

    SexpParser parser;
};

} // namespace

TEST_F(SexpReader, RealVisionMessage)
{
    const std::vector<std::string> lines = readLines("server-team-view.txt");
    ASSERT_GE(lines.size(), 26u);
    // lines[25] is the file's 26th line, hence the ASSERT_GE above.
    auto list = parser.Parse(lines[25]);
    ASSERT_TRUE(list);
    EXPECT_EQ(parser.lastError(), "");

    std::vector<std::string> names;
    for (const Predicate& p : *list)
        names.push_back(p.name);
    ASSERT_GE(names.size(), 7u);
    EXPECT_EQ(names[0], "time");
    EXPECT_EQ(names[1], "GS");
    EXPECT_EQ(names[2], "GYR");
    EXPECT_EQ(names[3], "ACC");
    EXPECT_EQ(names[6], "See");
    EXPECT_EQ(names.size(), 7u + 20u); // 20 more HJ after the vision

    float now = 0;
    EXPECT_TRUE((*list)[0].GetValue((*list)[0].begin(), "now", now));
    // Exact equality holds because the float is read directly from the text.
    EXPECT_EQ(now, 1.10f);

    const Predicate& gs = (*list)[1];
    std::string pm;
    double t = -1;
    EXPECT_TRUE(gs.GetValue(gs.begin(), "pm", pm));
    EXPECT_TRUE(gs.GetValue(gs.begin(), "t", t));
    EXPECT_EQ(pm, "BeforeKickOff");
    EXPECT_EQ(t, 0.0);
    // A name that is absent makes the read fail.
    EXPECT_FALSE(gs.GetValue(gs.begin(), "team", pm));

    salt::Vector3f acc;
    EXPECT_TRUE((*list)[3].GetValue((*list)[3].begin(), "a", acc));
    EXPECT_FLOAT_EQ(acc.z(), 9.81f);

    // See: first entry is a player of team Rival, number 9, head polar values.
    const Predicate& see = (*list)[6];
    Predicate::Iterator it = see.begin();
    // DescentList moves the iterator into the first entry of See, which is a list.
    ASSERT_TRUE(see.DescentList(it));
    std::string entry;
    // Without a name, GetValue reads the atom at the iterator itself: the entry's kind.
    EXPECT_TRUE(see.GetValue(it, entry));
    EXPECT_EQ(entry, "P");
    std::string team;
    int id = 0;
    EXPECT_TRUE(see.GetValue(it, "team", team));
    EXPECT_TRUE(see.GetValue(it, "id", id));
    EXPECT_EQ(team, "Rival");
    EXPECT_EQ(id, 9);
    // A copy, so FindParameter can move part while it stays at the entry.
    Predicate::Iterator part = it;
    // FindParameter leaves part on the element after the name head, which here is the (pol ...)
    // sublist.
    ASSERT_TRUE(see.FindParameter(part, "head"));
    EXPECT_TRUE(part.isList());
    salt::Vector3f pol;
    EXPECT_TRUE(see.GetValue(part, "pol", pol)); // searched in the head list
    EXPECT_FLOAT_EQ(pol.x(), 5.89f);
    EXPECT_FLOAT_EQ(pol.y(), -14.64f);
    EXPECT_FLOAT_EQ(pol.z(), -0.17f);

    // Count the entries of See by kind.
    int players = 0, lines_ = 0, others = 0;
    // Each See entry is a list whose first atom names its kind.
    for (Predicate::Iterator e = see.begin(); e != see.end(); ++e)
    {
        Predicate::Iterator inner = e;
        ASSERT_TRUE(see.DescentList(inner));
        std::string name;
        ASSERT_TRUE(see.AdvanceValue(inner, name));
        (name == "P" ? players : name == "L" ? lines_ : others)++;
    }
    EXPECT_EQ(players, 6);
    EXPECT_EQ(lines_, 17);
    EXPECT_EQ(others, 5); // four goal posts / flags and the ball
}

TEST_F(SexpReader, EveryRecordedMessageParsesCleanly)
{
    // Every line of every file must parse without error and begin with the time predicate.
    for (const char* file : {"server-fallen.txt", "server-single-type0.txt", "server-team-view.txt",
                             "server-type4.txt"})
    {
        const std::vector<std::string> lines = readLines(file);
        ASSERT_FALSE(lines.empty()) << file;
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            auto list = parser.Parse(lines[i]);
            // The labels give file:line, counted from 1.
            ASSERT_TRUE(list) << file << ":" << i + 1;
            EXPECT_EQ(parser.lastError(), "") << file << ":" << i + 1;
            ASSERT_FALSE(list->empty());
            EXPECT_EQ(list->front().name, "time") << file << ":" << i + 1;
        }
    }
}

TEST_F(SexpReader, HostileInput)
{
    struct Case
    {
        const char* label;
        std::string text;
        bool error;
        std::size_t predicates; // complete predicates returned
    };
    const std::string deep = std::string(10000, '(') + std::string(6000, ')'); // within the length limit
    const std::string depth64 = std::string(64, '(') + std::string(64, ')');
    // Nesting depth 64 is accepted and 65 is refused.
    const std::string depth65 = std::string(65, '(') + std::string(65, ')');
    // Far longer than kMaxAtomLength, and expected to be refused.
    const std::string hugeName = "(" + std::string(10 * 1024, 'a') + " 1)";
    // An atom of exactly kMaxAtomLength is accepted, and one byte more is refused.
    const std::string maxAtom = "(" + std::string(SexpParser::kMaxAtomLength, 'a') + " 1)";
    const std::string longAtom = "(" + std::string(SexpParser::kMaxAtomLength + 1, 'a') + " 1)";
    // predicates counts the complete predicates before the fault. For example, "extra close" keeps
    // (a 1) but drops (b 2), which comes after the stray parenthesis. Control bytes and DEL are
    // errors, while bytes of 0x80 and above are atom text. The NUL case passes length 12 so that
    // the string holds the byte instead of ending there.
    const Case cases[] = {
        {"empty", "", false, 0},
        {"blank", " \t\r\n", false, 0},
        {"two lists", "(a 1)(b (c 2))", false, 2},
        {"empty list", "()", false, 1},
        {"missing close", "(a (b 1)", true, 0},
        {"missing close after good", "(a 1)(b (c", true, 1},
        {"extra close", "(a 1))(b 2)", true, 1},
        {"lone close", ")", true, 0},
        {"10000 nested lists", deep, true, 0},
        {"64 levels", depth64, false, 1},
        {"65 levels", depth65, true, 0},
        {"top-level atom", "nan", true, 0},
        {"atom after list", "(a 1) junk", true, 1},
        {"10 KB name", hugeName, true, 0},
        {"longest atom", maxAtom, false, 1},
        {"atom too long", longAtom, true, 0},
        {"control byte", std::string("(a 1)(b \x01 c)"), true, 1},
        {"NUL byte", std::string("(a 1)(b \0 c)", 12), true, 1},
        {"DEL byte", "(a \x7f)", true, 0},
        {"high bytes", "(hear Qorv3D 0.00 self \x80\x8a\xff)", false, 1},
        {"quotes are atom text", "(say \"a b\")", false, 1},
    };
    for (const Case& c : cases)
    {
        auto list = parser.Parse(c.text);
        // None of these inputs exceeds kMaxLength, so each returns a list. Errors show only
        // through lastError.
        ASSERT_TRUE(list) << c.label;
        EXPECT_EQ(!parser.lastError().empty(), c.error) << c.label << ": " << parser.lastError();
        EXPECT_EQ(list->size(), c.predicates) << c.label;
    }
}

TEST_F(SexpReader, LengthLimit)
{
    // Exactly the limit is accepted, one byte more is refused.
    std::string atoms = "(a";
    // Each pass adds two characters, and the loop leaves room for the closing parenthesis. The
    // result after ")" is one or two bytes short of kMaxLength, and resize pads it with spaces to
    // exactly the limit.
    while (atoms.size() + 3 < SexpParser::kMaxLength)
        atoms += " 1";
    atoms += ")";
    atoms.resize(SexpParser::kMaxLength, ' ');
    auto list = parser.Parse(atoms);
    ASSERT_TRUE(list);
    EXPECT_EQ(parser.lastError(), "");
    EXPECT_EQ(list->size(), 1u);

    atoms += " ";
    // One byte over the limit gives a null result rather than a partial list.
    EXPECT_FALSE(parser.Parse(atoms));
    EXPECT_NE(parser.lastError(), "");

    // The error text is cleared by the next parse.
    EXPECT_TRUE(parser.Parse("(time (now 1))"));
    EXPECT_EQ(parser.lastError(), "");
}

TEST_F(SexpReader, StructureOfPredicates)
{
    const Predicate empty = one("()");
    EXPECT_EQ(empty.name, "");
    EXPECT_TRUE(empty.parameter.IsEmpty());

    // When the first element is a list there is no name, and both elements stay as parameters.
    const Predicate nameless = one("((a 1) b)");
    EXPECT_EQ(nameless.name, "");
    EXPECT_EQ(nameless.parameter.GetSize(), 2);

    const Predicate quoted = one("(say \"a b\")");
    std::string s;
    Predicate::Iterator it = quoted.begin();
    // Quotes are not special: the atoms split at the space, each keeping its quote character.
    EXPECT_TRUE(quoted.AdvanceValue(it, s));
    EXPECT_EQ(s, "\"a");
    EXPECT_TRUE(quoted.AdvanceValue(it, s));
    EXPECT_EQ(s, "b\"");
    EXPECT_TRUE(it == quoted.end());

    const Predicate high = one("(hear Qorv3D 0.00 self \x80\x8a)");
    it = high.begin();
    // Steps over the first three atoms to reach the high bytes, which are kept as they are.
    for (int i = 0; i < 3; ++i)
        ++it;
    EXPECT_TRUE(high.GetValue(it, s));
    EXPECT_EQ(s, "\x80\x8a");
}

TEST_F(SexpReader, PredicateOutlivesTheList)
{
    Predicate kept;
    {
        auto list = parser.Parse("(HJ (n hj1) (ax -12.5))");
        ASSERT_TRUE(list);
        kept = list->front();
    }
    // This parse may reuse the parser's storage, and the copy kept above must still read -12.5.
    auto other = parser.Parse("(HJ (n hj2) (ax 3))");
    double ax = 0;
    EXPECT_TRUE(kept.GetValue(kept.begin(), "ax", ax));
    EXPECT_EQ(ax, -12.5);
}

// Each parse refills the storage of the last one only when nothing of it is held: a held list
// keeps its text, a released one is taken again, a longer or shorter message leaves nothing behind.
TEST_F(SexpReader, HeldListsSurviveLaterParses)
{
    auto axOf = [](const PredicateList& list, std::size_t i) {
        double ax = 0;
        EXPECT_TRUE(list.at(i).GetValue(list.at(i).begin(), "ax", ax));
        return ax;
    };
    auto held = parser.Parse("(HJ (n hj1) (ax -12.5))(HJ (n hj2) (ax 7))");
    ASSERT_TRUE(held);
    // Each later list must be a different object from the held one.
    const PredicateList* heldAddress = held.get();
    // A shorter message, a longer one with three predicates, then a shorter one again.
    for (const char* text : {"(HJ (n hj3) (ax 3))", "(time (now 1.5))(HJ (n hj4) (ax 4))(HJ (n hj5) (ax 5))",
                             "(HJ (n hj6) (ax 6))"})
    {
        auto next = parser.Parse(text);
        ASSERT_TRUE(next);
        EXPECT_NE(next.get(), heldAddress) << text;
        EXPECT_EQ(parser.lastError(), "") << text;
        // the next list is read after its storage served the parse before it
        std::string name;
        EXPECT_TRUE(next->back().GetValue(next->back().begin(), "n", name));
        // Each text's third-to-last character is its digit. For "(HJ (n hj3) (ax 3))" it is '3',
        // giving name hj3 and ax 3.
        EXPECT_EQ(name, std::string("hj") + text[std::string(text).size() - 3]);
        EXPECT_EQ(axOf(*next, next->size() - 1), text[std::string(text).size() - 3] - '0');
    }
    ASSERT_EQ(held->size(), 2u);
    EXPECT_EQ(axOf(*held, 0), -12.5);
    EXPECT_EQ(axOf(*held, 1), 7);

    // Once the held list is released, the parser may take its storage again. The new list must
    // still read correctly.
    held.reset();
    auto again = parser.Parse("(GYR (n torso) (rt 1 2 3))");
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), 1u);
    salt::Vector3f rt;
    EXPECT_TRUE(again->front().GetValue(again->front().begin(), "rt", rt));
    EXPECT_EQ(rt, salt::Vector3f(1, 2, 3));
    // A refused over-limit text must leave the list from the last good parse intact.
    EXPECT_FALSE(parser.Parse(std::string(SexpParser::kMaxLength + 1, ' ')));
    EXPECT_EQ(again->front().name, "GYR");  // a refused text leaves the last list alone
}

TEST_F(SexpReader, NumberConversion)
{
    struct Case
    {
        const char* atom;
        bool ok;        // float and double read succeeds
        double value;   // value read (0 for non-finite)
        bool intOk;
        int intValue;
    };
    // A non-finite result, whether nan, inf or an overflow such as 1e999, fails and stores 0. Text
    // that is not a number, like abc, reads 0 and succeeds. Trailing text is ignored. Int reads
    // take the leading integer only, so 1e3 gives 1 and -0.75 gives 0. 99999999999 exceeds int, so
    // that read fails and stores 0. 1e-999 underflows to 0 and succeeds.
    const Case cases[] = {
        {"12.5", true, 12.5, true, 12},
        {"-0.75", true, -0.75, true, 0},
        {"+2.5", true, 2.5, true, 2},
        {"12abc", true, 12, true, 12},
        {"1e3", true, 1000, true, 1},
        {"abc", true, 0, true, 0},
        {"-", true, 0, true, 0},
        {"self", true, 0, true, 0},
        {"nan", false, 0, true, 0},
        {"NaN", false, 0, true, 0},
        {"inf", false, 0, true, 0},
        {"-infinity", false, 0, true, 0},
        {"1e999", false, 0, true, 1},
        {"-1e999", false, 0, true, -1},
        {"1e-999", true, 0, true, 1},
        {"99999999999", true, 99999999999.0, false, 0},
    };
    for (const Case& c : cases)
    {
        const Predicate p = one(std::string("(x ") + c.atom + ")");
        double d = 42;
        float f = 42;
        int i = 42;
        EXPECT_EQ(p.GetValue(p.begin(), d), c.ok) << c.atom;
        EXPECT_EQ(p.GetValue(p.begin(), f), c.ok) << c.atom;
        EXPECT_EQ(p.GetValue(p.begin(), i), c.intOk) << c.atom;
        EXPECT_DOUBLE_EQ(d, c.value) << c.atom;
        EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << c.atom;
        EXPECT_EQ(i, c.intValue) << c.atom;
        // Whatever the input, NaN or infinity never reaches the output.
        EXPECT_FALSE(std::isnan(d) || std::isinf(d) || std::isnan(f) || std::isinf(f)) << c.atom;
    }

    // Beyond float but not double.
    const Predicate big = one("(x 1e39)");
    float f = 42;
    double d = 0;
    EXPECT_FALSE(big.GetValue(big.begin(), f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(big.GetValue(big.begin(), d));
    EXPECT_EQ(d, 1e39);

    // Single precision is read as such, not via double.
    const Predicate t = one("(time (now 12.34))");
    EXPECT_TRUE(t.GetValue(t.begin(), "now", f));
    EXPECT_EQ(f, 12.34f);
}

// Plain decimals take a shortcut; every text, near its limits or not, must read to the very
// value (sign of zero included) that from_chars gives.
TEST_F(SexpReader, DecimalsReadAsFromChars)
{
    // Compares the bits, so -0 and +0 count as different. A leading '+' is skipped for the
    // reference because from_chars does not accept one.
    auto expectSame = [this](const std::string& atom) {
        const Predicate p = one("(x " + atom + ")");
        double d = 42, dRef = 0;
        float f = 42, fRef = 0;
        const char* first = atom.data() + (atom[0] == '+' ? 1 : 0);
        const char* last = atom.data() + atom.size();
        ASSERT_EQ(std::from_chars(first, last, dRef).ec, std::errc()) << atom;
        ASSERT_EQ(std::from_chars(first, last, fRef).ec, std::errc()) << atom;
        EXPECT_TRUE(p.GetValue(p.begin(), d)) << atom;
        EXPECT_TRUE(p.GetValue(p.begin(), f)) << atom;
        EXPECT_EQ(std::memcmp(&d, &dRef, sizeof d), 0) << atom << " read " << d << " not " << dRef;
        EXPECT_EQ(std::memcmp(&f, &fRef, sizeof f), 0) << atom << " read " << f << " not " << fRef;
    };
    // The entries sit around 2^53 and 2^24, where double and float stop holding every integer.
    // Others cover long fractions, tiny values, exponents and signed zero.
    const char* const edges[] = {
        "0", "-0", "0.00", "-0.00", "00.50", "7", "-7.", "1.", "12.34", "-179.99", "0.1", "0.3",
        "9007199254740991", "9007199254740992", "9007199254740993", "900719925474099.3",
        "16777215", "16777216", "16777217", "1677721.7", "0.0000000001", "0.00000000001",
        "0.0000000000000000000001", "0.00000000000000000000001", "123456789.123456789",
        "1.5e2", "2E-3", "+3.25", "-0.000000000000000000000123"};
    for (const char* atom : edges)
        expectSame(atom);

    // A fixed seed repeats the same 20000 texts on every run.
    std::mt19937 random(20261215);
    for (int n = 0; n < 20000; ++n)
    {
        // About one text in three is negative.
        std::string atom = random() % 3 == 0 ? "-" : "";
        const int digits = 1 + int(random() % 18);
        // Point 0 means no decimal point, because of the k > 0 check. Otherwise the point goes
        // before digit number point; for 4 digits and point 2 the pattern is dd.dd. Leading zeros
        // can occur.
        const int point = int(random() % (digits + 1));
        for (int k = 0; k < digits; ++k)
        {
            if (k == point && k > 0)
                atom += '.';
            atom += char('0' + random() % 10);
        }
        expectSame(atom);
    }
}

TEST_F(SexpReader, VectorReads)
{
    salt::Vector3f v(7, 7, 7);
    const Predicate good = one("(GYR (n torso) (rt 1.5 -2 3e1))");
    EXPECT_TRUE(good.GetValue(good.begin(), "rt", v));
    EXPECT_EQ(v, salt::Vector3f(1.5f, -2, 30));

    // A non-finite component reads 0, the others are kept, the read fails.
    const Predicate bad = one("(GYR (rt 1 nan 3))");
    v.Set(7, 7, 7);
    EXPECT_FALSE(bad.GetValue(bad.begin(), "rt", v));
    EXPECT_EQ(v, salt::Vector3f(1, 0, 3));

    // Too few values or a nested list among them: fails, value untouched.
    for (const char* text : {"(GYR (rt 1 2))", "(GYR (rt 1 (2) 3))", "(GYR (rt))", "(GYR (n torso))"})
    {
        const Predicate p = one(text);
        v.Set(7, 7, 7);
        EXPECT_FALSE(p.GetValue(p.begin(), "rt", v)) << text;
        EXPECT_EQ(v, salt::Vector3f(7, 7, 7)) << text;
    }

    // AdvanceValue moves past all three numbers.
    const Predicate seq = one("(x 1 2 3 4)");
    Predicate::Iterator it = seq.begin();
    // Reading a vector consumes three atoms, leaving the iterator on 4.
    EXPECT_TRUE(seq.AdvanceValue(it, v));
    int four = 0;
    EXPECT_TRUE(seq.GetValue(it, four));
    EXPECT_EQ(four, 4);
}

TEST_F(SexpReader, IteratorReadsAndFailures)
{
    const Predicate p = one("(hear Qorv3D 0.50 (x) 27.76)");
    Predicate::Iterator it = p.begin();
    std::string s;

    // GetValue does not move; AdvanceValue does.
    EXPECT_TRUE(p.GetValue(it, s));
    // A second GetValue reads the same atom, because the iterator has not moved.
    EXPECT_TRUE(p.GetValue(it, s));
    EXPECT_EQ(s, "Qorv3D");
    EXPECT_TRUE(p.AdvanceValue(it, s));
    double time = 0;
    EXPECT_TRUE(p.AdvanceValue(it, time));
    EXPECT_EQ(time, 0.5);

    // A nested list is not a value: the read fails and the iterator stays.
    const Predicate::Iterator before = it;
    double d = 9;
    EXPECT_FALSE(p.AdvanceValue(it, d));
    EXPECT_FALSE(p.AdvanceValue(it, s));
    EXPECT_TRUE(it == before);
    EXPECT_EQ(d, 9);
    // Steps over the (x) list by hand, since no value read will.
    ++it;
    EXPECT_TRUE(p.AdvanceValue(it, d));
    EXPECT_DOUBLE_EQ(d, 27.76);

    // At the end every read fails, and moving further stays at the end.
    EXPECT_TRUE(it == p.end());
    EXPECT_FALSE(p.GetValue(it, s));
    EXPECT_FALSE(p.AdvanceValue(it, d));
    // Incrementing at the end stays at the end.
    ++it;
    EXPECT_TRUE(it == p.end());

    // A default iterator is harmless.
    Predicate::Iterator none;
    EXPECT_FALSE(p.GetValue(none, s));
    EXPECT_FALSE(p.FindParameter(none, "x"));
    EXPECT_FALSE(p.DescentList(none));
    // A default-constructed iterator makes every call fail instead of reading.
    EXPECT_FALSE(p.GetValue(none, "x", s));

    // An empty default predicate too.
    const Predicate blank;
    EXPECT_TRUE(blank.begin() == blank.end());
    EXPECT_FALSE(blank.GetValue(blank.begin(), "now", d));
}

TEST_F(SexpReader, NamedReads)
{
    const Predicate gs = one("(GS (unum 7) (team left) (t 12.5) (pm PlayOn) (id) (team right))");
    std::string team;
    int unum = 0;
    EXPECT_TRUE(gs.GetValue(gs.begin(), "team", team));
    EXPECT_EQ(team, "left"); // the first match wins
    EXPECT_TRUE(gs.GetValue(gs.begin(), "unum", unum));
    EXPECT_EQ(unum, 7);

    // Searched from the start of the list even from a later iterator.
    Predicate::Iterator late = gs.begin();
    ++late;
    ++late;
    ++late;
    // Found even though late is already past the unum entry.
    EXPECT_TRUE(gs.GetValue(late, "unum", unum));

    // Absent name, or a named list without value.
    std::string s = "kept";
    EXPECT_FALSE(gs.GetValue(gs.begin(), "sl", s));
    // (id) has a name but no value, so the read fails and s keeps "kept".
    EXPECT_FALSE(gs.GetValue(gs.begin(), "id", s));
    EXPECT_EQ(s, "kept");

    // FindParameter places the iterator after the name.
    Predicate::Iterator it = gs.begin();
    ASSERT_TRUE(gs.FindParameter(it, "pm"));
    EXPECT_TRUE(gs.GetValue(it, s));
    EXPECT_EQ(s, "PlayOn");
    // The iterator is inside the (pm PlayOn) list, so one step past the value reaches the end.
    ++it;
    EXPECT_TRUE(it == gs.end());
    it = gs.begin();
    EXPECT_FALSE(gs.FindParameter(it, "absent"));
    // A failed search leaves the iterator where it was.
    EXPECT_TRUE(it == gs.begin());

    // Only the list the iterator runs over is searched, not deeper ones.
    const Predicate see = one("(See (P (team A) (id 3) (head (pol 1 2 3))))");
    int id = 0;
    // id sits inside the P entry, one level below the iterator's list.
    EXPECT_FALSE(see.GetValue(see.begin(), "id", id));
    Predicate::Iterator entry = see.begin();
    ASSERT_TRUE(see.DescentList(entry));
    EXPECT_TRUE(see.GetValue(entry, "id", id));
    EXPECT_EQ(id, 3);
    salt::Vector3f pol;
    // pol sits inside head, one level deeper still, so it is not found from the entry.
    EXPECT_FALSE(see.GetValue(entry, "pol", pol));

    // DescentList only enters lists; an empty list gives its end.
    const Predicate mixed = one("(x a () (b))");
    Predicate::Iterator m = mixed.begin();
    // a is an atom, so DescentList fails.
    EXPECT_FALSE(mixed.DescentList(m));
    ++m;
    Predicate::Iterator inner = m;
    ASSERT_TRUE(mixed.DescentList(inner));
    // Entering an empty list gives an iterator equal to mixed.end().
    EXPECT_TRUE(inner == mixed.end());
    ++m;
    ASSERT_TRUE(mixed.DescentList(m));
    EXPECT_TRUE(mixed.GetValue(m, s));
    EXPECT_EQ(s, "b");
}
