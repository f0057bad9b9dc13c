// The array-backed id map behaves as an ordered map over its ids.
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "WorldModel/IdTable.h"
#include "WorldModel/Types.h"

namespace
{
typedef IdTable<Object, double, OBJECT_MAX + 1> Table;

std::vector<std::pair<Object, double>> entries(const Table& table)
{
    std::vector<std::pair<Object, double>> out;
    for (const auto& entry : table)
        out.emplace_back(entry.first, entry.second);
    return out;
}

std::vector<std::pair<Object, double>> entries(const std::map<Object, double>& map)
{
    return std::vector<std::pair<Object, double>>(map.begin(), map.end());
}
} // namespace

// The same writes, reads, clears and iterations on the table and on a std::map give the same
// entries in the same order, for every id including OBJECT_MAX.
TEST(IdTable, KeepsTheEntriesOfAnOrderedMap)
{
    Table table;
    std::map<Object, double> map;
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.begin(), table.end());
    const std::vector<std::pair<int, double>> writes = {
        {OBJECT_MAX, 1}, {TEAMMATE_7, 2}, {FLAG_1L, 3}, {BALL, 4}, {TEAMMATE_7, 5}, {OPPONENT_11, 6}};
    for (const auto& w : writes)
    {
        table[Object(w.first)] = w.second;
        map[Object(w.first)] = w.second;
        ASSERT_EQ(entries(map), entries(table));
        ASSERT_EQ(map.size(), table.size());
    }
    // a read of an absent id neither finds nor makes an entry
    EXPECT_EQ(nullptr, table.get(GOAL_2R));
    EXPECT_EQ(0u, table.count(GOAL_2R));
    ASSERT_NE(nullptr, table.get(TEAMMATE_7));
    EXPECT_EQ(5, *table.get(TEAMMATE_7));
    EXPECT_EQ(1u, table.count(OBJECT_MAX));
    // operator[] on an absent id makes a default entry, as a map does
    EXPECT_EQ(0, table[GOAL_2R]);
    EXPECT_EQ(0, map[GOAL_2R]);
    EXPECT_EQ(entries(map), entries(table));
    // writes through the iteration stay
    for (auto& entry : table)
        entry.second += 10;
    for (auto& entry : map)
        entry.second += 10;
    EXPECT_EQ(entries(map), entries(table));
    // after a clear an entry starts again from the default value
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(nullptr, table.get(BALL));
    EXPECT_EQ(0, table[BALL]);
    EXPECT_EQ(1u, table.size());
}

// An id past the range reads as absent and a write to it is not kept.
TEST(IdTable, IdsOutsideTheRangeAreNeverStored)
{
    IdTable<JointID, double, JID_RLEG_7 + 1> joints;
    joints[JID_RLEG_7] = 7;
    const JointID outside = JointID(JID_RLEG_7 + 1);
    joints[outside] = 3;
    EXPECT_EQ(0, joints[outside]);
    EXPECT_EQ(nullptr, joints.get(outside));
    EXPECT_EQ(1u, joints.size());
    ASSERT_NE(nullptr, joints.get(JID_RLEG_7));
    EXPECT_EQ(7, *joints.get(JID_RLEG_7));
}

// find and erase, by key and by iterator, leave the same entries as on a std::map.
TEST(IdTable, FindsAndErasesAsAnOrderedMap)
{
    IdTable<RoleType, Object, RT_ATTACKER_FORWARD + 1> table;
    std::map<RoleType, Object> map;
    for (int r : {RT_ATTACKER_FORWARD, RT_NONE, RT_MIDDLE_LEFT, RT_GOLIAR2})
    {
        table[RoleType(r)] = Object(TEAMMATE_1 + r);
        map[RoleType(r)] = Object(TEAMMATE_1 + r);
    }
    auto same = [&]() {
        std::vector<std::pair<RoleType, Object>> a(map.begin(), map.end());
        std::vector<std::pair<RoleType, Object>> b;
        for (const auto& entry : table)
            b.emplace_back(entry.first, entry.second);
        return a == b && table.size() == map.size();
    };
    ASSERT_TRUE(same());
    for (int r = RT_NONE; r <= RT_ATTACKER_FORWARD + 1; ++r)
    {
        const RoleType key = RoleType(r);
        const bool inMap = map.find(key) != map.end();
        SCOPED_TRACE(r);
        ASSERT_EQ(inMap, table.find(key) != table.end());
        if (inMap)
        {
            EXPECT_EQ(key, table.find(key)->first);
            EXPECT_EQ(map.find(key)->second, table.find(key)->second);
        }
    }
    // a find on a const table, and writes through a found entry
    const auto& view = table;
    EXPECT_EQ(view.end(), view.find(RT_DEFENDRE_LEFT));
    table.find(RT_MIDDLE_LEFT)->second = TEAMMATE_9;
    map.find(RT_MIDDLE_LEFT)->second = TEAMMATE_9;
    EXPECT_TRUE(same());

    // erase by key: absent keys and keys past the range remove nothing
    EXPECT_EQ(map.erase(RT_GOLIAR2), table.erase(RT_GOLIAR2));
    EXPECT_EQ(map.erase(RT_GOLIAR2), table.erase(RT_GOLIAR2));
    EXPECT_EQ(0u, table.erase(RoleType(RT_ATTACKER_FORWARD + 1)));
    EXPECT_TRUE(same());
    // erase by iterator, then write the key again
    table.erase(table.find(RT_NONE));
    map.erase(map.find(RT_NONE));
    EXPECT_TRUE(same());
    EXPECT_EQ(Object(), table[RT_NONE]);
    EXPECT_EQ(Object(), map[RT_NONE]);
    EXPECT_TRUE(same());
    EXPECT_EQ(table.end(), table.find(RT_GOLIAR2));
}
