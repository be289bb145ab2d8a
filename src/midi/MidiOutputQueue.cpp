/*
 * Implements a multi-producer ring of fixed 64-byte cells, in which each cell's sequence number
 * says whether it is free, claimed or filled. In push, a producer claims consecutive cells with
 * one compare-exchange on enqueuePosition, copies in a Header and the bytes, publishes each cell
 * with a release store and posts the wakeup. One consumer at a time (run on the queue's thread, or
 * any caller of deliverQueued) copies finished messages out in position order. It frees their
 * cells for the next lap and hands runs of them to deliver.
 */
#include "midi/MidiOutputQueue.h"

#include <cstring>

#if JUCE_LINUX || JUCE_BSD
 #include <semaphore.h>
#endif

//==============================================================================
/** Wakes the consumer thread. Posting never waits: a semaphore where the system has one that
    is posted without a lock, else the framework's event (an event object on Windows). */
struct MidiOutputQueue::Wakeup
{
   #if JUCE_LINUX || JUCE_BSD
    Wakeup()                    { sem_init (&semaphore, 0, 0); }
    ~Wakeup()                   { sem_destroy (&semaphore); }
    void post() noexcept        { sem_post (&semaphore); }

    // A signal interrupting sem_wait makes it retry; every post counts, so the thread may wake
    // once per push and find later passes empty.
    void wait()
    {
        while (sem_wait (&semaphore) != 0 && errno == EINTR) {}
    }

    sem_t semaphore;
   #else
    void post() noexcept        { event.signal(); }
    void wait()                 { event.wait (-1); }

    juce::WaitableEvent event;
   #endif
};

//==============================================================================
MidiOutputQueue::MidiOutputQueue (Deliver deliverToUse, const juce::CriticalSection* lockToUse,
                                  int numCells, bool useOwnThread)
    : juce::Thread ("MIDI output queue"),
      deliver (std::move (deliverToUse)),
      deliveryLock (lockToUse),
      wakeup (std::make_unique<Wakeup>())
{
    // Rounding up to a power of two (at least 2) lets position & mask pick a cell: numCells 1000
    // gives 1024 cells and mask 1023.
    const auto size = (juce::uint64) juce::nextPowerOfTwo (juce::jmax (2, numCells));
    cells.reset (new Cell[(size_t) size]);
    mask = size - 1;

    // Cell i starts with sequence i, meaning free for position i in the first lap; each lap raises
    // a cell's sequence by the ring size.
    for (juce::uint64 i = 0; i < size; ++i)
        cells[(size_t) i].sequence.store (i, std::memory_order_relaxed);

    runBuffer.ensureSize (4096);

    if (useOwnThread)
        startThread();
}

MidiOutputQueue::~MidiOutputQueue()
{
    // The post wakes a thread blocked in wait so that it sees the exit flag.
    signalThreadShouldExit();
    wakeup->post();
    stopThread (5000);
}

int MidiOutputQueue::cellsFor (int numBytes) noexcept
{
    if (numBytes <= firstCellBytes)
        return 1;

    // This is a ceiling division of the bytes past the first cell: with payloadBytes 56 and a
    // 32-byte Header (firstCellBytes 24), 100 bytes need 1 + (76 + 55) / 56 = 3 cells.
    return 1 + (numBytes - firstCellBytes + payloadBytes - 1) / payloadBytes;
}

int MidiOutputQueue::getMaxMessageBytes() const noexcept
{
    return firstCellBytes + (getNumCells() - 1) * payloadBytes;
}

bool MidiOutputQueue::push (const juce::uint8* data, int numBytes, int samplePosition,
                            double startMs, double samplesPerSecond, int tag) noexcept
{
    if (data == nullptr || numBytes <= 0)
        return false;

    const auto needed = (juce::uint64) cellsFor (numBytes);

    if (numBytes > getMaxMessageBytes())
    {
        ++numDropped;
        return false;
    }

    // Claims `needed` consecutive free cells. A cell at position p is free for this lap when
    // its sequence equals p; below p it still holds a message of the previous lap (full);
    // above p another producer has already claimed it (our position is stale).
    auto position = enqueuePosition.load (std::memory_order_relaxed);

    for (;;)
    {
        bool stale = false;

        for (juce::uint64 i = 0; i < needed; ++i)
        {
            const auto sequence = cellAt (position + i).sequence.load (std::memory_order_acquire);
            const auto difference = (juce::int64) (sequence - (position + i));

            // A sequence below the position means this cell still holds an undelivered message of
            // the previous lap, so the ring is full and the message is dropped rather than waited
            // for.
            if (difference < 0)
            {
                ++numDropped;
                return false;
            }

            if (difference > 0)
            {
                stale = true;
                break;
            }
        }

        if (stale)
        {
            position = enqueuePosition.load (std::memory_order_relaxed);
            continue;
        }

        // The claim holds only if no other producer moved enqueuePosition meanwhile; on failure
        // position is reloaded and every needed cell is checked again.
        if (enqueuePosition.compare_exchange_weak (position, position + needed, std::memory_order_relaxed))
            break;
    }

    // The header is copied byte-wise because the payload array carries no alignment for doubles.
    const Header header { startMs, samplesPerSecond, (juce::int32) samplePosition, (juce::int32) numBytes, (juce::int32) tag };
    auto& first = cellAt (position);
    std::memcpy (first.payload, &header, sizeof (header));

    auto copied = juce::jmin (numBytes, firstCellBytes);
    std::memcpy (first.payload + sizeof (Header), data, (size_t) copied);

    for (juce::uint64 i = 1; i < needed; ++i)
    {
        const auto chunk = juce::jmin (numBytes - copied, payloadBytes);
        std::memcpy (cellAt (position + i).payload, data + copied, (size_t) chunk);
        copied += chunk;
    }

    // Publishing with position + 1 after all bytes are written pairs with the consumer's acquire
    // loads, so a half-written cell is never read.
    for (juce::uint64 i = 0; i < needed; ++i)
        cellAt (position + i).sequence.store (position + i + 1, std::memory_order_release);

    wakeup->post();
    return true;
}

void MidiOutputQueue::deliverQueued()
{
    // A given delivery lock is taken first so that deliver can take it too; without one,
    // consumerLock is taken twice, which the reentrant CriticalSection allows.
    const juce::ScopedLock outer (deliveryLock != nullptr ? *deliveryLock : consumerLock);
    const juce::ScopedLock inner (consumerLock);

    bool haveRun = false;
    Header runHeader {};
    runBuffer.clear();

    auto flushRun = [&]
    {
        if (haveRun && ! runBuffer.isEmpty() && deliver != nullptr)
            deliver (runBuffer, runHeader.startMs, runHeader.samplesPerSecond, runHeader.tag);

        runBuffer.clear();
        haveRun = false;
    };

    // Only what was claimed before this hand-over began: producers that keep pushing must not
    // hold the consumer (and the delivery lock) here for ever.
    const auto end = enqueuePosition.load (std::memory_order_acquire);

    while (dequeuePosition < end)
    {
        auto& first = cellAt (dequeuePosition);

        // A claimed but unpublished cell stops the pass, since skipping it would reorder messages;
        // its producer posts after publishing, so a later pass picks it up.
        if (first.sequence.load (std::memory_order_acquire) != dequeuePosition + 1)
            break;

        Header header;
        std::memcpy (&header, first.payload, sizeof (header));
        const auto numBytes = header.numBytes;
        const auto needed = (juce::uint64) cellsFor (numBytes);

        // A long message is complete once its producer has published every cell.
        bool complete = true;

        for (juce::uint64 i = 1; i < needed && complete; ++i)
            complete = cellAt (dequeuePosition + i).sequence.load (std::memory_order_acquire) == dequeuePosition + i + 1;

        if (! complete)
            break;

        if (messageBytes.getSize() < (size_t) numBytes)
            messageBytes.setSize ((size_t) numBytes);

        auto* dest = static_cast<juce::uint8*> (messageBytes.getData());
        auto copied = juce::jmin (numBytes, firstCellBytes);
        std::memcpy (dest, first.payload + sizeof (Header), (size_t) copied);

        for (juce::uint64 i = 1; i < needed; ++i)
        {
            const auto chunk = juce::jmin (numBytes - copied, payloadBytes);
            std::memcpy (dest + copied, cellAt (dequeuePosition + i).payload, (size_t) chunk);
            copied += chunk;
        }

        // A sequence of position + size frees the cell for the producer that reaches it one lap
        // later.
        for (juce::uint64 i = 0; i < needed; ++i)
            cellAt (dequeuePosition + i).sequence.store (dequeuePosition + i + mask + 1, std::memory_order_release);

        dequeuePosition += needed;

        // A run keeps the order of its pushes: a message placed before the run's last one
        // starts a new run.
        if (haveRun && (header.startMs != runHeader.startMs || header.samplesPerSecond != runHeader.samplesPerSecond
                         || header.tag != runHeader.tag || header.samplePosition < runHeader.samplePosition))
            flushRun();

        // Example: positions 10 then 5 with equal start and tag form two runs, since a MidiBuffer
        // would sort 5 first. addEvent copies the bytes, so dest is reused.
        runHeader = header;
        haveRun = true;
        runBuffer.addEvent (dest, numBytes, header.samplePosition);
    }

    flushRun();
}

void MidiOutputQueue::run()
{
    while (! threadShouldExit())
    {
        wakeup->wait();

        if (threadShouldExit())
            break;

        deliverQueued();
    }
}
