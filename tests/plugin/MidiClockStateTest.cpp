/*
 * Drives MidiClockState block by block with synthetic host positions and checks the MIDI real-time
 * and song-position messages it writes. A Block describes one host callback, toPosition turns it
 * into a playhead position, and run calls generate once per block on the same clock object. Each
 * emitted message is tagged with its block index and sample offset, so whole sequences can be
 * compared. Because the clock carries state from one call to the next, block order matters, and
 * the first block is compared with the clock's start-up state, which is why most sequences open
 * with FC and F2.
 */
#include "plugin/MidiClockState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
    using ByteVector = std::vector<juce::uint8>;

    struct ClockEvent
    {
        int block, sample;
        ByteVector bytes;

        bool operator== (const ClockEvent& o) const { return block == o.block && sample == o.sample && bytes == o.bytes; }
    };

    // gtest calls PrintTo to show a failing event as its block, sample and hex bytes instead of
    // raw memory.
    void PrintTo (const ClockEvent& e, std::ostream* os)
    {
        *os << "{block " << e.block << ", sample " << e.sample << ",";

        for (auto b : e.bytes)
            *os << " " << juce::String::toHexString ((int) b).toUpperCase();

        *os << "}";
    }

    // The fields after playing have defaults, so stopped and playing can build a block from its
    // position and length alone.
    struct Block
    {
        double ppq;
        bool playing;
        int samples = 512;
        double bpm = 120.0;
        double loopStart = 0.0, loopEnd = 0.0;
        bool looping = false;
    };

    Block stopped (double ppq, int samples = 512)          { return { ppq, false, samples }; }
    Block playing (double ppq, int samples = 512)          { return { ppq, true, samples }; }

    Block loopingBlock (double ppq, int samples, double start, double end)
    {
        auto b = playing (ppq, samples);
        b.looping = true;
        b.loopStart = start;
        b.loopEnd = end;
        return b;
    }

    Block withTempo (Block b, double bpm)                  { b.bpm = bpm; return b; }

    /** Consecutive playing blocks that follow the transport on from a start position. */
    std::vector<Block> playFor (double startPpq, int numBlocks, int samples, double sampleRate, double bpm = 120.0)
    {
        std::vector<Block> blocks;

        // Each block starts where the previous one ended: block i lies i × n × bpm / 60 /
        // sampleRate quarter notes on, so 512 samples at 120 BPM and 48 kHz advance about 0.0213
        // quarter notes.
        for (int i = 0; i < numBlocks; ++i)
            blocks.push_back (withTempo (playing (startPpq + i * samples * bpm / 60.0 / sampleRate, samples), bpm));

        return blocks;
    }

    template <typename... Lists>
    std::vector<Block> concat (Lists... lists)
    {
        // The fold expression appends every list in argument order.
        std::vector<Block> all;
        (all.insert (all.end(), lists.begin(), lists.end()), ...);
        return all;
    }

    juce::AudioPlayHead::CurrentPositionInfo toPosition (const Block& b)
    {
        juce::AudioPlayHead::CurrentPositionInfo pos;
        pos.ppqPosition = b.ppq;
        pos.isPlaying = b.playing;
        pos.bpm = b.bpm;
        pos.isLooping = b.looping;
        pos.ppqLoopStart = b.loopStart;
        pos.ppqLoopEnd = b.loopEnd;
        return pos;
    }

    std::vector<ClockEvent> run (MidiClockState& clock, const std::vector<Block>& blocks, double sampleRate, bool withTicks)
    {
        std::vector<ClockEvent> events;
        juce::MidiBuffer buffer;

        for (int b = 0; b < (int) blocks.size(); ++b)
        {
            buffer.clear();
            clock.generate (toPosition (blocks[(size_t) b]), &buffer, blocks[(size_t) b].samples, sampleRate);

            for (const auto meta : buffer)
            {
                const auto* data = meta.data;

                // With withTicks false the F8 timing clocks are dropped, so a case can list only
                // the transport messages.
                if (withTicks || data[0] != 0xf8)
                    events.push_back ({ b, meta.samplePosition, ByteVector (data, data + meta.numBytes) });
            }
        }

        return events;
    }

    // FC is stop, FB continue, F8 timing clock and F2 song position pointer, whose two data bytes
    // are the low and high 7 bits of a count of sixteenth notes.
    const ByteVector fc { 0xfc }, fb { 0xfb }, f8 { 0xf8 };
    ByteVector f2 (int lsb, int msb)  { return { 0xf2, (juce::uint8) lsb, (juce::uint8) msb }; }

    struct ClockCase
    {
        const char* name;
        std::vector<Block> blocks;
        bool withTicks;
        std::vector<ClockEvent> expected;
        double sampleRate = 48000.0;
    };

    // At 120 BPM and 48 kHz a quarter note is 24,000 samples and a tick 1,000.
    constexpr double qnPerSample = 1.0 / 24000.0;
}

// Worked example for the second case: 3.1 quarter notes is 12.4 sixteenths, rounded up to 13. FB
// waits for that sixteenth at 3.25, which is 0.15 quarter notes or 3,600 samples into the block.
// Ticks land on whole thousands of song samples; 3.1 quarter notes is sample 74,400, so they fall
// at 600, 1,600 and 2,600.
TEST (MidiClockState, TransportSequencesGiveTheirMessages)
{
    // In the stopped-move case each step of 0.0018 quarter notes is 0.9 ms at 120 BPM and sends
    // nothing, while the last step of 0.0021 is 1.05 ms and sends FC and F2. In the loop case each
    // block is a third of a quarter note, so the loop end at 1.0 is sample 24,000, and FC comes
    // one 1,000-sample tick earlier, at 7,000 in the fourth block. A position of -1 quarter note
    // is -4 sixteenths, whose low 14 bits are 0x3FFC.
    const ClockCase cases[] =
    {
        { "start at 0 from a stopped 0: no F2, FB and F8 at sample 0",
          { stopped (0), stopped (0), playing (0) }, true,
          { { 0, 0, fc }, { 0, 0, f2 (0, 0) }, { 2, 0, fb }, { 2, 0, f8 } } },

        { "start at 3.1 after a stop at 0: F2 13, FB at 3.25",
          { stopped (0), stopped (0), playing (3.1, 4096) }, true,
          { { 0, 0, fc }, { 0, 0, f2 (0, 0) }, { 2, 0, f2 (13, 0) },
            { 2, 600, f8 }, { 2, 1600, f8 }, { 2, 2600, f8 }, { 2, 3600, fb }, { 2, 3600, f8 } } },

        { "stop: FC and F2 rounded up to a sixteenth",
          { stopped (0), playing (0), playing (512 * qnPerSample), stopped (1024 * qnPerSample) }, true,
          { { 0, 0, fc }, { 0, 0, f2 (0, 0) }, { 1, 0, fb }, { 1, 0, f8 }, { 2, 488, f8 },
            { 3, 0, fc }, { 3, 0, f2 (1, 0) } } },

        { "stopped transport moved by less than 1 ms, then by more",
          { stopped (0), stopped (0.0018), stopped (0.0036), stopped (0.0057) }, true,
          { { 0, 0, fc }, { 0, 0, f2 (0, 0) }, { 3, 0, fc }, { 3, 0, f2 (1, 0) } } },

        { "relocation while running: FC, F2, FB on the next sixteenth",
          concat (std::vector<Block> { stopped (0) }, playFor (0, 2, 512, 48000.0), std::vector<Block> { playing (2.1, 4096) }), false,
          { { 0, 0, fc }, { 0, 0, f2 (0, 0) }, { 1, 0, fb },
            { 3, 0, fc }, { 3, 0, f2 (9, 0) }, { 3, 3600, fb } } },

        { "a loop whose start equals its end never stops",
          { stopped (0), loopingBlock (0, 4800, 0.1, 0.1) }, false,
          { { 0, 0, fc }, { 0, 0, f2 (0, 0) }, { 1, 0, fb } } },

        { "loop end: FC one tick early, after the wrap F2 and FB without a second FC",
          { stopped (0),
            loopingBlock (0, 8000, 0, 1), loopingBlock (8000 * qnPerSample, 8000, 0, 1),
            loopingBlock (16000 * qnPerSample, 8000, 0, 1), loopingBlock (0, 8000, 0, 1) }, false,
          { { 0, 0, fc }, { 0, 0, f2 (0, 0) }, { 1, 0, fb },
            { 3, 7000, fc },
            { 4, 0, f2 (0, 0) }, { 4, 0, fb } } },

        { "transport already playing at the first block gets F2 and FB",
          { playing (1.0) }, true,
          { { 0, 0, f2 (4, 0) }, { 0, 0, fb }, { 0, 0, f8 } } },

        { "tempo 0 gives no timing clock",
          { stopped (0), withTempo (playing (0, 4096), 0.0), withTempo (playing (0, 4096), -10.0) }, true,
          { { 0, 0, fc }, { 0, 0, f2 (0, 0) }, { 1, 0, fb } } },

        { "negative song position sends the low 14 bits of the sixteenth count",
          { stopped (-1.0) }, false,
          { { 0, 0, fc }, { 0, 0, f2 (0x7c, 0x7f) } } },

        { "song position pointer beyond 127 sixteenths",
          { stopped (100.0) }, false,
          { { 0, 0, fc }, { 0, 0, f2 (400 % 128, 400 / 128) } } },
    };

    // A fresh clock per case keeps one sequence's state from leaking into the next.
    for (const auto& c : cases)
    {
        MidiClockState clock;
        EXPECT_EQ (run (clock, c.blocks, c.sampleRate, c.withTicks), c.expected) << c.name;
    }
}

TEST (MidiClockState, DisabledClockStillSendsTransportMessages)
{
    MidiClockState clock;
    clock.setEnabled (false);
    const auto events = run (clock, concat (std::vector<Block> { stopped (0) }, playFor (0, 10, 512, 48000.0)), 48000.0, true);

    // Ten playing blocks would otherwise produce F8 ticks, so only the transport's FC, F2 and FB
    // remain.
    const std::vector<ClockEvent> expected { { 0, 0, fc }, { 0, 0, f2 (0, 0) }, { 1, 0, fb } };
    EXPECT_EQ (events, expected);
}

TEST (MidiClockState, NoBufferDoesNothing)
{
    MidiClockState clock;
    // With no buffer nothing can be written, and as the next check shows, no state is consumed
    // either.
    clock.generate (toPosition (stopped (0)), nullptr, 512, 48000.0);

    // The first real call still sees the start-up jump.
    const std::vector<ClockEvent> expected { { 0, 0, fc }, { 0, 0, f2 (0, 0) } };
    EXPECT_EQ (run (clock, { stopped (0) }, 48000.0, false), expected);
}

TEST (MidiClockState, WholeTickMatchesEveryThousandthSampleAt48k)
{
    MidiClockState clock;
    const auto events = run (clock, concat (std::vector<Block> { stopped (0) }, playFor (0.5, 200, 480, 48000.0)), 48000.0, true);

    // Position 0.5 is sample 12,000 of the song; each block is 480 samples.
    int ticks = 0;

    for (const auto& e : events)
    {
        if (e.bytes != f8)
            continue;

        const auto songSample = 12000 + (e.block - 1) * 480 + e.sample;
        EXPECT_EQ (songSample % 1000, 0) << songSample;
        ++ticks;
    }

    // 200 blocks of 480 samples span 96,000 samples, so one tick per 1,000 samples gives 96.
    EXPECT_EQ (ticks, 200 * 480 / 1000);
}

TEST (MidiClockState, LongRunAt44100KeepsTwentyFourTicksPerQuarterNote)
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    constexpr int quarterNotes = 400;
    // 22,050 samples per quarter note is 120 BPM at 44.1 kHz, so a tick lasts 22,050 / 24 = 918.75
    // samples. Tick times rarely fall on a whole sample, and the check shows that rounding does
    // not drift over 9,600 ticks.
    constexpr juce::int64 totalSamples = (juce::int64) quarterNotes * 22050;

    MidiClockState clock;
    juce::MidiBuffer buffer;
    // The storage pointer is taken after reserving, so the later check can tell whether any block
    // forced a reallocation.
    buffer.ensureSize (2048);
    const auto* storage = buffer.data.getRawDataPointer();
    juce::AudioPlayHead::CurrentPositionInfo pos;
    pos.isPlaying = true;

    std::vector<juce::int64> tickSamples;

    for (juce::int64 start = 0; start < totalSamples; start += blockSize)
    {
        const auto n = (int) juce::jmin ((juce::int64) blockSize, totalSamples - start);
        // The position is derived from the absolute sample count rather than accumulated, so the
        // host timeline itself cannot drift.
        pos.ppqPosition = (double) start / 22050.0;
        buffer.clear();
        clock.generate (pos, &buffer, n, sampleRate);

        for (const auto meta : buffer)
            if (meta.data[0] == 0xf8)
                tickSamples.push_back (start + meta.samplePosition);
    }

    ASSERT_EQ ((int) tickSamples.size(), 24 * quarterNotes);
    EXPECT_EQ (buffer.data.getRawDataPointer(), storage) << "the reserved storage was never outgrown";

    // Tick k falls on the first sample at or after k * 918.75.
    for (int k = 0; k < (int) tickSamples.size(); ++k)
        ASSERT_EQ (tickSamples[(size_t) k], (juce::int64) std::ceil (k * 918.75)) << "tick " << k;
}

TEST (MidiClockState, AbsurdHostValuesStayBounded)
{
    const auto inf = std::numeric_limits<double>::infinity();
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    struct Case
    {
        const char* name;
        Block block;
        double sampleRate;
    };

    const Case cases[] =
    {
        { "tempo far above a tick per sample",  withTempo (playing (1.0), 1.0e9),   48000.0 },
        { "tempo of 1e300",                     withTempo (playing (1.0), 1.0e300), 48000.0 },
        { "infinite tempo",                     withTempo (playing (1.0), inf),     48000.0 },
        { "NaN tempo",                          withTempo (playing (1.0), nan),     48000.0 },
        { "huge position",                      playing (1.0e300),                  48000.0 },
        { "huge negative position",             playing (-1.0e300),                 48000.0 },
        { "NaN position",                       playing (nan),                      48000.0 },
        { "infinite position",                  stopped (inf),                      48000.0 },
        { "no sample rate",                     playing (1.0),                      0.0 },
        { "NaN loop end",                       loopingBlock (1.0, 512, 0.0, nan),  48000.0 },
    };

    for (const auto& c : cases)
    {
        MidiClockState clock;
        const auto events = run (clock, { c.block, c.block }, c.sampleRate, true);
        // Whatever the tempo, position or rate, two blocks may give at most 2 × (samples + 3)
        // events: one tick per sample plus a few transport messages per block.
        EXPECT_LE ((int) events.size(), 2 * (c.block.samples + 3)) << c.name;
    }

    // Ticks shorter than a sample give one F8 per sample.
    MidiClockState clock;
    // At 1e9 BPM a tick lasts far less than a sample, yet a 64-sample block must give exactly 64
    // F8 messages.
    const auto events = run (clock, { withTempo (playing (0.0, 64), 1.0e9) }, 48000.0, true);
    EXPECT_EQ (std::count_if (events.begin(), events.end(), [] (const ClockEvent& e) { return e.bytes == f8; }), 64);
}

TEST (MidiClockState, PositionRecordKeepsDefaultsForMissingFields)
{
    // An empty PositionInfo sets no optional fields, so the record keeps 120 BPM, 4/4, stopped at
    // position 0.
    const auto none = MidiClockState::makePositionRecord ({});
    EXPECT_EQ (none.bpm, 120.0);
    EXPECT_EQ (none.timeSigNumerator, 4);
    EXPECT_EQ (none.timeSigDenominator, 4);
    EXPECT_FALSE (none.isPlaying);
    EXPECT_EQ (none.ppqPosition, 0.0);

    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (90.0);
    info.setPpqPosition (7.5);
    info.setIsPlaying (true);
    info.setIsLooping (true);
    info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 4.0, 8.0 });

    const auto record = MidiClockState::makePositionRecord (info);
    EXPECT_EQ (record.bpm, 90.0);
    EXPECT_EQ (record.ppqPosition, 7.5);
    EXPECT_TRUE (record.isPlaying);
    EXPECT_TRUE (record.isLooping);
    EXPECT_EQ (record.ppqLoopStart, 4.0);
    EXPECT_EQ (record.ppqLoopEnd, 8.0);
    // The time signature is left unset by the host here, so it keeps its default while the set
    // fields are copied.
    EXPECT_EQ (record.timeSigNumerator, 4);
}
