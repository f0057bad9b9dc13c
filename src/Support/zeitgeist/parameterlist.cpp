#include "zeitgeist/parameterlist.h"

#include <charconv>
#include <cmath>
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
    if (p != e && *p == '+' && (p + 1 == e || p[1] != '-'))
        ++p;
    return p;
}

// Leading numeric part of text. Returns false (value 0) when the number is
// not finite or out of range; a text without a number gives 0 and true.
template <class T> bool toReal(std::string_view text, T& value)
{
    const char* e = text.data() + text.size();
    const char* p = skipPlus(text.data(), e);
    T v = 0;
    const std::from_chars_result r = std::from_chars(p, e, v, std::chars_format::general);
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
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        {
            value = 0;
            return false;
        }
        v = static_cast<T>(d);
    }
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

bool ParameterList::FindParameter(Iterator& iter, const std::string& name) const
{
    if (iter.mStore == nullptr || iter.mList < 0)
        return false;
    const ParameterStore& store = *iter.mStore;
    int32_t n = store.nodes[static_cast<std::size_t>(iter.mList)].first;
    for (; n >= 0; n = store.nodes[static_cast<std::size_t>(n)].next)
    {
        const ParameterNode& node = store.nodes[static_cast<std::size_t>(n)];
        if (!node.isList || node.first < 0)
            continue;
        const Iterator head(iter.mStore, n, node.first);
        if (head.isAtom() && head.atom() == name)
        {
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
    iter = Iterator(iter.mStore, iter.mNode, iter.node().first);
    return true;
}

} // namespace zeitgeist
