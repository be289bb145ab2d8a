#pragma once

#include "midi/MidiClock.h"
#include "midi/MidiDeviceListEntry.h"
#include "midi/MidiPortLayer.h"

/** The plug-in's only way to the instrument's MIDI ports: the device lists, the opened input
    and output, and every kind of send.

    Every send is skipped while no output is open. Short messages are queued time-stamped for
    the output's background thread; long system-exclusive messages go out in 256-byte pieces.
*/
class MIDI_PORTS_Control
{
public:
    /** Uses the framework's devices and clock when layer or clock is null. */
    explicit MIDI_PORTS_Control (MidiPortLayer* layer = nullptr, MidiClock* clock = nullptr);
    ~MIDI_PORTS_Control();

    static constexpr int maxPieceSize = 256;
    static constexpr int throttleMs = 100;

    //==============================================================================
    void updateDeviceList (bool isInput);
    bool hasDeviceListChanged (const juce::Array<juce::MidiDeviceInfo>& newList, bool isInput) const;

    /** Opens device index of the kept list; the input calls callback. True when it opened. */
    bool openPort (bool isInput, int index, juce::MidiInputCallback* callback);
    void closeDevice (bool isInput, int index);

    /** The system's current devices of one direction. */
    juce::Array<juce::MidiDeviceInfo> getSystemDevices (bool isInput);

    int getSelectedInput() const noexcept                   { return selectedInput; }
    int getSelectedOutput() const noexcept                  { return selectedOutput; }
    int getThirdSelection() const noexcept                  { return thirdSelection; }
    bool isInputOpen() const noexcept                       { return inputOpen; }
    bool isOutputOpen() const noexcept                      { return outputOpen; }
    const juce::StringArray& getInputNames() const noexcept { return inputNames; }
    const juce::StringArray& getOutputNames() const noexcept { return outputNames; }
    int getNumDevices (bool isInput) const;
    MidiDeviceListEntry::Ptr getDeviceEntry (bool isInput, int index) const;

    //==============================================================================
    void sendBufferNow (const juce::MidiBuffer&);
    void sendBufferTimed (const juce::MidiBuffer&, int offsetMs, double sampleRate);
    void sendMessageDelayed (const juce::MidiMessage&, int samplePosition, int delayMs, double sampleRate);
    void sendSysEx (const juce::MemoryBlock& message);
    void sendModWheel (int channel, int value);

    /** Frames the payload (command first) as an instrument message and sends it. */
    void sendInstrumentSysEx (const juce::MemoryBlock& payload);

    /** Sends a body with four placeholder bytes, the command at byte 4 and its own F7. */
    void sendInstrumentMessage (const juce::MemoryBlock& body);

    /** The program message of MIDI channel 0-15, throttled per channel. */
    void queueChannelValue (int channel, int value1, int value2);

    /** Sends the latest values of every pending channel. */
    void timerCallback();

    bool isThrottleTimerRunning() const;
    bool isChannelPending (int channel) const;

    juce::uint8 getSysExUnit() const noexcept   { return sysExUnit; }

private:
    /** The open output of the selected entry, or null: a send never reaches an entry that
        no longer holds an open device. */
    MidiPortLayer::Output* getOpenOutput() const;
    juce::ReferenceCountedArray<MidiDeviceListEntry>& getList (bool isInput);
    const juce::ReferenceCountedArray<MidiDeviceListEntry>& getList (bool isInput) const;
    void sendProgramMessage (int channel, juce::uint8 value1, juce::uint8 value2);

    std::unique_ptr<MidiPortLayer> ownedLayer;
    std::unique_ptr<MidiClock> ownedClock;
    MidiPortLayer& layer;
    MidiClock& clock;

    int selectedOutput = -1;
    int selectedInput = -1;
    int thirdSelection = -1;
    juce::ReferenceCountedArray<MidiDeviceListEntry> inputDevices, outputDevices;
    juce::StringArray inputNames, outputNames;
    bool inputOpen = false, outputOpen = false;
    juce::uint8 sysExUnit = 0;

    // Guards the output list, selection and open device against a send on another thread
    // (the audio thread, the host's parameter thread) while the message thread changes ports.
    // The audio thread's sends only try it and skip a block's messages rather than wait.
    juce::CriticalSection outputLock;

    // Program values arrive from the message thread and from the host's parameter thread.
    juce::CriticalSection pendingLock;
    juce::uint8 pendingValue1[16] {}, pendingValue2[16] {};
    juce::int8 pendingFlag[16] {};
    std::unique_ptr<MidiClock::Timer> throttleTimer;

    // Reused by the delayed send, so host thru on the audio thread does not allocate; a caller
    // that finds it busy uses a buffer of its own rather than wait.
    juce::SpinLock delayedBufferLock;
    juce::MidiBuffer delayedBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
