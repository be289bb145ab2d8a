/*
 * Drives a VendraAudioProcessor over in-memory MIDI ports and a manual clock, writes parameters
 * through the host, editor and engine entry points, and checks the resulting bytes, delays, stored
 * values and editor events. The Writes fixture builds the processor with its output port open and
 * its records cleared. Its helpers then take what the port layer recorded and measure each
 * message's delay against the clock, which stands still. WritesToTheInstrument also opens the
 * input and attaches an emulated instrument, so tests see what actually arrived after throttling
 * and replies. The last suite checks that every path carrying a program or multi number stops at
 * 8191.
 */
#include "support/TestBytes.h"
#include "midi/InstrumentSysEx.h"
#include "model/ProgramRecord.h"
#include "model/VirtualParameterTable.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/EmulatedInstrument.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
    using Bytes = TestBytes::Bytes;

    using TestBytes::bytesOf;

    /** The unpacked data of a program part message (packed from byte 12 on). */
    juce::MemoryBlock partDataOf (const Bytes& message)
    {
        // Builds the packed block one byte at a time from everything after the 12-byte header, so
        // the unpacked result can be compared directly with a record's part.
        juce::MemoryBlock packed;

        for (size_t i = 12; i < message.size(); ++i)
        {
            const auto b = (juce::uint8) message[i];
            packed.append (&b, 1);
        }

        return unpackSysExData (packed);
    }

    /** Seven addressed-controller messages as the wire carries them. */
    std::vector<Bytes> addressed (int channel, Bytes address, int value)
    {
        std::vector<Bytes> messages;
        // Each of the seven data bytes travels on its own controller number, in this order.
        const int controllers[] = { 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x76, 0x77 };
        // The value is offset by 8192 and split into two 7-bit bytes that follow the five address
        // bytes, so address must hold exactly five bytes. Example: -1 becomes 8191, giving 0x3F
        // (8191 / 128 = 63) and 0x7F (8191 % 128 = 127); -12 becomes 8180, giving 63 and 116.
        address.push_back (((value + 8192) / 128) & 0x7F);
        address.push_back ((value + 8192) % 128);

        // Status is 0xB0 plus the channel index, so 0 means channel 1 and 15 means channel 16.
        for (int i = 0; i < 7; ++i)
            messages.push_back ({ 0xB0 | channel, controllers[i], address[(size_t) i] });

        return messages;
    }

    // Because a is taken by value, the caller's vector is left unchanged; b's messages follow a's.
    std::vector<Bytes> concat (std::vector<Bytes> a, const std::vector<Bytes>& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    /** A plug-in on in-memory ports with its output to the instrument open; the clock stands still. */
    struct Writes  : public ::testing::Test
    {
        Writes()
        {
            // Deleting the data folder first makes each test start from the default settings list
            // instead of files left by an earlier test.
            getPluginDataFolder().deleteRecursively();
            layer.addDevice (true, "NV8 SE In", "in-1");
            layer.addDevice (false, "NV8 SE Out", "out-1");

            processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);
            auto& ports = engine().getPortControl();
            // Refreshes the output list (false) before opening output 0, the "NV8 SE Out" device
            // added above. Inputs stay closed in this fixture.
            ports.updateDeviceList (false);
            EXPECT_TRUE (engine().openPort (false, 0));
            // Program changes from automation are on here;
            // ProgramChangeOptionOffKeepsProgramsFromTheInstrument turns them off to show the
            // difference.
            engine().setProgramChangeWithAutomation (true);
            // Whatever setup queued is delivered and its sends dropped, so each test's takeSends
            // sees only its own writes.
            deliverPendingParameters();
            layer.clearRecords();
        }

        ~Writes() override
        {
            // The engine saves its settings list when it is destroyed, so the folder is deleted
            // only after the processor is gone. The other order would leave files behind for the
            // next test.
            processor.reset();
            getPluginDataFolder().deleteRecursively();
        }

        MidiCntrState& engine()                 { return processor->getEngine(); }
        HostParameterMap& map()                 { return engine().getParameterMap(); }
        // Runs the handler component's queued messages synchronously. The tests call it after
        // editor and queued writes so their sends are recorded before they are read.
        void deliverPendingParameters()         { engine().getHandlerComp().dispatchPendingMessages(); }

        void setLatency (int ms)
        {
            // Items 11-16 and 18 hold one latency per sample-rate index, and item 17 is not one of
            // them. Writing the same value to all seven gives that latency whatever rate the
            // engine runs at.
            for (auto item : { 11, 12, 13, 14, 15, 16, 18 })
                engine().setSettingsItem (item, juce::String (ms));

            engine().loadLatencySettings();
            // ASSERT_EQ in a void helper only returns from setLatency; the calling test keeps
            // running after a failure.
            ASSERT_EQ (engine().getCurrentMidiLatency(), ms);
        }

        // One recorded output message and how long until it is due. In these tests that delay
        // equals the latency in milliseconds.
        struct Sent
        {
            Bytes bytes;
            double delay;
        };

        /** What went to the output since the last call, with each message's delay from now. */
        std::vector<Sent> takeSends()
        {
            std::vector<Sent> sent;

            // r.time is the scheduled send time. Subtracting the still clock's time gives 0 for
            // immediate sends and the latency for late ones.
            for (const auto& r : layer.getSends())
                sent.push_back ({ bytesOf (r.bytes), r.time - clock.getTime() });

            layer.clearRecords();
            return sent;
        }

        // Expects every pending message to share one delay and returns only their bytes. An empty
        // result passes whatever expectedDelay is.
        std::vector<Bytes> takeWire (double expectedDelay)
        {
            std::vector<Bytes> wire;

            for (const auto& s : takeSends())
            {
                EXPECT_DOUBLE_EQ (s.delay, expectedDelay);
                wire.push_back (s.bytes);
            }

            return wire;
        }

        juce::Array<juce::int64> takeEvents()
        {
            juce::Array<juce::int64> events;
            // Drains the engine's queued editor events, so a second call returns only events
            // posted in between.
            engine().takeEditorEvents (events);
            return events;
        }

        // Declared before layer because layer's initializer takes the clock, and members are built
        // in declaration order.
        ManualMidiClock clock;
        InMemoryMidiPortLayer layer { clock };
        // Last member, so it is built after the layer and clock it is given.
        std::unique_ptr<VendraAudioProcessor> processor;
    };

    // How a Case's write enters the plug-in: host uses applyHostParameter, editor uses
    // setParameterFromEditor, and engine and engineTellingHost use setParameterValue with its
    // third argument false or true.
    enum class Path { host, editor, engine, engineTellingHost };
}

//==============================================================================
TEST_F (Writes, EachKindSendsItsBytes)
{
    const std::vector<Bytes> nothing;
    // Program 300 on channel index 2: bank 0x02 and number 0x2C, since 300 = 2 * 128 + 44. Cases
    // writing bank 2 and number 44 expect the same bytes.
    const Bytes programOnChannel2 { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x20, 0x02, 0x02, 0x2C, 0xF7 };

    struct Case
    {
        const char* what;
        // index is the host parameter number: per-channel items sit at channel * 16 + offset,
        // multi items start at 2304, and controllers sit at 256 + channel * 128 + controller
        // number.
        int index, value;
        Path path;
        int latency;
        std::vector<Bytes> sent;
        double delay;                                   // of every message sent
        // Optional setup run on the map before the write, for example to make the write repeat the
        // stored value.
        std::function<void (HostParameterMap&)> before;
        int storedAfter;                                // std::numeric_limits<int>::min(): not checked
    };

    // Sentinel for skipping the stored-value check; used for the editor and engine program writes
    // and for the index past the map.
    constexpr auto unchecked = std::numeric_limits<int>::min();

    // Worked bytes: pan -12 sends controller 10 with 0x33 (51) and pan 64 sends 0x7F (127), each
    // value + 63. Controller 74 on channel index 2 is index 256 + 256 + 74 = 586 and goes out as
    // 0xB2 0x4A 0x40. The editor's 200 for controller 1 goes out as 0x48, which is 200 - 128. Play
    // mode 2305 goes out at once even at 20 ms latency.
    const Case cases[] =
    {
        { "pan -12 on channel 1", 9, -12, Path::host, 0,
          concat ({ { 0xB0, 0x0A, 0x33 } }, addressed (0, { 1, 0, 1, 0, 22 }, -12)), 0, {}, -12 },
        { "level 0 on channel 2", 26, 0, Path::host, 0, addressed (1, { 1, 0, 1, 0, 20 }, 0), 0,
          [] (HostParameterMap& m) { m.setValue (26, 5); }, 0 },
        { "insert out", 16 * 3 + 1, 1, Path::host, 20, addressed (3, { 1, 0, 5, 0, 0 }, 1), 20,
          [] (HostParameterMap& m) { m.setValue (16 * 3 + 1, 0); }, 1 },
        { "aux 1 level, late by the latency", 4, 77, Path::host, 20, addressed (0, { 1, 0, 5, 0, 2 }, 77), 20, {}, 77 },
        { "aux 2 level from the editor", 7, 99, Path::editor, 0, addressed (0, { 1, 0, 5, 0, 3 }, 99), 0, {}, 99 },
        { "pan with latency", 16 * 15 + 9, 64, Path::host, 20,
          concat ({ { 0xBF, 0x0A, 0x7F } }, addressed (15, { 1, 0, 1, 0, 22 }, 64)), 20, {}, 64 },
        { "the same value twice", 26, 7, Path::host, 0, nothing, 0, [] (HostParameterMap& m) { m.setValue (26, 7); }, 7 },
        { "fx alloc", 2, 1, Path::host, 0, nothing, 0, {}, 1 },
        { "aux 1 out", 5, 1, Path::host, 0, nothing, 0, {}, 1 },
        { "aux 2 out", 8, 1, Path::host, 0, nothing, 0, {}, 1 },
        { "solo", 12, 1, Path::host, 0, nothing, 0, {}, 1 },
        { "mute", 13, 1, Path::host, 0, nothing, 0, {}, 1 },
        { "aux 1 override", 2306, 5, Path::host, 0, nothing, 0, {}, 5 },
        { "aux 2 ovr mod", 2311, 9, Path::host, 0, nothing, 0, {}, 9 },
        { "insert chain from the host is ignored", 0, 33, Path::host, 0, nothing, 0,
          [] (HostParameterMap& m) { m.setValue (0, 2); }, 2 },
        { "program from the host is only stored", 11, 300, Path::host, 0, nothing, 0, {}, 300 },
        { "program bank", 14, 3, Path::host, 0, nothing, 0, {}, 3 },
        { "multi number is only stored", 2304, 9, Path::host, 0, nothing, 0, {}, 9 },
        { "program no. sends bank and number", 2 * 16 + 15, 44, Path::host, 20, { programOnChannel2 }, 0,
          [] (HostParameterMap& m) { m.setValue (2 * 16 + 14, 2); m.setValue (2 * 16 + 15, 44); }, 44 },
        { "program 0 is not sent", 2 * 16 + 15, 0, Path::host, 0, nothing, 0,
          [] (HostParameterMap& m) { m.setValue (2 * 16 + 14, 0); }, 0 },
        { "program 300 picked in the editor", 2 * 16 + 11, 300, Path::editor, 0, { programOnChannel2 }, 0, {}, unchecked },
        { "program 300 placed by the engine", 2 * 16 + 11, 300, Path::engineTellingHost, 0, { programOnChannel2 }, 0, {}, unchecked },
        { "2313 = 5 while 2312 = 1", 2313, 5, Path::host, 20, { { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11, 0x01, 0x05, 0xF7 } }, 0,
          [] (HostParameterMap& m) { m.setValue (2312, 1); m.setValue (2304, 77); }, 5 },
        { "2312 = 2 while 2313 = 3", 2312, 2, Path::host, 0, { { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11, 0x02, 0x03, 0xF7 } }, 0,
          [] (HostParameterMap& m) { m.setValue (2313, 3); }, 2 },
        { "multi 0 is not sent", 2313, 0, Path::host, 0, nothing, 0, [] (HostParameterMap& m) { m.setValue (2312, 0); }, 0 },
        { "multi play mode, at once", 2305, 2, Path::host, 20, addressed (0, { 12, 0, 0, 0, 11 }, 2), 0, {}, 2 },
        { "program play mode", 2305, 1, Path::host, 20, addressed (0, { 12, 0, 0, 0, 11 }, 1), 0,
          [] (HostParameterMap& m) { m.setValue (2305, 2); }, 1 },
        { "play mode 3", 2305, 3, Path::host, 0, nothing, 0, {}, 3 },
        { "controller 74 on channel 3", 256 + 2 * 128 + 74, 64, Path::host, 20, { { 0xB2, 0x4A, 0x40 } }, 20, {}, 64 },
        { "controller from the editor", 256 + 15 * 128 + 1, 200, Path::editor, 0, { { 0xBF, 0x01, 0x48 } }, 0, {}, 200 },
        { "engine writes only store", 26, 3, Path::engine, 0, nothing, 0, {}, 3 },
        { "engine writes told to the host send nothing more", 26, 4, Path::engineTellingHost, 0, nothing, 0, {}, 4 },
        { "outside the map", 2314, 1, Path::host, 0, nothing, 0, {}, unchecked },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Latency is set for every case, so a 0 ms case that follows a 20 ms one sees immediate
        // sends.
        setLatency (c.latency);

        if (c.before)
            c.before (map());

        // Snapshot taken after before() runs. The check below then shows that no write other than
        // one to 2304 itself changes the stored multi number, including writes of 2312 and 2313.
        const auto multiBefore = map().getValue (2304);
        // Drains editor events posted by setup so they do not pile up across cases.
        takeEvents();

        switch (c.path)
        {
            case Path::host:                processor->applyHostParameter (c.index, c.value); break;
            case Path::editor:              processor->setParameterFromEditor (c.index, c.value); break;
            case Path::engine:              engine().setParameterValue (c.index, c.value, false, false); break;
            case Path::engineTellingHost:   engine().setParameterValue (c.index, c.value, true, false); break;
        }

        // Delivery runs before the wire is read, so queued editor and engine writes reach the port
        // layer first.
        deliverPendingParameters();
        // An empty expectation also demands that nothing was sent, which the no-send cases rely
        // on.
        EXPECT_EQ (takeWire (c.delay), c.sent);

        if (c.storedAfter != unchecked)
        {
            EXPECT_EQ (map().getValue (c.index), c.storedAfter);
        }

        if (c.index != 2304)
        {
            EXPECT_EQ (map().getValue (2304), multiBefore);
        }

        clock.advance (500);     // lets the program throttle run dry between cases
        // Clears whatever the advance released so it is not counted against the next case.
        layer.clearRecords();
    }
}

TEST_F (Writes, HostWritesPostWhatTheySend)
{
    processor->applyHostParameter (2, 1);           // stored and posted, not sent
    map().setValue (2312, 1);
    processor->applyHostParameter (2313, 5);        // posted for 2304

    const auto events = takeEvents();
    ASSERT_EQ (events.size(), 2);
    EXPECT_EQ (events[0], MidiCntrState::makeParameterEvent (2, 1));
    // 133 = bank 1 * 128 + number 5. The event reports the combined multi number even though the
    // loop test shows the map's 2304 is left as it was.
    EXPECT_EQ (events[1], MidiCntrState::makeParameterEvent (2304, 133));
}

TEST_F (Writes, ProgramChangeOptionOffKeepsProgramsFromTheInstrument)
{
    // With the option off, host writes of program items are refused: channel 1's number (index 15)
    // stays at 4.
    engine().setProgramChangeWithAutomation (false);
    map().setValue (15, 4);

    processor->applyHostParameter (15, 9);
    EXPECT_EQ (map().getValue (15), 4);

    // An editor program pick is still recorded as the channel's last program, but nothing is sent
    // to the output.
    processor->setParameterFromEditor (11, 300);
    deliverPendingParameters();
    EXPECT_EQ (engine().getLastProgramOnChannel (0), 300);
    EXPECT_TRUE (takeSends().empty());
}

TEST_F (Writes, IdentityProbeIsLevelOfChannel16AtOnce)
{
    setLatency (20);
    // 250 = 15 * 16 + 10 is channel 16's level, the same offset that index 26 uses on channel 2
    // (address 20). The -1 goes out immediately although the latency is 20 ms.
    engine().sendParameterToInstrument (250, -1);
    EXPECT_EQ (takeWire (0), addressed (15, { 1, 0, 1, 0, 20 }, -1));

    // The same messages spelled out: -1 + 8192 = 8191 gives 0x3F and 0x7F in the last two.
    const std::vector<Bytes> probe { { 0xBF, 0x6E, 0x01 }, { 0xBF, 0x6F, 0x00 }, { 0xBF, 0x70, 0x01 }, { 0xBF, 0x71, 0x00 },
                                     { 0xBF, 0x72, 0x14 }, { 0xBF, 0x76, 0x3F }, { 0xBF, 0x77, 0x7F } };
    // The four-argument form also sends at once.
    engine().sendParameterToInstrument (250, -1, 0, 44100.0);
    EXPECT_EQ (takeWire (0), probe);
}

TEST_F (Writes, ProgramAndMultiNumbersOutsideTheirRangeAreNotSent)
{
    // None of these goes out, including 16384 and 70000, which cut to 14 bits would become the
    // in-range 0 and 4464.
    for (int program : { 0, -1, 8192, 16384, 70000 })
    {
        engine().sendParameterToInstrument (11, program, 0, 44100.0);
        engine().sendParameterToInstrument (2304, program, 0, 44100.0);
    }

    // Advancing the clock releases anything the program throttle held, so the empty check also
    // covers deferred sends.
    clock.advance (500);
    EXPECT_TRUE (takeSends().empty());

    // 8191, the top of the range, goes out as bank 0x3F and number 0x7F.
    engine().sendParameterToInstrument (2304, 8191, 0, 44100.0);
    EXPECT_EQ (takeWire (0), (std::vector<Bytes> { { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11, 0x3F, 0x7F, 0xF7 } }));
}

TEST_F (Writes, AMultiChosenAsBankAndNumberIsSentOnceWithTheFinalNumber)
{
    map().setValue (2312, 0);
    map().setValue (2313, 5);

    // Choosing setup 130 queues its bank and number.
    engine().queueParameterChange (2312, 1);
    // The two queued writes are merged on delivery into one multi message with bank 1 and number
    // 2, not one message per item.
    engine().queueParameterChange (2313, 2);
    deliverPendingParameters();

    EXPECT_EQ (takeWire (0), (std::vector<Bytes> { { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11, 0x01, 0x02, 0xF7 } }));
    EXPECT_EQ (map().getValue (2312), 1);
    EXPECT_EQ (map().getValue (2313), 2);
    // 130 = 1 * 128 + 2.
    EXPECT_EQ (takeEvents().getLast(), MidiCntrState::makeParameterEvent (2304, 130));

    // Only the bank differs: still one message.
    engine().queueParameterChange (2312, 2);
    engine().queueParameterChange (2313, 2);
    deliverPendingParameters();
    EXPECT_EQ (takeWire (0), (std::vector<Bytes> { { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11, 0x02, 0x02, 0xF7 } }));

    // The multi already chosen sends nothing.
    engine().queueParameterChange (2312, 2);
    engine().queueParameterChange (2313, 2);
    deliverPendingParameters();
    EXPECT_TRUE (takeSends().empty());
}

//==============================================================================
TEST_F (Writes, ControlMessagesMapTheirValueThroughTheChannelsProgram)
{
    auto* edit = engine().getModel().getProgramEdit (0);
    const auto bankByte = engine().getModel().getProgramBank().getProgramRecord (1)[111];
    // Channel 1's program-edit copy has byte 111 set to 0x80 (128), which the next messages are
    // mapped through. The bank record's byte is read first so it can later be shown unchanged.
    edit->setRecordByte (111, 0x80);

    // Value 90 goes out as 218 = 128 + 90, and the edit byte becomes 0xDA, which is 218.
    engine().sendParameterMessage (1, 1, 0, 0, 5, 0, 2, 90);
    EXPECT_EQ (takeWire (0), addressed (0, { 1, 0, 5, 0, 2 }, 218));
    EXPECT_EQ (edit->getRecordByte (111), 0xDA);

    // With first argument 2 and value 0, the message carries 90, the stored 218 less 128.
    engine().sendParameterMessage (2, 1, 0, 0, 5, 0, 2, 0);
    EXPECT_EQ (takeWire (0), addressed (0, { 1, 0, 5, 0, 2 }, 90));

    // Unmapped: sent as given, on channel and address bytes taken modulo 256.
    engine().sendParameterMessage (0, 1, 2 + 256, 0, 5, 0, 2, 100);
    EXPECT_EQ (takeWire (0), addressed (2, { 1, 0, 5, 0, 2 }, 100));

    // Only the program-edit object's copy changes.
    EXPECT_EQ (engine().getModel().getProgramBank().getProgramRecord (1)[111], bankByte);

    // Sends channel index 1's addressed list at address 1,0,0,0,0 with value 3.
    engine().sendAddressedControllerList (1, 0, 3);
    EXPECT_EQ (takeWire (0), addressed (1, { 1, 0, 0, 0, 0 }, 3));
}

TEST_F (Writes, NotesAndBendsGoToTheInstrumentAtOnce)
{
    setLatency (20);
    // Velocity 200 is limited to 127.
    engine().sendNoteOnToInstrument (1, 60, 200);
    engine().sendNoteOffToInstrument (1, 60);
    // Channel 17, note 128 and note -1 are outside MIDI's ranges, and nothing is sent for them.
    engine().sendNoteOnToInstrument (17, 60, 100);
    engine().sendNoteOnToInstrument (1, 128, 100);
    engine().sendNoteOffToInstrument (1, -1);
    // Bend 8192 is the centre: low byte 0x00 and high byte 0x40, since 8192 = 64 * 128.
    engine().sendPitchBendToInstrument (1, 8192, true);

    // Every message has delay 0 despite the 20 ms latency.
    EXPECT_EQ (takeWire (0), (std::vector<Bytes> { { 0x90, 60, 127 }, { 0x80, 60, 0 }, { 0xE0, 0x00, 0x40 } }));

    juce::MidiBuffer host;
    // The bend written with true also lands in the host MIDI buffer, as its only event.
    engine().drainHostMidi (host, 64);
    ASSERT_EQ (host.getNumEvents(), 1);
    EXPECT_TRUE ((*host.begin()).getMessage().isPitchWheel());
}

//==============================================================================
TEST_F (Writes, PlacingAProgramBindsItsTableAndChainsToTheControllers)
{
    using RecordBuilders::Description;
    using RecordBuilders::TableEntry;

    RecordBuilders::ProgramSpec program;
    program.name = "Bound";
    program.insertChain = 20;
    program.aux1Chain = 21;
    // Descriptions supply names and start values: Cutoff's 64 becomes the stored value of
    // controller 74 below.
    program.descriptions = { { 1, 64, "Cutoff" }, { 2, -1, "Reso" } };
    program.table = { { 1, 1, 64, 74 }, { 2, 1, 10, 74 }, { 0, 2, 1, 75 }, { 4, 7, -1, 20 },
                      { 2, 8, 5, 21 }, { 1, 2, 3, 0 }, { 3, 1, 3, 32 } };
    // Stored straight into the bank at slot 5000, which the channel program write below then
    // places.
    engine().getModel().getProgramBank().store.replaceRecord (5000, ModelFixtures::toBlock (RecordBuilders::makeProgramRecord (program)));

    // Stores an effect chain at a slot with the given descriptions. Slots 20 and 21 are the
    // program's insert and Aux 1 chains; 22 is used only for the editor change.
    auto chain = [this] (int slot, std::vector<Description> descriptions)
    {
        RecordBuilders::FxChainSpec spec;
        spec.name = "Chain " + std::to_string (slot);
        spec.effects = { { 400, 8 } };
        spec.descriptions = std::move (descriptions);
        engine().getModel().getFxChainBank().store.replaceRecord (slot, ModelFixtures::toBlock (RecordBuilders::makeFxChainRecord (spec)));
    };

    chain (20, { { 7, 0, "Drive" }, { 9, 0, "Tone" } });
    chain (21, { { 8, 0, "Depth" }, { 9, 0, "Tone" } });
    chain (22, { { 8, 0, "Width" }, { 9, 0, "Tone" } });

    const auto ch = 3;
    const auto cc = [] (int c) { return 256 + 3 * 128 + c; };
    // Places slot 5000 as channel 4's program (index 3 * 16 + 11), which binds the table and
    // chains to the controller lists.
    engine().setParameterValue (ch * 16 + 11, 5000, false, false);

    const auto& lists = engine().getChannelControllerLists();
    EXPECT_EQ (lists.getCount (ch, 0), 1);
    EXPECT_EQ (lists.getController (ch, 0, 0), 74);
    EXPECT_EQ (lists.getController (ch, 1, 0), 20);
    EXPECT_EQ (lists.getController (ch, 2, 0), 21);
    EXPECT_EQ (lists.getCount (ch, 3), 0);
    // Names show the channel counted from 1, so channel index 3 reads Ch.4.
    EXPECT_EQ (map().getParameterNameWithChannel (cc (74)), "Cutoff Ch.4");
    EXPECT_EQ (map().getValue (cc (74)), 64);
    EXPECT_EQ (map().getParameterName (cc (20)), "Drive");
    // Drive's controller starts at -1.
    EXPECT_EQ (map().getValue (cc (20)), -1);
    EXPECT_EQ (map().getParameterName (cc (21)), "Depth");
    // A controller that no list names keeps the plain MIDI name.
    EXPECT_EQ (map().getParameterName (cc (75)), "MIDI 75");

    // A new Aux 1 chain from the editor renames what its list names; nothing is sent.
    processor->setParameterFromEditor (ch * 16 + 3, 22);
    EXPECT_EQ (map().getParameterName (cc (21)), "Width");
    EXPECT_EQ (map().getValue (ch * 16 + 3), 22);
    EXPECT_TRUE (takeSends().empty());
}

//==============================================================================
TEST_F (Writes, NameAndReadBackMessages)
{
    // Of these seven calls, only the name for 300 and the requests for 2/300 and 11/5 produce
    // output. The name for 0, the name for 8192, and the requests for type 3 and number 0 are
    // dropped.
    engine().sendObjectNameMessage (2, 300, 5, "Warm Pad");
    engine().sendObjectNameMessage (2, 0, 5, "Never");
    engine().sendObjectNameMessage (11, 8192, 0, "Never");
    engine().requestObject (2, 300);
    engine().requestObject (11, 5);
    engine().requestObject (3, 5);
    engine().requestObject (2, 0);

    const auto wire = takeWire (0);
    ASSERT_EQ (wire.size(), 3u);
    EXPECT_EQ (wire[0].size(), 31u);
    // The name message carries 300 high byte first (0x02, 0x2C) in its header.
    EXPECT_EQ (Bytes (wire[0].begin(), wire[0].begin() + 12), (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x02, 0x2C, 0x05, 0x00, 0x00, 0x11 }));
    // The request carries 300 low byte first: 0x2C, then 0x02.
    EXPECT_EQ (wire[1], (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x2C, 0x02, 0xF7 }));
    EXPECT_EQ (wire[2], (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x20, 0x00, 0x1B, 0x01, 0x05, 0x00, 0xF7 }));
}

TEST_F (Writes, ProgramPartsOfABankSlot)
{
    // With the slot empty, the dump still sends three short parts, with byte 9 being 4, 5 and 0.
    engine().getModel().getProgramBank().store.deleteRecord (7000);
    engine().sendObjectDump (7000, 3);
    EXPECT_EQ (takeWire (0), (std::vector<Bytes> { { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, 0x03, 0x04, 0x00, 0x03, 0xF7 },
                                                   { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, 0x03, 0x05, 0x00, 0x03, 0xF7 },
                                                   { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x01, 0xF7 } }));

    RecordBuilders::ProgramSpec program;
    program.name = "Parts";
    program.descriptions = { { 1, 64, "Cutoff" }, { 2, -1, "Reso" } };
    program.table = { { 1, 1, 64, 74 }, { 1, 2, 1, 71 }, { 1, 2, 1, 72 }, { 1, 2, 1, 73 } };
    const auto record = ModelFixtures::toBlock (RecordBuilders::makeProgramRecord (program));
    engine().getModel().getProgramBank().store.replaceRecord (7000, record);

    engine().sendObjectDump (7000, 3);
    const auto sent = takeSends();
    ASSERT_EQ (sent.size(), 3u);

    // The common part is the record's 133 bytes from offset 25, followed by its first 20 bytes.
    juce::MemoryBlock common (static_cast<const char*> (record.getData()) + 25, 133);
    common.append (record.getData(), 20);

    // Parts go out in this order: description list, Vpt block, then the common data.
    EXPECT_EQ (partDataOf (sent[0].bytes), ProgramRecord::getDescriptionList (record));
    EXPECT_EQ (partDataOf (sent[1].bytes), ProgramRecord::getVptBlock (record));
    EXPECT_EQ (partDataOf (sent[2].bytes), common);
}

TEST_F (Writes, EditBufferDumpCarriesTheChannelsOwnRenamedList)
{
    RecordBuilders::ProgramSpec program;
    program.name = "Renamed";
    program.descriptions = { { 1, 64, "Cutoff" }, { 2, -1, "Reso" } };
    program.table = { { 1, 1, 64, 74 }, { 1, 2, 1, 71 }, { 1, 2, 1, 72 }, { 1, 2, 1, 73 } };
    engine().getModel().getProgramBank().store.replaceRecord (6000, ModelFixtures::toBlock (RecordBuilders::makeProgramRecord (program)));
    // Places slot 6000 on channel index 5 so its program-edit copy holds the record.
    engine().setParameterValue (5 * 16 + 11, 6000, false, false);

    auto* edit = engine().getModel().getProgramEdit (5);
    // The rename goes only into the edit copy, and the dump must carry that copy, not the bank's
    // record.
    ASSERT_TRUE (edit->cutVptText (1, "Resonance"));
    engine().sendEditBufferDump (5);

    const auto sent = takeWire (0);
    ASSERT_EQ (sent.size(), 1u);
    // Byte 9 is 4, the same as the description-list part of a bank dump.
    EXPECT_EQ (Bytes (sent[0].begin(), sent[0].begin() + 12), (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, 0x05, 0x04, 0x00, 0x03 }));

    const auto list = partDataOf (sent[0]);
    EXPECT_EQ (list, VirtualParameterTable::extractDescriptionList (edit->getProgramRecord()));
    // The renamed text starts 4 + 8 + 7 + 8 = 27 bytes in; nine characters cover "Resonance".
    const juce::String text (static_cast<const char*> (list.getData()) + 4 + 8 + 7 + 8, 9);
    EXPECT_EQ (text, "Resonance");
}

//==============================================================================
struct WritesToTheInstrument  : public Writes
{
    WritesToTheInstrument()
    {
        // Also opens the input, so messages the emulated instrument sends back reach the engine.
        engine().getPortControl().updateDeviceList (true);
        EXPECT_TRUE (engine().openPort (true, 0));
        // Drops whatever arrived while the ports were opening.
        instrument.clearReceived();
    }

    std::vector<Bytes> received()
    {
        std::vector<Bytes> result;

        for (const auto& m : instrument.getReceived())
            result.push_back (bytesOf (m));

        instrument.clearReceived();
        return result;
    }

    static Bytes programMessage (int channel, int program)
    {
        // The program number is split as bank = program / 128 and number = program % 128, so 130
        // gives 1 and 2.
        return { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x20, channel, program / 128, program % 128, 0xF7 };
    }

    // Built after the base class's layer, so it can attach to the devices by their identifiers.
    EmulatedInstrument instrument { layer, "out-1", "in-1" };
};

TEST_F (WritesToTheInstrument, AProgramPutOnAChannelArrivesOnce)
{
    // Arrival is checked on the instrument side, after any throttling; advancing a second then
    // shows there is no repeat.
    engine().setParameterValue (2 * 16 + 11, 300, true, true);
    deliverPendingParameters();
    EXPECT_EQ (received(), (std::vector<Bytes> { programMessage (2, 300) }));

    clock.advance (1000);
    EXPECT_TRUE (received().empty());

    // Through the host: Program No. of channel 5 with its bank.
    auto* fx = processor.get();
    // The float setParameter is deprecated in JUCE, so the warning is silenced around the two
    // calls.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    fx->setParameter (4 * 16 + 14, 1.0f / 31.0f);
    fx->setParameter (4 * 16 + 15, 2.0f / 127.0f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    EXPECT_EQ (received(), (std::vector<Bytes> { programMessage (4, 130) }));

    clock.advance (1000);
    EXPECT_TRUE (received().empty());
}

TEST_F (WritesToTheInstrument, AProgramSweepIsThrottled)
{
    // Timeline: 10 is written at 0 ms and 11 at 10 ms, and both go out; 12 is written at 50 ms and
    // is held.
    processor->setParameterFromEditor (11, 10);
    deliverPendingParameters();
    clock.advance (10);
    processor->setParameterFromEditor (11, 11);
    deliverPendingParameters();
    clock.advance (40);
    processor->setParameterFromEditor (11, 12);
    deliverPendingParameters();

    EXPECT_EQ (received(), (std::vector<Bytes> { programMessage (0, 10), programMessage (0, 11) }));

    // Nothing arrives at 149 ms. At 150 ms, 100 ms after 12 was written, it arrives and the
    // channel is no longer pending.
    clock.advance (99);
    EXPECT_TRUE (received().empty());
    clock.advance (1);
    EXPECT_EQ (received(), (std::vector<Bytes> { programMessage (0, 12) }));
    EXPECT_FALSE (engine().getPortControl().isChannelPending (0));
}

TEST_F (WritesToTheInstrument, AnIdentityReplyIsAnsweredWithTheLevelProbe)
{
    setLatency (20);
    engine().sendIdentityRequest();
    // Waits until the instrument's reply has been handled, so the probe it triggers is in the
    // received list.
    ASSERT_TRUE (layer.waitUntilInputsIdle());

    // The instrument sees its identity request, then the channel-16 level probe with -1, with no
    // latency delay.
    EXPECT_EQ (received(), concat ({ { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 } }, addressed (15, { 1, 0, 1, 0, 20 }, -1)));
}

//==============================================================================
// Program and multi numbers end at 8191: every path that carries one to the instrument sends
// 8191 and never 8192.
namespace
{
    // One way a number reaches the instrument. multi picks which message is expected, channel is
    // the channel index for program messages, and write performs the change.
    struct NumberPath
    {
        const char* name;
        bool multi;
        int channel;
        std::function<void (VendraAudioProcessor&, int number)> write;
    };

    // Hands raw bytes to the engine as if they came from the instrument's port, with a null source
    // device.
    void feedInstrument (MidiCntrState& engine, std::initializer_list<int> bytes)
    {
        const std::vector<juce::uint8> raw (bytes.begin(), bytes.end());
        engine.handleIncomingMidiMessage (nullptr, juce::MidiMessage (raw.data(), (int) raw.size()));
    }

    // Six paths: channel programs written by the engine and by the editor, bank select plus
    // program change from the instrument, an applied arrangement, and multis sent at the latency
    // or queued as bank and number.
    const NumberPath numberPaths[] =
    {
        { "engine write of a channel program", false, 3,
          [] (VendraAudioProcessor& p, int n) { p.getEngine().setParameterValue (3 * 16 + 11, n, true, true); } },
        { "editor write of a channel program", false, 4,
          [] (VendraAudioProcessor& p, int n) { p.setParameterFromEditor (4 * 16 + 11, n); } },
        { "program change from the instrument", false, 5,
          [] (VendraAudioProcessor& p, int n)
          {
              // Controller 32 carries n / 128 and the program change carries n % 128; for 8192
              // these are 64 and 0.
              feedInstrument (p.getEngine(), { 0xB5, 32, n / 128 });
              feedInstrument (p.getEngine(), { 0xC5, n % 128 });
              p.getEngine().handlePendingInstrumentInput();
          } },
        { "arrangement applied", false, 6,
          [] (VendraAudioProcessor& p, int n)
          {
              // The arrangement is read from the map, so the number is stored there before it is
              // applied.
              p.getEngine().getParameterMap().setValue (6 * 16 + 11, n);
              p.applyArrangementToEngine();
          } },
        { "multi sent at the latency", true, 0,
          [] (VendraAudioProcessor& p, int n) { p.getEngine().sendParameterWithLatency (2304, n); } },
        { "multi chosen as bank and number", true, 0,
          [] (VendraAudioProcessor& p, int n)
          {
              // 8192 splits into bank 64 and number 0, each a valid 7-bit byte on its own.
              p.getEngine().queueParameterChange (2312, n / 128);
              p.getEngine().queueParameterChange (2313, n % 128);
          } },
    };

    // Parameters are the index into numberPaths and the number to write.
    struct NumberLimit  : public WritesToTheInstrument,
                          public ::testing::WithParamInterface<std::tuple<int, int>>
    {
    };
}

TEST_P (NumberLimit, TheLastNumberIsSentAndTheOneAfterItNever)
{
    const auto& path = numberPaths[std::get<0> (GetParam())];
    const auto number = std::get<1> (GetParam());
    SCOPED_TRACE (path.name);

    path.write (*processor, number);
    deliverPendingParameters();
    // A second's advance lets throttled or latency-delayed sends arrive before the check.
    clock.advance (1000);

    // For 8192 this expects bank 64 and number 0, the bytes that number would produce if it were
    // sent.
    const Bytes expected = path.multi ? Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11, number / 128, number % 128, 0xF7 }
                                      : programMessage (path.channel, number);
    const auto sent = received();
    const auto found = std::find (sent.begin(), sent.end(), expected) != sent.end();

    // Only the exact expected message is looked for; other messages may be present either way.
    EXPECT_EQ (found, number == 8191) << number;
}

// Six paths times two numbers give twelve test instances.
INSTANTIATE_TEST_SUITE_P (Paths, NumberLimit,
                          ::testing::Combine (::testing::Range (0, (int) std::size (numberPaths)),
                                              ::testing::Values (8191, 8192)));
