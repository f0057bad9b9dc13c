/*
 * Parses text into predicates in one left-to-right pass, classifying each byte through a table.
 * Every element becomes a ParameterNode in the store's flat vector, linked by first/next indices.
 * Atoms are kept as offsets into the store's copy of the text. A fixed stack of open lists tracks
 * depth. Closing a top-level list emits a Predicate whose ParameterList points at that list's
 * node.
 */
#include "sexpparser/sexpparser.h"

#include <cstdint>
#include <cstdio>

using oxygen::Predicate;
using oxygen::PredicateList;
using zeitgeist::ParameterList;
using zeitgeist::ParameterNode;
using zeitgeist::ParameterStore;

namespace
{

enum CharClass : unsigned char
{
    kAtom,
    kBlank,
    kOpen,
    kClose,
    kControl
};

// Whitespace and parentheses are assigned after the loop, so tab, newline, CR, VT and FF, which
// lie below 0x20, end up as kBlank rather than kControl.
struct CharTable
{
    constexpr CharTable() : cls()
    {
        for (int c = 0; c < 256; ++c)
            cls[c] = (c < 0x20 || c == 0x7F) ? kControl : kAtom;
        cls[static_cast<unsigned char>(' ')] = kBlank;
        cls[static_cast<unsigned char>('\t')] = kBlank;
        cls[static_cast<unsigned char>('\n')] = kBlank;
        cls[static_cast<unsigned char>('\r')] = kBlank;
        cls[static_cast<unsigned char>('\v')] = kBlank;
        cls[static_cast<unsigned char>('\f')] = kBlank;
        cls[static_cast<unsigned char>('(')] = kOpen;
        cls[static_cast<unsigned char>(')')] = kClose;
    }
    unsigned char cls[256];
};

constexpr CharTable kChars;

CharClass classOf(char c)
{
    // The cast to unsigned char keeps bytes of 0x80 and above from becoming negative indices when
    // char is signed.
    return static_cast<CharClass>(kChars.cls[static_cast<unsigned char>(c)]);
}

std::string at(std::size_t pos)
{
    return " at offset " + std::to_string(pos);
}

} // namespace

std::shared_ptr<PredicateList> SexpParser::Parse(const std::string& text)
{
    mLastError.clear();
    if (text.size() > kMaxLength)
    {
        mLastError = "sexp: message too long (" + std::to_string(text.size()) + " bytes, limit " +
                     std::to_string(kMaxLength) + ")";
        return nullptr;
    }

    // The list goes first: its predicates hold the store.
    if (mList && mList.use_count() == 1)
    {
        // Reused only when the parser is the sole holder. Clearing a list a caller still reads
        // would empty that caller's result.
        mList->clear();
    }
    else
    {
        mList = std::make_shared<PredicateList>();
        mList->reserve(32);
    }
    // Tested after the list is cleared, so the cleared predicates no longer count as holders of
    // the store.
    if (!mStore || mStore.use_count() != 1)
        mStore = std::make_shared<ParameterStore>();
    const std::shared_ptr<ParameterStore>& store = mStore;
    store->text = text;
    store->nodes.clear();
    // Reserve estimate of about one node per four bytes: a 400-byte message reserves 104 nodes.
    store->nodes.reserve(text.size() / 4 + 4);
    std::vector<ParameterNode>& nodes = store->nodes;
    const std::shared_ptr<PredicateList> result = mList;

    struct Open
    {
        int32_t node;
        int32_t last; // last element appended, -1 = none yet
    };
    Open open[kMaxDepth];
    int depth = 0;
    bool nameTaken = false; // first element of the current top-level list seen
    std::size_t nameOffset = 0, nameLength = 0;

    // New node as the last element of the innermost open list (or a
    // top-level list when depth is 0).
    auto append = [&](bool isList, std::size_t offset, std::size_t length) {
        const int32_t index = static_cast<int32_t>(nodes.size());
        // A new node has no child and no sibling (-1). Its offset and length index store->text and
        // are 0 for lists.
        nodes.push_back(ParameterNode{-1, -1, static_cast<uint32_t>(offset), static_cast<uint32_t>(length), isList});
        if (depth > 0)
        {
            Open& parent = open[depth - 1];
            // The pointer is taken after push_back, because a reallocation may have moved the
            // nodes.
            ParameterNode* const all = nodes.data();
            // The first child links from the parent's first field and later ones from the previous
            // sibling's next, so siblings stay in text order.
            if (parent.last < 0)
                all[parent.node].first = index;
            else
                all[parent.last].next = index;
            parent.last = index;
        }
        return index;
    };

    const std::size_t n = text.size();
    const char* const chars = text.data();
    std::size_t i = 0;
    while (i < n)
    {
        const CharClass cls = classOf(chars[i]);
        if (cls == kBlank)
        {
            ++i;
        }
        else if (cls == kOpen)
        {
            if (depth == kMaxDepth)
            {
                mLastError = "sexp: nesting deeper than " + std::to_string(kMaxDepth) + at(i);
                break;
            }
            // A new top-level list resets the name. A list opened at depth 1 before any atom takes
            // the name slot, so the name stays empty.
            if (depth == 0)
            {
                nameTaken = false;
                nameLength = 0;
            }
            else if (depth == 1)
            {
                nameTaken = true;
            }
            const int32_t index = append(true, 0, 0);
            open[depth++] = Open{index, -1};
            ++i;
        }
        else if (cls == kClose)
        {
            if (depth == 0)
            {
                mLastError = "sexp: unmatched ')'" + at(i);
                break;
            }
            --depth;
            if (depth == 0)
            {
                result->emplace_back();
                Predicate& pred = result->back();
                pred.name.assign(chars + nameOffset, nameLength);
                pred.parameter = ParameterList(store, open[0].node);
            }
            ++i;
        }
        else if (cls == kControl)
        {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(chars[i])));
            mLastError = std::string("sexp: invalid byte ") + hex + at(i);
            break;
        }
        else
        {
            const std::size_t start = i;
            // text[n] is the terminating '\0', a control byte, so the scan stops at the end
            const char* c = chars + i;
            while (classOf(*c) == kAtom)
                ++c;
            i = std::size_t(c - chars);
            const std::size_t length = i - start;
            // The length is checked after the whole atom is scanned, so the error reports the
            // atom's start.
            if (length > kMaxAtomLength)
            {
                mLastError = "sexp: atom longer than " + std::to_string(kMaxAtomLength) + " bytes" + at(start);
                break;
            }
            if (depth == 0)
            {
                mLastError = "sexp: atom outside a list" + at(start);
                break;
            }
            // Only the first atom of a top-level list becomes the name and gets no node; every
            // other atom is appended to the innermost open list.
            if (depth == 1 && !nameTaken)
            {
                nameTaken = true;
                nameOffset = start;
                nameLength = length;
            }
            else
            {
                append(false, start, length);
            }
        }
    }

    // A break can also leave depth above 0, so the truncation message is set only when no earlier
    // error was recorded.
    if (mLastError.empty() && depth > 0)
        mLastError = "sexp: unexpected end of text inside a list" + at(n);

    return result;
}
