#pragma once

#include "arrangements/LibraryStore.h"
#include "arrangements/PlugBank.h"
#include "plugin/MidiClockState.h"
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
    bool hasEditor() const override                             { return true; }
    juce::AudioProcessorEditor* createEditor() override;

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

    /** Sends the arrangement just applied to the map: play mode, multi, the 16 channel programs,
        then has the host re-read the parameters once. An arrangement that did not come from a
        slot leaves no slot applied.
    */
    void applyArrangementToEngine();

    /** The slot whose stored record is the arrangement in effect, or -1 (none applied yet, or
        the last arrangement applied came from elsewhere).
    */
    int getAppliedSlot() const noexcept                         { return appliedSlot.load(); }

    /** Switches the instrument to program or multi mode (EngineParameter::PlayMode): opens the
        engine's input-suppression window, records the mode and writes the play-mode parameter
        as the editor does. Any other mode does nothing. */
    void switchPlayMode (int mode);

    MidiCntrState& getEngine() noexcept                         { return engine; }

    /** The 64 arrangements the host sees as its programs. */
    PlugBank& getPlugBank() noexcept                            { return plugBank; }

    /** The arrangement library and the bank's unsaved state, which outlive the library window. */
    LibraryStore& getLibraryStore() noexcept                    { return libraryStore; }

    /** Has the host read the program names and the parameter values again: once after the
        library window changed what the slots hold. */
    void tellHostProgramsChanged();

    //==============================================================================
    /** Stores the rate, cut to a whole number, in the engine and sets its sample-rate index. */
    void setSampleRateIndex (double rate);

    /** Under the MIDI lock: host MIDI to the output port (thru), the editor's status words, then
        the host buffer emptied and filled from the engine's host MIDI-out queue.
    */
    void handleHostMidi (juce::MidiBuffer& hostMidi, int numSamples, int wholeSampleRate);

    /** Reports one host message to the editor as status words. */
    void trackHostMidiMessage (const juce::MidiMessage& message);

    static constexpr int clockBufferBytes = 2048;

    /** A multi queued as its bank and number: both are stored and reported to the host, and
        the multi message goes out once, with the final number, when either half changed.
    */
    void applyMultiChange (int bank, int number);

    static constexpr int multiBankIndex = EngineParameter::multiBankParameter;
    static constexpr int multiNumberIndex = EngineParameter::multiNumberParameter;

    int editorWidth = 1028, editorHeight = 730;

    // False until an editor of this plug-in object has been put in a window or its splash has
    // ended (the splash shows once). A host that builds an editor only to ask its size and
    // deletes it unseen leaves the splash to the editor it shows.
    bool editorOpened = false;

private:
    bool isParameterIndex (int index) const noexcept            { return juce::isPositiveAndBelow (index, numParameters.load()); }

    /** Makes the slot current and applies and sends its stored record. */
    void applyStoredRecord (int slot);

    MidiCntrState engine;
    PlugBank plugBank;
    LibraryStore libraryStore { libraryFile() };
    std::atomic<int> numParameters { 0 };
    std::atomic<int> appliedSlot { -1 };

    // Guards the clock generator, the clock buffer and the walk over the host's MIDI. Never
    // taken while the engine lock is held.
    juce::CriticalSection midiLock;
    MidiClockState midiClockState;
    juce::MidiBuffer clockBuffer;

    // The host's position at the end of a block: the next block's clock runs from it.
    juce::AudioPlayHead::CurrentPositionInfo transportPosition;

    juce::CriticalSection gestureLock;
    std::vector<bool> gestureFlags;
    juce::Array<int> gestureList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VendraAudioProcessor)
};
