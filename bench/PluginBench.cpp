/*
 * Times a VST 2 plug-in loaded from NV8_PLUGIN_PATH through VstHost in three ways: a full
 * create-and-open cycle per iteration, a 64-sample process call on a host opened once, and
 * processReplacing with a playing transport and 0 or 32 MIDI events sent first. Each benchmark
 * builds its own host, so they share no state. Within one benchmark the host is opened before any
 * block is processed. Its 48000 Hz rate also drives the time info and the block-length counter.
 */
#include "host/VstHost.h"

#include <benchmark/benchmark.h>

static void instantiateToClose (benchmark::State& state)
{
    for (auto _ : state)
    {
        // Construction and open are both inside the timed loop, and the host leaves scope at the
        // end of each iteration, so its destruction is timed as well.
        VstHost host (NV8_PLUGIN_PATH);
        host.open();
    }
}
BENCHMARK (instantiateToClose)->Unit (benchmark::kMillisecond);

static void processEmptyBlock (benchmark::State& state)
{
    VstHost host (NV8_PLUGIN_PATH);
    // Opened once, outside the loop, so only the process calls are timed.
    host.open (48000.0f, 64);

    for (auto _ : state)
        host.process (64);
}
BENCHMARK (processEmptyBlock);

//==============================================================================
// One block of processReplacing as the host calls it: the transport playing, with 0 or 32
// host events before the block. Without a device no port opens here, so the clock and the
// thru sends are measured at processor level below.
namespace
{
    struct HostEvents
    {
        // Storage holds the VstEvents header with room for count pointers after it. Events
        // alternate: even indices are note-ons (0x90) and odd ones are controller 1 (0xB0), all
        // with value 64, each at frame i. For example, i = 14 gives note 62 at frame 14.
        explicit HostEvents (int count)
            : events ((size_t) count),
              storage (sizeof (VstEvents) + (size_t) count * sizeof (VstEvent*), 0)
        {
            auto* list = reinterpret_cast<VstEvents*> (storage.data());
            list->numEvents = count;

            for (int i = 0; i < count; ++i)
            {
                auto& e = events[(size_t) i];
                e.type = kVstMidiType;
                e.byteSize = sizeof (VstMidiEvent);
                e.deltaFrames = i;
                e.midiData[0] = (char) (i % 2 == 0 ? 0x90 : 0xB0);
                e.midiData[1] = (char) (i % 2 == 0 ? 60 + i % 12 : 1);
                e.midiData[2] = (char) 64;
                // These pointers point into events, which is never resized after construction, so
                // they stay valid for the object's lifetime.
                list->events[i] = reinterpret_cast<VstEvent*> (&e);
            }
        }

        // The list as the void pointer that effProcessEvents takes.
        void* get()     { return storage.data(); }

        std::vector<VstMidiEvent> events;
        std::vector<char> storage;
    };
}

static void processReplacingBlock (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    const auto numEvents = (int) state.range (1);

    VstHost host (NV8_PLUGIN_PATH);
    host.open (48000.0f, blockSize);
    host.inputs.assign (2, std::vector<float> ((size_t) blockSize, 0.1f));
    host.outputs.assign (2, std::vector<float> ((size_t) blockSize, 0.0f));
    host.timeInfo.sampleRate = 48000.0;
    host.timeInfo.tempo = 120.0;
    host.timeInfo.timeSigNumerator = 4;
    host.timeInfo.timeSigDenominator = 4;
    host.timeInfo.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid;

    HostEvents events (numEvents);
    std::vector<float*> in { host.inputs[0].data(), host.inputs[1].data() };
    std::vector<float*> out { host.outputs[0].data(), host.outputs[1].data() };
    auto* fx = host.getEffect();

    for (auto _ : state)
    {
        // The same event list goes to the plug-in before every block; with no events nothing is
        // dispatched.
        if (numEvents > 0)
            host.dispatch (effProcessEvents, 0, 0, events.get());

        fx->processReplacing (fx, in.data(), out.data(), blockSize);
        host.timeInfo.samplePos += blockSize;
        // At 120 bpm there are two quarter notes per second. After one 64-sample block, ppqPos is
        // 64 / 48000 * 2 ≈ 0.00267.
        host.timeInfo.ppqPos = host.timeInfo.samplePos / 48000.0 * 2.0;
    }

    // The real-time length of one block, to compare with the time per iteration: 64 samples give
    // 1333.3 µs and 512 give 10666.7 µs.
    state.counters["block_us"] = (double) blockSize / 48000.0 * 1.0e6;
}
BENCHMARK (processReplacingBlock)->Args ({ 64, 0 })->Args ({ 64, 32 })->Args ({ 512, 0 })->Args ({ 512, 32 })
                                 ->Unit (benchmark::kMicrosecond);
