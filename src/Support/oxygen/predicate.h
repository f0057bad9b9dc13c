// One perceptor of a parsed message: its name and its parameters.
// The reads forward to zeitgeist::ParameterList (rules documented there).
#ifndef OXYGEN_PREDICATE_H
#define OXYGEN_PREDICATE_H

#include <string>
#include <string_view>
#include <vector>

#include <zeitgeist/parameterlist.h>

namespace oxygen
{

class Predicate
{
public:
    typedef zeitgeist::ParameterList::Iterator Iterator;

    std::string name;
    zeitgeist::ParameterList parameter;

    // First parameter (the element after the name).
    Iterator begin() const { return parameter.begin(); }
    Iterator end() const { return parameter.end(); }

    template <class T> bool GetValue(const Iterator& iter, T& value) const
    {
        return parameter.GetValue(iter, value);
    }
    template <class T> bool AdvanceValue(Iterator& iter, T& value) const
    {
        return parameter.AdvanceValue(iter, value);
    }
    template <class T> bool GetValue(const Iterator& iter, std::string_view key, T& value) const
    {
        return parameter.GetValue(iter, key, value);
    }
    bool FindParameter(Iterator& iter, std::string_view key) const
    {
        return parameter.FindParameter(iter, key);
    }
    bool DescentList(Iterator& iter) const { return parameter.DescentList(iter); }
};

typedef std::vector<Predicate> PredicateList;

} // namespace oxygen

#endif // OXYGEN_PREDICATE_H
