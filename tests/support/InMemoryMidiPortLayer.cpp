/*
 * Emulates MIDI ports in memory for tests. An output records every call, then either puts bytes
 * straight on its device's wire or holds time-stamped messages in a pending queue sorted by time.
 * deliverDue hands queued messages to the wire once the clock says they are due, but only while
 * the output's background-thread flag is set. Each input runs its own thread, which hands pushed
 * messages to the callback while the input is started. The layer's lock guards device lists,
 * records, output states and the open-input map, and each input guards its queue with its own
 * lock. Wire listeners and input callbacks run with no lock held.
 */
#include "support/InMemoryMidiPortLayer.h"

#include <algorithm>
#include <deque>

namespace
{
    // Copies the message's raw bytes into a block, the form in which records and wires are
    // compared.
    juce::MemoryBlock bytesOf (const juce::MidiMessage& m)
    {
        return { m.getRawData(), (size_t) m.getRawDataSize() };
    }
}

//==============================================================================
class InMemoryMidiPortLayer::MemoryInput  : public MidiPortLayer::Input,
                                            private juce::Thread
{
public:
    // The thread starts at once, but run delivers nothing until start() is called, so messages
    // pushed before then are held.
    MemoryInput (InMemoryMidiPortLayer& l, const juce::String& id, juce::MidiInputCallback* cb)
        : juce::Thread ("in-memory MIDI input"), layer (l), identifier (id), callback (cb)
    {
        startThread();
    }

    // The input leaves the open map under the layer lock first, so sendToInput can no longer push
    // to it while it is being torn down.
    ~MemoryInput() override
    {
        {
            const juce::ScopedLock sl (layer.lock);
            layer.openInputs.erase (identifier);
        }

        signalThreadShouldExit();
        // The thread may be blocked in an endless wait, so it must be woken after the exit flag is
        // set or stopThread would have to kill it.
        wake.signal();
        stopThread (5000);
    }

    // The signal lets messages queued while the input was stopped go out at once.
    void start() override     { started = true; wake.signal(); }
    // Stopping only halts delivery; queued messages stay for a later start.
    void stop() override      { started = false; }

    void push (const juce::MidiMessage& m)
    {
        {
            const juce::ScopedLock sl (queueLock);
            queue.push_back (m);
        }

        wake.signal();
    }

    bool isIdle() const
    {
        const juce::ScopedLock sl (queueLock);
        // Idle means no callback is running and nothing is deliverable, so a stopped input with
        // held messages still counts as idle.
        return ! busy && (queue.empty() || ! started);
    }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            // A signal that arrives while the queue is draining leaves the event set, so the next
            // wait returns at once and the inner loop simply finds nothing to do.
            wake.wait (-1);

            for (;;)
            {
                juce::MidiMessage m;

                {
                    const juce::ScopedLock sl (queueLock);

                    // Started and exit are checked per message, so stop() or destruction
                    // interrupts a drain between messages.
                    if (queue.empty() || ! started || threadShouldExit())
                        break;

                    m = queue.front();
                    queue.pop_front();
                    // Busy is set under the same lock as the pop, so isIdle never sees an empty
                    // queue while a message is still on its way to the callback.
                    busy = true;
                }

                if (callback != nullptr)
                    callback->handleIncomingMidiMessage (nullptr, m);

                const juce::ScopedLock sl (queueLock);
                // Busy is cleared only after the callback returns, so idle means the callback has
                // finished.
                busy = false;
            }
        }
    }

    InMemoryMidiPortLayer& layer;
    juce::String identifier;
    juce::MidiInputCallback* callback;
    juce::CriticalSection queueLock;
    std::deque<juce::MidiMessage> queue;
    juce::WaitableEvent wake;
    std::atomic<bool> started { false };
    // Guarded by queueLock, unlike started.
    bool busy = false;
};

//==============================================================================
class InMemoryMidiPortLayer::MemoryOutput  : public MidiPortLayer::Output
{
public:
    MemoryOutput (InMemoryMidiPortLayer& l, const juce::String& id) : layer (l), identifier (id) {}

    // Closing drops pending messages and clears the thread flag, but keeps the wire and listener
    // so tests can inspect them after close.
    ~MemoryOutput() override
    {
        const juce::ScopedLock sl (layer.lock);
        auto& state = layer.outputStates[identifier];
        state.open = false;
        state.threadRunning = false;
        state.pending.clear();
    }

    void sendMessageNow (const juce::MidiMessage& m) override
    {
        const auto bytes = bytesOf (m);
        // It goes to the wire immediately, whether or not the background-thread flag is set.
        layer.record (identifier, Operation::send, Path::now, bytes, layer.clock.getMillisecondCounterHiRes());
        layer.toWire (identifier, bytes);
    }

    void sendBlockOfMessages (const juce::MidiBuffer& buffer, double start, double rate) override
    {
        {
            const juce::ScopedLock sl (layer.lock);
            auto& state = layer.outputStates[identifier];

            for (const auto metadata : buffer)
            {
                // Sample positions become clock milliseconds: with start 1000, position 480 and
                // rate 48000, the stamp is 1000 + 480 × 1000 / 48000 = 1010.
                const auto time = start + metadata.samplePosition * 1000.0 / rate;
                const auto bytes = bytesOf (metadata.getMessage());
                layer.record (identifier, Operation::send, Path::timeStamped, bytes, time);

                // The device's queue keeps time order; equal stamps keep their order.
                auto pos = std::upper_bound (state.pending.begin(), state.pending.end(), time,
                                             [] (double t, const Pending& p) { return t < p.time; });
                state.pending.insert (pos, { time, bytes });
            }
        }

        // Runs after the lock is released, so messages already due go out now if the thread flag
        // is set.
        layer.deliverDue (identifier);
    }

    void sendPiecesNow (const juce::Array<juce::MemoryBlock>& pieces) override
    {
        for (const auto& piece : pieces)
        {
            // Pieces are recorded and sent one by one in array order, with no queueing.
            layer.record (identifier, Operation::send, Path::piece, piece, layer.clock.getMillisecondCounterHiRes());
            layer.toWire (identifier, piece);
        }
    }

    void sendPendingNow() override
    {
        std::vector<Pending> pending;

        {
            const juce::ScopedLock sl (layer.lock);
            layer.record (identifier, Operation::sendPending, Path::now, {}, layer.clock.getMillisecondCounterHiRes());
            // The whole queue is taken, due or not, and delivered in time order outside the lock,
            // even when the thread flag is unset.
            pending.swap (layer.outputStates[identifier].pending);
        }

        for (const auto& p : pending)
            layer.toWire (identifier, p.bytes);
    }

    void clearAllPendingMessages() override
    {
        const juce::ScopedLock sl (layer.lock);
        layer.record (identifier, Operation::clearPending, Path::now, {}, layer.clock.getMillisecondCounterHiRes());
        // Only the queue is cleared; what already reached the wire stays.
        layer.outputStates[identifier].pending.clear();
    }

    void startBackgroundThread() override
    {
        {
            const juce::ScopedLock sl (layer.lock);
            layer.record (identifier, Operation::startThread, Path::now, {}, layer.clock.getMillisecondCounterHiRes());
            layer.outputStates[identifier].threadRunning = true;
        }

        // Only messages already due go out now; later ones wait for deliverDueMessages or another
        // block send.
        layer.deliverDue (identifier);
    }

    void stopBackgroundThread() override
    {
        const juce::ScopedLock sl (layer.lock);
        layer.record (identifier, Operation::stopThread, Path::now, {}, layer.clock.getMillisecondCounterHiRes());
        // Stopping keeps the queue intact.
        layer.outputStates[identifier].threadRunning = false;
    }

private:
    InMemoryMidiPortLayer& layer;
    juce::String identifier;
};

//==============================================================================
InMemoryMidiPortLayer::InMemoryMidiPortLayer (MidiClock& c) : clock (c) {}

InMemoryMidiPortLayer::~InMemoryMidiPortLayer()
{
    // Every opened device belongs to a port controller that must be gone by now.
    jassert (openInputs.empty());
}

void InMemoryMidiPortLayer::addDevice (bool isInput, const juce::String& name, const juce::String& identifier)
{
    // Duplicate identifiers are accepted without a check.
    const juce::ScopedLock sl (lock);
    (isInput ? inputs : outputs).add ({ name, identifier });
}

void InMemoryMidiPortLayer::removeDevice (bool isInput, const juce::String& identifier)
{
    const juce::ScopedLock sl (lock);
    auto& list = isInput ? inputs : outputs;

    // Iterating backwards keeps the indices of unvisited entries valid after each removal, so
    // every match is removed. Ports already open stay open.
    for (int i = list.size(); --i >= 0;)
        if (list.getReference (i).identifier == identifier)
            list.remove (i);
}

void InMemoryMidiPortLayer::setOpenFails (const juce::String& identifier, bool fails)
{
    const juce::ScopedLock sl (lock);
    // Any existing entries are removed first, so repeated calls never list an identifier twice.
    failing.removeString (identifier);

    if (fails)
        failing.add (identifier);
}

bool InMemoryMidiPortLayer::isOpen (bool isInput, const juce::String& identifier) const
{
    const juce::ScopedLock sl (lock);

    if (isInput)
        return openInputs.count (identifier) > 0;

    // Uses find, not operator[], so a query creates no state for an unknown device.
    auto it = outputStates.find (identifier);
    return it != outputStates.end() && it->second.open;
}

std::vector<InMemoryMidiPortLayer::Record> InMemoryMidiPortLayer::getRecords() const
{
    const juce::ScopedLock sl (lock);
    return records;
}

std::vector<InMemoryMidiPortLayer::Record> InMemoryMidiPortLayer::getSends() const
{
    std::vector<Record> sends;

    // getRecords returns a copy taken under the lock, so filtering needs no lock of its own.
    for (const auto& r : getRecords())
        if (r.operation == Operation::send)
            sends.push_back (r);

    return sends;
}

// Clears only records and wires; pending queues, listeners and flags are kept.
void InMemoryMidiPortLayer::clearRecords()
{
    const juce::ScopedLock sl (lock);
    records.clear();

    for (auto& state : outputStates)
        state.second.wire.clear();
}

std::vector<juce::MemoryBlock> InMemoryMidiPortLayer::getWire (const juce::String& identifier) const
{
    const juce::ScopedLock sl (lock);
    auto it = outputStates.find (identifier);
    // An unknown device gives an empty wire without creating a state.
    return it != outputStates.end() ? it->second.wire : std::vector<juce::MemoryBlock>();
}

int InMemoryMidiPortLayer::getNumPending (const juce::String& identifier) const
{
    const juce::ScopedLock sl (lock);
    auto it = outputStates.find (identifier);
    return it != outputStates.end() ? (int) it->second.pending.size() : 0;
}

void InMemoryMidiPortLayer::setWireListener (const juce::String& identifier,
                                             std::function<void (const juce::MemoryBlock&)> listener)
{
    const juce::ScopedLock sl (lock);
    // operator[] creates the state, so a listener can be set before the device is opened.
    outputStates[identifier].listener = std::move (listener);
}

void InMemoryMidiPortLayer::record (const juce::String& device, Operation operation, Path path,
                                    const juce::MemoryBlock& bytes, double time)
{
    // The critical section is re-entrant, so callers that already hold the lock can call this.
    const juce::ScopedLock sl (lock);
    records.push_back ({ device, operation, path, bytes, time });
}

void InMemoryMidiPortLayer::toWire (const juce::String& device, const juce::MemoryBlock& bytes)
{
    std::function<void (const juce::MemoryBlock&)> listener;

    {
        const juce::ScopedLock sl (lock);
        auto& state = outputStates[device];
        state.wire.push_back (bytes);
        // The listener is copied so it can be called after the lock is released; it can then send
        // again or query the layer without deadlocking.
        listener = state.listener;
    }

    if (listener != nullptr)
        listener (bytes);
}

void InMemoryMidiPortLayer::deliverDue (const juce::String& device)
{
    std::vector<Pending> due;

    {
        const juce::ScopedLock sl (lock);
        auto& state = outputStates[device];

        // With the thread flag unset, nothing leaves the queue here.
        if (! state.threadRunning)
            return;

        const auto now = clock.getMillisecondCounterHiRes();
        // The queue is sorted by time, so the due messages are exactly its prefix: with stamps
        // 1000, 1010 and 1020 and now at 1010, the first two go out.
        auto end = std::find_if (state.pending.begin(), state.pending.end(),
                                 [now] (const Pending& p) { return p.time > now; });
        due.assign (state.pending.begin(), end);
        state.pending.erase (state.pending.begin(), end);
    }

    for (const auto& p : due)
        toWire (device, p.bytes);
}

void InMemoryMidiPortLayer::deliverDueMessages()
{
    juce::StringArray devices;

    {
        const juce::ScopedLock sl (lock);

        // Names are gathered under the lock and each device is delivered separately, so listeners
        // that run during delivery can change the map safely.
        for (const auto& state : outputStates)
            devices.add (state.first);
    }

    for (const auto& d : devices)
        deliverDue (d);
}

bool InMemoryMidiPortLayer::sendToInput (const juce::String& identifier, const juce::MidiMessage& message)
{
    // Pushing under the layer lock keeps an input's destructor from removing it in mid-call.
    const juce::ScopedLock sl (lock);
    auto it = openInputs.find (identifier);

    if (it == openInputs.end())
        return false;

    it->second->push (message);
    return true;
}

bool InMemoryMidiPortLayer::waitUntilInputsIdle (int timeoutMs) const
{
    // Returns true at once when no inputs are open. Returns false only once the deadline has
    // passed with some input still busy.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        {
            const juce::ScopedLock sl (lock);
            auto idle = true;

            for (const auto& input : openInputs)
                idle = idle && input.second->isIdle();

            if (idle)
                return true;
        }

        if (juce::Time::getMillisecondCounter() > end)
            return false;

        // Yields between polls so the input threads can run.
        juce::Thread::yield();
    }
}

//==============================================================================
juce::Array<juce::MidiDeviceInfo> InMemoryMidiPortLayer::getDevices (bool isInput)
{
    const juce::ScopedLock sl (lock);
    // Returns a copy, so callers never see later changes to the list.
    return isInput ? inputs : outputs;
}

std::unique_ptr<MidiPortLayer::Input> InMemoryMidiPortLayer::openInput (const juce::String& identifier,
                                                                        juce::MidiInputCallback* callback)
{
    const juce::ScopedLock sl (lock);
    auto present = std::any_of (inputs.begin(), inputs.end(),
                                [&] (const juce::MidiDeviceInfo& d) { return d.identifier == identifier; });

    // A null result stands for an unlisted, failing or already open device, so each identifier has
    // at most one live input.
    if (! present || failing.contains (identifier) || openInputs.count (identifier) > 0)
        return {};

    auto input = std::make_unique<MemoryInput> (*this, identifier, callback);
    // The caller owns the input; the map holds a raw pointer that the input's destructor removes.
    openInputs[identifier] = input.get();
    return input;
}

std::unique_ptr<MidiPortLayer::Output> InMemoryMidiPortLayer::openOutput (const juce::String& identifier)
{
    const juce::ScopedLock sl (lock);
    auto present = std::any_of (outputs.begin(), outputs.end(),
                                [&] (const juce::MidiDeviceInfo& d) { return d.identifier == identifier; });

    // operator[] creates the state on this check, so a failed open still leaves an entry.
    if (! present || failing.contains (identifier) || outputStates[identifier].open)
        return {};

    // The open flag is cleared again by the output's destructor.
    outputStates[identifier].open = true;
    return std::make_unique<MemoryOutput> (*this, identifier);
}
