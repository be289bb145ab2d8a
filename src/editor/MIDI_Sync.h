#pragma once

#include "widgets/RateSlider.h"
#include "widgets/StsLabel.h"

/** The latency panel inside the MIDI setup panel: the host's sample rate and, on a slider, the
    MIDI delay in milliseconds used at that rate. It edits its own copy of the engine's latency
    table and announces every change with an (asynchronous) change message; the owner reads
    getDelay() and getSampleRateIndex() then.
*/
class MIDI_Sync  : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster
{
public:
    MIDI_Sync();
    ~MIDI_Sync() override;

    /** "44100 Hz" ... "192000 Hz" for the indices 0-5; empty for any other. */
    static juce::String sampleRateName (int index);

    /** The engine's values; the latency mode and size code are always 0 and change nothing. */
    void setValues (int latencyMode, int latencySizeCode, int sampleRateIndex, const juce::Array<int>& latencyTable);

    int getSampleRateIndex() const noexcept                 { return sampleRateIndex; }
    const juce::Array<int>& getLatencyTable() const noexcept { return latencyTable; }
    /** The copy's entry at the sample-rate index; 0 without one. */
    int getDelay() const;

    const StsLabel& getSampleRateLabel() const noexcept     { return sampleRateLabel; }
    RateSlider& getSlider() noexcept                        { return slider; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;

private:
    juce::Label delayLabel;
    StsLabel sampleRateLabel;
    RateSlider slider;
    int sampleRateIndex = 0;
    juce::Array<int> latencyTable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Sync)
};
