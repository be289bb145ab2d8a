/*
 * Times one processBlock of VendraAudioProcessor over four pairs of block size and event count. A
 * ports file with "Bench Out" among its entries is written before the processor is built, and
 * DiscardingLayer offers a device under that name. Transport reports a playing position, and the
 * loop advances it one block per iteration. The same MIDI is refilled before every block. The data
 * folder is deleted only after the processor is destroyed.
 */
#include "midi/PortsFile.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// processBlock with an output port open, the clock on and host-to-port thru on: the whole
// per-block path, sends included, down to a port that discards what it gets.
namespace
{
    // Lists one input and one output device. Only the output can be opened.
    struct DiscardingLayer  : public MidiPortLayer
    {
        struct Output  : public MidiPortLayer::Output
        {
            void sendMessageNow (const juce::MidiMessage&) override {}
            // Counts the events of each block it is handed. Every other send and thread call does
            // nothing.
            void sendBlockOfMessages (const juce::MidiBuffer& b, double, double) override  { sent += b.getNumEvents(); }
            void sendPiecesNow (const juce::Array<juce::MemoryBlock>&) override {}
            void sendPendingNow() override {}
            void clearAllPendingMessages() override {}
            void startBackgroundThread() override {}
            void stopBackgroundThread() override {}
            int sent = 0;
        };

        juce::Array<juce::MidiDeviceInfo> getDevices (bool isInput) override
        {
            return { isInput ? juce::MidiDeviceInfo ("Bench In", "in") : juce::MidiDeviceInfo ("Bench Out", "out") };
        }

        // An empty pointer, so no input opens even when one is named.
        std::unique_ptr<Input> openInput (const juce::String&, juce::MidiInputCallback*) override  { return {}; }
        std::unique_ptr<MidiPortLayer::Output> openOutput (const juce::String&) override           { return std::make_unique<Output>(); }
    };

    struct Transport  : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (120.0);
            info.setTimeInSamples (samples);
            // Two quarter notes per second at 120 bpm: 48000 samples give a ppq position of 2.0.
            info.setPpqPosition ((double) samples / 48000.0 * 2.0);
            return info;
        }

        juce::int64 samples = 0;
    };
}

static void processorBlockWithClockAndThru (benchmark::State& state)
{
    // Keeps JUCE's GUI and message subsystems initialised for the whole benchmark, around the
    // processor's construction and destruction.
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto blockSize = (int) state.range (0);
    const auto numEvents = (int) state.range (1);

    getPluginDataFolder().createDirectory();
    // Written before the processor is built so that the file is already in place when it is
    // constructed.
    PortsFile::write (PortsFile::getFile (getPluginDataFolder()), { "NONE", "Bench Out", "NONE" });

    DiscardingLayer layer;
    Transport transport;
    // The layer and transport are declared first and the processor is reset explicitly, so both
    // outlive it.
    auto processor = std::make_unique<VendraAudioProcessor> (&layer, nullptr);
    auto& engine = processor->getEngine();
    engine.setClockOn (true);
    engine.setThruHostToPort (true);
    processor->setPlayHead (&transport);
    processor->setRateAndBufferSizeDetails (48000.0, blockSize);
    processor->prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi, events;
    // Reserves room up front so that refilling the buffer in the loop need not grow it.
    midi.ensureSize (4096);

    // The same pattern as the plug-in benchmark: even events are note-ons on channel 1 and odd
    // ones are controller 1 at 64, each timestamped at sample i.
    for (int i = 0; i < numEvents; ++i)
        events.addEvent (i % 2 == 0 ? juce::MidiMessage::noteOn (1, 60 + i % 12, (juce::uint8) 64)
                                    : juce::MidiMessage::controllerEvent (1, 1, 64), i);

    for (auto _ : state)
    {
        // Cleared and refilled before every block, so each call starts from the same input MIDI
        // whatever the previous call left in the buffer.
        midi.clear();
        midi.addEvents (events, 0, -1, 0);
        processor->processBlock (audio, midi);
        transport.samples += blockSize;
    }

    state.counters["block_us"] = (double) blockSize / 48000.0 * 1.0e6;
    // The play head is detached before the processor goes, and the folder is deleted only after it
    // is gone.
    processor->setPlayHead (nullptr);
    processor.reset();
    getPluginDataFolder().deleteRecursively();
}
BENCHMARK (processorBlockWithClockAndThru)->Args ({ 64, 0 })->Args ({ 64, 32 })->Args ({ 512, 0 })->Args ({ 512, 32 })
                                          ->Unit (benchmark::kMicrosecond);
