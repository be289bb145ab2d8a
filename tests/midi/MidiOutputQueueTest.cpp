#include "midi/MidiOutputQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
    struct QueuedRun
    {
        std::vector<std::vector<int>> messages;
        std::vector<int> positions;
        double startMs, rate;
        int tag;
    };

    /** Collects what the queue delivers; safe to call from the queue's thread. */
    struct QueueCollector
    {
        MidiOutputQueue::Deliver deliver()
        {
            return [this] (const juce::MidiBuffer& buffer, double startMs, double rate, int tag)
            {
                QueuedRun run { {}, {}, startMs, rate, tag };

                for (const auto metadata : buffer)
                {
                    run.messages.emplace_back (metadata.data, metadata.data + metadata.numBytes);
                    run.positions.push_back (metadata.samplePosition);
                }

                const std::lock_guard<std::mutex> sl (lock);
                runs.push_back (std::move (run));
            };
        }

        std::vector<QueuedRun> take()
        {
            const std::lock_guard<std::mutex> sl (lock);
            return std::move (runs);
        }

        std::mutex lock;
        std::vector<QueuedRun> runs;
    };

    std::vector<juce::uint8> queuedSysEx (int size, int seed)
    {
        std::vector<juce::uint8> bytes ((size_t) size);

        for (int i = 0; i < size; ++i)
            bytes[(size_t) i] = (juce::uint8) ((i * 7 + seed) & 0x7f);

        bytes.front() = 0xF0;
        bytes.back() = 0xF7;
        return bytes;
    }
}

TEST (MidiOutputQueue, RunsKeepTheirStartRateAndOrder)
{
    QueueCollector collector;
    MidiOutputQueue queue (collector.deliver());

    const juce::uint8 clock[] { 0xF8 };
    const juce::uint8 note[] { 0x90, 60, 100 };
    const juce::uint8 cc[] { 0xB0, 7, 90 };
    const auto longMessage = queuedSysEx (300, 3);

    struct Push { const juce::uint8* data; int size; int position; double start, rate; int tag; };
    const Push pushes[] =
    {
        { clock, 1, 0,   1000.0, 48000.0, 1 },     // one block of clock: one run
        { clock, 1, 100, 1000.0, 48000.0, 1 },
        { clock, 1, 400, 1000.0, 48000.0, 1 },
        { note,  3, 10,  1002.0, 48000.0, 1 },     // another start: a new run
        { cc,    3, 5,   1002.0, 48000.0, 1 },     // placed before the last one: a new run
        { longMessage.data(), (int) longMessage.size(), 0, 1002.0, 1000.0, 1 },
        { cc,    3, 0,   1002.0, 1000.0, 2 },      // another output's tag
    };

    // The thread may take them out at any moment: hand over everything before looking.
    for (auto& p : pushes)
        ASSERT_TRUE (queue.push (p.data, p.size, p.position, p.start, p.rate, p.tag));

    queue.deliverQueued();

    // Runs may be split where the thread happened to take them out; joined they are the pushes.
    std::vector<Push> got;
    std::vector<std::vector<int>> gotBytes;

    for (auto& run : collector.take())
    {
        for (size_t i = 0; i < run.messages.size(); ++i)
        {
            got.push_back ({ nullptr, (int) run.messages[i].size(), run.positions[i], run.startMs, run.rate, run.tag });
            gotBytes.push_back (run.messages[i]);
        }

        // Inside a run the positions never go back.
        for (size_t i = 1; i < run.positions.size(); ++i)
            EXPECT_LE (run.positions[i - 1], run.positions[i]);
    }

    ASSERT_EQ (got.size(), std::size (pushes));

    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ (gotBytes[i], std::vector<int> (pushes[i].data, pushes[i].data + pushes[i].size)) << i;
        EXPECT_EQ (got[i].position, pushes[i].position) << i;
        EXPECT_EQ (got[i].start, pushes[i].start) << i;
        EXPECT_EQ (got[i].rate, pushes[i].rate) << i;
        EXPECT_EQ (got[i].tag, pushes[i].tag) << i;
    }

    EXPECT_EQ (queue.getNumDropped(), 0u);
}

TEST (MidiOutputQueue, AFullQueueDropsAndCountsButNeverBlocks)
{
    // No thread and no hand-over: nothing leaves the queue.
    MidiOutputQueue queue ({}, nullptr, 8, false);
    ASSERT_EQ (queue.getNumCells(), 8);

    const auto longMessage = queuedSysEx (queue.getMaxMessageBytes(), 1);
    const auto tooLong = queuedSysEx (queue.getMaxMessageBytes() + 1, 1);
    const juce::uint8 note[] { 0x90, 60, 100 };

    EXPECT_FALSE (queue.push (tooLong.data(), (int) tooLong.size(), 0, 0.0, 1000.0, 1));
    EXPECT_FALSE (queue.push (note, 0, 0, 0.0, 1000.0, 1));
    EXPECT_EQ (queue.getNumDropped(), 1u);

    // A message that takes every cell, then nothing fits until it is taken out.
    std::atomic<int> delivered { 0 };
    MidiOutputQueue counted ([&] (const juce::MidiBuffer& b, double, double, int) { delivered += b.getNumEvents(); }, nullptr, 8, false);

    ASSERT_EQ (MidiOutputQueue::cellsFor ((int) longMessage.size()), 8);
    EXPECT_TRUE (queue.push (longMessage.data(), (int) longMessage.size(), 0, 0.0, 1000.0, 1));
    EXPECT_FALSE (queue.push (note, 3, 0, 0.0, 1000.0, 1));
    EXPECT_EQ (queue.getNumDropped(), 2u);

    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE (counted.push (note, 3, i, 0.0, 1000.0, 1));

    counted.deliverQueued();
    EXPECT_EQ (delivered.load(), 8);

    // Taken out, the cells are free again, also across the ring's end.
    for (int lap = 0; lap < 5; ++lap)
    {
        EXPECT_TRUE (counted.push (longMessage.data(), 40, 0, 0.0, 1000.0, 1));
        counted.deliverQueued();
    }

    EXPECT_EQ (delivered.load(), 13);
    EXPECT_EQ (counted.getNumDropped(), 0u);
}

// Several threads push at once while the queue's own thread takes messages out: every
// message arrives whole, once, and each thread's messages keep their order.
TEST (MidiOutputQueueThreads, ProducersAndTheConsumerMeet)
{
    QueueCollector collector;
    MidiOutputQueue queue (collector.deliver(), nullptr, 256);

    constexpr int numProducers = 4, perProducer = 3000;
    std::atomic<int> pushed { 0 };
    std::vector<std::thread> producers;

    for (int p = 0; p < numProducers; ++p)
    {
        producers.emplace_back ([&, p]
        {
            for (int i = 0; i < perProducer; ++i)
            {
                // Short messages and some that span cells, each carrying its producer and number.
                auto bytes = queuedSysEx (i % 5 == 0 ? 90 : 6, p);
                bytes[1] = (juce::uint8) p;
                bytes[2] = (juce::uint8) (i >> 7);
                bytes[3] = (juce::uint8) (i & 0x7f);

                while (! queue.push (bytes.data(), (int) bytes.size(), 0, 5.0, 1000.0, 1))
                    std::this_thread::yield();

                ++pushed;
            }
        });
    }

    for (auto& t : producers)
        t.join();

    queue.deliverQueued();

    std::vector<int> next (numProducers, 0);
    int total = 0;

    for (auto& run : collector.take())
    {
        for (auto& m : run.messages)
        {
            ASSERT_GE (m.size(), 6u);
            const auto p = m[1];
            const auto i = m[2] * 128 + m[3];
            ASSERT_LT (p, numProducers);
            EXPECT_EQ (i, next[(size_t) p]) << "producer " << p;
            EXPECT_EQ (m.size(), i % 5 == 0 ? 90u : 6u);
            EXPECT_EQ (m.back(), 0xF7);
            next[(size_t) p] = i + 1;
            ++total;
        }
    }

    EXPECT_EQ (total, numProducers * perProducer);
    EXPECT_EQ (pushed.load(), numProducers * perProducer);
}
