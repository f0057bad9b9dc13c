// The command-row tables of the kicks and the back get-up: sizes, row layouts, fixed rows,
// zero rows and the relations between tables.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "ActionTestSupport.h"
#include "Actions/ActionData.h"

namespace
{
using ActionData::rowsOf;

// Rows past the moving part of the quick and strong kicks must equal this text exactly, including
// the minus signs on the zero arm values.
const std::string kZeroRow =
    "(lle1 0.000000)(rle1 0.000000)(lle2 0.000000)(rle2 0.000000)(lle3 0.000000)(rle3 0.000000)(lle4 0.000000)"
    "(rle4 0.000000)(lle5 0.000000)(rle5 0.000000)(lle6 0.000000)(rle6 0.000000)(lae1 -0.000000)(rae1 -0.000000)"
    "(lae2 0.000000)(rae2 -0.000000)(lae3 -0.000000)(rae3 0.000000)(lae4 0.000000)(rae4 0.000000)";


std::vector<std::string> namesOf(const std::string& row)
{
    std::vector<std::string> names;
    for (const Effector& e : effectorsOf(row))
        names.push_back(e.name);
    return names;
}

// Column of an effector in a row's names; names.size() when absent.
std::size_t columnOf(const std::vector<std::string>& names, const char* name)
{
    return std::size_t(std::find(names.begin(), names.end(), name) - names.begin());
}

// Values as written, in row order, of the joint effectors of a row.
std::vector<std::string> valuesOf(const std::string& row)
{
    std::vector<std::string> values;
    for (const Effector& e : effectorsOf(row))
        if (e.name != "syn" && e.name != "say")
        {
            std::string v = e.value;
            while (!v.empty() && v.back() == ' ')
                v.pop_back();
            while (!v.empty() && v.front() == ' ')
                v.erase(0, 1);
            values.push_back(v);
        }
    return values;
}

bool finiteNumber(const std::string& text)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must parse. An empty string fails because end stays at the start, and "nan"
    // or "inf" parse but fail isfinite.
    return end != text.c_str() && *end == '\0' && std::isfinite(v);
}

TEST(MotionTablesTest, RowCountsOfEveryCommandRowTable)
{
    struct Case { const char* name; const char* const* table; std::size_t rows; };
    for (const Case& c : {Case{"DataGetUpBack", ActionData::DataGetUpBack, 99}, Case{"DataGetUpBack2", ActionData::DataGetUpBack2, 96},
                          Case{"DataGetUpBack3", ActionData::DataGetUpBack3, 102},
                          Case{"DataKickL", ActionData::DataKickL, 47}, Case{"DataKickR", ActionData::DataKickR, 47},
                          Case{"DataQuickKickL", ActionData::DataQuickKickL, 124}, Case{"DataQuickKickR", ActionData::DataQuickKickR, 124},
                          Case{"DataStrongKickLType0", ActionData::DataStrongKickLType0, 91},
                          Case{"DataStrongKickRType0", ActionData::DataStrongKickRType0, 93},
                          Case{"DataStrongKickLType2", ActionData::DataStrongKickLType2, 117},
                          Case{"DataStrongKickRType2", ActionData::DataStrongKickRType2, 97},
                          Case{"DataStrongKickLType4", ActionData::DataStrongKickLType4, 100},
                          Case{"DataStrongKickRType4", ActionData::DataStrongKickRType4, 94}})
    {
        EXPECT_EQ(rowsOf(c.table).size(), c.rows) << c.name;
        // checkedRowsOf returns every row when the expected count matches.
        EXPECT_EQ(ActionData::checkedRowsOf(c.name, c.table, c.rows).size(), c.rows) << c.name;
    }
}

TEST(MotionTablesTest, ASizeMismatchIsReportedAndGivesNoRows)
{
    Capture capture;
    EXPECT_TRUE(ActionData::checkedRowsOf("DataKickL", ActionData::DataKickL, 48).empty());
    // A wrong count prints the table name with both counts and returns no rows: 47 found, 48
    // expected.
    EXPECT_EQ(capture.out(), "ActionData :: DataKickL holds 47 rows, not 48; not used\n");
}

TEST(MotionTablesTest, GetUpBackLayoutFixedRowsAndTheType2Variant)
{
    const std::vector<std::string> order = {"lle1", "rle1", "lle2", "rle2", "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6",
                                            "rle6", "lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "he2", "he1"};
    const std::vector<std::string> a = rowsOf(ActionData::DataGetUpBack);
    const std::vector<std::string> b = rowsOf(ActionData::DataGetUpBack2);
    ASSERT_EQ(a.size(), 99u);
    ASSERT_EQ(b.size(), 96u);
    // Every joint value is written with exactly six decimals.
    const std::regex sixDecimals("-?[0-9]+\\.[0-9]{6}");
    for (std::size_t r = 0; r < a.size(); ++r)
    {
        EXPECT_EQ(namesOf(a[r]), order) << "row " << r + 1;
        for (const std::string& v : valuesOf(a[r]))
            EXPECT_TRUE(std::regex_match(v, sixDecimals)) << "row " << r + 1 << ": " << v;
    }
    EXPECT_EQ(a.front(), "(lle1 0.000000)(rle1 0.000000)(lle2 0.000000)(rle2 0.000000)(lle3 15.704000)(rle3 15.704000)"
                         "(lle4 0.000000)(rle4 0.000000)(lle5 0.000000)(rle5 0.000000)(lle6 0.000000)(rle6 0.000000)"
                         "(lae1 15.706000)(rae1 15.706000)(lae2 0.000000)(rae2 0.000000)(lae3 0.000000)(rae3 0.000000)"
                         "(lae4 0.000000)(rae4 0.000000)(he2 0.000000)(he1 0.000000)");
    EXPECT_EQ(a.back(), "(lle1 0.000000)(rle1 0.000000)(lle2 0.000000)(rle2 0.000000)(lle3 0.000000)(rle3 0.000000)"
                        "(lle4 0.000000)(rle4 0.000000)(lle5 0.000000)(rle5 0.000000)(lle6 0.000000)(rle6 0.000000)"
                        "(lae1 -0.001000)(rae1 -0.001000)(lae2 0.279000)(rae2 -0.279000)(lae3 -0.726000)(rae3 0.726000)"
                        "(lae4 0.000000)(rae4 0.000000)(he2 0.000000)(he1 2.801000)");
    // These are the ankle values of rows 40 to 43 of DataGetUpBack. The type-2 variant puts 6.1395
    // on both ankles in those rows.
    const char* const ankle[] = {"8.836000", "8.836000", "7.616000", "6.434000"};
    // no hold in the crouch: the move into it runs up to the last row, its final step still turns the knees
    for (const std::vector<std::string>* rows : {&a, &b})
    {
        // The row before the last still turns both knees, so the crouch is still moving when the
        // fixed last row arrives.
        const std::string& beforeLast = (*rows)[rows->size() - 2];
        EXPECT_NE(valueOf(beforeLast, "lle4"), "0.000000");
        EXPECT_NE(valueOf(beforeLast, "rle4"), "0.000000");
        EXPECT_EQ(rows->back(), a.back());
    }
    for (std::size_t r = 0; r < b.size(); ++r)
    {
        EXPECT_EQ(namesOf(b[r]), order) << "row " << r + 1;
        // Indices 39 to 42 are rows 40 to 43. There the type-2 row must equal the base row with
        // only the two ankle values swapped for 6.1395.
        if (r >= 39 && r <= 42)
        {
            EXPECT_EQ(valueOf(a[r], "lle5"), ankle[r - 39]);
            EXPECT_EQ(valueOf(a[r], "rle5"), ankle[r - 39]);
            EXPECT_EQ(valueOf(b[r], "lle5"), "6.1395");
            EXPECT_EQ(valueOf(b[r], "rle5"), "6.1395");
            std::string expected = a[r];
            for (const char* name : {"(lle5 ", "(rle5 "})
                expected.replace(expected.find(name) + 6, std::string(ankle[r - 39]).size(), "6.1395");
            EXPECT_EQ(b[r], expected) << "row " << r + 1;
        }
        else if (r < 82)
        {
            EXPECT_EQ(a[r], b[r]) << "row " << r + 1;
        }
    }
    // the move into the crouch: rows 83-98 (16 cycles), for type 2 rows 83-95 (13 cycles)
    auto turn = [](const std::vector<std::string>& rows, std::size_t last, const char* name) {
        double sum = 0;
        for (std::size_t r = 82; r <= last; ++r)
            sum += std::atof(valueOf(rows[r], name).c_str()) * 0.02;
        return sum * 180 / 3.141592653589793;
    };
    // both reach the same leg pose of the crouch
    for (const char* leg : {"lle1", "rle1", "lle2", "rle2", "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"})
        EXPECT_NEAR(turn(a, 97, leg), turn(b, 94, leg), 0.01) << leg;
    EXPECT_NEAR(turn(a, 97, "lle3"), -42, 1);
    EXPECT_NEAR(turn(a, 97, "lle4"), 37.5, 1);
    // the arms: type 2 moves them down with straight elbows
    EXPECT_NEAR(turn(a, 97, "lae1"), -1, 2);
    EXPECT_NEAR(turn(a, 97, "lae4"), 12, 2);
    EXPECT_NEAR(turn(b, 94, "lae1"), -52, 2);
    EXPECT_NEAR(turn(b, 94, "rae1"), -52, 2);
    EXPECT_NEAR(turn(b, 94, "lae4"), 82, 2);
    EXPECT_NEAR(turn(b, 94, "rae4"), -82, 2);
}

TEST(MotionTablesTest, GetUpBack3KeepsTheLayoutAndTheFixedRows)
{
    const std::vector<std::string> a = rowsOf(ActionData::DataGetUpBack);
    const std::vector<std::string> c = rowsOf(ActionData::DataGetUpBack3);
    ASSERT_EQ(c.size(), 102u);
    const std::regex sixDecimals("-?[0-9]+\\.[0-9]{6}");
    for (std::size_t r = 0; r < c.size(); ++r)
    {
        // Every row of DataGetUpBack3 keeps the 22-effector order of DataGetUpBack's first row.
        EXPECT_EQ(namesOf(c[r]), namesOf(a.front())) << "row " << r + 1;
        for (const std::string& v : valuesOf(c[r]))
            EXPECT_TRUE(std::regex_match(v, sixDecimals)) << "row " << r + 1 << ": " << v;
    }
    EXPECT_EQ(c.front(), a.front());
    EXPECT_EQ(c.back(), a.back());
}

TEST(MotionTablesTest, GetUpBack3CrouchSwingsTheArmsBackWithStraightElbows)
{
    // rows 89 to 101 move into the crouch: the shoulders turn back from about -33 to -110 degrees
    // and the elbows straighten from about 45 degrees, opened in the rise (the speeds, in rad/s,
    // run 0.02 s a row)
    const std::vector<std::string> c = rowsOf(ActionData::DataGetUpBack3);
    ASSERT_EQ(c.size(), 102u);
    const std::vector<std::string> names = namesOf(c.front());
    double lae1 = 0, rae1 = 0, lae4 = 0, rae4 = 0;
    // Indices 88 to 100 are rows 89 to 101, the crouch, summed in radians at 0.02 s per row.
    for (std::size_t r = 88; r < 101; ++r)
    {
        const std::vector<std::string> v = valuesOf(c[r]);
        lae1 += std::atof(v[columnOf(names, "lae1")].c_str()) * 0.02;
        rae1 += std::atof(v[columnOf(names, "rae1")].c_str()) * 0.02;
        lae4 += std::atof(v[columnOf(names, "lae4")].c_str()) * 0.02;
        rae4 += std::atof(v[columnOf(names, "rae4")].c_str()) * 0.02;
    }
    const double deg = 3.141592653589793 / 180;
    // A change of about -77 degrees takes the shoulders from -33 to -110. The elbows turn +45 on
    // the left and -45 on the right.
    EXPECT_NEAR(lae1, -77 * deg, 3 * deg);
    EXPECT_NEAR(rae1, -77 * deg, 3 * deg);
    EXPECT_NEAR(lae4, 45 * deg, 3 * deg);
    EXPECT_NEAR(rae4, -45 * deg, 3 * deg);
}

TEST(MotionTablesTest, GetUpBack3CrouchOpensTheArmsOutward)
{
    // while the arms swing back in rows 89 to 101 the shoulders roll out from about 6 to 40
    // degrees, mirrored: nearer the body the forearms struck the thighs mid-swing, and the server
    // then held that side's joints and the robot fell
    const std::vector<std::string> c = rowsOf(ActionData::DataGetUpBack3);
    ASSERT_EQ(c.size(), 102u);
    const std::vector<std::string> names = namesOf(c.front());
    const std::size_t lae2 = columnOf(names, "lae2");
    const std::size_t rae2 = columnOf(names, "rae2");
    double left = 0, right = 0;
    // Each row's lae2 must be nonnegative and rae2 its exact negation. Summed over the 13 crouch
    // rows, each side rolls about 34.2 degrees.
    for (std::size_t r = 88; r < 101; ++r)
    {
        const std::vector<std::string> v = valuesOf(c[r]);
        const double l = std::atof(v[lae2].c_str());
        EXPECT_GE(l, 0) << "row " << r + 1;
        EXPECT_DOUBLE_EQ(l, -std::atof(v[rae2].c_str())) << "row " << r + 1;
        left += l * 0.02;
        right += std::atof(v[rae2].c_str()) * 0.02;
    }
    const double deg = 3.141592653589793 / 180;
    EXPECT_NEAR(left, 34.2 * deg, 1 * deg);
    EXPECT_NEAR(right, -34.2 * deg, 1 * deg);
}

TEST(MotionTablesTest, GetUpBack3StraightensTheElbowsBeforeTheArmsSwingBack)
{
    // the rise (rows 76 to 88) opens the elbows from about -89 to -45 degrees, mirrored, so the
    // crouch swings the arms back past the legs nearly straight: with the elbows still bent the
    // forearms struck the shanks and the server held that side's joints
    const std::vector<std::string> c = rowsOf(ActionData::DataGetUpBack3);
    ASSERT_EQ(c.size(), 102u);
    const std::vector<std::string> names = namesOf(c.front());
    const std::size_t lae4 = columnOf(names, "lae4");
    const std::size_t rae4 = columnOf(names, "rae4");
    const double deg = 3.141592653589793 / 180;
    double rise = 0, crouch = 0;
    // Indices 75 to 87 are the rise and 88 to 100 the crouch. The left elbow speed is never
    // negative, and the right is its exact negation.
    for (std::size_t r = 75; r < 101; ++r)
    {
        const std::vector<std::string> v = valuesOf(c[r]);
        const double l = std::atof(v[lae4].c_str());
        EXPECT_GE(l, 0) << "row " << r + 1;
        EXPECT_DOUBLE_EQ(l, -std::atof(v[rae4].c_str())) << "row " << r + 1;
        (r < 88 ? rise : crouch) += l * 0.02;
    }
    // The rise opens the elbows about 43.9 degrees and the crouch about 45 more.
    EXPECT_NEAR(rise, 43.9 * deg, 1 * deg);
    EXPECT_NEAR(crouch, 45.0 * deg, 1 * deg);
}

TEST(MotionTablesTest, GetUpBack3SquatEasesTheHipsOpen)
{
    // rows 64 to 75 open the hips from about 100 to 45 degrees, starting and ending slowly: a
    // full-speed start threw the seated robot off the ground
    const std::vector<std::string> c = rowsOf(ActionData::DataGetUpBack3);
    ASSERT_EQ(c.size(), 102u);
    const std::vector<std::string> names = namesOf(c.front());
    const std::size_t lle3 = columnOf(names, "lle3");
    const std::size_t rle3 = columnOf(names, "rle3");
    double turn = 0;
    // Indices 63 to 74 are rows 64 to 75. Both hips share the same text on every row and turn
    // negative throughout.
    for (std::size_t r = 63; r < 75; ++r)
    {
        const std::vector<std::string> v = valuesOf(c[r]);
        const double speed = std::atof(v[lle3].c_str());
        EXPECT_EQ(v[lle3], v[rle3]) << "row " << r + 1;
        EXPECT_LT(speed, 0) << "row " << r + 1;
        turn += speed * 0.02;
    }
    // The first and last rows of this stretch stay under 1 rad/s, which makes the slow start and
    // end.
    EXPECT_GT(std::atof(valuesOf(c[63])[lle3].c_str()), -1.0);
    EXPECT_GT(std::atof(valuesOf(c[74])[lle3].c_str()), -1.0);
    const double deg = 3.141592653589793 / 180;
    // The hips open about -54.7 degrees net, from about 100 to 45.
    EXPECT_NEAR(turn, -54.7 * deg, 1 * deg);
}

TEST(MotionTablesTest, GetUpBack3RiseKeepsTheShanksTiltedForward)
{
    // the rise (rows 76 to 88) brings the ankles from about 70 to 20 degrees, mirrored alike, and the
    // crouch (rows 89 to 101) ends them at about 24: taken down to 12 in the rise, the robots that
    // sat back after a real fall kept turning backwards in the crouch and fell onto the back again
    const std::vector<std::string> c = rowsOf(ActionData::DataGetUpBack3);
    ASSERT_EQ(c.size(), 102u);
    const std::vector<std::string> names = namesOf(c.front());
    const std::size_t lle5 = columnOf(names, "lle5");
    const std::size_t rle5 = columnOf(names, "rle5");
    const double deg = 3.141592653589793 / 180;
    double rise = 0, crouch = 0;
    for (std::size_t r = 75; r < 101; ++r)
    {
        const std::vector<std::string> v = valuesOf(c[r]);
        // Both ankles share the same text on every row, so checking the left sum covers the right.
        EXPECT_EQ(v[lle5], v[rle5]) << "row " << r + 1;
        (r < 88 ? rise : crouch) += std::atof(v[lle5].c_str()) * 0.02;
    }
    // The rise turns the ankles about -50.1 degrees (from about 70 to 20), and the crouch adds
    // about 4.2, ending near 24.
    EXPECT_NEAR(rise, -50.1 * deg, 1 * deg);
    EXPECT_NEAR(crouch, 4.2 * deg, 1 * deg);
}

TEST(MotionTablesTest, KickLLayoutTimeRowsAndKickRAsItsSideSwap)
{
    const std::vector<std::string> order = {"lle6", "lle5", "lle4", "lle3", "lle2", "lle1", "lae1", "lae2", "lae3", "lae4",
                                            "rle6", "rle5", "rle4", "rle3", "rle2", "rle1", "rae1", "rae2", "rae3", "rae4"};
    const std::vector<std::string> l = rowsOf(ActionData::DataKickL);
    const std::vector<std::string> r = rowsOf(ActionData::DataKickR);
    ASSERT_EQ(l.size(), 47u);
    ASSERT_EQ(r.size(), 47u);
    // A term is "(" name, two blanks, a value with at most three decimals, one blank, ")".
    const std::regex term("\\((lle|rle|lae|rae)[1-6]  -?[0-9]+(\\.[0-9]{1,3})? \\)");
    for (std::size_t i = 0; i < 47; ++i)
    {
        // Rows 2, 4 and so on are time rows holding 0.02 × (i+1)/2 as the stream writes it, so
        // index 1 reads "0.02" and index 45 reads "0.46".
        if (i % 2 == 1)
        {
            std::ostringstream t;
            t << 0.02 * double((i + 1) / 2);
            EXPECT_EQ(l[i], t.str()) << "row " << i + 1;
            EXPECT_EQ(r[i], t.str()) << "row " << i + 1;
            continue;
        }
        EXPECT_EQ(namesOf(l[i]), order) << "row " << i + 1;
        EXPECT_EQ(namesOf(r[i]), order) << "row " << i + 1;
        // The last term has two blanks before ")" and one after, so it fails the term pattern. The
        // body before its "(" must hold the other 19 terms.
        EXPECT_EQ(l[i].substr(l[i].size() - 4), "  ) ") << "row " << i + 1;
        // every term but the last: "(" name, two blanks, value, one blank, ")"
        const std::string body = l[i].substr(0, l[i].rfind('('));
        std::size_t count = 0;
        for (std::sregex_iterator it(body.begin(), body.end(), term), end; it != end; ++it)
            ++count;
        EXPECT_EQ(count, 19u) << "row " << i + 1;
        // KickR holds the value of every joint's twin, in the same effector order.
        const std::vector<std::string> lv = valuesOf(l[i]);
        const std::vector<std::string> rv = valuesOf(r[i]);
        ASSERT_EQ(lv.size(), 20u);
        for (std::size_t k = 0; k < 20; ++k)
        {
            // The first ten effectors (left leg and arm) map to the ten after them and back, k+10
            // or k-10. For example, k = 6 (lae1) reads column 16 (rae1), with no change of sign.
            const std::size_t twin = k < 6 ? k + 10 : k < 10 ? k + 10 : k < 16 ? k - 10 : k - 10;
            EXPECT_EQ(rv[k], lv[twin]) << "row " << i + 1 << " " << order[k];
            EXPECT_TRUE(finiteNumber(lv[k])) << lv[k];
        }
    }
    EXPECT_EQ(l.front(), "(lle6  -0.003 )(lle5  0.013 )(lle4  0.044 )(lle3  0.023 )(lle2  -0.011 )(lle1  0 )(lae1  0 )"
                         "(lae2  0 )(lae3  0 )(lae4  0 )(rle6  0.017 )(rle5  0.189 )(rle4  -0.3 )(rle3  0.115 )"
                         "(rle2  0.012 )(rle1  0 )(rae1  0 )(rae2  -0 )(rae3  0 )(rae4  0  ) ");
    EXPECT_EQ(l.back(), "(lle6  0.789 )(lle5  3.382 )(lle4  -6.14 )(lle3  2.491 )(lle2  -0.041 )(lle1  5.998 )(lae1  0.941 )"
                        "(lae2  0.001 )(lae3  0 )(lae4  0 )(rle6  0 )(rle5  -6.14 )(rle4  3.571 )(rle3  6.14 )"
                        "(rle2  0.085 )(rle1  0 )(rae1  -6.14 )(rae2  -0.001 )(rae3  0 )(rae4  -1.714  ) ");
}

TEST(MotionTablesTest, QuickKickZeroRowsMovingRowsAndQuotedRows)
{
    const std::vector<std::string> order = {"rae1", "rae2", "rae3", "rae4", "lae1", "lae2", "lae3", "lae4", "rle1", "rle2", "rle3",
                                            "rle4", "rle5", "rle6", "lle1", "lle2", "lle3", "lle4", "lle5", "lle6", "he1", "he2", "syn"};
    for (const char* const* table : {ActionData::DataQuickKickL, ActionData::DataQuickKickR})
    {
        const std::vector<std::string> rows = rowsOf(table);
        ASSERT_EQ(rows.size(), 124u);
        for (std::size_t r = 0; r < 124; ++r)
        {
            // Rows 1 to 48 and 101 to 124 are zero rows; only rows 49 to 100 move.
            if (r < 48 || r >= 100)
            {
                EXPECT_EQ(rows[r], kZeroRow) << "row " << r + 1;
                continue;
            }
            EXPECT_EQ(namesOf(rows[r]), order) << "row " << r + 1;
            // The third arm joints and both head joints stay at "0" throughout the moving rows.
            for (const char* zero : {"rae3", "lae3", "he1", "he2"})
                EXPECT_EQ(valueOf(rows[r], zero), "0") << "row " << r + 1 << " " << zero;
            for (const std::string& v : valuesOf(rows[r]))
            {
                EXPECT_TRUE(finiteNumber(v)) << v;
                std::ostringstream again;
                again << std::strtod(v.c_str(), nullptr);
                // Every value is written the way a default ostream writes its double: six
                // significant digits at most, with no trailing zeros.
                EXPECT_EQ(again.str(), v) << "six significant digits at most, row " << r + 1;
            }
        }
    }
    const std::vector<std::string> l = rowsOf(ActionData::DataQuickKickL);
    EXPECT_EQ(l[48], "(rae1 2.42165)(rae2 -0.619592)(rae3 0)(rae4 -4.34151)(lae1 2.53509)(lae2 6.10865)(lae3 0)(lae4 4.3895)"
                     "(rle1 0.266163)(rle2 4.26733)(rle3 -0.890118)(rle4 1.86314)(rle5 -0.925024)(rle6 -2.64854)(lle1 0.274889)"
                     "(lle2 0.506145)(lle3 -1.36136)(lle4 2.43037)(lle5 -1.09519)(lle6 -0.527962)(he1 0)(he2 0)(syn)");
    EXPECT_EQ(l[99], "(rae1 -0.351575)(rae2 0.0230308)(rae3 0)(rae4 5.80639)(lae1 0.471663)(lae2 -0.0300506)(lae3 0)"
                     "(lae4 -5.78748)(rle1 0.198781)(rle2 1.12326)(rle3 2.05441)(rle4 1.5607)(rle5 -3.13251)(rle6 -1.12235)"
                     "(lle1 0.166888)(lle2 -1.04715)(lle3 0.90842)(lle4 -3.91099)(lle5 4.66445)(lle6 1.03492)(he1 0)(he2 0)(syn)");
    // The two quick kicks share their zero rows but not their moving rows.
    EXPECT_NE(rowsOf(ActionData::DataQuickKickL), rowsOf(ActionData::DataQuickKickR));
}

// The kicking hip flexes on while the knee straightens, and the return makes up for it, so the
// swing ends in the posture it always did.
TEST(MotionTablesTest, QuickKickHipFollowsThroughAndComesBack)
{
    struct Case
    {
        const char* const* table;
        const char* hip;
    } cases[] = {{ActionData::DataQuickKickL, "lle3"}, {ActionData::DataQuickKickR, "rle3"}};
    for (const Case& c : cases)
    {
        const std::vector<std::string> rows = rowsOf(c.table);
        ASSERT_EQ(rows.size(), 124u);
        double travel = 0;
        // Indices 53 to 84 are rows 54 to 85. Rows 72 to 77 hold 4 and rows 78 to 85 hold -4.11 on
        // the kicking hip.
        for (std::size_t r = 53; r <= 84; ++r)
            travel += std::strtod(valueOf(rows[r], c.hip).c_str(), nullptr);
        for (std::size_t r = 71; r <= 76; ++r)
            EXPECT_EQ(valueOf(rows[r], c.hip), "4") << c.hip << " row " << r + 1;
        for (std::size_t r = 77; r <= 84; ++r)
            EXPECT_EQ(valueOf(rows[r], c.hip), "-4.11") << c.hip << " row " << r + 1;
        // lift, wind-up, swing, follow-through and return: the same net hip travel as the
        // swing without the follow-through (6 x 2.59229 - 8 x 3.05433 in the last two stages)
        const double before = 6 * 2.72853 - 6 * 4.50877 + 5 * 6.1395 + 6 * 2.59229 - 8 * 3.05433;
        // The expected sum, before, works out to 11.13516, or about 0.2227 rad over 0.02 s rows.
        // The new last stages give 6 × 4 - 8 × 4.11 = -8.88 against the old -8.8809, well within
        // 0.001 rad.
        EXPECT_NEAR(travel * 0.02, before * 0.02, 0.001) << c.hip;
    }
}

TEST(MotionTablesTest, StrongKickLayoutsSayRowsZeroRowsAndQuotedRows)
{
    struct Case
    {
        const char* name;
        const char* const* table;
        std::size_t rows;
        bool toes;
        std::vector<std::size_t> sayRows;
        std::string first, last;   // last: the last moving row
    };
    const std::vector<Case> cases = {
        {"DataStrongKickLType0", ActionData::DataStrongKickLType0, 91, false, {22, 44, 66, 88},
         "(he1 0.04095)(he2 0)(lae1 0.0192)(lae2 0.0089)(lae3 0.0678)(lae4 -0.0206)(rae1 0.0192)(rae2 -0.0088)(rae3 -0.0662)(rae4 0.0206)(lle1 0)(lle2 -0.0044)(lle3 0.0015)(lle4 0.0074)(lle5 -0.0044)(lle6 -0.0898)(rle1 0)(rle2 0.3903)(rle3 0.0014)(rle4 0.0073)(rle5 -0.0074)(rle6 -0.3535)(syn)",
         "(he1 -1.86216)(he2 0)(lae1 0.0688357)(lae2 0.0105319)(lae3 -0.1797)(lae4 -0.0236001)(rae1 0.0659357)(rae2 -0.0365682)(rae3 0.1766)(rae4 0.0236001)(lle1 -1.69345)(lle2 0.307196)(lle3 -1.06249)(lle4 1.32363)(lle5 -1.9842)(lle6 -0.127358)(rle1 -1.84675)(rle2 -1.11944)(rle3 -2.74056)(rle4 3.41631)(rle5 0.089225)(rle6 0.894975)(syn)"},
        {"DataStrongKickRType0", ActionData::DataStrongKickRType0, 93, false, {19, 41, 63, 85},
         "(he1 -0.0901)(he2 0)(lae1 0.0147)(lae2 0.0074)(lae3 0.0531)(lae4 -0.0162)(rae1 0.0147)(rae2 -0.0074)(rae3 -0.053)(rae4 0.0162)(lle1 0)(lle2 -0.3063)(lle3 0)(lle4 0.0074)(lle5 -0.0045)(lle6 0.2769)(rle1 0)(rle2 0)(rle3 2.56)(rle4 -3.5126)(rle5 -0.0045)(rle6 0.0722)(syn)",
         "(he1 1.57524)(he2 0)(lae1 0.0620359)(lae2 0.00124813)(lae3 -0.0868999)(lae4 -0.0118001)(rae1 0.0650359)(rae2 -0.0207517)(rae3 0.0868999)(rae4 0.0118001)(lle1 0.154395)(lle2 0.277585)(lle3 -1.26151)(lle4 3.08441)(lle5 -0.753476)(lle6 -0.397604)(rle1 0.224995)(rle2 -2.06439)(rle3 3.49106)(rle4 -7.66416)(rle5 3.83375)(rle6 2.13649)(syn)"},
        {"DataStrongKickLType2", ActionData::DataStrongKickLType2, 117, false, {4, 26, 48, 70, 92, 114},
         "(he1 0.24355)(he2 0)(lae1 0.0073)(lae2 0.0059)(lae3 0.0412)(lae4 -0.0133)(rae1 0.0073)(rae2 -0.0059)(rae3 -0.0412)(rae4 0.0133)(lle1 0)(lle2 0.0045)(lle3 2.4014)(lle4 -3.2971)(lle5 -0.0029)(lle6 -0.0045)(rle1 0)(rle2 0.0059)(rle3 0.0014)(rle4 0.0044)(rle5 -0.0044)(rle6 -0.0059)(syn)",
         "(he1 0)(he2 0)(lae1 0.0074)(lae2 0.0368)(lae3 0.0251)(lae4 0.0029)(rae1 0.0058)(rae2 -0.0427)(rae3 -0.0206)(rae4 -0.0044)(lle1 0.0029)(lle2 0.003)(lle3 -0.0059)(lle4 0.0029)(lle5 -0.003)(lle6 -0.0014)(rle1 0.0015)(rle2 0.0001)(rle3 -0.0435)(rle4 0.0545)(rle5 -0.0014)(rle6 0.0015)(syn)"},
        {"DataStrongKickRType2", ActionData::DataStrongKickRType2, 97, false, {21, 43, 65, 87},
         "(he1 -0.359)(he2 0)(lae1 0.0103)(lae2 0.0074)(lae3 0.053)(lae4 -0.0162)(rae1 0.0103)(rae2 -0.0074)(rae3 -0.053)(rae4 0.0162)(lle1 0)(lle2 -0.0074)(lle3 0)(lle4 0.0089)(lle5 -0.0074)(lle6 0.0074)(rle1 0)(rle2 -0.0045)(rle3 2.5629)(rle4 -3.517)(rle5 -0.0029)(rle6 0.0045)(syn)",
         "(he1 0.40077)(he2 0)(lae1 0.318271)(lae2 0.0091678)(lae3 -0.3667)(lae4 -0.0427001)(rae1 0.328671)(rae2 -0.0880322)(rae3 0.3372)(rae4 0.0471001)(lle1 0.439618)(lle2 -0.884848)(lle3 3.56344)(lle4 -3.87496)(lle5 2.81927)(lle6 0.786018)(rle1 0.744418)(rle2 -0.463882)(rle3 -1.66405)(rle4 2.38444)(rle5 -1.18683)(rle6 0.490427)(syn)"},
        {"DataStrongKickLType4", ActionData::DataStrongKickLType4, 100, true, {},
         "(he1 0.0313)(he2 0)(lae1 0.0015)(lae2 0.0015)(lae3 0.0059)(lae4 -0.0014)(rae1 0.0015)(rae2 0.0001)(rae3 -0.0059)(rae4 0.0014)(lle1 0)(lle2 0)(lle3 1.9312)(lle4 -2.6552)(lle5 0)(lle6 0)(lle7 0)(rle1 0)(rle2 -0.0001)(rle3 -0.0352)(rle4 0)(rle5 0)(rle6 0.0001)(rle7 0)(syn)",
         "(he1 2.23716)(he2 0)(lae1 0.0616795)(lae2 -0.033267)(lae3 -0.0559999)(lae4 -0.00740006)(rae1 0.0601795)(rae2 -0.047967)(rae3 0.0530999)(rae4 0.00740006)(lle1 -1.78794)(lle2 -0.00647546)(lle3 -1.29985)(lle4 2.46292)(lle5 -2.90547)(lle6 0.0172634)(lle7 -0.0103)(rle1 -1.84994)(rle2 -0.977886)(rle3 -2.50709)(rle4 2.12173)(rle5 0.0165683)(rle6 0.765962)(rle7 0)(syn)"},
        {"DataStrongKickRType4", ActionData::DataStrongKickRType4, 94, true, {},
         "(he1 -0.0417)(he2 0)(lae1 0.003)(lae2 0.0015)(lae3 0.0104)(lae4 -0.003)(rae1 0.003)(rae2 -0.0015)(rae3 -0.0104)(rae4 0.0029)(lle1 0)(lle2 -0.0015)(lle3 0.0015)(lle4 0)(lle5 0)(lle6 0.0015)(lle7 0)(rle1 0)(rle2 -0.0015)(rle3 2.56)(rle4 -3.52)(rle5 -0.0015)(rle6 0.0015)(rle7 0)(syn)",
         "(he1 -3.07971)(he2 0)(lae1 0.110594)(lae2 -0.0242123)(lae3 -0.3593)(lae4 -0.0486001)(rae1 0.116494)(rae2 -0.125912)(rae3 0.3874)(rae4 0.0486001)(lle1 -3.56045)(lle2 0.654521)(lle3 0.670108)(lle4 -6.36945)(lle5 6.6212)(lle6 -0.0544795)(lle7 0.0029)(rle1 -3.16735)(rle2 -1.60695)(rle3 -3.70286)(rle4 2.56256)(rle5 -2.74082)(rle6 0.899245)(rle7 -0.0721)(syn)"},
    };
    // A say term is "(say ", twenty printable non-blank ASCII characters and ")", 26 characters in
    // all, which is why 26 characters are cut from its start.
    const std::regex sayTerm("\\(say [\\x21-\\x7e]{20}\\)");
    for (const Case& c : cases)
    {
        const std::vector<std::string> rows = rowsOf(c.table);
        ASSERT_EQ(rows.size(), c.rows) << c.name;
        // Tables with the toe joints (lle7, rle7) end in 12 zero rows; for example, 100 rows leave
        // 88 moving. The other tables move on every row.
        const std::size_t moving = c.toes ? c.rows - 12 : c.rows;
        std::vector<std::string> order = {"he1", "he2", "lae1", "lae2", "lae3", "lae4", "rae1", "rae2", "rae3", "rae4",
                                          "lle1", "lle2", "lle3", "lle4", "lle5", "lle6"};
        if (c.toes)
            order.push_back("lle7");
        for (const char* n : {"rle1", "rle2", "rle3", "rle4", "rle5", "rle6"})
            order.push_back(n);
        if (c.toes)
            order.push_back("rle7");
        for (std::size_t r = 0; r < c.rows; ++r)
        {
            const std::string& row = rows[r];
            if (r >= moving)
            {
                EXPECT_EQ(row, kZeroRow) << c.name << " row " << r + 1;
                continue;
            }
            // sayRows are 1-based. On those rows the say term sits between the last leg joint and
            // syn.
            const bool say = std::find(c.sayRows.begin(), c.sayRows.end(), r + 1) != c.sayRows.end();
            std::vector<std::string> expected = order;
            if (say)
                expected.push_back("say");
            expected.push_back("syn");
            EXPECT_EQ(namesOf(row), expected) << c.name << " row " << r + 1;
            if (say)
            {
                const std::size_t at = row.find("(say ");
                ASSERT_NE(at, std::string::npos);
                EXPECT_TRUE(std::regex_match(row.substr(at, 26), sayTerm)) << row.substr(at);
            }
            // The head's second joint stays at "0" in every moving row.
            EXPECT_EQ(valueOf(row, "he2"), "0") << c.name << " row " << r + 1;
            for (const std::string& v : valuesOf(row))
            {
                EXPECT_TRUE(finiteNumber(v)) << v;
                std::ostringstream again;
                again << std::strtod(v.c_str(), nullptr);
                EXPECT_EQ(again.str(), v) << c.name << " row " << r + 1;
            }
        }
        EXPECT_EQ(rows.front(), c.first) << c.name;
        // c.last is the last moving row, so for the toe tables it is the row just before the zero
        // rows.
        EXPECT_EQ(rows[moving - 1], c.last) << c.name;
    }
}
}
