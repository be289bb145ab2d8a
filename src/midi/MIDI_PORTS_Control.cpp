/*
 * Keeps the input and output device lists, opens one device of each, and sends MIDI and
 * system-exclusive messages to the open output. Sends from the message thread, or from a thread
 * marked with ScopedDirectSends, go straight to the output under outputLock. Other threads push
 * into a MidiOutputQueue tagged with the open output's number, and runs whose tag no longer
 * matches are dropped on delivery. Long system-exclusive messages are cut into pieces and sent
 * with the output's background thread stopped. Program messages per channel are throttled by a
 * timer that sends the latest values.
 */
#include "midi/MIDI_PORTS_Control.h"

#include "midi/InstrumentSysEx.h"
#include "midi/JuceMidiPortLayer.h"
#include "midi/SystemMidiClock.h"

#include <limits>

namespace
{
    std::unique_ptr<MidiPortLayer> makeDefaultLayer (MidiPortLayer* given)
    {
        // An owned default is made only when the caller gave no layer, so ownedLayer stays null
        // whenever layerToUse is used.
        return given == nullptr ? std::make_unique<JuceMidiPortLayer>() : nullptr;
    }

    bool isMessageThread()
    {
        // Also false when no message manager exists. Sends from such a thread then go through the
        // queue unless the thread is marked direct.
        return juce::MessageManager::existsAndIsCurrentThread();
    }

    /** One message of raw bytes at position 0, not checked. */
    struct RawMessage
    {
        // Lets sendTimedMessages take a single unchecked message alongside MidiBuffer and
        // MidiMessageList, through the forEachMessage and asMidiBuffer overloads.
        const juce::uint8* data;
        int numBytes;
    };

    template <typename Visit>
    void forEachMessage (const RawMessage& message, Visit&& visit)
    {
        visit (message.data, message.numBytes, 0);
    }

    const juce::MidiBuffer& asMidiBuffer (const RawMessage& message, juce::MidiBuffer& scratch)
    {
        // The returned reference points into scratch, so the caller must keep scratch alive until
        // the send returns.
        scratch.addEvent (message.data, message.numBytes, 0);
        return scratch;
    }

    template <typename Visit>
    void forEachMessage (const juce::MidiBuffer& buffer, Visit&& visit)
    {
        for (const auto metadata : buffer)
            visit (metadata.data, metadata.numBytes, metadata.samplePosition);
    }

    template <typename Visit>
    void forEachMessage (const MidiMessageList& list, Visit&& visit)
    {
        for (int i = 0; i < list.size(); ++i)
            visit (list.getData (i), list.getNumBytes (i), list.getSamplePosition (i));
    }

    // A MidiBuffer is passed through without a copy, and scratch stays unused.
    const juce::MidiBuffer& asMidiBuffer (const juce::MidiBuffer& buffer, juce::MidiBuffer&)   { return buffer; }

    const juce::MidiBuffer& asMidiBuffer (const MidiMessageList& list, juce::MidiBuffer& scratch)
    {
        scratch = list.toMidiBuffer();
        return scratch;
    }

    std::unique_ptr<MidiClock> makeDefaultClock (MidiClock* given)
    {
        return given == nullptr ? std::make_unique<SystemMidiClock>() : nullptr;
    }
}

// layer and clock refer to the given objects, or to the owned defaults when null was passed.
MIDI_PORTS_Control::MIDI_PORTS_Control (MidiPortLayer* layerToUse, MidiClock* clockToUse)
    : ownedLayer (makeDefaultLayer (layerToUse)),
      ownedClock (makeDefaultClock (clockToUse)),
      layer (layerToUse != nullptr ? *layerToUse : *ownedLayer),
      clock (clockToUse != nullptr ? *clockToUse : *ownedClock)
{
    // The timer runs timerCallback, which sends the throttled program messages.
    throttleTimer = clock.createTimer ([this] { timerCallback(); });
}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    // The queue's thread reaches the outputs: it goes first.
    outputQueue = nullptr;
    // outputQueue is cleared before the queue is destroyed, so senders that load it see null
    // instead of a queue being torn down.
    ownedQueue.reset();

    // An index of -1 makes closeDevice return at once, because the list yields null out of range.
    closeDevice (true, selectedInput);
    closeDevice (false, selectedOutput);
    inputDevices.clear();

    {
        // The output list is cleared under outputLock because queued runs read it under that lock.
        const juce::ScopedLock sl (outputLock);
        outputDevices.clear();
    }

    throttleTimer->stopTimer();
    throttleTimer.reset();
}

//==============================================================================
juce::ReferenceCountedArray<MidiDeviceListEntry>& MIDI_PORTS_Control::getList (bool isInput)
{
    return isInput ? inputDevices : outputDevices;
}

const juce::ReferenceCountedArray<MidiDeviceListEntry>& MIDI_PORTS_Control::getList (bool isInput) const
{
    return isInput ? inputDevices : outputDevices;
}

juce::Array<juce::MidiDeviceInfo> MIDI_PORTS_Control::getSystemDevices (bool isInput)
{
    return layer.getDevices (isInput);
}

int MIDI_PORTS_Control::getNumDevices (bool isInput) const
{
    return getList (isInput).size();
}

MidiDeviceListEntry::Ptr MIDI_PORTS_Control::getDeviceEntry (bool isInput, int index) const
{
    // An out-of-range index, -1 included, gives a null pointer.
    return getList (isInput)[index];
}

bool MIDI_PORTS_Control::hasDeviceListChanged (const juce::Array<juce::MidiDeviceInfo>& newList, bool isInput) const
{
    const auto& kept = getList (isInput);

    if (newList.size() != kept.size())
        return true;

    // Devices are compared by position, so the same devices in a new order count as a change.
    for (int i = 0; i < newList.size(); ++i)
        if (newList[i].name != kept[i]->name || newList[i].identifier != kept[i]->identifier)
            return true;

    return false;
}

void MIDI_PORTS_Control::updateDeviceList (bool isInput)
{
    // Nothing is touched while the system list matches the kept one, so an unchanged poll keeps
    // every entry and its open device.
    const auto available = layer.getDevices (isInput);

    if (! hasDeviceListChanged (available, isInput))
        return;

    // Held while the list and selection change, because queued deliveries on other threads read
    // the output list and selectedOutput under this lock.
    const juce::ScopedLock sl (outputLock);

    auto& kept = getList (isInput);
    auto& selected = isInput ? selectedInput : selectedOutput;
    auto& open = isInput ? inputOpen : outputOpen;
    // Null when nothing is selected.
    const MidiDeviceListEntry::Ptr selectedEntry = kept[selected];

    juce::ReferenceCountedArray<MidiDeviceListEntry> fresh;

    for (const auto& info : available)
    {
        MidiDeviceListEntry::Ptr entry;

        // An entry with the same name and identifier is reused, so an open device survives a
        // reorder. When several match, the last one wins.
        for (auto* old : kept)
            if (old->name == info.name && old->identifier == info.identifier)
                entry = old;

        fresh.add (entry != nullptr ? entry : MidiDeviceListEntry::Ptr (new MidiDeviceListEntry (info)));
    }

    // The open device keeps its selection at the position its entry now has; when its entry
    // is gone the direction is closed.
    selected = selectedEntry != nullptr ? fresh.indexOf (selectedEntry) : -1;

    // Example: an open output at index 2 whose entry moves to index 0 stays open as selection 0;
    // if the entry is gone, selection becomes -1. For an output, setOutputOpen zeroes the tag so
    // queued runs are dropped; for an input only the flag is cleared.
    if (selected < 0)
    {
        if (isInput)
            open = false;
        else
            setOutputOpen (false);
    }

    // After the swap, fresh holds the old list, and entries kept only there are released when it
    // goes out of scope.
    kept.swapWith (fresh);
}

bool MIDI_PORTS_Control::openPort (bool isInput, int index, juce::MidiInputCallback* callback)
{
    auto& names = isInput ? inputNames : outputNames;
    // The name list is refilled from the layer, not from the entry list that index refers to.
    names.clear();

    for (const auto& info : layer.getDevices (isInput))
        names.add (info.name);

    if (isInput)
    {
        // Cleared before opening, so a failed open or a bad index leaves the input closed.
        selectedInput = -1;
        inputOpen = false;

        if (auto entry = inputDevices[index])
        {
            // The previous object is released first, so the device is closed before it is opened
            // again.
            entry->input.reset();
            entry->input = layer.openInput (entry->identifier, callback);

            if (entry->input != nullptr)
            {
                entry->input->start();
                inputOpen = true;
                selectedInput = index;
            }
        }

        return inputOpen;
    }

    const juce::ScopedLock sl (outputLock);
    selectedOutput = -1;
    // The tag drops to 0 here, so runs queued for the previous output are discarded even if the
    // same device reopens.
    setOutputOpen (false);

    if (auto entry = outputDevices[index])
    {
        entry->output.reset();
        entry->output = layer.openOutput (entry->identifier);

        if (entry->output != nullptr)
        {
            // The background thread starts before the output is marked open, so no send reaches a
            // device whose thread is not running.
            entry->output->startBackgroundThread();
            selectedOutput = index;
            setOutputOpen (true);
        }
    }

    return outputOpen;
}

// Only the device object is released. selectedInput and selectedOutput keep their values, but
// getOpenOutput returns null once outputOpen is false.
void MIDI_PORTS_Control::closeDevice (bool isInput, int index)
{
    auto entry = getList (isInput)[index];

    if (entry == nullptr)
        return;

    if (isInput)
    {
        if (entry->input != nullptr)
        {
            entry->input->stop();
            entry->input.reset();
            inputOpen = false;
        }
    }
    else
    {
        const juce::ScopedLock sl (outputLock);

        if (entry->output != nullptr)
        {
            entry->output.reset();
            setOutputOpen (false);
        }
    }
}

//==============================================================================
MidiPortLayer::Output* MIDI_PORTS_Control::getOpenOutput() const
{
    // Null while closed or while selectedOutput is -1.
    if (! outputOpen)
        return nullptr;

    if (auto entry = outputDevices[selectedOutput])
        return entry->output.get();

    return nullptr;
}

void MIDI_PORTS_Control::setOutputOpen (bool isOpen)
{
    outputOpen = isOpen;

    // Tag 0 means no output is open. Senders and deliverQueuedRun compare against it.
    if (! isOpen)
    {
        openOutputTag = 0;
        return;
    }

    // Made with the first output and kept: a thread that sends holds no lock, so the queue
    // must outlive every output.
    if (ownedQueue == nullptr)
    {
        // The queue hands each run back to deliverQueuedRun with the tag it was pushed with.
        ownedQueue = std::make_unique<MidiOutputQueue> ([this] (const juce::MidiBuffer& buffer, double startMs,
                                                                double samplesPerSecond, int tag)
                                                        {
                                                            deliverQueuedRun (buffer, startMs, samplesPerSecond, tag);
                                                        },
                                                        &outputLock);
        outputQueue = ownedQueue.get();
    }

    // Every opening takes a new tag, wrapping from the largest int to 1 so 0 is never used.
    // Example: a last tag of 5 gives 6.
    lastOutputTag = lastOutputTag == std::numeric_limits<int>::max() ? 1 : lastOutputTag + 1;
    openOutputTag = lastOutputTag;
}

void MIDI_PORTS_Control::deliverQueuedRun (const juce::MidiBuffer& buffer, double startMs, double samplesPerSecond, int tag)
{
    // The tag is compared under outputLock, so it cannot change between the check and the send.
    const juce::ScopedLock sl (outputLock);

    // Messages sent to an output that has since closed are dropped with it.
    if (tag != openOutputTag.load())
        return;

    if (auto* output = getOpenOutput())
        output->sendBlockOfMessages (buffer, startMs, samplesPerSecond);
}

void MIDI_PORTS_Control::deliverQueuedMessages()
{
    // The queue pointer is read atomically because it is set on the thread that opens an output.
    if (auto* queue = outputQueue.load())
        queue->deliverQueued();
}

juce::uint32 MIDI_PORTS_Control::getNumDroppedMessages() const noexcept
{
    auto* queue = outputQueue.load();
    // 0 until the first output has been opened.
    return queue != nullptr ? queue->getNumDropped() : 0;
}

MIDI_PORTS_Control::ScopedDirectSends::ScopedDirectSends (MIDI_PORTS_Control& p)
    : ports (p), previous (p.directSendThread.exchange (juce::Thread::getCurrentThreadId()))
{
}

MIDI_PORTS_Control::ScopedDirectSends::~ScopedDirectSends()
{
    ports.directSendThread = previous;
}

bool MIDI_PORTS_Control::sendsDirectly() const noexcept
{
    // Only one extra thread can be marked at a time: the latest ScopedDirectSends wins.
    return isMessageThread() || juce::Thread::getCurrentThreadId() == directSendThread.load();
}

template <typename Messages>
void MIDI_PORTS_Control::sendTimedMessages (const Messages& messages, double startMs, double samplesPerSecond)
{
    // Off-thread sends take no lock: the tag and queue are read atomically. A tag of 0 means no
    // output, so the messages are discarded.
    if (! sendsDirectly())
    {
        const auto tag = openOutputTag.load();
        auto* queue = outputQueue.load();

        if (tag == 0 || queue == nullptr)
            return;

        forEachMessage (messages, [&] (const juce::uint8* data, int numBytes, int samplePosition)
        {
            queue->push (data, numBytes, samplePosition, startMs, samplesPerSecond, tag);
        });

        return;
    }

    const juce::ScopedLock sl (outputLock);
    auto* output = getOpenOutput();

    if (output == nullptr)
        return;

    // Queued messages from other threads go out first, so they are not overtaken by this direct
    // send.
    if (auto* queue = outputQueue.load())
        queue->deliverQueued();

    juce::MidiBuffer scratch;
    output->sendBlockOfMessages (asMidiBuffer (messages, scratch), startMs, samplesPerSecond);
}

void MIDI_PORTS_Control::sendBufferNow (const juce::MidiBuffer& buffer)
{
    // A rate of 1000 makes sample positions milliseconds. Example: an event at position 5 is due 5
    // ms from now.
    sendTimedMessages (buffer, (double) clock.getMillisecondCounter(), 1000.0);
}

void MIDI_PORTS_Control::sendBufferNow (const MidiMessageList& list)
{
    sendTimedMessages (list, (double) clock.getMillisecondCounter(), 1000.0);
}

void MIDI_PORTS_Control::sendBufferTimed (const juce::MidiBuffer& buffer, int offsetMs, double sampleRate)
{
    // Positions are converted at sampleRate from the high-resolution counter plus offsetMs.
    // Example: at 48000, position 480 with offset 0 is due 10 ms from now.
    sendTimedMessages (buffer, clock.getMillisecondCounterHiRes() + offsetMs, sampleRate);
}

void MIDI_PORTS_Control::sendBufferTimed (const MidiMessageList& list, int offsetMs, double sampleRate)
{
    sendTimedMessages (list, clock.getMillisecondCounterHiRes() + offsetMs, sampleRate);
}

void MIDI_PORTS_Control::sendMessageDelayed (const juce::MidiMessage& message, int samplePosition,
                                             int delayMs, double sampleRate)
{
    sendMessageDelayed (message.getRawData(), message.getRawDataSize(), samplePosition, delayMs, sampleRate);
}

void MIDI_PORTS_Control::sendMessageDelayed (const juce::uint8* data, int numBytes, int samplePosition,
                                             int delayMs, double sampleRate)
{
    // The rate must be positive because positions are divided by it when their due time is
    // computed.
    if (sampleRate <= 0.0 || data == nullptr || numBytes <= 0)
        return;

    // The delay applies at every position: an event at the start of a block must not
    // overtake one late in the previous block.
    const auto startMs = (double) clock.getMillisecondCounter() + delayMs;
    // Negative positions clamp to 0. Example: delay 20 ms and position 4800 at 48000 gives a due
    // time 120 ms from now.
    const auto position = juce::jmax (0, samplePosition);

    if (! sendsDirectly())
    {
        const auto tag = openOutputTag.load();

        if (auto* queue = outputQueue.load(); queue != nullptr && tag != 0)
            queue->push (data, numBytes, position, startMs, sampleRate, tag);

        return;
    }

    juce::MidiBuffer buffer;
    buffer.addEvent (data, numBytes, position);
    sendTimedMessages (buffer, startMs, sampleRate);
}

void MIDI_PORTS_Control::sendSysEx (const juce::MemoryBlock& message)
{
    sendSysEx (static_cast<const juce::uint8*> (message.getData()), (int) message.getSize());
}

void MIDI_PORTS_Control::sendSysEx (const juce::uint8* bytes, int size)
{
    if (bytes == nullptr || size <= 0)
        return;

    // Short messages take the same path as other sends, so off-thread calls are queued. Longer
    // ones are sent from the calling thread under outputLock.
    if (size <= maxPieceSize)
    {
        // One raw message, not checked, sent as sendBufferNow sends.
        sendTimedMessages (RawMessage { bytes, size }, (double) clock.getMillisecondCounter(), 1000.0);
        return;
    }

    // Held for the whole message: the pieces must reach the device they started on.
    const juce::ScopedLock sl (outputLock);
    auto* output = getOpenOutput();

    if (output == nullptr)
        return;

    // What other threads queued, then what the device holds, goes out first, so the pieces
    // drop nothing.
    if (auto* queue = outputQueue.load())
        queue->deliverQueued();

    // The background thread is stopped, and what it still held is sent before the pieces. Once the
    // thread restarts, it resumes with later messages.
    output->stopBackgroundThread();
    output->sendPendingNow();

    juce::Array<juce::MemoryBlock> pieces;

    // Example: a size of two and a half times maxPieceSize gives two full pieces and one half
    // piece.
    for (int offset = 0; offset < size; offset += maxPieceSize)
        pieces.add (juce::MemoryBlock (bytes + offset, (size_t) juce::jmin (maxPieceSize, size - offset)));

    output->sendPiecesNow (pieces);
    output->startBackgroundThread();
}

void MIDI_PORTS_Control::sendModWheel (int channel, int value)
{
    // Channels above 16 are ignored and channels below 1 are raised to 1. The value is masked to 7
    // bits, so 130 is sent as 2 on controller 1.
    if (channel > 16)
        return;

    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::controllerEvent (juce::jmax (1, channel), 1, value & 0x7F), 0);
    sendBufferNow (buffer);
}

void MIDI_PORTS_Control::sendInstrumentSysEx (const juce::MemoryBlock& payload)
{
    sendSysEx (InstrumentSysEx::frame (payload, sysExUnit));
}

void MIDI_PORTS_Control::sendInstrumentSysEx (const juce::uint8* payload, int numBytes)
{
    // Payloads up to 32 bytes are framed on the stack, in a 38-byte buffer that holds the header,
    // payload and F7. Longer ones go through a heap block.
    constexpr int maxShortPayload = 32;

    // A zero-length payload is allowed and gives a six-byte frame.
    if (payload == nullptr || numBytes < 0)
        return;

    if (numBytes > maxShortPayload)
    {
        sendInstrumentSysEx (juce::MemoryBlock (payload, (size_t) numBytes));
        return;
    }

    juce::uint8 message[InstrumentSysEx::headerSize + maxShortPayload + 1];
    const auto size = InstrumentSysEx::frameInto (message, payload, numBytes, sysExUnit);
    sendSysEx (message, size);
}

void MIDI_PORTS_Control::sendInstrumentMessage (const juce::MemoryBlock& body)
{
    // A body of four bytes or fewer frames to an empty block, which sendSysEx ignores.
    sendSysEx (InstrumentSysEx::frameBody (body, sysExUnit));
}

//==============================================================================
void MIDI_PORTS_Control::sendProgramMessage (int channel, juce::uint8 value1, juce::uint8 value2)
{
    // Command 0x20, then channel and the two values, so the frame is 10 bytes long.
    const juce::uint8 payload[] = { 0x20, (juce::uint8) channel, value1, value2 };
    sendInstrumentSysEx (payload, (int) sizeof (payload));
}

void MIDI_PORTS_Control::queueChannelValue (int channel, int value1, int value2)
{
    // Channels are 0 to 15 here. Values are cut to their low byte, so 300 is stored as 44.
    if (! juce::isPositiveAndBelow (channel, 16))
        return;

    {
        const juce::ScopedLock sl (pendingLock);
        pendingValue1[channel] = (juce::uint8) value1;
        pendingValue2[channel] = (juce::uint8) value2;

        // Trace on one channel: the first call sends at once and sets the flag. The second call,
        // with the flag still set and no timer running, starts the timer and also sends at once.
        // Calls while the timer runs only store the values and call startTimer again. The timer
        // then sends the latest values.
        if (pendingFlag[channel] > 0)
        {
            if (throttleTimer->isTimerRunning())
            {
                throttleTimer->startTimer (throttleMs);
                return;
            }

            throttleTimer->startTimer (throttleMs);
        }

        pendingFlag[channel] = 1;
    }

    // Sent after pendingLock is released, so the send does not hold it.
    sendProgramMessage (channel, (juce::uint8) value1, (juce::uint8) value2);
}

void MIDI_PORTS_Control::timerCallback()
{
    // Due values are copied under the lock and sent after it is released, so sending never holds
    // pendingLock.
    juce::uint8 due[16][2];
    bool isDue[16] {};

    {
        const juce::ScopedLock sl (pendingLock);
        // The timer stops before flags are cleared. The next repeat on a channel then sends at
        // once again.
        throttleTimer->stopTimer();

        for (int channel = 0; channel < 16; ++channel)
        {
            if (pendingFlag[channel] > 0)
            {
                isDue[channel] = true;
                due[channel][0] = pendingValue1[channel];
                due[channel][1] = pendingValue2[channel];
                pendingFlag[channel] = 0;
            }
        }
    }

    // Channels are sent in ascending order, each with the last values queued for it.
    for (int channel = 0; channel < 16; ++channel)
        if (isDue[channel])
            sendProgramMessage (channel, due[channel][0], due[channel][1]);
}

bool MIDI_PORTS_Control::isThrottleTimerRunning() const
{
    return throttleTimer->isTimerRunning();
}

bool MIDI_PORTS_Control::isChannelPending (int channel) const
{
    const juce::ScopedLock sl (pendingLock);
    // An out-of-range channel reports false.
    return juce::isPositiveAndBelow (channel, 16) && pendingFlag[channel] > 0;
}
