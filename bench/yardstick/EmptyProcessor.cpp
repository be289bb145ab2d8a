/*
 * Defines a JUCE processor with one stereo input bus and one stereo output bus that declares MIDI
 * in and out and does nothing in any callback. createPluginFilter is the factory the JUCE plug-in
 * wrapper calls for each new instance.
 */
#include <juce_audio_processors/juce_audio_processors.h>

/** The yardstick of the instance benchmarks: a JUCE processor that does nothing, with no editor,
    built into a VST 2 plug-in the same way as the instrument's. */
class EmptyProcessor  : public juce::AudioProcessor
{
public:
    // The bus layout is fixed here at construction.
    EmptyProcessor()
        : AudioProcessor (BusesProperties().withInput ("In", juce::AudioChannelSet::stereo())
                                           .withOutput ("Out", juce::AudioChannelSet::stereo()))
    {
    }

    const juce::String getName() const override                 { return "Empty"; }
    void prepareToPlay (double, int) override                   {}
    void releaseResources() override                            {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override                { return 0.0; }
    // The wrapper reads both flags when it decides whether the instance takes and sends MIDI.
    bool acceptsMidi() const override                           { return true; }
    bool producesMidi() const override                          { return true; }
    juce::AudioProcessorEditor* createEditor() override         { return nullptr; }
    bool hasEditor() const override                             { return false; }
    // A single program, index 0, with an empty name; selecting or renaming a program does nothing.
    int getNumPrograms() override                               { return 1; }
    int getCurrentProgram() override                            { return 0; }
    void setCurrentProgram (int) override                       {}
    const juce::String getProgramName (int) override            { return {}; }
    void changeProgramName (int, const juce::String&) override  {}
    // No state is saved, and any state handed back is ignored.
    void getStateInformation (juce::MemoryBlock&) override      {}
    void setStateInformation (const void*, int) override        {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmptyProcessor)
};

// Returns a new instance on each call; the JUCE wrapper takes ownership of it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new EmptyProcessor();
}
