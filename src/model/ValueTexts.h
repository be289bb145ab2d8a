#pragma once

#include <juce_core/juce_core.h>

// Value tables and name tables shared by the value-format ids. Every function is pure:
// a value outside a table gives the empty text and never reads outside it.

struct NamedValue
{
    int value;
    const char* text;
};

/** The text of `value` in a table of named values, or nullptr when it is not named. */
template <size_t numNames>
const char* findNamedValue (const NamedValue (&names)[numNames], int value) noexcept
{
    for (auto& n : names)
        if (n.value == value)
            return n.text;

    return nullptr;
}

/** The value printed with exactly `places` digits after the point ("1.0", "0.050"). */
juce::String getDecimalText (double value, int places);

/** The value with up to six significant digits and no trailing zeros ("1.1", "10", "0.5"). */
juce::String getShortestDecimalText (double value);

juce::String getOnOffText (int value);
juce::String getNoteNameText (int value);
juce::String keyNoteName (int note);

juce::String getKeysPerSecondText (int value);
juce::String getCentsText (int value);
juce::String getShortMillisecondsText (int value);
juce::String getMillisecondsText (int value);
juce::String getDecimalScaleText (int value);
juce::String getRatioText (int value);
juce::String getFrequencyText (int value);
juce::String getMidiChannelModeText (int value);
juce::String getArpVelocityModeName (int value);
juce::String getControlSourceName (int value);
juce::String getControllerDestinationName (int value);

/** Texts of the arpeggiator's value-format ids 500-599. */
juce::String formatArpeggiatorValue (int formatId, int value);

/** Names of the EQ and compressor parameters by name id (500-542). */
juce::String getEqCompParameterName (int nameId);
