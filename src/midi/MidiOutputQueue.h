#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>

/** Time-stamped MIDI messages on their way to an output, queued by threads that must neither
    wait nor allocate (the audio thread, the host's parameter thread).

    The storage is a ring of fixed cells reserved at construction. Any number of threads may
    push at once without a lock; a message that does not fit is dropped and counted. One
    consumer at a time (the queue's own thread, or a thread that must keep order with what is
    queued) takes the messages out in push order and hands each run of messages that shared one
    start time and rate to the deliver function as one buffer, so the output schedules them
    exactly as if they had been sent directly.
*/
class MidiOutputQueue  : private juce::Thread
{
public:
    /** Called by the consumer with a run of messages: the buffer, its start time in ms and its
        samples per second, as for MidiPortLayer::Output::sendBlockOfMessages; tag is the value
        given to push. */
    using Deliver = std::function<void (const juce::MidiBuffer&, double startMs, double samplesPerSecond, int tag)>;

    static constexpr int defaultNumCells = 2048;
    static constexpr int cellBytes = 64;

    /** deliveryLock, when given, is held around every hand-over (taken before the queue's own
        lock), so that the deliver function can take it too without a second lock order.
        numCells is rounded up to a power of two. With its own thread, the thread starts at
        once; without, messages leave only through deliverQueued. */
    explicit MidiOutputQueue (Deliver deliver, const juce::CriticalSection* deliveryLock = nullptr,
                              int numCells = defaultNumCells, bool useOwnThread = true);

    /** Stops the thread; what is still queued is dropped. */
    ~MidiOutputQueue() override;

    /** Queues one message due at startMs + samplePosition * 1000 / samplesPerSecond. Never
        waits and never allocates; false when the message is empty or does not fit (counted). */
    bool push (const juce::uint8* data, int numBytes, int samplePosition,
               double startMs, double samplesPerSecond, int tag) noexcept;

    /** Hands everything queued so far to the deliver function, on the calling thread. */
    void deliverQueued();

    /** Messages dropped because the queue was full. */
    juce::uint32 getNumDropped() const noexcept     { return numDropped.load(); }

    int getNumCells() const noexcept                { return (int) (mask + 1); }

    /** The longest message that fits into an empty queue. */
    int getMaxMessageBytes() const noexcept;

    /** Cells a message of this many bytes takes. */
    static int cellsFor (int numBytes) noexcept;

private:
    struct Header
    {
        double startMs;
        double samplesPerSecond;
        juce::int32 samplePosition;
        juce::int32 numBytes;
        juce::int32 tag;
    };

    static constexpr int payloadBytes = cellBytes - (int) sizeof (juce::uint64);
    static constexpr int firstCellBytes = payloadBytes - (int) sizeof (Header);

    struct Cell
    {
        std::atomic<juce::uint64> sequence { 0 };
        juce::uint8 payload[payloadBytes];
    };

    static_assert (sizeof (Header) < payloadBytes, "a header must fit into a cell");

    void run() override;
    Cell& cellAt (juce::uint64 position) const noexcept   { return cells[(size_t) (position & mask)]; }

    struct Wakeup;

    Deliver deliver;
    const juce::CriticalSection* deliveryLock;
    std::unique_ptr<Cell[]> cells;
    juce::uint64 mask = 0;
    std::atomic<juce::uint64> enqueuePosition { 0 };
    std::atomic<juce::uint32> numDropped { 0 };
    std::unique_ptr<Wakeup> wakeup;

    // The consumer's side: one at a time.
    juce::CriticalSection consumerLock;
    juce::uint64 dequeuePosition = 0;
    juce::MemoryBlock messageBytes;
    juce::MidiBuffer runBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiOutputQueue)
};
