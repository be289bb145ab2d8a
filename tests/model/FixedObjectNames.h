/*
 * Test ObjectNameSource that answers from a fixed map keyed by type code and object number; any
 * pair not in the map yields an empty string.
 */
#pragma once

#include "model/ObjectNameSource.h"

#include <map>
#include <utility>

/** Object names by type code and number, for object-reference texts without banks. */
class FixedObjectNames  : public ObjectNameSource
{
public:
    FixedObjectNames() = default;

    FixedObjectNames (std::initializer_list<std::pair<const std::pair<int, int>, juce::String>> entries)
        : names (entries)
    {
    }

    juce::String getObjectName (int typeCode, int number) const override
    {
        auto found = names.find ({ typeCode, number });
        return found != names.end() ? found->second : juce::String();
    }

private:
    std::map<std::pair<int, int>, juce::String> names;
};
