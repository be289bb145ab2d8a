#pragma once

#include "plugin/MidiCntrState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** The object the VST 2 host sees: identity, the 64 arrangements as programs, the
    2,314 engine parameters as host parameters, and the two state chunks.
*/
class VendraAudioProcessor  : public juce::AudioProcessor,
                              public juce::ChangeListener,
                              public juce::ChangeBroadcaster
{
public:
    /** The port layer and clock go to the engine (null: the framework's devices and the system
        clock); both must outlive the plug-in object.
    */
    explicit VendraAudioProcessor (MidiPortLayer* portLayer = nullptr, MidiClock* midiClock = nullptr);
    ~VendraAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override                 { return "Travenor VST"; }
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    double getTailLengthSeconds() const override                { return 0.0; }
    bool acceptsMidi() const override                           { return true; }
    bool producesMidi() const override                          { return true; }
    bool hasEditor() const override                             { return false; }
    juce::AudioProcessorEditor* createEditor() override         { return nullptr; }

    //==============================================================================
    int getNumPrograms() override                               { return PlugBank::numSlots; }
    int getCurrentProgram() override;
    void setCurrentProgram (int slot) override;
    const juce::String getProgramName (int slot) override;
    void changeProgramName (int slot, const juce::String& name) override;

    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock&) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // The VST 2 wrapper reaches the engine parameters through the legacy slots.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    using AudioProcessor::getParameterName;
    using AudioProcessor::getParameterText;
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float normalisedValue) override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int) const override          { return true; }
    bool isOutputChannelStereoPair (int) const override         { return true; }

    //==============================================================================
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The host write: stores the value and sends what the parameter's kind calls for. */
    void applyHostParameter (int index, int rawValue);

    /** The editor write: tells the host, which passes the value through the host write. */
    void setParameterFromEditor (int index, int rawValue);

    /** Normalises the value, begins the gesture, sets the parameter and tells the host. */
    void notifyHostOfParameter (int index, int rawValue);

    /** Begins the host's change gesture for the index once; it is ended at destruction. */
    void beginParameterGesture (int index);

    /** Sends the arrangement just applied to the map: play mode, multi, the 16 channel programs. */
    void applyArrangementToEngine();

    MidiCntrState& getEngine() noexcept                         { return engine; }

    int editorWidth = 1028, editorHeight = 730;

private:
    bool isParameterIndex (int index) const noexcept            { return juce::isPositiveAndBelow (index, numParameters.load()); }

    /** The text of a value by its format id. */
    juce::String getValueText (int formatId, int value) const;

    MidiCntrState engine;
    std::atomic<int> numParameters { 0 };

    juce::CriticalSection gestureLock;
    std::vector<bool> gestureFlags;
    juce::Array<int> gestureList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VendraAudioProcessor)
};
