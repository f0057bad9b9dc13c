// Turns one server message into a list of predicates.
//
// A message is a sequence of top-level lists; each becomes a Predicate whose
// name is its first element (empty when that is not an atom) and whose
// parameters are the other elements. Atoms run up to white space or a
// parenthesis; '"' is an ordinary atom character, bytes >= 0x80 are allowed.
//
// Errors (lastError() says which and where, empty after a clean parse):
// - text longer than kMaxLength: nothing is parsed, Parse returns nullptr;
// - ')' without '(', an atom outside any list, a control byte, an atom longer
//   than kMaxAtomLength, nesting deeper than kMaxDepth, text ending inside a
//   list: parsing stops there and the predicates completed before the error
//   are returned.
// Empty or blank text gives an empty list without an error.
//
// The list and its text store are kept and filled again by the next Parse once
// nobody else holds them (no list or predicate of the last parse kept), so a
// parse per cycle does not allocate them anew.
#ifndef SEXPPARSER_SEXPPARSER_H
#define SEXPPARSER_SEXPPARSER_H

#include <cstddef>
#include <memory>
#include <string>

#include <oxygen/predicate.h>

class SexpParser
{
public:
    static constexpr std::size_t kMaxLength = 16384;
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxAtomLength = 1024;

    std::shared_ptr<oxygen::PredicateList> Parse(const std::string& text);

    const std::string& lastError() const { return mLastError; }

private:
    std::string mLastError;
    std::shared_ptr<oxygen::PredicateList> mList;
    std::shared_ptr<zeitgeist::ParameterStore> mStore;
};

#endif // SEXPPARSER_SEXPPARSER_H
