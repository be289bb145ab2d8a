#include "plugin/HostMidiRouting.h"

bool HostMidiRouting::passesHostThru (const juce::MidiMessage& m) noexcept
{
    if (! m.isController())
        return true;

    const auto cc = m.getControllerNumber();
    return cc == 0 || cc == 1 || cc == 32;
}

int HostMidiRouting::wholeSampleRate (double sampleRate) noexcept
{
    if (! (sampleRate > 0.0))
        return 0;

    return (int) juce::jmin (sampleRate, (double) std::numeric_limits<int>::max());
}

int HostMidiRouting::sampleRateIndex (double sampleRate) noexcept
{
    static constexpr int rates[] { 44100, 48000, 88200, 96000, 176400, 192000 };
    const auto whole = wholeSampleRate (sampleRate);

    for (int i = 0; i < (int) std::size (rates); ++i)
        if (rates[i] == whole)
            return i;

    return 0;
}
