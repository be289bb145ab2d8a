#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A host transport that plays at 120 BPM in 4/4 at 48 kHz; a test moves it on by setting
    samples, one block at a time. */
struct PlayingHead  : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (samples);
        info.setTimeInSeconds ((double) samples / 48000.0);
        info.setPpqPosition ((double) samples / 48000.0 * 2.0);
        return info;
    }

    juce::int64 samples = 0;
};
