/*
 * Checks HostMidiOutQueue, which holds MIDI messages stamped by a millisecond counter and later
 * drains them into a juce::MidiBuffer, spread over one block. QueueWithClock gives the queue a
 * clock function that returns its own now field, so appendAt sets each message's stamp exactly,
 * and drain hands back sample positions and bytes in buffer order. The tests cover how stamps map
 * to sample positions, wrap of the 32-bit counter, the 500 ms age limit on append, loss of the
 * oldest message when full, refused input, and the pitch-bend and mod-wheel helpers.
 */
#include "plugin/HostMidiOutQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using ByteVector = std::vector<juce::uint8>;

    struct Drained
    {
        int sample;
        ByteVector bytes;

        bool operator== (const Drained& o) const { return sample == o.sample && bytes == o.bytes; }
    };

    // Lets gtest print a Drained in failure messages as its sample and hex bytes rather than as
    // raw memory.
    void PrintTo (const Drained& d, std::ostream* os)
    {
        *os << "{sample " << d.sample << ",";

        for (auto b : d.bytes)
            *os << " " << juce::String::toHexString ((int) b);

        *os << "}";
    }

    /** A queue whose millisecond clock the test sets. */
    struct QueueWithClock
    {
        // The lambda reads now through this on every call, so each change appendAt makes is seen
        // by the next append.
        explicit QueueWithClock (int capacity = HostMidiOutQueue::defaultCapacity)
            : queue (capacity, [this] { return now; }) {}

        void appendAt (juce::uint32 stamp, const juce::MidiMessage& m)
        {
            now = stamp;
            EXPECT_TRUE (queue.append (m));
        }

        std::vector<Drained> drain (int numSamples)
        {
            juce::MidiBuffer out;
            queue.drainInto (out, numSamples);
            std::vector<Drained> result;

            for (const auto meta : out)
                result.push_back ({ meta.samplePosition, ByteVector (meta.data, meta.data + meta.numBytes) });

            return result;
        }

        // Declared before queue, so it is initialised before the queue that reads it exists.
        juce::uint32 now = 0;
        HostMidiOutQueue queue;
    };

    // Message i carries note number i, so each drained event's bytes show which appended message
    // it was.
    juce::MidiMessage note (int n)        { return juce::MidiMessage::noteOn (1, n, (juce::uint8) 100); }
    ByteVector noteBytes (int n)               { return { 0x90, (juce::uint8) n, 100 }; }
}

TEST (HostMidiOutQueue, DrainSpreadsMessagesByTheirStamps)
{
    struct Case
    {
        const char* name;
        std::vector<juce::uint32> stamps;
        int samples;
        std::vector<int> expected;
    };

    // The expected positions match (stamp − first) × samples / (last − first + 1), rounded with
    // halves to even and held below the block's end. For example, 5 × 512 / 11 ≈ 232.7 gives 233;
    // in the halves case 1 × 2 / 4 = 0.5 gives 0 and 1.5 is held at 1; in the last case 499 / 500
    // is held at 0.
    const Case cases[] =
    {
        { "three messages 5 ms apart",          { 1000, 1005, 1010 },                     512, { 0, 233, 465 } },
        { "one message alone",                  { 1000 },                                 512, { 0 } },
        { "same stamp",                         { 77, 77, 77 },                           64,  { 0, 0, 0 } },
        { "across the counter's wrap",          { 0xfffffffe, 3, 8 },                     512, { 0, 233, 465 } },
        { "stamps from a negative counter",     { 0x80000000u - 5, 0x80000000u, 0x80000000u + 5 }, 512, { 0, 233, 465 } },
        { "halves go to the even sample",       { 0, 1, 2, 3 },                           2,   { 0, 0, 1, 1 } },
        { "last message stays inside the block", { 0, 499 },                              1,   { 0, 0 } },
    };

    // In the two wrap cases the stamps differ by 5 and 10 ms modulo 2^32, and the positions equal
    // those of the first case.
    for (const auto& c : cases)
    {
        QueueWithClock q;

        for (size_t i = 0; i < c.stamps.size(); ++i)
            q.appendAt (c.stamps[i], note ((int) i));

        const auto drained = q.drain (c.samples);
        ASSERT_EQ (drained.size(), c.expected.size()) << c.name;

        for (size_t i = 0; i < drained.size(); ++i)
        {
            EXPECT_EQ (drained[i].sample, c.expected[i]) << c.name << " message " << i;
            EXPECT_EQ (drained[i].bytes, noteBytes ((int) i)) << c.name << " message " << i;
        }

        EXPECT_TRUE (q.queue.isEmpty()) << c.name;
    }
}

TEST (HostMidiOutQueue, BlockOfNoSamplesKeepsTheMessages)
{
    QueueWithClock q;
    q.appendAt (1000, note (1));
    q.appendAt (1005, note (2));

    // A zero-sample drain gives nothing and keeps both messages. The next drain places them as
    // usual: 5 × 50 / 6 ≈ 41.7 gives 42.
    EXPECT_TRUE (q.drain (0).empty());
    EXPECT_EQ (q.queue.size(), 2);

    const std::vector<Drained> expected { { 0, noteBytes (1) }, { 42, noteBytes (2) } };
    EXPECT_EQ (q.drain (50), expected);
}

TEST (HostMidiOutQueue, AppendDropsMessagesOlderThan500Ms)
{
    struct Case
    {
        const char* name;
        juce::uint32 first, second;
        int expectedSize;
    };

    // Only a gap of more than 500 ms drops the older message. Gaps count across the wrap, so
    // 0xffffff00 + 600 wraps to a small stamp and still counts as 600 ms, and the last case
    // crosses 0x80000000 with a 700 ms gap.
    const Case cases[] =
    {
        { "600 ms later drops the first",        1000, 1600, 1 },
        { "exactly 500 ms later keeps it",       1000, 1500, 2 },
        { "600 ms later across the wrap",        0xffffff00u, 0xffffff00u + 600u, 1 },
        { "400 ms later across the wrap",        0xffffff00u, 0xffffff00u + 400u, 2 },
        { "from a negative to a positive stamp", 0x7fffff00u, 0x7fffff00u + 700u, 1 },
    };

    for (const auto& c : cases)
    {
        QueueWithClock q;
        q.appendAt (c.first, note (1));
        q.appendAt (c.second, note (2));
        EXPECT_EQ (q.queue.size(), c.expectedSize) << c.name;

        const auto drained = q.drain (16);
        ASSERT_FALSE (drained.empty()) << c.name;
        // Whichever message is dropped, the newer one is always drained last.
        EXPECT_EQ (drained.back().bytes, noteBytes (2)) << c.name;
    }
}

TEST (HostMidiOutQueue, FullQueueGivesUpItsOldestMessage)
{
    // Capacity 4 and six appends at one stamp: notes 0 and 1, the oldest, are pushed out, and
    // notes 2 to 5 remain in order.
    QueueWithClock q (4);

    for (int i = 0; i < 6; ++i)
        q.appendAt (100, note (i));

    EXPECT_EQ (q.queue.size(), 4);
    const auto drained = q.drain (8);
    ASSERT_EQ (drained.size(), 4u);

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (drained[(size_t) i].bytes, noteBytes (i + 2));
}

TEST (HostMidiOutQueue, RefusesEmptyAndLongMessages)
{
    QueueWithClock q;
    const juce::uint8 sysex[] { 0xf0, 0x07, 0x46, 0xf7 };

    // A four-byte message is refused, as are a zero length and a null pointer, and nothing is
    // stored in any of these cases.
    EXPECT_FALSE (q.queue.append (sysex, 4));
    EXPECT_FALSE (q.queue.append (sysex, 0));
    EXPECT_FALSE (q.queue.append (nullptr, 3));
    EXPECT_TRUE (q.queue.isEmpty());
}

TEST (HostMidiOutQueue, PitchBendAndModWheelForTheHost)
{
    struct Case
    {
        const char* name;
        bool pitchBend;
        int channel, value;
        ByteVector expected;     // empty: nothing is queued
    };

    // Pitch bend splits its 14-bit value into low and high seven bits (8192 gives 00 40, 16383
    // gives 7F 7F). Channels count from 1, with 0 taken as 1 and 17 refused; a mod-wheel value of
    // 128 is refused.
    const Case cases[] =
    {
        { "pitch bend centre on channel 1",          true,  1, 8192,  { 0xe0, 0x00, 0x40 } },
        { "pitch bend top on channel 16",            true,  16, 16383, { 0xef, 0x7f, 0x7f } },
        { "pitch bend channel 0 means 1",            true,  0, 1,     { 0xe0, 0x01, 0x00 } },
        { "pitch bend channel 17 sends nothing",     true,  17, 8192, {} },
        { "mod wheel channel 0 sends on channel 1",  false, 0, 64,    { 0xb0, 0x01, 0x40 } },
        { "mod wheel on channel 10",                 false, 10, 127,  { 0xb9, 0x01, 0x7f } },
        { "mod wheel channel 17 sends nothing",      false, 17, 64,   {} },
        { "mod wheel value with bit 7 sends nothing", false, 1, 128,  {} },
    };

    for (const auto& c : cases)
    {
        QueueWithClock q;
        const auto queued = c.pitchBend ? q.queue.appendPitchBend (c.channel, c.value)
                                        : q.queue.appendModWheel (c.channel, c.value);
        // The bool from each append says whether anything was queued, and it must agree with what
        // drains.
        EXPECT_EQ (queued, ! c.expected.empty()) << c.name;

        const auto drained = q.drain (32);

        if (c.expected.empty())
        {
            EXPECT_TRUE (drained.empty()) << c.name;
        }
        else
        {
            ASSERT_EQ (drained.size(), 1u) << c.name;
            EXPECT_EQ (drained[0].bytes, c.expected) << c.name;
        }
    }
}
