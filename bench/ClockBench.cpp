#include "plugin/HostMidiOutQueue.h"
#include "plugin/MidiClockState.h"

#include <benchmark/benchmark.h>

// One block of a running clock at 120 BPM / 48 kHz, the buffer reserved as the plug-in does.
static void clockGenerate (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    constexpr double sampleRate = 48000.0;

    MidiClockState clock;
    juce::MidiBuffer buffer;
    buffer.ensureSize (2048);

    juce::AudioPlayHead::CurrentPositionInfo pos;
    pos.isPlaying = true;
    pos.isLooping = true;
    pos.ppqLoopStart = 0.0;
    pos.ppqLoopEnd = 64.0;

    juce::int64 sample = 0;

    for (auto _ : state)
    {
        pos.ppqPosition = (double) sample / 24000.0;
        clock.generate (pos, &buffer, blockSize, sampleRate);
        benchmark::DoNotOptimize (buffer.data.getRawDataPointer());
        buffer.clear();
        sample = (sample + blockSize) % (64 * 24000);
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (clockGenerate)->Arg (64)->Arg (512);

// Draining 32 queued messages (a busy wheel) into the host's buffer.
static void queueDrain (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    juce::uint32 now = 0;
    HostMidiOutQueue queue (HostMidiOutQueue::defaultCapacity, [&now] { return now; });
    juce::MidiBuffer hostBuffer;
    hostBuffer.ensureSize (2048);

    for (auto _ : state)
    {
        state.PauseTiming();

        for (int i = 0; i < 32; ++i)
        {
            now += 1;
            queue.appendModWheel (1, i);
        }

        state.ResumeTiming();
        queue.drainInto (hostBuffer, blockSize);
        benchmark::DoNotOptimize (hostBuffer.data.getRawDataPointer());
        hostBuffer.clear();
    }
}
BENCHMARK (queueDrain)->Arg (64)->Arg (512);

// Appending one message, as the MIDI input thread does for every thru message.
static void queueAppend (benchmark::State& state)
{
    juce::uint32 now = 0;
    HostMidiOutQueue queue (HostMidiOutQueue::defaultCapacity, [&now] { return now; });

    for (auto _ : state)
    {
        ++now;
        queue.appendPitchBend (1, (int) (now & 0x3fff));
    }
}
BENCHMARK (queueAppend);
