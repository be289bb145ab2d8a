#pragma once

#include "midi/MidiClock.h"
#include "midi/MidiPortLayer.h"

#include <functional>
#include <map>
#include <vector>

/** MIDI devices kept in memory for tests.

    Every output operation is recorded with its time stamp and path. Time-stamped messages
    wait in the output's queue until they are due by the clock (and the output's background
    thread is running); what reaches a device is its wire, which a listener (an emulated
    instrument) can watch. Input messages are delivered on the input's own thread, like a
    real port.
*/
class InMemoryMidiPortLayer  : public MidiPortLayer
{
public:
    enum class Path { now, timeStamped, piece };
    enum class Operation { send, clearPending, stopThread, startThread, sendPending };

    struct Record
    {
        juce::String device;
        Operation operation;
        Path path;
        juce::MemoryBlock bytes;
        double time;
    };

    explicit InMemoryMidiPortLayer (MidiClock& clock);
    ~InMemoryMidiPortLayer() override;

    void addDevice (bool isInput, const juce::String& name, const juce::String& identifier);
    void removeDevice (bool isInput, const juce::String& identifier);
    void setOpenFails (const juce::String& identifier, bool fails);
    bool isOpen (bool isInput, const juce::String& identifier) const;

    /** Every output operation, in call order. */
    std::vector<Record> getRecords() const;
    /** The send records only. */
    std::vector<Record> getSends() const;
    void clearRecords();

    /** What reached the output device, in order. */
    std::vector<juce::MemoryBlock> getWire (const juce::String& identifier) const;
    int getNumPending (const juce::String& identifier) const;

    /** Hands every queued message that is due by the clock to its wire. */
    void deliverDueMessages();

    /** Called with each message that reaches the device (on the sending thread). */
    void setWireListener (const juce::String& identifier, std::function<void (const juce::MemoryBlock&)>);

    /** Queues a message for an open input; its thread delivers it once the input is started.
        False when the input is not open. */
    bool sendToInput (const juce::String& identifier, const juce::MidiMessage&);

    /** Waits until every input has delivered what it was given. */
    bool waitUntilInputsIdle (int timeoutMs = 5000) const;

    //==============================================================================
    juce::Array<juce::MidiDeviceInfo> getDevices (bool isInput) override;
    std::unique_ptr<Input> openInput (const juce::String& identifier, juce::MidiInputCallback*) override;
    std::unique_ptr<Output> openOutput (const juce::String& identifier) override;

private:
    class MemoryInput;
    class MemoryOutput;

    struct Pending
    {
        double time;
        juce::MemoryBlock bytes;
    };

    struct OutputState
    {
        std::vector<Pending> pending;
        std::vector<juce::MemoryBlock> wire;
        std::function<void (const juce::MemoryBlock&)> listener;
        bool threadRunning = false;
        bool open = false;
    };

    void record (const juce::String& device, Operation, Path, const juce::MemoryBlock&, double time);
    void toWire (const juce::String& device, const juce::MemoryBlock&);
    void deliverDue (const juce::String& device);

    MidiClock& clock;
    juce::CriticalSection lock;
    juce::Array<juce::MidiDeviceInfo> inputs, outputs;
    juce::StringArray failing;
    std::vector<Record> records;
    std::map<juce::String, OutputState> outputStates;
    std::map<juce::String, MemoryInput*> openInputs;
};
