#pragma once

#include "model/EngineParameter.h"
#include "model/ParameterValues.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

/** The engine's table of its 2,314 parameters, one entry per host parameter.

    The shape never changes after build(); values are atomic so that the host's
    parameter thread, the message thread and the MIDI input thread may all read
    and write them. Controller names change at run time and are read under a lock.
*/
class HostParameterMap  : public ParameterValues
{
public:
    enum
    {
        numChannelParameters     = EngineParameter::numChannelParameters,
        firstControllerParameter = EngineParameter::firstControllerParameter,
        firstGlobalParameter     = EngineParameter::firstGlobalParameter,
        numParameters            = EngineParameter::numParameters,
        numControls              = 27
    };

    // The groups as the map's own names (EngineParameter holds the numbers).
    static constexpr int channelGroup    = EngineParameter::channelGroup;
    static constexpr int controllerGroup = EngineParameter::controllerGroup;
    static constexpr int globalGroup     = EngineParameter::globalGroup;

    HostParameterMap();

    /** Appends the 16 channel blocks, the 2,048 controller parameters and the
        10 globals, and fills the controls list. Any earlier content is replaced. */
    void build();

    int size() const noexcept                         { return (int) kinds.size(); }
    bool contains (int index) const noexcept          { return juce::isPositiveAndBelow (index, size()); }

    // Column reads answer 0 outside the map.
    int getIndexInGroup (int index) const noexcept    { return read (indexInGroup, index); }
    int getKind (int index) const noexcept            { return read (kinds, index); }
    int getNumber (int index) const noexcept          { return read (numbers, index); }
    int getGroup (int index) const noexcept           { return read (groups, index); }
    int getChannel (int index) const noexcept         { return read (channels, index); }
    int getMinimum (int index) const noexcept         { return read (minimums, index); }
    int getMaximum (int index) const noexcept         { return read (maximums, index); }
    int getFormatId (int index) const noexcept        { return read (formatIds, index); }
    int getNameId (int index) const noexcept          { return read (nameIds, index); }
    int getValue (int index) const noexcept override;

    /** Stores a raw value; no clamping, nobody is told. Outside the map nothing happens. */
    void setValue (int index, int rawValue) noexcept override;

    /** The name column of a controller parameter (empty when none is bound). */
    juce::String getControllerName (int index) const;
    void setControllerName (int index, const juce::String& name);

    /** The display name: channel and global names by name id, controllers by their
        bound name or "MIDI " and the controller number. */
    juce::String getParameterName (int index) const;

    /** The name the host sees: channel and controller names get " Ch." and the channel. */
    juce::String getParameterNameWithChannel (int index) const;

    /** (value - minimum) / (maximum - minimum), kept within 0..1. */
    float getNormalisedValue (int index) const noexcept;

    /** minimum + the nearest integer to (maximum - minimum) * x in single precision, ties to even.
        A value outside 0..1 is not clamped: it gives a raw value outside the range. */
    int toRawValue (int index, float normalised) const noexcept;

    /** The 27 engine parameters of channel 1's controllers that the controls page binds to. */
    const std::array<int, numControls>& getControlsList() const noexcept  { return controls; }

private:
    static int read (const std::vector<int>& column, int index) noexcept
    {
        return juce::isPositiveAndBelow (index, (int) column.size()) ? column[(size_t) index] : 0;
    }

    void append (int inGroup, int kind, int number, int group, int channel,
                 int minimum, int maximum, int initialValue, int formatId, int nameId);

    std::vector<int> indexInGroup, kinds, numbers, groups, channels, minimums, maximums, formatIds, nameIds;
    std::vector<int> initialValues;
    std::unique_ptr<std::atomic<int>[]> values;

    mutable juce::SpinLock nameLock;
    std::vector<juce::String> controllerNames;

    std::array<int, numControls> controls {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostParameterMap)
};
