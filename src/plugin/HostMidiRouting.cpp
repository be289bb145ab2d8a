/*
 * Implements the thru filter and the sample-rate conversions declared with the host MIDI rules.
 */
#include "plugin/HostMidiRouting.h"
#include "plugin/SettingsList.h"

bool HostMidiRouting::passesHostThru (const juce::MidiMessage& m) noexcept
{
    if (! m.isController())
        return true;

    const auto cc = m.getControllerNumber();
    return cc == 0 || cc == 1 || cc == 32;
}

int HostMidiRouting::wholeSampleRate (double sampleRate) noexcept
{
    // Written as a negation so that a rate that is not a number also gives 0.
    if (! (sampleRate > 0.0))
        return 0;

    return (int) juce::jmin (sampleRate, (double) std::numeric_limits<int>::max());
}

int HostMidiRouting::sampleRateIndex (double sampleRate) noexcept
{
    return SettingsList::sampleRateIndexFor (wholeSampleRate (sampleRate));
}
