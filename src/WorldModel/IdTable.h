// A map over a small fixed range of enum ids, kept in an array indexed by id.
// Entries exist once written through operator[]; iteration visits them in id order.
#ifndef QORV_WORLDMODEL_IDTABLE_H
#define QORV_WORLDMODEL_IDTABLE_H

#include <array>
#include <cstddef>
#include <utility>

template <typename Key, typename Value, std::size_t N>
class IdTable
{
public:
    using value_type = std::pair<Key, Value>;

    template <typename Entry, typename Table>
    class Iter
    {
    public:
        Iter(Table* table, std::size_t at) : mTable(table), mAt(at) { skip(); }
        Entry& operator*() const { return mTable->mSlots[mAt]; }
        Entry* operator->() const { return &mTable->mSlots[mAt]; }
        Iter& operator++()
        {
            ++mAt;
            skip();
            return *this;
        }
        bool operator==(const Iter& other) const { return mAt == other.mAt; }
        bool operator!=(const Iter& other) const { return mAt != other.mAt; }

    private:
        void skip()
        {
            while (mAt < N && !mTable->mHas[mAt])
                ++mAt;
        }
        Table* mTable;
        std::size_t mAt;
    };
    using iterator = Iter<value_type, IdTable>;
    using const_iterator = Iter<const value_type, const IdTable>;

    IdTable()
    {
        for (std::size_t i = 0; i < N; ++i)
            mSlots[i].first = Key(i);
        mHas.fill(false);
    }

    static bool inRange(Key key) { return static_cast<long>(key) >= 0 && static_cast<std::size_t>(key) < N; }

    // The entry of `key`, made with a default value if absent. An id outside the range gets a
    // fresh default record that is not kept.
    Value& operator[](Key key)
    {
        if (!inRange(key))
        {
            mOutside = Value();
            return mOutside;
        }
        const std::size_t i = static_cast<std::size_t>(key);
        if (!mHas[i])
        {
            mHas[i] = true;
            mSlots[i].second = Value();
            ++mSize;
        }
        return mSlots[i].second;
    }

    // The entry of `key`, or nullptr if absent.
    const Value* get(Key key) const
    {
        if (!inRange(key) || !mHas[static_cast<std::size_t>(key)])
            return nullptr;
        return &mSlots[static_cast<std::size_t>(key)].second;
    }

    std::size_t count(Key key) const { return get(key) != nullptr ? 1 : 0; }

    // The entry of `key`, or end() if absent.
    iterator find(Key key) { return count(key) != 0 ? iterator(this, std::size_t(key)) : end(); }
    const_iterator find(Key key) const { return count(key) != 0 ? const_iterator(this, std::size_t(key)) : end(); }

    // Removes the entry of `key`; returns how many were removed.
    std::size_t erase(Key key)
    {
        if (count(key) == 0)
            return 0;
        mHas[static_cast<std::size_t>(key)] = false;
        --mSize;
        return 1;
    }
    void erase(iterator at) { erase(at->first); }
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    void clear()
    {
        mHas.fill(false);
        mSize = 0;
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, N); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, N); }

private:
    std::array<value_type, N> mSlots{};
    std::array<bool, N> mHas{};
    std::size_t mSize = 0;
    Value mOutside{};
};

#endif
