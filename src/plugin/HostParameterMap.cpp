/*
 * Builds the fixed table of host parameters in three groups: the channel rows for every channel,
 * one parameter per controller per channel, then the global rows. Each parameter's data is kept in
 * parallel column vectors indexed by parameter number. build fills the columns in that order, then
 * gives each parameter an atomic value and an empty controller name. Values use relaxed atomics
 * and names a spin lock. Normalised host values are converted against each parameter's minimum and
 * maximum.
 */
#include "plugin/HostParameterMap.h"
#include "plugin/ParameterNames.h"

#include <cmath>

namespace
{
    using namespace EngineParameter;

    // One channel parameter; k becomes its index within the group, and the other fields go to
    // append unchanged for every channel, each starting at value 0.
    struct ChannelRow
    {
        int k;
        const char* name;
        int kind, number, minimum, maximum, formatId, nameId;
    };

    // These sixteen rows are appended once per channel in this order, so each channel's block of
    // parameters follows it.
    const ChannelRow channelRows[] =
    {
        { insertChainSlot,   "RFU",          kindInsertChain,    84, 0, 8192, 2200, 216 },
        { insertOutSlot,     "Insert Out",   kindAddressedList,  83, 0, 1, 778, 201 },
        { fxAllocSlot,       "FX Alloc",     kindAddressedList, 100, 0, 1, 778, 202 },
        { aux1ChainSlot,     "RFU",          kindAux1Chain,      96, 0, 8192, 2200, 216 },
        { aux1LevelSlot,     "Aux 1 Level",  kindAddressedList,  86, 0, 100, 782, 204 },
        { aux1OutSlot,       "AUX 1 Out",    kindAddressedList,  95, 0, 1, 778, 205 },
        { aux2ChainSlot,     "RFU",          kindAux2Chain,     108, 0, 8192, 2200, 216 },
        { aux2LevelSlot,     "Aux 2 Level",  kindAddressedList,  87, 0, 120, 118, 207 },
        { aux2OutSlot,       "AUX 2 Out",    kindAddressedList, 187, 0, 1, 778, 208 },
        { panSlot,           "Pan",          kindAddressedList,  58, -64, 64, 107, 209 },
        { levelSlot,         "Level",        kindAddressedList,  55, -96, 24, 108, 210 },
        { programSlot,       "Program",      kindChannelProgram,  0, 1, 8191, 2100, 211 },
        { soloSlot,          "Solo",         kindNone,            0, 0, 1, 778, 212 },
        { muteSlot,          "Mute",         kindNone,            0, 0, 1, 778, 213 },
        { programBankSlot,   "Program Bank", kindProgramBank,     0, 0, 31, 744, 215 },
        { programNumberSlot, "Program No.",  kindProgramNumber,   0, 0, 127, 2102, 217 },
    };

    // One global parameter; unlike a channel row it carries its own initial value, and its number
    // is always globalNumber.
    struct GlobalRow
    {
        int parameter, inGroup;
        const char* name;
        int kind, minimum, maximum, initialValue, formatId, nameId;
    };

    // "Multi Bank No" starts at 0: with 1 the pair would name multi 129 while multi 1 is loaded.
    const GlobalRow globalRows[] =
    {
        { multiParameter,           0, "RFU Multi",        kindMulti,           1, 127, 1, 2800, 410 },
        { playModeParameter,        1, "Playing Mode",     kindPlayMode,        1, 2, 1, 400, 400 },
        { aux1OverrideParameter,    2, "AUX 1 Override",   kindAux1Override,    1, 2048, 1, 2200, 402 },
        { aux1OverrideOnParameter,  3, "AUX 1 Ovr On/Off", kindAux1OverrideOn,  0, 1, 0, 778, 403 },
        { aux1OverrideModParameter, 4, "AUX 1 Ovr Mod",    kindAux1OverrideMod, 0, 255, 0, 0, 404 },
        { aux2OverrideParameter,    5, "AUX 2 Override",   kindAux2Override,    1, 2048, 1, 2200, 405 },
        { aux2OverrideOnParameter,  6, "AUX 2 Ovr On/Off", kindAux2OverrideOn,  0, 1, 0, 778, 406 },
        { aux2OverrideModParameter, 7, "AUX 2 Ovr Mod",    kindAux2OverrideMod, 0, 255, 0, 0, 407 },
        { multiBankParameter,       8, "Multi Bank No",    kindMultiBank,       0, 31, 0, 744, 409 },
        { multiNumberParameter,     9, "Multi Prog No",    kindMultiNumber,     0, 127, 1, 2800, 408 },
    };

    // The controller numbers behind the 27 controls, in control order; build turns each into a
    // parameter index by adding firstControllerParameter.
    const int controlControllers[HostParameterMap::numControls] =
    {
        12, 13, 22, 23, 24, 25, 26, 27, 28, 71, 73, 72, 79, 14, 17, 18, 3, 9, 80, 81, 82, 83, 85, 86, 87, 89, 90
    };

    const int globalNumber = 84;
}

HostParameterMap::HostParameterMap()
{
    build();
}

void HostParameterMap::append (int inGroup, int kind, int number, int group, int channel,
                               int minimum, int maximum, int initialValue, int formatId, int nameId)
{
    // Every call adds one entry to each of the ten columns, keeping them the same length so that
    // one index reads the same parameter in each.
    indexInGroup.push_back (inGroup);
    kinds.push_back (kind);
    numbers.push_back (number);
    groups.push_back (group);
    channels.push_back (channel);
    minimums.push_back (minimum);
    maximums.push_back (maximum);
    initialValues.push_back (initialValue);
    formatIds.push_back (formatId);
    nameIds.push_back (nameId);
}

void HostParameterMap::build()
{
    // Clearing first lets build run again without doubling the table, and reserving numParameters
    // keeps the vectors from growing while rows are appended.
    for (auto* column : { &indexInGroup, &kinds, &numbers, &groups, &channels, &minimums,
                          &maximums, &initialValues, &formatIds, &nameIds })
    {
        column->clear();
        column->reserve (numParameters);
    }

    for (int ch = 0; ch < numChannels; ++ch)
        for (auto& row : channelRows)
            append (row.k, row.kind, row.number, channelGroup, ch, row.minimum, row.maximum, 0, row.formatId, row.nameId);

    // Controller parameters follow all channel parameters, one per controller number per channel,
    // each ranging 0-127 and starting at 0.
    for (int ch = 0; ch < numChannels; ++ch)
        for (int cc = 0; cc < numControllers; ++cc)
            append (cc, kindController, cc, controllerGroup, ch, 0, 127, 0, 0, 0);

    for (auto& row : globalRows)
        append (row.inGroup, row.kind, globalNumber, globalGroup, 0, row.minimum, row.maximum,
                row.initialValue, row.formatId, row.nameId);

    // The three loops must add up to numParameters; values and names below are sized by size().
    jassert (size() == numParameters);

    // A plain array of atomics holds the values, so each one can be read and written without
    // taking the name lock; every value starts at its row's initial value.
    values.reset (new std::atomic<int>[(size_t) size()]);

    for (int i = 0; i < size(); ++i)
        values[(size_t) i].store (initialValues[(size_t) i], std::memory_order_relaxed);

    {
        const juce::SpinLock::ScopedLockType sl (nameLock);
        // Every parameter gets a name slot, but setControllerName only ever fills those in the
        // controller group.
        controllerNames.assign ((size_t) size(), {});
    }

    for (int i = 0; i < numControls; ++i)
        controls[(size_t) i] = firstControllerParameter + controlControllers[i];
}

int HostParameterMap::getValue (int index) const noexcept
{
    // Out-of-range indices read as 0, and setValue ignores them.
    return contains (index) ? values[(size_t) index].load (std::memory_order_relaxed) : 0;
}

void HostParameterMap::setValue (int index, int rawValue) noexcept
{
    if (contains (index))
        values[(size_t) index].store (rawValue, std::memory_order_relaxed);
}

juce::String HostParameterMap::getControllerName (int index) const
{
    const juce::SpinLock::ScopedLockType sl (nameLock);
    return juce::isPositiveAndBelow (index, (int) controllerNames.size()) ? controllerNames[(size_t) index]
                                                                           : juce::String();
}

void HostParameterMap::setControllerName (int index, const juce::String& name)
{
    // Only controller parameters can be named; any other group leaves the name untouched.
    if (getGroup (index) != controllerGroup)
        return;

    const juce::SpinLock::ScopedLockType sl (nameLock);
    controllerNames[(size_t) index] = name;
}

juce::String HostParameterMap::getParameterName (int index) const
{
    switch (getGroup (index))
    {
        case channelGroup:
            return getChannelParameterName (getNameId (index));

        case controllerGroup:
        {
            auto name = getControllerName (index);
            // An unnamed controller falls back to its number; controller 74 on any channel reads
            // "MIDI 74".
            return name.isNotEmpty() ? name : "MIDI " + juce::String (getIndexInGroup (index));
        }

        case globalGroup:
            return getGlobalParameterName (getNameId (index));

        default:
            return "N " + juce::String (index);
    }
}

juce::String HostParameterMap::getParameterNameWithChannel (int index) const
{
    auto name = getParameterName (index);
    auto group = getGroup (index);

    // Channels are stored as 0-15 and shown as 1-16; global parameters get no suffix.
    if (group == channelGroup || group == controllerGroup)
        name << " Ch." << (getChannel (index) + 1);

    return name;
}

float HostParameterMap::getNormalisedValue (int index) const noexcept
{
    const auto minimum = getMinimum (index);
    const auto range = getMaximum (index) - minimum;

    // A zero-width range reports 0 rather than dividing by zero.
    if (range == 0)
        return 0.0f;

    // Pan, with range -64 to 64, at 0 gives 64 / 128 = 0.5.
    return juce::jlimit (0.0f, 1.0f, (float) (getValue (index) - minimum) / (float) range);
}

int HostParameterMap::toRawValue (int index, float normalised) const noexcept
{
    const auto minimum = getMinimum (index);
    auto product = (float) (getMaximum (index) - minimum) * normalised;

    // Keeps the conversion to int defined for a host value that is not a number or absurdly large.
    if (! std::isfinite (product))
        product = 0.0f;

    // The value is clamped and then rounded to the nearest whole step: Level, with range -96 to
    // 24, at 0.5 gives 120 * 0.5 = 60, so -96 + 60 = -36.
    product = juce::jlimit (-1.0e9f, 1.0e9f, product);
    return minimum + (int) std::nearbyint (product);
}
