// Read-only view of one list of a parsed s-expression message.
//
// Elements are atoms (text) or nested lists. All lists of one message share
// one ParameterStore; a ParameterList or Iterator is a small handle into it.
//
// Typed reads (std::string, int, float, double, salt::Vector3f):
// - A read fails (returns false, value untouched) when the iterator is at
//   the end of its list, the element is a nested list, or (for a named read)
//   the named list is absent.
// - Numbers take the leading numeric part of the atom (decimal, optional sign),
//   so "12abc" reads 12 and a text that is not a number reads 0; both count
//   as read.
// - A number that is not finite or does not fit the type ("nan", "inf",
//   "1e999", an int beyond its range) sets the value to 0 and the read
//   returns false, so callers treat it like a missing value. A vector with
//   such a component gets 0 there, keeps the other two and returns false.
// - AdvanceValue moves the iterator only when the read succeeded.
#ifndef ZEITGEIST_PARAMETERLIST_H
#define ZEITGEIST_PARAMETERLIST_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <salt/vector.h>

namespace zeitgeist
{

struct ParameterNode
{
    int32_t next = -1;   // next element of the same list, -1 = none
    int32_t first = -1;  // first element of a list node, -1 = empty
    uint32_t offset = 0; // atom text in ParameterStore::text
    uint32_t length = 0;
    bool isList = false;
};

// Storage of one parsed message.
struct ParameterStore
{
    std::string text;
    std::vector<ParameterNode> nodes;
};

class ParameterList
{
public:
    class Iterator
    {
    public:
        Iterator() = default;

        Iterator& operator++()
        {
            if (mNode >= 0)
                mNode = mStore->nodes[static_cast<std::size_t>(mNode)].next;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old(*this);
            ++*this;
            return old;
        }

        // Every end iterator compares equal to every other end iterator.
        bool operator==(const Iterator& o) const
        {
            return mNode == o.mNode && (mNode < 0 || mStore == o.mStore);
        }
        bool operator!=(const Iterator& o) const { return !(*this == o); }

        bool atEnd() const { return mNode < 0; }
        bool isList() const { return mNode >= 0 && node().isList; }
        bool isAtom() const { return mNode >= 0 && !node().isList; }

    private:
        friend class ParameterList;
        Iterator(const ParameterStore* store, int32_t list, int32_t node)
            : mStore(store), mList(list), mNode(node) {}
        const ParameterNode& node() const { return mStore->nodes[static_cast<std::size_t>(mNode)]; }
        std::string_view atom() const
        {
            const ParameterNode& n = node();
            return std::string_view(mStore->text.data() + n.offset, n.length);
        }

        const ParameterStore* mStore = nullptr;
        int32_t mList = -1; // list this iterator runs over
        int32_t mNode = -1; // current element, -1 = end
    };

    ParameterList() = default;
    ParameterList(std::shared_ptr<const ParameterStore> store, int32_t listNode)
        : mStore(std::move(store)), mList(listNode) {}

    Iterator begin() const;
    Iterator end() const { return Iterator(mStore.get(), mList, -1); }
    int GetSize() const;
    bool IsEmpty() const { return begin().atEnd(); }

    // Read at iter without moving it.
    bool GetValue(const Iterator& iter, std::string& value) const;
    // The atom's text in the store; valid while the parsed message is.
    bool GetValue(const Iterator& iter, std::string_view& value) const;
    bool GetValue(const Iterator& iter, int& value) const;
    bool GetValue(const Iterator& iter, float& value) const;
    bool GetValue(const Iterator& iter, double& value) const;
    bool GetValue(const Iterator& iter, salt::Vector3f& value) const;

    // Read at iter and move past the value(s) read on success.
    template <class T> bool AdvanceValue(Iterator& iter, T& value) const
    {
        if (!GetValue(iter, value))
            return false;
        for (int i = 0; i < valueWidth(value); ++i)
            ++iter;
        return true;
    }

    // Named read: in the list iter runs over, from its first element, the
    // first nested list whose first atom is name; reads the value after it.
    template <class T> bool GetValue(const Iterator& iter, std::string_view name, T& value) const
    {
        Iterator it(iter);
        return FindParameter(it, name) && GetValue(it, value);
    }

    // Named search as above; on success iter is placed on the value after
    // the name (possibly the end of that nested list).
    bool FindParameter(Iterator& iter, std::string_view name) const;

    // Enters the nested list at iter: iter is placed on its first element.
    bool DescentList(Iterator& iter) const;

private:
    static int valueWidth(const salt::Vector3f&) { return 3; }
    template <class T> static int valueWidth(const T&) { return 1; }

    std::shared_ptr<const ParameterStore> mStore;
    int32_t mList = -1;
};

} // namespace zeitgeist

#endif // ZEITGEIST_PARAMETERLIST_H
