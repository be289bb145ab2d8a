#pragma once

#include "midi/DeviceDetection.h"
#include "midi/MIDI_OUTListener.h"
#include "midi/MIDI_PORTS_Control.h"
#include "midi/MidiPortChoice.h"
#include "midi/ParameterMessageSender.h"
#include "model/EditorEvent.h"
#include "model/EngineParameter.h"
#include "model/MR6Class.h"
#include "plugin/BoundedQueue.h"
#include "plugin/ChannelControllerLists.h"
#include "plugin/HostMidiOutQueue.h"
#include "plugin/HandlerComp.h"
#include "plugin/HostParameterMap.h"
#include "plugin/stateListener.h"
#include "widgets/FeelAndLook.h"
#include "widgets/KeyPlayTarget.h"
#include "widgets/StsResor.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <deque>
#include <memory>

/** The engine: holds the object model, the host-parameter map, the settings list and the
    port controller, is the callback of the opened input port, and
    carries the queues that cross threads (status words and parameter events for the editor,
    pending parameter changes for the host, MIDI for the host).
*/
class MidiCntrState  : public juce::MidiInputCallback,
                       private juce::Timer,
                       public MIDI_OUTListener,
                       public DeviceDetection::Listener,
                       public ParameterMessageSender,
                       public KeyPlayTarget
{
public:
    enum
    {
        numChannels = EngineParameter::numChannels,

        // Nothing drains the editor queues while no editor is open; keep the newest entries.
        queueCapacity = 65536,

        inputSuppressionMs = 2000,

        eventCodeParameterChanged = EditorEvent::parameterChanged,
        statusArrangementApplied = 11 << 24
    };

    /** The port layer and clock default to the framework's devices and the system clock;
        tests hand in their own. Both must outlive the engine.
    */
    explicit MidiCntrState (MidiPortLayer* portLayer = nullptr, MidiClock* midiClock = nullptr);
    ~MidiCntrState() override;

    //==============================================================================
    /** Appends the word to the status queue and tells every listener, last registered first. */
    void postStatusWord (juce::uint32 word) override;

    /** Appends the code-1 event for (index, value) and tells every listener. */
    void postParameterEvent (int index, int value);

    /** Moves every queued status word / event, oldest first, into dest. */
    void takeStatusWords (juce::Array<juce::uint32>& dest);
    void takeEditorEvents (juce::Array<juce::int64>& dest);

    void addStateListener (stateListener* listener);
    void removeStateListener (stateListener* listener);

    /** Code 1 in bits 48-63, the index in bits 32-47, the value's low 16 bits in bits 0-15. */
    static juce::int64 makeParameterEvent (int index, int value) noexcept;

    //==============================================================================
    /** Queues a pair for the plug-in object to report to the host, and triggers its update. */
    void queueParameterChange (int index, int value);

    /** Moves the pending pairs, in the order queued, into the two arrays. */
    void takePendingParameterChanges (juce::Array<int>& indices, juce::Array<int>& values);

    HandlerComp& getHandlerComp() noexcept                  { return *handlerComp; }

    //==============================================================================
    /** Ignores input from the instrument for the period; each opening restarts it. */
    void openInputSuppressionWindow (int milliseconds);
    bool isInputSuppressed() const noexcept                 { return inputSuppressed.load(); }

    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;

    //==============================================================================
    /** Loads the program's record onto the channel and fills the channel block from it. */
    void putProgramOnChannel (int program, int channel);
    int getLastProgramOnChannel (int channel) const noexcept;

    /** Sets the channel block ch * 16 + k from the program's common bytes (record byte 25 on). */
    void fillChannelBlockFromCommonBytes (int channel, int program, const juce::MemoryBlock& commonBytes);

    /** Marks values that changed without the host being told (a program put on a channel, an
        arrangement applied) and triggers the plug-in object's update, which then asks the host
        once to re-read its parameters. Nothing during the initialisation.
    */
    void noteHostValuesChanged();

    /** True once after noteHostValuesChanged. */
    bool takeHostValuesChanged() noexcept                   { return hostValuesChanged.exchange (false); }

    /** Between these two, notes of changed values wait and become one note at the end, so a
        host whose update runs on another thread meanwhile is not asked more than once. */
    void beginHostValuesBatch() noexcept                    { ++hostValuesBatchDepth; }
    void endHostValuesBatch();

    //==============================================================================
    HostParameterMap& getParameterMap() noexcept            { return parameterMap; }
    const HostParameterMap& getParameterMap() const noexcept { return parameterMap; }

    juce::String getParameterName (int index) const         { return parameterMap.getParameterName (index); }
    juce::String getParameterNameWithChannel (int index) const { return parameterMap.getParameterNameWithChannel (index); }

    /** The engine's write: stores the value, optionally tells the host and posts an event. */
    void setParameterValue (int index, int rawValue, bool tellHost, bool postEvent);

    /** Puts the program on the channel of index (ch * 16 + 11) and tells the host its bank and number. */
    void setChannelProgram (int index, int program, bool tellHost, bool postEvent);

    void sendParameterWithLatency (int index, int rawValue);

    /** Sends what the parameter's kind calls for; stores nothing. */
    void sendParameterToInstrument (int index, int rawValue, int delayMs, double sampleRateToUse);

    /** At once, at the current sample rate (device detection's probe after an identity reply). */
    void sendParameterToInstrument (int index, int rawValue) override;

    /** Rebuilds the channel's controller lists from its program and the three effect chains. */
    void rebuildChannelControls (int channel, int insertChain, int aux1Chain, int aux2Chain);

    /** For an FX chain parameter (kinds 12-14): rebuilds its channel's controller lists with
        the new chain in its slot and the other two as stored. Other parameters do nothing. */
    void rebuildForChainChange (int index, int newChain);

    //==============================================================================
    /** Mode 0 loads the settings list (writing the defaults when the file is missing), mode 1 saves it. */
    void loadOrSaveSettingsList (int mode);
    void makeDefaultSettings();
    void loadLatencySettings();

    juce::String getSettingsItem (int index) const;
    void setSettingsItem (int index, const juce::String& text);
    int getNumSettingsItems() const;
    juce::StringArray getSettingsItems() const;

    /** Writes the program, setup and FX-chain banks that changed since they were loaded to
        the user object-data files; the others are left as they are on disk (another instance
        may have written them). Returns the number of files written. */
    int saveObjectDataFiles();

    /** Writes the program, setup and FX-chain bank images to the user object-data files. */
    void saveObjectDataFiles (const juce::MemoryBlock& programImage,
                              const juce::MemoryBlock& setupImage,
                              const juce::MemoryBlock& fxChainImage);

    //==============================================================================
    // The port controller and the port choice exist from the end of the construction to the
    // start of the destruction.
    MIDI_PORTS_Control& getPortControl() noexcept           { return *midiPorts; }
    MidiPortChoice& getPortChoice() noexcept                { return *portChoice; }

    /** Opens device index of the port controller's list; an input calls this engine. */
    bool openPort (bool isInput, int index) override;
    void midiOutText (const juce::String&) override         {}

    void loadOrSavePortsFile (int mode)                     { portChoice->loadOrSavePortsFile (mode); }
    void savePortsFile()                                    { portChoice->savePortsFile(); }
    void loadPortsFile()                                    { portChoice->loadPortsFile(); }
    int findInputPort (const juce::String& name)            { return portChoice->findInputPort (name); }
    int findOutputPort (const juce::String& name)           { return portChoice->findOutputPort (name); }
    void selectInputPort (int index)                        { portChoice->selectInputPort (index); }
    void selectOutputPort (int index)                       { portChoice->selectOutputPort (index); }

    /** Sends a body with placeholder bytes 0-3 and the command at byte 4 to the instrument. */
    void sendInstrumentMessage (const juce::MemoryBlock& body) { midiPorts->sendInstrumentMessage (body); }

    /** Posts the off-line word and asks the instrument who it is. */
    void sendIdentityRequest()                              { detection.sendIdentityRequest (midiPorts.get()); }
    juce::String getConnectedModelName() const              { return detection.getConnectedModelName(); }
    DeviceDetection& getDeviceDetection() noexcept          { return detection; }

    //==============================================================================
    MR6Class& getModel() noexcept                           { return model; }
    const MR6Class& getModel() const noexcept               { return model; }

    //==============================================================================
    /** The host MIDI-out queue: each call takes the engine lock. A message is stamped with the
        millisecond counter; messages more than 500 ms older than the newest are dropped.
    */
    bool appendHostMidiOut (const juce::MidiMessage& message);
    bool appendHostMidi (const juce::MidiMessage& message)  { return appendHostMidiOut (message); }
    bool sendHostPitchBend (int channel, int value14Bit);
    bool sendHostModWheel (int channel, int value);
    void drainHostMidi (juce::MidiBuffer& hostBuffer, int numSamples);
    void clearHostMidi();

    //==============================================================================
    void setSampleRate (double newRate);
    double getSampleRate() const noexcept                   { return sampleRate.load(); }
    int getSampleRateIndex() const noexcept                 { return sampleRateIndex.load(); }

    /** The latency table's entry at the sample-rate index; 0 without one. */
    int getCurrentMidiLatency() const;
    juce::Array<int> getLatencyTable() const;

    //==============================================================================
    // Editor state that outlives the editor. Message thread only.

    /** The picture holder every page and value control draws from, and the panel painter. */
    /** The shared pictures, decoded on first use so that an instance without an editor
        (a host's scan) never decodes them. Message thread only. */
    StsResor& getPictures();
    FeelAndLook& getFeelAndLook() noexcept                  { return *feelAndLook; }

    /** A page being opened records its code; the code it replaces becomes the previous one,
        which the closing paths reopen. Opening the page already recorded changes nothing, so
        that closing it never reopens itself. */
    void enterPage (int code) noexcept;
    int getPageCode() const noexcept                        { return pageCode; }
    int getPreviousPageCode() const noexcept                { return previousPageCode; }

    /** The on-screen keyboard's octave (0-6) and velocity (0-127); out-of-range values are clamped. */
    int getKeyboardOctave() const noexcept                  { return keyboardOctave; }
    void setKeyboardOctave (int octave) noexcept            { keyboardOctave = juce::jlimit (0, 6, octave); }
    int getKeyboardVelocity() const noexcept                { return keyboardVelocity; }
    void setKeyboardVelocity (int velocity) noexcept        { keyboardVelocity = juce::jlimit (0, 127, velocity); }

    /** The channel (1-16) of the notes and wheels played from the editor. */
    int getCurrentMidiChannel() const noexcept override     { return currentMidiChannel.load(); }
    void setCurrentMidiChannel (int channel) noexcept       { currentMidiChannel = juce::jlimit (1, 16, channel); }

    int getCurrentSlot() const noexcept                     { return currentSlot.load(); }
    void setCurrentSlot (int slot) noexcept                 { currentSlot = slot; }

    //==============================================================================
    // Options and state that the editor, the setup panel and the processor set; any thread reads them.
    bool isClockOn() const noexcept                         { return clockOn.load(); }
    void setClockOn (bool on) noexcept                      { clockOn = on; }
    bool isThruHostToPort() const noexcept                  { return thruHostToPort.load(); }
    void setThruHostToPort (bool on) noexcept               { thruHostToPort = on; }
    bool isThruPortToHost() const noexcept                  { return thruPortToHost.load(); }
    void setThruPortToHost (bool on) noexcept               { thruPortToHost = on; }
    bool isProgramChangeWithAutomation() const noexcept     { return programChangeWithAutomation.load(); }
    void setProgramChangeWithAutomation (bool on) noexcept  { programChangeWithAutomation = on; }

    /** EngineParameter::programMode or multiMode, as the instrument was last switched. */
    int getPlayMode() const noexcept                        { return playMode.load(); }
    void setPlayMode (int mode) noexcept                    { playMode = mode; }

    int getBlockSize() const noexcept                       { return blockSize.load(); }
    void setBlockSize (int numSamples) noexcept             { blockSize = numSamples; }

    int getLatencyMode() const noexcept                     { return latencyMode.load(); }
    int getLatencySizeCode() const noexcept                 { return latencySizeCode.load(); }

    //==============================================================================
    // MIDI from the instrument. The input port calls handleIncomingMidiMessage and
    // handlePartialSysexMessage on its own thread; thru, status words, identity replies and the
    // transfer inbox are served there, and whatever changes the object model, the parameters or
    // the channel programs is queued and run on the message thread in arrival order.

    void handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) override;

    /** Runs the queued instrument input, oldest first. Message thread; tests call it to run the
        pending work at once. */
    void handlePendingInstrumentInput();
    bool hasPendingInstrumentInput() const;

    /** Note on, note off and controller 123 (MIDI input thread): status words only. */
    void handleNoteMessage (const juce::MidiMessage&);

    /** A controller from the instrument sets controller parameter 256 + ch * 128 + controller. */
    void handleControllerMessage (int channel, int controller, int value);

    /** A program change from the instrument, with the channel's last controller 32 as its bank. */
    void handleProgramChange (int channel, int program);

    /** Dispatches one complete system-exclusive message (F0 first) and empties the block. */
    void handleSysExMessage (juce::MemoryBlock& message);

    /** Puts the programs of a master channel block (16 entries of 8 bytes) on channels whose
        Program differs. */
    void compareChannelPrograms (const juce::MemoryBlock& channelBlock);

    /** Set while a transfer runs: the instrument's messages then go to the transfer inbox. The
        transfer clears it when it goes away. */
    void setTransferOpen (bool open) noexcept               { transferOpen = open; }
    bool isTransferOpen() const noexcept                    { return transferOpen.load(); }

    /** More queued input than this means the message thread is not running: the oldest goes. */
    static constexpr size_t maxPendingInput = 4096;

    //==============================================================================
    // Writes to the instrument: channel controls, control messages, notes and the write
    // dialog's messages. All go to the output port at once and change no engine parameter.

    /** Binds channel ch's controller parameters to its virtual parameter table. */
    void bindChannelControllers (int channel);
    const ChannelControllerLists& getChannelControllerLists() const noexcept { return controllerLists; }

    /** The addressed list of channel parameter index (0-255), 21 bytes; empty without an address. */
    static juce::MemoryBlock buildParameterControllerList (int channel, int index, int value);
    static juce::MemoryBlock buildAddressedControllerList (int channel, int a1, int a2, int a3, int a4, int a5, int value);

    /** The addressed-controller message, its value first mapped through the channel's program
        record when mapMode is not 0. */
    void sendParameterMessage (int mapMode, int a1, int channel, int a2, int a3, int a4, int a5, int value) override;
    int mapMessageValue (int mapMode, int channel, int a1, int a2, int a3, int a4, int a5, int value);

    /** Address 1 0 0 0 a5 on the channel (the write dialog's category choices). */
    void sendAddressedControllerList (int channel, int a5, int value);

    /** Channel 1-16; with alsoHost the bend is first queued for the host. */
    void sendPitchBendToInstrument (int channel, int value, bool alsoHost);
    void sendNoteOnToInstrument (int channel, int note, int velocity) override;
    void sendNoteOffToInstrument (int channel, int note) override;

    /** The name of object number (1-8191) under command and value. */
    void sendObjectNameMessage (int command, int number, int value, const juce::String& name);

    /** The description list of the target channel's program-edit object, as part 04. */
    void sendEditBufferDump (int target);

    /** Parts 04, 05 and 00 of program bank slot, for the target. */
    void sendObjectDump (int slot, int target);

    /** The kinds requestObject takes. */
    enum RequestKind
    {
        requestProgram = 2,
        requestMulti = 11
    };

    /** Asks for the information of program (requestProgram) or multi (requestMulti) number,
        with the transfer state armed to read that one object into its bank slot. */
    void requestObject (int kind, int number);

    /** The result line of the last receive, kept for the next receive dialog (an editor closed
        during a receive never showed it). Message thread only. */
    void setReceiveResult (const juce::String& text)        { receiveResult = text; }
    const juce::String& getReceiveResult() const noexcept   { return receiveResult; }

    /** A write went out to the number but the instrument did not confirm it (or the editor
        closed first): the number may hold an object the bank does not show, so no write
        dialog offers it as empty again. Message thread only. */
    void noteUnconfirmedWrite (int objectType, int number)  { unconfirmedWrites.addIfNotAlreadyThere (objectType * 8192 + number); }
    bool isUnconfirmedWrite (int objectType, int number) const { return unconfirmedWrites.contains (objectType * 8192 + number); }

private:
    void sendControllerList (const juce::uint8* list, int numBytes);

    void initialise();
    void openPorts();
    void timerCallback() override;

    // Steps that the object model and the port layer fill in.
    void loadBanks();
    void loadFirstMulti();
    void copyProgramToEditObject (int program, int channel);
    juce::MemoryBlock getProgramCommonBytes (int channel) const;
    void openSavedPorts();
    void closePorts();

    void notifyListeners();

    juce::Array<int> pendingIndices, pendingValues;
    std::unique_ptr<HandlerComp> handlerComp;

    BoundedQueue<juce::uint32> statusQueue { queueCapacity };
    BoundedQueue<juce::int64> eventQueue { queueCapacity };

    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> sampleRateIndex { 0 };

    std::atomic<bool> inputSuppressed { false };
    std::atomic<bool> transferOpen { false };
    juce::String receiveResult;
    juce::Array<int> unconfirmedWrites;
    std::atomic<bool> clockOn { false }, thruHostToPort { false }, thruPortToHost { false },
                      programChangeWithAutomation { false };
    std::atomic<int> currentMidiChannel { 1 };
    std::atomic<int> playMode { EngineParameter::programMode };
    std::atomic<int> blockSize { 0 };
    std::atomic<int> latencyMode { 0 }, latencySizeCode { 0 };
    std::atomic<int> currentSlot { 0 };
    std::atomic<bool> hostValuesChanged { false }, hostValuesChangedInBatch { false }, initialised { false };
    std::atomic<int> hostValuesBatchDepth { 0 };

    mutable juce::CriticalSection settingsLock;
    juce::StringArray settingsList;

    // Read on the audio thread and the host's parameter thread without waiting on file work.
    std::array<std::atomic<int>, 7> latencyTable {};
    std::atomic<int> numLatencyEntries { 0 };

    HostParameterMap parameterMap;

    std::array<std::atomic<int>, numChannels> lastProgramOnChannel;

    MR6Class model;

    std::unique_ptr<StsResor> pictures;
    std::unique_ptr<FeelAndLook> feelAndLook;
    int pageCode = 0, previousPageCode = 0;
    int keyboardOctave = 3, keyboardVelocity = 100;

    MidiPortLayer* const portLayer;
    MidiClock* const midiClock;
    std::unique_ptr<MIDI_PORTS_Control> midiPorts;
    std::unique_ptr<MidiPortChoice> portChoice;
    DeviceDetection detection { *this };

    HostMidiOutQueue hostMidiOut;
    ChannelControllerLists controllerLists;

    juce::CriticalSection lock;
    juce::Array<stateListener*> listeners;

    //==============================================================================
    struct InstrumentInput
    {
        enum Kind { controller, programChange, programEdit };

        Kind kind;
        int channel = 0, data1 = 0, data2 = 0;
        juce::MemoryBlock body;
    };

    struct InputUpdater  : public juce::AsyncUpdater
    {
        explicit InputUpdater (MidiCntrState& e) : engine (e) {}
        void handleAsyncUpdate() override   { engine.handlePendingInstrumentInput(); }

        MidiCntrState& engine;
    };

    static bool passesInputSuppression (const juce::MidiMessage&) noexcept;
    void passThruToHost (const juce::MidiMessage&);
    void assembleSysEx (const juce::uint8* data, int size, bool startsMessage);
    void queueInstrumentInput (InstrumentInput&&);
    void runInstrumentInput (const InstrumentInput&);

    std::deque<InstrumentInput> pendingInput;      // engine lock
    juce::MemoryBlock sysExAssembly;                // MIDI input thread only

    // Message thread only: bank (last controller 32), program byte and combined program per channel.
    std::array<int, numChannels> receivedBank {}, receivedProgram {}, receivedCombined {};

    InputUpdater inputUpdater { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCntrState)
};
