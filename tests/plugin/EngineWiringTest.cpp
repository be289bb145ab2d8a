/*
 * Drives the engine and the audio processor against an in-memory MIDI port layer and a clock the
 * test moves by hand, then checks what reaches the ports, the host and the parameter map. Each
 * test builds MidiCntrState or VendraAudioProcessor after the fixture has wiped the plugin data
 * folder and, where needed, written a ports file, because saved ports are opened when the engine
 * is constructed. Sends are read back from the layer's records, and timedSends keeps only the
 * time-stamped ones, which carry the engine's scheduled output. takeStatusWords is called once
 * before the action under test to empty the words left from start-up, so later checks see only new
 * words.
 */
#include "support/TestBytes.h"
#include "midi/PortsFile.h"
#include "model/ObjectTypes.h"
#include "plugin/DataFolder.h"
#include "plugin/HostMidiRouting.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/EmulatedInstrument.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"
#include "support/PlayingHead.h"

#include <gtest/gtest.h>

namespace
{
    using Bytes = TestBytes::Bytes;

    using TestBytes::bytesOf;

    /** In-memory ports "NV8 SE In" (in-1) and "NV8 SE Out" (out-1), saved as the chosen ports
        unless a test says otherwise, and a clock the test moves. */
    struct EngineWiring  : public ::testing::Test
    {
        EngineWiring()
        {
            // Wipes any ports file or other saved state that an earlier test left, so each test
            // sees only what it writes itself.
            getPluginDataFolder().deleteRecursively();
            layer.addDevice (true, "NV8 SE In", "in-1");
            layer.addDevice (false, "NV8 SE Out", "out-1");
        }

        ~EngineWiring() override
        {
            // Leaves no saved state behind for later tests.
            getPluginDataFolder().deleteRecursively();
        }

        // Must run before the engine is built, since saved ports are opened at construction. A
        // failing ASSERT here ends only this helper, not the calling test.
        void savePorts (const juce::String& input, const juce::String& output)
        {
            ASSERT_TRUE (getPluginDataFolder().createDirectory());
            ASSERT_TRUE (PortsFile::write (PortsFile::getFile (getPluginDataFolder()), { input, output, "NONE" }));
        }

        // Keeps only sends on the time-stamped path, in the order the layer recorded them; the
        // tests compare them with expected lists by position.
        std::vector<InMemoryMidiPortLayer::Record> timedSends() const
        {
            std::vector<InMemoryMidiPortLayer::Record> result;
            for (auto& r : layer.getSends())
                if (r.path == InMemoryMidiPortLayer::Path::timeStamped)
                    result.push_back (r);
            return result;
        }

        // Declared before layer so that it exists first, because layer is constructed from it;
        // members are built in declaration order.
        ManualMidiClock clock;
        InMemoryMidiPortLayer layer { clock };
    };
}

TEST_F (EngineWiring, StartUpPutsFactoryProgramOneOnEveryChannelAndSetupOneAsTheMulti)
{
    MidiCntrState engine (&layer, &clock);
    auto& model = engine.getModel();
    auto& map = engine.getParameterMap();

    // Factory program 1, which every channel should hold after start-up. The size check guards the
    // byte reads below, which reach record byte 25 + 109 = 134.
    const auto record = model.getProgramBank().getProgramRecord (1);
    ASSERT_GT (record.getSize(), 200u);

    // Byte n of the common bytes is record byte 25 + n.
    auto common = [&record] (int n) { return (int) (juce::uint8) record[(size_t) (25 + n)]; };

    // Each row pairs a position k inside a channel's block of 16 with the value derived from the
    // common bytes. Two-byte values join bytes as high × 256 + low, rows 4/5 and 7/8 split one
    // byte into its low seven bits and its top bit, pan is byte 58 minus 64, and level is byte 55
    // read as a signed byte. Rows 11, 14 and 15 expect fixed values.
    struct Row { int k; int value; };
    const Row rows[] =
    {
        { 0,  common (84) * 256 + common (85) },
        { 1,  common (83) & 1 },
        { 3,  common (96) * 256 + common (97) },
        { 4,  common (86) & 127 },
        { 5,  common (86) >> 7 },
        { 6,  common (108) * 256 + common (109) },
        { 7,  common (87) & 127 },
        { 8,  common (87) >> 7 },
        { 9,  common (58) - 64 },
        { 10, (int) (juce::int8) common (55) },
        { 11, 1 },
        { 14, 0 },
        { 15, 1 },
    };

    // Channel c's rows sit at c × 16 + k, so channel index 3, k 9 is map index 57.
    for (int ch = 0; ch < MidiCntrState::numChannels; ++ch)
    {
        EXPECT_EQ (engine.getLastProgramOnChannel (ch), 1);
        EXPECT_EQ (model.getProgramEdit (ch)->getProgramRecord(), record) << ch;

        for (auto& row : rows)
            EXPECT_EQ (map.getValue (ch * 16 + row.k), row.value) << "channel " << ch << " k " << row.k;
    }

    // The factory program's own pan (its byte 54, centred on 64) and level, as the host sees them on channel 1.
    EXPECT_EQ (map.getValue (9), -10);
    EXPECT_EQ (map.getValue (10), 10);

    // The multi loaded at start-up is record 1 of the setup bank, byte for byte, and both it and
    // the effect chain bank must hold data.
    EXPECT_EQ (model.getCurrentMultiNumber(), 1);
    EXPECT_EQ (model.getCurrentMulti().getMultiRecord(), model.getSetupBank().getStore().extractRecord (1));
    EXPECT_GT (model.getCurrentMulti().getZoneCount(), 0);
    EXPECT_GT (model.getFxChainBank().getStore().getImageSize(), 0u);
}

TEST_F (EngineWiring, SavedPortsAreReopenedAtStart)
{
    struct Case { const char* input; const char* output; bool inputOpen; bool outputOpen; };
    // Each case names what gets saved and which of in-1 and out-1 should then be open. "NONE"
    // leaves a direction closed, and so does a name that matches no device in the layer, without
    // stopping the other direction from opening.
    const Case cases[] =
    {
        { "NV8 SE In", "NV8 SE Out", true,  true  },
        { "NONE",      "NV8 SE Out", false, true  },
        { "NV8 SE In", "Gone Away",  true,  false },
    };

    for (auto& c : cases)
    {
        // Overwrites the previous case's ports file in the same folder.
        savePorts (c.input, c.output);

        {
            // The engine lives only in this block, so its destructor has run before the checks
            // after the block.
            MidiCntrState engine (&layer, &clock);
            EXPECT_EQ (layer.isOpen (true, "in-1"), c.inputOpen) << c.input;
            EXPECT_EQ (layer.isOpen (false, "out-1"), c.outputOpen) << c.output;
            EXPECT_EQ (engine.getPortControl().isOutputOpen(), c.outputOpen);
        }

        // Deleting the engine closes what it opened.
        EXPECT_FALSE (layer.isOpen (true, "in-1"));
        EXPECT_FALSE (layer.isOpen (false, "out-1"));
    }
}

TEST_F (EngineWiring, IdentityRequestIsAnsweredByTheInstrument)
{
    savePorts ("NV8 SE In", "NV8 SE Out");
    EmulatedInstrument instrument (layer, "out-1", "in-1");
    MidiCntrState engine (&layer, &clock);

    // Empties the words posted during start-up, so the comparison below sees only those that
    // follow the request.
    juce::Array<juce::uint32> words;
    engine.takeStatusWords (words);
    words.clear();

    engine.sendIdentityRequest();
    // Waits until the reply has been taken in on the input side before the words are read.
    ASSERT_TRUE (layer.waitUntilInputsIdle());
    engine.takeStatusWords (words);

    EXPECT_EQ (words, (juce::Array<juce::uint32> { 4u << 24, 3u << 24 }));
    EXPECT_EQ (engine.getConnectedModelName(), "TRAVENOR NV8 SE");
    // The first message on out-1's wire must be the universal identity request sysex.
    EXPECT_EQ (bytesOf (layer.getWire ("out-1").front()), (Bytes { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }));
}

TEST_F (EngineWiring, HostMidiReachesThePortWithTheLatencyAndQueuedMessagesReachTheHost)
{
    savePorts ("NONE", "NV8 SE Out");
    VendraAudioProcessor processor (&layer, &clock);
    auto& engine = processor.getEngine();

    // 480 samples at 48 kHz make 10 ms blocks, and one millisecond is 48 samples, which sets the
    // expected times below.
    processor.setRateAndBufferSizeDetails (48000.0, 480);
    processor.prepareToPlay (48000.0, 480);
    engine.setThruHostToPort (true);
    // Clock off and clearRecords keep start-up and clock traffic out of timedSends, which must
    // then hold exactly three messages.
    engine.setClockOn (false);
    layer.clearRecords();

    engine.setSettingsItem (12, "25");      // the latency at 48 kHz
    engine.loadLatencySettings();
    const auto latency = engine.getCurrentMidiLatency();
    ASSERT_EQ (latency, 25);
    // Stamps are in milliseconds: each forwarded message is expected at now + latency + its sample
    // position / 48.
    const auto now = clock.getTime();

    juce::AudioBuffer<float> audio (2, 480);
    audio.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    // Volume is held back by the thru filter that HostMidiRouting tests, so only three of these
    // four events reach the port.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 48);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 8192), 96);

    juce::Array<juce::uint32> words;
    engine.takeStatusWords (words);
    words.clear();

    processor.processBlock (audio, midi);

    struct Sent { Bytes bytes; double time; };
    // Traced: the note at sample 0 goes at now + 25, the mod wheel at sample 48 at now + 26, and
    // the pitch wheel at sample 96, whose 8192 is sent as E0 00 40, at now + 27.
    const Sent expected[] =
    {
        { { 0x90, 60, 100 }, now + latency },
        { { 0xB0, 1, 64 },   now + latency + 1.0 },
        { { 0xE0, 0, 64 },   now + latency + 2.0 },
    };

    const auto sends = timedSends();
    ASSERT_EQ (sends.size(), std::size (expected));

    for (size_t i = 0; i < sends.size(); ++i)
    {
        EXPECT_EQ (bytesOf (sends[i].bytes), expected[i].bytes) << i;
        EXPECT_DOUBLE_EQ (sends[i].time, expected[i].time) << i;
    }

    // The host's own messages never come back; the editor hears of them.
    EXPECT_TRUE (midi.isEmpty());
    engine.takeStatusWords (words);
    EXPECT_TRUE (words.contains (HostMidiRouting::makeStatusWord (0x90, 0, 60, 100)));
    EXPECT_TRUE (words.contains (HostMidiRouting::makeStatusWord (0xb0, 0, 1, 64)));

    // What other threads queued for the host comes back in the next block, in order.
    engine.sendHostModWheel (2, 64);
    engine.appendHostMidiOut (juce::MidiMessage::noteOn (3, 62, (juce::uint8) 90));
    engine.sendHostModWheel (17, 1);
    processor.processBlock (audio, midi);

    std::vector<Bytes> back;
    for (const auto metadata : midi)
        back.push_back (bytesOf (juce::MemoryBlock (metadata.data, (size_t) metadata.numBytes)));

    EXPECT_EQ (back, (std::vector<Bytes> { { 0xB1, 1, 64 }, { 0x92, 62, 90 } }));

    // Thru off: nothing reaches the port.
    layer.clearRecords();
    engine.setThruHostToPort (false);
    midi.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100), 0);
    processor.processBlock (audio, midi);
    EXPECT_TRUE (timedSends().empty());
}

TEST_F (EngineWiring, ClockFollowsTheTransportWhileClockIsOn)
{
    savePorts ("NONE", "NV8 SE Out");
    PlayingHead head;
    VendraAudioProcessor processor (&layer, &clock);
    auto& engine = processor.getEngine();

    engine.setClockOn (true);
    processor.setPlayHead (&head);
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    layer.clearRecords();

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;

    // The play head is moved by one block after each call, so its position keeps pace with the
    // audio processed.
    for (int block = 0; block < 40; ++block)
    {
        audio.clear();
        processor.processBlock (audio, midi);
        head.samples += 512;
    }

    // Counts clock ticks (F8), continues (FB) and song position pointers (F2) among the timed
    // sends.
    int clocks = 0, continues = 0, positions = 0;

    for (auto& r : timedSends())
    {
        const auto status = (int) (juce::uint8) r.bytes[0];
        clocks += status == 0xF8 ? 1 : 0;
        continues += status == 0xFB ? 1 : 0;
        positions += status == 0xF2 ? 1 : 0;
    }

    // 40 blocks of 512 samples at 48 kHz and 120 BPM are 0.85 quarter notes: about 20 ticks.
    EXPECT_EQ (positions, 1);
    EXPECT_EQ (continues, 1);
    // The bounds leave room on both sides of the 20.5 ticks that 20480 samples give at 24 clocks
    // per quarter note.
    EXPECT_GE (clocks, 12);
    EXPECT_LE (clocks, 21);

    // Clock off: the stop of the transport still goes out, ticks do not.
    engine.setClockOn (false);
    layer.clearRecords();

    for (int block = 0; block < 10; ++block)
    {
        processor.processBlock (audio, midi);
        head.samples += 512;
    }

    // With the clock off, at most one message may go out over these ten blocks.
    EXPECT_TRUE (timedSends().size() <= 1u);
    processor.setPlayHead (nullptr);
}

TEST_F (EngineWiring, TheHostsClockReachesThePortWhileThruIsOn)
{
    savePorts ("NONE", "NV8 SE Out");
    VendraAudioProcessor processor (&layer, &clock);
    auto& engine = processor.getEngine();

    processor.setRateAndBufferSizeDetails (48000.0, 480);
    processor.prepareToPlay (48000.0, 480);
    engine.setClockOn (false);

    juce::AudioBuffer<float> audio (2, 480);

    // Runs the same block with thru on and then off; clearing the records on each pass keeps the
    // first pass's sends out of the second pass's check.
    for (auto thru : { true, false })
    {
        engine.setThruHostToPort (thru);
        layer.clearRecords();

        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::midiStart(), 0);
        midi.addEvent (juce::MidiMessage::midiClock(), 0);
        midi.addEvent (juce::MidiMessage::midiClock(), 240);
        audio.clear();
        processor.processBlock (audio, midi);

        std::vector<Bytes> sent;
        for (const auto& r : timedSends())
            sent.push_back (bytesOf (r.bytes));

        // With thru on, start and both clocks pass in order, since passesHostThru lets system
        // real-time messages through; with thru off nothing is sent.
        const auto expected = thru ? std::vector<Bytes> { { 0xFA }, { 0xF8 }, { 0xF8 } } : std::vector<Bytes> {};
        EXPECT_EQ (sent, expected) << "thru " << thru;
    }
}
