#pragma once

#include "midi/MidiClock.h"
#include "midi/MidiDeviceListEntry.h"
#include "midi/MidiMessageList.h"
#include "midi/MidiOutputQueue.h"
#include "midi/MidiPortLayer.h"

#include <atomic>

/** The plug-in's only way to the instrument's MIDI ports: the device lists, the opened input
    and output, and every kind of send.

    Every send is skipped while no output is open. Short messages are queued time-stamped for
    the output's background thread; long system-exclusive messages go out in 256-byte pieces.

    A timed send on the message thread (or on a thread marked with ScopedDirectSends) reaches
    the output at once. On any other thread (the audio thread, the host's parameter thread) it
    only goes into the controller's output queue,
    which neither waits nor allocates; the queue's thread hands it on, with its time stamp, to
    the output that was open when it was sent. A send on the message thread first hands on what
    the queue holds, so the output sees every thread's messages in the order they were sent.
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
    void sendBufferNow (const MidiMessageList&);
    void sendBufferTimed (const juce::MidiBuffer&, int offsetMs, double sampleRate);
    void sendBufferTimed (const MidiMessageList&, int offsetMs, double sampleRate);
    void sendMessageDelayed (const juce::MidiMessage&, int samplePosition, int delayMs, double sampleRate);
    void sendMessageDelayed (const juce::uint8* data, int numBytes, int samplePosition, int delayMs, double sampleRate);
    void sendSysEx (const juce::MemoryBlock& message);
    void sendSysEx (const juce::uint8* data, int numBytes);
    void sendModWheel (int channel, int value);

    /** Frames the payload (command first) as an instrument message and sends it. */
    void sendInstrumentSysEx (const juce::MemoryBlock& payload);
    void sendInstrumentSysEx (const juce::uint8* payload, int numBytes);

    /** While it lives, sends made on the thread that made it go out at once, as on the message
        thread (the MIDI input thread, answering the instrument). One such thread at a time. */
    class ScopedDirectSends
    {
    public:
        explicit ScopedDirectSends (MIDI_PORTS_Control&);
        ~ScopedDirectSends();

    private:
        MIDI_PORTS_Control& ports;
        juce::Thread::ThreadID previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedDirectSends)
    };

    /** Hands every message queued by other threads on to the output, on the calling thread. */
    void deliverQueuedMessages();

    /** Messages the output queue dropped because it was full. */
    juce::uint32 getNumDroppedMessages() const noexcept;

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

    /** Sends the messages (a MidiBuffer or a MidiMessageList) with the start time and rate:
        at once on the message thread, through the output queue on any other. */
    template <typename Messages>
    void sendTimedMessages (const Messages&, double startMs, double samplesPerSecond);

    /** Marks the output open (a new tag for the queue) or closed; under the output lock. */
    void setOutputOpen (bool isOpen);
    bool sendsDirectly() const noexcept;
    void deliverQueuedRun (const juce::MidiBuffer&, double startMs, double samplesPerSecond, int tag);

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

    // Guards the output list, selection and open device against the queue's thread and other
    // senders while the message thread changes ports. Sends through the queue never take it:
    // they read the open output's tag and the queue below.
    juce::CriticalSection outputLock;
    std::atomic<int> openOutputTag { 0 };   // 0 while no output is open
    int lastOutputTag = 0;
    std::unique_ptr<MidiOutputQueue> ownedQueue;
    std::atomic<MidiOutputQueue*> outputQueue { nullptr };
    std::atomic<juce::Thread::ThreadID> directSendThread { nullptr };

    // Program values arrive from the message thread and from the host's parameter thread.
    juce::CriticalSection pendingLock;
    juce::uint8 pendingValue1[16] {}, pendingValue2[16] {};
    juce::int8 pendingFlag[16] {};
    std::unique_ptr<MidiClock::Timer> throttleTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
