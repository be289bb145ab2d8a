#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Turns the host transport into MIDI clock for the instrument.

    Timing clocks (F8) run at 24 per quarter note, locked to the song position; every start or
    relocation is a song position pointer (F2) followed by continue (FB) on the next sixteenth
    note; the transport stopping, jumping or nearing a loop end gives stop (FC). Start (FA) is
    never sent.

    Called once per audio block on the audio thread, under the plug-in's MIDI lock.
*/
class MidiClockState
{
public:
    MidiClockState();

    /** Adds the block's clock messages to the buffer at their sample positions; does nothing
        when there is no buffer. The position is the one the block starts at.
    */
    void generate (const juce::AudioPlayHead::CurrentPositionInfo& position,
                   juce::MidiBuffer* buffer, int numSamples, double sampleRate);

    /** Adds F2 at sample 0 with the position rounded up to a whole sixteenth note. */
    void addSongPosition (double positionInQuarterNotes, juce::MidiBuffer& buffer);

    /** Gates the timing clock ticks only; stop, song position and continue always go out. */
    void setEnabled (bool shouldBeEnabled) noexcept         { enable = shouldBeEnabled; }
    bool isEnabled() const noexcept                         { return enable; }

    /** Builds the play-head record the generator reads from the host's position; fields the host
        leaves out keep the defaults (120 BPM, 4/4, stopped, position 0).
    */
    static juce::AudioPlayHead::CurrentPositionInfo makePositionRecord (const juce::Optional<juce::AudioPlayHead::PositionInfo>&);

    static constexpr double toleranceSeconds = 0.001;

private:
    enum Flags : juce::uint8
    {
        stopBeforeLoopEnd = 1,
        continuePending   = 2
    };

    void addTimingClocks (juce::MidiBuffer&, juce::int64 blockStartSample, int numSamples,
                          double samplesPerTick) const;

    bool enable = true;
    bool running = false;
    double lastPosition = -999.0;
    double tolerance = toleranceSeconds;
    double nextStart = 0.0;
    juce::uint8 flags = 0;

    const juce::uint8 timingClock[1]   { 0xf8 };
    const juce::uint8 continueMsg[1]   { 0xfb };
    const juce::uint8 stopMsg[1]       { 0xfc };
    juce::uint8 songPosition[3]        { 0xf2, 0, 0 };
};
