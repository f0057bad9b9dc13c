/*
 * Holds the compiled-in key-frame tables and the two helpers that turn any table into a vector of
 * row strings. rowsOf copies rows verbatim up to the terminating empty row. checkedRowsOf adds a
 * size check and turns a wrong-sized table into no rows, so a caller gets either exactly the
 * expected rows or nothing.
 */
#include "Actions/ActionData.h"

#include <iostream>

namespace ActionData
{
std::vector<std::string> rowsOf(const char* const* table)
{
    // Each row is copied as written, so column spacing reaches the reader unchanged: tabs in the
    // dive-front, dive-back and hand tables, runs of spaces in the leg and wait tables.
    std::vector<std::string> rows;
    // A null table gives the same empty result as a table whose first row is "".
    if (table == nullptr)
        return rows;
    // Copying stops at the first null pointer or empty string, whichever comes first, so an empty
    // string inside a table cuts off every row after it.
    for (const char* const* row = table; *row != nullptr && **row != '\0'; ++row)
        rows.emplace_back(*row);
    // DataDiveFront, for example, has 11 rows before its "" (header, two time rows, eight joint
    // rows), so this returns 11 strings.
    return rows;
}

std::vector<std::string> checkedRowsOf(const char* name, const char* const* table, std::size_t expected)
{
    // An empty, null or cut-short table also goes through the size check below.
    std::vector<std::string> rows = rowsOf(table);
    // With expected 11, DataDiveFront's 11 rows pass; with expected 12 the same table is refused.
    if (rows.size() != expected)
    {
        // The report names the table and both counts, so a refused table can be found from the
        // output alone.
        std::cout << "ActionData :: " << name << " holds " << rows.size() << " rows, not " << expected
                  << "; not used" << std::endl;
        // Clearing makes a refused table look like an empty one, so callers need only test for no
        // rows.
        rows.clear();
    }
    return rows;
}

// ---- key-frame tables: header, start-time row, end-time row, one row per joint (JointID + 1) ----

// DataGetUpFront and its per-type tables DataGetUpFront1 to DataGetUpFront4 are
// generated with the command-row tables.

const char* const DataDiveFront[] = {
    "10\t6",
    "10\t0\t0.1\t0.2\t0.3\t0.4",
    "6\t0.1\t0.2\t0.3\t0.4\t3",
    "7\t90\t0\t0\t0\t0",
    "8\t90\t0\t0\t0\t0",
    "9\t-50\t0\t0\t0\t0",
    "10\t-50\t0\t0\t0\t0",
    "11\t20\t20\t-10\t-40\t-40",
    "12\t20\t20\t-10\t-40\t-40",
    "15\t30\t30\t60\t90\t90",
    "16\t30\t30\t60\t90\t90",
    "",
};

// Laid out like DataDiveFront: 11 rows before the terminator, each of six tab-separated fields.
const char* const DataDiveBack[] = {
    "10\t6",
    "10\t0\t0.1\t0.4\t0.6\t0.8",
    "6\t0.1\t0.4\t0.6\t0.8\t3",
    "7\t0\t90\t0\t0\t0",
    "8\t0\t90\t0\t0\t0",
    "9\t0\t-50\t0\t0\t0",
    "10\t0\t-50\t0\t0\t0",
    "11\t5\t-5\t-50\t-80\t-80",
    "12\t5\t-5\t-50\t-80\t-80",
    "15\t10\t30\t90\t90\t90",
    "16\t10\t30\t90\t90\t90",
    "",
};

// 18 rows before the terminator: header, two time rows and fifteen joint rows, six fields each.
const char* const DataDiveHandL[] = {
    "17\t6",
    "17\t0\t0.2\t0.4\t0.6\t0.9",
    "6\t0.2\t0.4\t0.6\t0.9\t3",
    "5\t-30\t-30\t0\t0\t0",
    "6\t-20\t-20\t-50\t0\t0",
    "7\t30\t30\t0\t0\t0",
    "8\t30\t30\t0\t0\t0",
    "9\t-60\t-60\t0\t0\t0",
    "10\t-30\t0\t0\t0\t0",
    "11\t30\t20\t-40\t0\t0",
    "12\t0\t0\t0\t0\t0",
    "13\t40\t-10\t0\t0\t0",
    "14\t30\t30\t0\t0\t0",
    "15\t0\t45\t90\t90\t90",
    "16\t0\t0\t45\t90\t90",
    "17\t30\t30\t10\t0\t0",
    "18\t-30\t-60\t-60\t0\t0",
    "19\t45\t90\t90\t90\t90",
    "",
};

// Also 18 rows, but its last joint row starts with 20 where DataDiveHandL's starts with 19.
const char* const DataDiveHandR[] = {
    "17\t6",
    "17\t0\t0.2\t0.4\t0.6\t0.9",
    "6\t0.2\t0.4\t0.6\t0.9\t3",
    "5\t20\t20\t50\t0\t0",
    "6\t30\t30\t0\t0\t0",
    "7\t30\t30\t0\t0\t0",
    "8\t30\t30\t0\t0\t0",
    "9\t-30\t0\t0\t0\t0",
    "10\t-60\t-60\t0\t0\t0",
    "11\t0\t0\t0\t0\t0",
    "12\t30\t20\t-40\t0\t0",
    "13\t-30\t-30\t0\t0\t0",
    "14\t-40\t10\t0\t0\t0",
    "15\t0\t0\t45\t90\t90",
    "16\t0\t45\t90\t90\t90",
    "17\t30\t60\t60\t0\t0",
    "18\t-30\t-30\t-10\t0\t0",
    "20\t-45\t-90\t-90\t-90\t-90",
    "",
};

// 17 rows of six fields separated by spaces rather than tabs.
const char* const DataDiveLegL[] = {
    "16  6",
    "16  0    0.1  0.4  0.9  1.4",
    "3   0.1  0.4  0.9  1.4  2",
    "3   0    -90  -90  -90  -90",
    "4   -30  -90  -90  -90  -90",
    "5   35   90   90   90   90",
    "6   -35  -90  -90  -90  -90",
    "7   30   40   45   50   55",
    "8   30   40   45   50   55",
    "9   -30  0    0    0    0",
    "10  -30  0    0    0    0",
    "11  11   11   11   11   11",
    "12  11   11   11   11   11",
    "13  -20  35   35   35   35",
    "14  -20  -35  -35  -35  -35",
    "15  30   70   70   70   70",
    "16  30   70   70   70   70",
    "",
};

// Same 17-row shape as DataDiveLegL; the rows that differ are those starting with 3, 4, 13 and 14.
const char* const DataDiveLegR[] = {
    "16  6",
    "16  0    0.1  0.4  0.9  1.4",
    "3   0.1  0.4  0.9  1.4  2",
    "3   -30  -90  -90  -90  -90",
    "4   0    -90  -90  -90  -90",
    "5   35   90   90   90   90",
    "6   -35  -90  -90  -90  -90",
    "7   30   40   45   50   55",
    "8   30   40   45   50   55",
    "9   -30  0    0    0    0",
    "10  -30  0    0    0    0",
    "11  11   11   11   11   11",
    "12  11   11   11   11   11",
    "13  20   35   35   35   35",
    "14  20   -35  -35  -35  -35",
    "15  30   70   70   70   70",
    "16  30   70   70   70   70",
    "",
};

// 23 rows before the terminator, each of only two fields, with twenty joint rows starting 3 to 22.
const char* const DataWait[] = {
    "22  2",
    "0   0",
    "0   0.6",
    "3   0",
    "4   0",
    "5   0",
    "6   0",
    "7   40",
    "8   40",
    "9   -65",
    "10  -65",
    "11  40",
    "12  40",
    "13  0",
    "14  0",
    "15  -90",
    "16  -90",
    "17  0",
    "18  0",
    "19  0",
    "20  0",
    "21  0",
    "22  0",
    "",
};

// The command-row and leg-velocity tables are generated into ActionDataMotions.cpp.
}
