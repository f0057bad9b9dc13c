/*
 * Reads values out of the node store that SexpParser fills. Iterators walk a list's children by
 * node index. Each GetValue overload converts the atom under an iterator and returns false when
 * the iterator is not on an atom. Numeric text that is not finite or is out of range yields 0 and
 * false, while text without a number yields 0 and true.
 */
#include "zeitgeist/parameterlist.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace zeitgeist
{

namespace
{

// Skips a '+' sign, which from_chars does not take.
const char* skipPlus(const char* p, const char* e)
{
    // The '+' is skipped only when no '-' follows, so "+-5" reaches from_chars, which finds no
    // number there.
    if (p != e && *p == '+' && (p + 1 == e || p[1] != '-'))
        ++p;
    return p;
}

// Largest integer and power of ten that T holds exactly.
template <class T> struct ExactLimits;
template <> struct ExactLimits<double>
{
    // Mantissas must stay below 2^53 for double and 2^24 for float. 10^22 and 10^10 are the
    // largest powers of ten each type holds exactly.
    static constexpr std::uint64_t maxMantissa = std::uint64_t(1) << 53;
    static constexpr int maxPower = 22;
};
template <> struct ExactLimits<float>
{
    static constexpr std::uint64_t maxMantissa = std::uint64_t(1) << 24;
    static constexpr int maxPower = 10;
};

// A plain decimal, "-12.345" or "7", the whole atom: the digits and the power of ten are exact in
// T, so one division rounds as from_chars does. False for any other text.
template <class T> bool plainDecimal(std::string_view text, T& value)
{
    static constexpr T kPowers[] = {T(1e0),  T(1e1),  T(1e2),  T(1e3),  T(1e4),  T(1e5),  T(1e6),  T(1e7),
                                    T(1e8),  T(1e9),  T(1e10), T(1e11), T(1e12), T(1e13), T(1e14), T(1e15),
                                    T(1e16), T(1e17), T(1e18), T(1e19), T(1e20), T(1e21), T(1e22)};
    const char* p = text.data();
    const char* const e = p + text.size();
    const bool negative = p != e && *p == '-';
    if (negative)
        ++p;
    std::uint64_t mantissa = 0;
    int intDigits = 0;
    for (; p != e && unsigned(*p - '0') < 10; ++p, ++intDigits)
    {
        mantissa = mantissa * 10 + unsigned(*p - '0');
        if (mantissa >= ExactLimits<T>::maxMantissa)
            return false;
    }
    // Empty text, "-" and ".5" have no integer digits, so they go to from_chars instead.
    if (intDigits == 0)
        return false;
    int fraction = 0;
    if (p != e && *p == '.')
    {
        for (++p; p != e && unsigned(*p - '0') < 10; ++p, ++fraction)
        {
            mantissa = mantissa * 10 + unsigned(*p - '0');
            // The check sees the count before this digit, so up to maxPower fractional digits
            // pass, which keeps kPowers[fraction] in range.
            if (mantissa >= ExactLimits<T>::maxMantissa || fraction == ExactLimits<T>::maxPower)
                return false;
        }
        // "5." with nothing after the point falls back to from_chars.
        if (fraction == 0)
            return false;
    }
    if (p != e)
        return false;
    // Example: "-12.345" gives mantissa 12345 and fraction 3, so 12345 / 1000 = 12.345, which is
    // then negated.
    const T v = T(mantissa) / kPowers[fraction];
    value = negative ? -v : v;
    return true;
}

// Leading numeric part of text. Returns false (value 0) when the number is
// not finite or out of range; a text without a number gives 0 and true.
template <class T> bool toReal(std::string_view text, T& value)
{
    if (plainDecimal(text, value))
        return true;
    const char* e = text.data() + text.size();
    const char* p = skipPlus(text.data(), e);
    T v = 0;
    const std::from_chars_result r = std::from_chars(p, e, v, std::chars_format::general);
    // No number at the start, as in "abc", counts as 0 and success.
    if (r.ec == std::errc::invalid_argument)
    {
        value = 0;
        return true;
    }
    if (r.ec == std::errc::result_out_of_range)
    {
        // Overflow or underflow; strtod tells which (cold path).
        const std::string digits(p, r.ptr);
        const double d = std::strtod(digits.c_str(), nullptr);
        // Only overflow fails here. An underflow such as "1e-400" gives a finite d near zero,
        // which is kept.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        {
            value = 0;
            return false;
        }
        v = static_cast<T>(d);
    }
    // from_chars accepts "inf" and "nan", so this rejects them here.
    if (!std::isfinite(v))
    {
        value = 0;
        return false;
    }
    value = v;
    return true;
}

bool toInt(std::string_view text, int& value)
{
    const char* e = text.data() + text.size();
    const char* p = skipPlus(text.data(), e);
    int v = 0;
    // Only leading digits are read, so "12abc" gives 12 and "3.7" gives 3.
    const std::from_chars_result r = std::from_chars(p, e, v, 10);
    if (r.ec == std::errc::result_out_of_range)
    {
        value = 0;
        return false;
    }
    value = (r.ec == std::errc()) ? v : 0;
    return true;
}

} // namespace

ParameterList::Iterator ParameterList::begin() const
{
    // A list with no store or no node iterates as empty.
    if (!mStore || mList < 0)
        return end();
    return Iterator(mStore.get(), mList, mStore->nodes[static_cast<std::size_t>(mList)].first);
}

int ParameterList::GetSize() const
{
    int n = 0;
    for (Iterator it = begin(); !it.atEnd(); ++it)
        ++n;
    return n;
}

bool ParameterList::GetValue(const Iterator& iter, std::string& value) const
{
    if (!iter.isAtom())
        return false;
    value.assign(iter.atom());
    return true;
}

bool ParameterList::GetValue(const Iterator& iter, std::string_view& value) const
{
    if (!iter.isAtom())
        return false;
    value = iter.atom();
    return true;
}

bool ParameterList::GetValue(const Iterator& iter, int& value) const
{
    if (!iter.isAtom())
        return false;
    return toInt(iter.atom(), value);
}

bool ParameterList::GetValue(const Iterator& iter, float& value) const
{
    if (!iter.isAtom())
        return false;
    return toReal(iter.atom(), value);
}

bool ParameterList::GetValue(const Iterator& iter, double& value) const
{
    if (!iter.isAtom())
        return false;
    return toReal(iter.atom(), value);
}

bool ParameterList::GetValue(const Iterator& iter, salt::Vector3f& value) const
{
    Iterator it(iter);
    // All three atoms are checked before any conversion, so a list shorter than three leaves value
    // untouched.
    Iterator parts[3];
    for (Iterator& part : parts)
    {
        if (!it.isAtom())
            return false;
        part = it;
        ++it;
    }
    bool finite = true;
    for (std::size_t i = 0; i < 3; ++i)
        finite = toReal(parts[i].atom(), value[i]) && finite;
    return finite;
}

bool ParameterList::FindParameter(Iterator& iter, std::string_view name) const
{
    if (iter.mStore == nullptr || iter.mList < 0)
        return false;
    const ParameterStore& store = *iter.mStore;
    int32_t n = store.nodes[static_cast<std::size_t>(iter.mList)].first;
    for (; n >= 0; n = store.nodes[static_cast<std::size_t>(n)].next)
    {
        const ParameterNode& node = store.nodes[static_cast<std::size_t>(n)];
        // Only sublists with at least one element can match; atoms and empty lists among the
        // children are skipped.
        if (!node.isList || node.first < 0)
            continue;
        const Iterator head(iter.mStore, n, node.first);
        if (head.isAtom() && head.atom() == name)
        {
            // On a match iter moves past the name onto the first value; in (pos 1 2 3) it lands on
            // 1.
            iter = head;
            ++iter;
            return true;
        }
    }
    return false;
}

bool ParameterList::DescentList(Iterator& iter) const
{
    if (!iter.isList())
        return false;
    // The sublist becomes the iterator's list, and its first field, -1 for an empty sublist,
    // becomes the starting node.
    iter = Iterator(iter.mStore, iter.mNode, iter.node().first);
    return true;
}

} // namespace zeitgeist
