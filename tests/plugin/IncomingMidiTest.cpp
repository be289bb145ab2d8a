/*
 * Drives one plug-in engine on in-memory ports with raw MIDI from the instrument and checks
 * everything each sequence causes: MIDI passed to the host, status words, host parameter reports,
 * editor events and messages sent back on the output port. The IncomingMidi fixture feeds messages
 * the way the input callback would, then plays the message thread by handling queued input before
 * dispatching host reports. Each reader drains its own queue, so after forget() a case sees only
 * what it caused. A parameter table covers single sequences, two fixed tests cover the suppression
 * window and an open transfer, and a threaded test sends through the port layer to check arrival
 * order.
 */
#include "midi/InstrumentSysEx.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    using Bytes = TestBytes::Bytes;
    using Pairs = std::vector<std::pair<int, int>>;

    /** An empty message in a sequence stands for the framework's partial system-exclusive call. */
    const Bytes partialSysEx {};

    // Turns a byte list into a juce::MidiMessage through a contiguous uint8 copy; feed never
    // passes an empty list here, since it sends those to the partial call instead.
    juce::MidiMessage messageOf (const Bytes& bytes)
    {
        std::vector<juce::uint8> raw (bytes.begin(), bytes.end());
        return juce::MidiMessage (raw.data(), (int) raw.size());
    }

    // Copies size raw bytes into a byte list; used both for host buffer events and for wire
    // entries.
    Bytes byteListOf (const void* data, size_t size)
    {
        auto* b = static_cast<const juce::uint8*> (data);
        return Bytes (b, b + size);
    }

    Bytes byteListOf (const juce::MemoryBlock& m)     { return byteListOf (m.getData(), m.getSize()); }

    /** A master message (command 04) for part 3: the 16 channel entries of 8 bytes, packed. */
    Bytes masterChannelBlock (const std::map<int, int>& programs, int entries = 16)
    {
        // Zero-filled, so every channel that is not listed has program 0, which the cases treat as
        // no program; passing fewer than 16 entries gives the short block case.
        juce::MemoryBlock block ((size_t) entries * 8, true);

        for (auto [channel, program] : programs)
        {
            // Each 8-byte entry holds its program in bytes 2 and 3, high byte first with eight
            // bits per byte: 300 is 0x012C, so 0x01 and 0x2C. This differs from programMessage's
            // split by 128.
            block[channel * 8 + 2] = (char) (program >> 8);
            block[channel * 8 + 3] = (char) (program & 0xFF);
        }

        // The fixed head is followed directly by the packed block; nothing is appended after it
        // here.
        Bytes message { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01 };
        juce::MemoryBlock packed;
        // packSysExData turns the plain block into the packed form that the engine unpacks on
        // receipt.
        packSysExData (block, packed);
        const auto data = byteListOf (packed);
        message.insert (message.end(), data.begin(), data.end());
        return message;
    }

    // Used whole in the identity cases; incompleteReply drops its last byte to test replies that
    // arrive in parts.
    const Bytes identityReply { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46, 0x00, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 };

    /** What the identity reply sends back: the level of channel 16 at -1, as addressed controllers. */
    const std::vector<Bytes> levelProbe { { 0xBF, 0x6E, 0x01 }, { 0xBF, 0x6F, 0x00 }, { 0xBF, 0x70, 0x01 }, { 0xBF, 0x71, 0x00 },
                                          { 0xBF, 0x72, 0x14 }, { 0xBF, 0x76, 0x3F }, { 0xBF, 0x77, 0x7F } };

    // Records each parameter change that the processor reports to its listeners as the index and
    // the value in the parameter map's own units, so that cases can compare plain pairs such as
    // {519, 100}.
    struct HostReports  : public juce::AudioProcessorListener
    {
        explicit HostReports (HostParameterMap& m) : map (m) {}

        // JUCE passes a normalised value; toRawValue turns it back into the map's range, for
        // example 100 for the controller 7 case.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            // The lock guards changed between this callback and the test's reads and clears of it.
            const juce::ScopedLock sl (lock);
            changed.emplace_back (index, map.toRawValue (index, value));
        }

        // Only parameter values are checked, so other change notices are ignored.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        HostParameterMap& map;
        juce::CriticalSection lock;
        Pairs changed;
    };

    /** A plug-in object on in-memory ports, both open, in a fresh data folder. */
    struct IncomingMidi  : public ::testing::Test
    {
        // The data folder is deleted first, so no state saved by an earlier run is loaded. One
        // input and one output device are registered before start(), so index 0 on each side is
        // theirs.
        IncomingMidi()
        {
            getPluginDataFolder().deleteRecursively();
            layer.addDevice (true, "NV8 SE In", "in-1");
            layer.addDevice (false, "NV8 SE Out", "out-1");
            start();
        }

        // The processor goes first, so anything it writes at shutdown is removed along with the
        // folder.
        ~IncomingMidi() override
        {
            stop();
            getPluginDataFolder().deleteRecursively();
        }

        /** A new plug-in object with both ports open and nothing recorded yet. */
        void start()
        {
            // Stopping first means a second start() detaches the listener from the old processor
            // before that processor is destroyed.
            stop();
            processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);

            // Both device lists are refreshed before opening, otherwise index 0 would name no
            // device.
            auto& ports = engine().getPortControl();
            ports.updateDeviceList (true);
            ports.updateDeviceList (false);
            EXPECT_TRUE (engine().openPort (true, 0));
            EXPECT_TRUE (engine().openPort (false, 0));

            // The reports are built from the new engine's parameter map, so raw values use this
            // instance's ranges.
            reports = std::make_unique<HostReports> (engine().getParameterMap());
            processor->addListener (reports.get());
            // Clears whatever opening the ports caused, so no case counts it.
            forget();
        }

        void stop()
        {
            // On the first start() there is no processor yet to detach from.
            if (processor != nullptr)
                processor->removeListener (reports.get());

            // The processor is destroyed before the listener it points to.
            processor.reset();
            reports.reset();
        }

        MidiCntrState& engine()     { return processor->getEngine(); }

        /** Empties every queue and record, so that a case sees only what it caused. */
        void forget()
        {
            // The message thread runs first, so input still queued is handled and its effects land
            // in the queues that are emptied next.
            runMessageThread();
            host();
            statusWords();
            events();
            sent();
            // Host reports are a plain record, so they are cleared directly.
            reports->changed.clear();
        }

        void feed (const std::vector<Bytes>& messages)
        {
            for (const auto& m : messages)
            {
                // An empty list stands for the partial call: no source, no data, size 0 and
                // timestamp 0.
                if (m.empty())
                    engine().handlePartialSysexMessage (nullptr, nullptr, 0, 0.0);
                else
                    engine().handleIncomingMidiMessage (nullptr, messageOf (m));
            }
        }

        /** What the message thread does next: the queued input, then the host reports. */
        void runMessageThread()
        {
            // Queued input is handled before dispatch, so the host reports it causes are delivered
            // in the same step.
            engine().handlePendingInstrumentInput();
            engine().getHandlerComp().dispatchPendingMessages();
        }

        std::vector<Bytes> host()
        {
            juce::MidiBuffer buffer;
            // Takes everything the engine has queued for the host and leaves that queue empty.
            engine().drainHostMidi (buffer, 512);

            std::vector<Bytes> result;
            // Each buffer event becomes one byte list, in buffer order.
            for (const auto meta : buffer)
                result.push_back (byteListOf (meta.data, (size_t) meta.numBytes));
            return result;
        }

        std::vector<juce::uint32> statusWords()
        {
            juce::Array<juce::uint32> words;
            // Judging by the cases, a word holds the message kind in the top byte, the channel
            // next, then two data bytes: E3 00 40 gives 0xE0032000, where 0x2000 is 0x40 * 128,
            // and a note on with velocity 0 becomes the note-off word 0x80003C00.
            engine().takeStatusWords (words);
            return { words.begin(), words.end() };
        }

        Pairs events()
        {
            juce::Array<juce::int64> queued;
            engine().takeEditorEvents (queued);

            Pairs result;
            // Each queued value carries the index in bits 32 to 47 and the value in the low 16
            // bits read as signed, so 0xFFFF comes back as -1.
            for (auto e : queued)
                result.emplace_back ((int) ((e >> 32) & 0xFFFF), (int) (juce::int16) (e & 0xFFFF));
            return result;
        }

        std::vector<Bytes> sent()
        {
            // Messages the layer holds until they are due are put on the wire before it is read.
            layer.deliverDueMessages();
            const auto wire = layer.getWire ("out-1");

            std::vector<Bytes> result;
            // Only entries past wireSeen are returned, and wireSeen then advances, so each call
            // reports only what was sent since the last one.
            for (size_t i = wireSeen; i < wire.size(); ++i)
                result.push_back (byteListOf (wire[i]));

            wireSeen = wire.size();
            return result;
        }

        // The clock is declared before the layer that is built with it, because members are
        // initialised in declaration order.
        ManualMidiClock clock;
        InMemoryMidiPortLayer layer { clock };
        std::unique_ptr<VendraAudioProcessor> processor;
        std::unique_ptr<HostReports> reports;
        // The number of wire entries already returned by sent().
        size_t wireSeen = 0;
    };
}

//==============================================================================
namespace
{
    /** One message sequence from the instrument and everything it should cause. */
    struct IncomingCase
    {
        const char* name;
        std::vector<Bytes> messages;
        // thru goes to setThruPortToHost and programChange to setProgramChangeWithAutomation
        // before the messages are fed.
        bool thru, programChange;
        // The MIDI expected on the host buffer, read before the message thread runs.
        std::vector<Bytes> host;
        std::vector<juce::uint32> status;
        // hostParameters are the pairs recorded by HostReports, and events are the decoded editor
        // events.
        Pairs hostParameters, events;
        // The messages expected on the output port to the instrument.
        std::vector<Bytes> sent;
    };

    // gtest prints only the case name when a parameter is reported.
    void PrintTo (const IncomingCase& c, std::ostream* os)     { *os << c.name; }

    Bytes programMessage (int ch, int program)
    {
        // Splits the program into two 7-bit halves: 261 becomes 2 and 5, and 300 becomes 2 and 44.
        return { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x20, ch, program / 128, program % 128, 0xF7 };
    }

    /** The message cut in two, with a clock between the pieces, as an instrument that runs
        its clock sends a long message. */
    std::vector<Bytes> withClockInside (const Bytes& m)
    {
        // Rounds down, so a 15-byte message becomes 7 bytes, the clock, then 8 bytes.
        const auto half = (std::ptrdiff_t) m.size() / 2;
        return { Bytes (m.begin(), m.begin() + half), { 0xF8 }, Bytes (m.begin() + half, m.end()) };
    }

    Bytes incompleteReply()
    {
        auto m = identityReply;
        // Drops the closing 0xF7, so the reply stays open until a later 0xF7 or a partial call
        // ends it.
        m.pop_back();
        return m;
    }

    // Host parameter pairs use channel * 16 + 14 and + 15 for the two halves of a program, while
    // editor events use channel * 16 + 11 for the whole program. Bank 2 and program 5 on channel
    // index 0 give {14, 2}, {15, 5} and {11, 261}; program 300 on channel index 2 gives {46, 2},
    // {47, 44} and {43, 300}.
    const IncomingCase incomingCases[] =
    {
        { "note on",                { { 0x90, 0x3C, 0x64 } }, true, true, { { 0x90, 0x3C, 0x64 } }, { 0x90003C64 }, {}, {}, {} },
        { "note on, velocity 0",    { { 0x90, 0x3C, 0x00 } }, true, true, { { 0x90, 0x3C, 0x00 } }, { 0x80003C00 }, {}, {}, {} },
        { "note off",               { { 0x81, 0x3C, 0x40 } }, true, true, { { 0x81, 0x3C, 0x40 } }, { 0x80013C00 }, {}, {}, {} },
        { "note on, thru off",      { { 0x90, 0x3C, 0x64 } }, false, true, {}, { 0x90003C64 }, {}, {}, {} },
        { "all notes off",          { { 0xB0, 0x7B, 0x00 } }, true, true, {}, {}, {}, {}, {} },

        // Controller 7 = 100 on MIDI channel 3 is controller parameter 256 + 2 * 128 + 7; the host
        // learns it, and since the value is already stored, nothing goes back to the instrument.
        { "controller 7",           { { 0xB2, 0x07, 0x64 } }, true, true, {}, {}, { { 519, 100 } }, { { 519, 100 } }, {} },
        { "controller 7 twice",     { { 0xB2, 0x07, 0x64 }, { 0xB2, 0x07, 0x64 } }, false, true, {}, {}, { { 519, 100 } }, { { 519, 100 } }, {} },
        { "modulation wheel twice", { { 0xB0, 0x01, 0x40 }, { 0xB0, 0x01, 0x40 } }, true, true,
          { { 0xB0, 0x01, 0x40 }, { 0xB0, 0x01, 0x40 } }, { 0xB0000140, 0xB0000140 }, { { 257, 64 } }, { { 257, 64 } }, {} },
        { "bank select",            { { 0xB0, 0x00, 0x05 } }, true, true, { { 0xB0, 0x00, 0x05 } }, {}, {}, {}, {} },

        // Controller 32 = 2, then program change 5: program 261, which the host path sends back.
        { "bank and program",       { { 0xB0, 0x20, 0x02 }, { 0xC0, 0x05 } }, true, true,
          { { 0xB0, 0x20, 0x02 }, { 0xC0, 0x05 } }, {}, { { 14, 2 }, { 15, 5 } }, { { 11, 261 } }, { programMessage (0, 261) } },
        { "same program twice",     { { 0xB0, 0x20, 0x02 }, { 0xC0, 0x05 }, { 0xC0, 0x05 } }, false, true,
          {}, {}, { { 14, 2 }, { 15, 5 } }, { { 11, 261 } }, { programMessage (0, 261) } },
        { "program, option off",    { { 0xB0, 0x20, 0x02 }, { 0xC0, 0x05 } }, false, false,
          {}, {}, { { 14, 2 }, { 15, 5 } }, { { 11, 261 } }, {} },
        { "bank select MSB only",   { { 0xB1, 0x00, 0x02 }, { 0xC1, 0x05 } }, false, true,
          {}, {}, { { 30, 0 }, { 31, 5 } }, { { 27, 5 } }, { programMessage (1, 5) } },

        { "pitch bend",             { { 0xE3, 0x00, 0x40 } }, true, true, {}, { 0xE0032000 }, {}, {}, {} },
        { "aftertouch",             { { 0xD0, 0x10 } }, true, true, {}, {}, {}, {}, {} },
        { "clock, thru on",         { { 0xF8 } }, true, true, {}, {}, {}, {}, {} },

        { "identity reply",         { identityReply }, true, true, {}, { 3u << 24 }, {}, {}, levelProbe },
        { "echoed request",         { { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 } }, true, true, {}, {}, {}, {}, {} },
        { "another maker",          { { 0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7 } }, true, true, {}, {}, {}, {}, {} },
        { "reply in pieces",        { incompleteReply(), { 0xF8 }, { 0xF7 } }, false, true, {}, { 3u << 24 }, {}, {}, levelProbe },
        { "partial reply",          { incompleteReply(), partialSysEx }, true, true, {}, { 3u << 24 }, {}, {}, levelProbe },
        { "partial, nothing held",  { partialSysEx }, true, true, {}, {}, {}, {}, {} },

        // Program 300 on MIDI channel 3; program 1 on channel 1 is already there; 9000 and 0 are no programs.
        { "master channel block",   { masterChannelBlock ({ { 0, 1 }, { 2, 300 }, { 5, 9000 } }) }, true, true,
          {}, {}, { { 46, 2 }, { 47, 44 } }, { { 43, 300 } }, { programMessage (2, 300) } },
        // The clock is no part of the message it interrupts, and it does not reach the host.
        { "clock inside a block, thru on", withClockInside (masterChannelBlock ({ { 2, 300 } })), true, true,
          {}, {}, { { 46, 2 }, { 47, 44 } }, { { 43, 300 } }, { programMessage (2, 300) } },
        { "clock inside a block, thru off", withClockInside (masterChannelBlock ({ { 2, 300 } })), false, true,
          {}, {}, { { 46, 2 }, { 47, 44 } }, { { 43, 300 } }, { programMessage (2, 300) } },
        { "short channel block",    { masterChannelBlock ({ { 2, 300 } }, 15) }, true, true, {}, {}, {}, {}, {} },
    };

    // The IncomingMidi fixture, parameterised by one table row.
    struct IncomingTable  : public IncomingMidi,
                            public ::testing::WithParamInterface<IncomingCase>
    {
    };

    // gtest needs test names made of letters, digits and underscores, so everything else is
    // dropped: "note on, velocity 0" becomes "noteonvelocity0". The names in the table must still
    // differ after this.
    std::string caseName (const ::testing::TestParamInfo<IncomingCase>& info)
    {
        std::string name;

        for (const char* c = info.param.name; *c != 0; ++c)
            if (std::isalnum ((unsigned char) *c))
                name += *c;

        return name;
    }
}

TEST_P (IncomingTable, ReachesTheHostTheEditorTheParametersAndTheInstrument)
{
    const auto& c = GetParam();
    // Both options are set before anything is fed, because thru is applied as each message
    // arrives.
    engine().setThruPortToHost (c.thru);
    engine().setProgramChangeWithAutomation (c.programChange);

    feed (c.messages);
    const auto hostMidi = host();     // thru is appended on the input thread, before any handling
    // Runs after the host MIDI is read, so thru output is checked apart from anything the handling
    // adds.
    runMessageThread();

    // Each reader empties its queue, so every expectation counts only what this case caused.
    EXPECT_EQ (hostMidi, c.host);
    EXPECT_EQ (statusWords(), c.status);
    EXPECT_EQ (reports->changed, c.hostParameters);
    EXPECT_EQ (events(), c.events);
    EXPECT_EQ (sent(), c.sent);
}

// One test per table row, named by caseName.
INSTANTIATE_TEST_SUITE_P (Messages, IncomingTable, ::testing::ValuesIn (incomingCases), caseName);

//==============================================================================
TEST_F (IncomingMidi, TheSuppressionWindowLetsOnlyIdentityAndTransferRepliesThrough)
{
    // Thru is on, so any message that got past the window would show up in host().
    engine().setThruPortToHost (true);

    // Assembled before the window opens: a partial call hands it on in the window.
    feed ({ incompleteReply() });
    engine().openInputSuppressionWindow (2000);
    // Stops the test here, because the rest assumes the window is open.
    ASSERT_TRUE (engine().isInputSuppressed());

    // The completed identity reply is handled even though the window is open: one status word and
    // the level probe.
    feed ({ partialSysEx });
    EXPECT_EQ (statusWords(), (std::vector<juce::uint32> { 3u << 24 }));
    EXPECT_EQ (sent(), levelProbe);

    const Bytes objectReply { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x02, 0x00, 0x0A, 0x01, 0x05, 0x00, 0xF7 };
    // With the transfer open, the object reply goes to the inbox.
    engine().setTransferOpen (true);

    // Note, controller, program, pitch bend, master block, object reply and identity reply: only
    // the last two may have any effect.
    feed ({ { 0x90, 0x3C, 0x64 }, { 0xB2, 0x07, 0x64 }, { 0xC0, 0x05 }, { 0xE0, 0x00, 0x40 },
            masterChannelBlock ({ { 2, 300 } }), objectReply, identityReply });
    runMessageThread();

    // Nothing reaches the host, the editor or the host parameters; the identity reply is again the
    // only thing handled.
    EXPECT_TRUE (host().empty());
    EXPECT_EQ (statusWords(), (std::vector<juce::uint32> { 3u << 24 }));
    EXPECT_TRUE (events().empty());
    EXPECT_TRUE (reports->changed.empty());
    EXPECT_EQ (sent(), levelProbe);

    auto& inbox = engine().getModel().getTransferInbox();
    juce::MemoryBlock body;
    ASSERT_TRUE (inbox.takeNextMessage (body));
    // The stored body leaves out the leading 0xF0 and keeps the closing 0xF7.
    EXPECT_EQ (byteListOf (body), Bytes (objectReply.begin() + 1, objectReply.end()));
    EXPECT_FALSE (inbox.hasPendingMessages());
    // Closes the transfer before the fixture tears the processor down.
    engine().setTransferOpen (false);
}

TEST_F (IncomingMidi, WhileATransferIsOpenTheInstrumentsMessagesGoToTheInboxOnly)
{
    // Both messages are fed twice, once with the transfer open and once with it closed.
    const auto master = masterChannelBlock ({ { 2, 300 } });
    const Bytes objectReply { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x05, 0x00, 0x0A, 0x01, 0x05, 0x00, 0xF7 };
    auto& inbox = engine().getModel().getTransferInbox();
    auto& map = engine().getParameterMap();

    engine().setTransferOpen (true);
    feed ({ master, objectReply });
    runMessageThread();

    // Only object replies are kept; the master message changed nothing.
    EXPECT_EQ (engine().getModel().getMaster().getChangeCode(), 0);
    // Channel index 2's program parameter, 2 * 16 + 11 = 43, still holds its starting value.
    EXPECT_EQ (map.getValue (2 * 16 + 11), 1);
    juce::MemoryBlock body;
    ASSERT_TRUE (inbox.takeNextMessage (body));
    EXPECT_FALSE (inbox.hasPendingMessages());

    // Closed: the master message is handled, and an object reply still reaches the inbox.
    engine().setTransferOpen (false);
    // With the transfer closed, the same pair is fed again.
    feed ({ master, objectReply });
    EXPECT_FALSE (inbox.hasPendingMessages());     // handled in order on the message thread
    runMessageThread();

    // The master message has now been handled: its change code is recorded and channel index 2
    // takes program 300.
    EXPECT_EQ (engine().getModel().getMaster().getChangeCode(), 4);
    EXPECT_EQ (map.getValue (2 * 16 + 11), 300);
    EXPECT_EQ (engine().getLastProgramOnChannel (2), 300);
    // An object reply still lands in the inbox while no transfer is open.
    EXPECT_TRUE (inbox.takeNextMessage (body));
}

//==============================================================================
// The instrument's port delivers on its own thread while the message thread handles what
// arrived: the handling keeps the arrival order, and nothing is shared unguarded.
using IncomingMidiThreads = IncomingMidi;

TEST_F (IncomingMidiThreads, InputFromThePortIsHandledInArrivalOrder)
{
    // Thru is on, so host() is also drained while the port thread delivers.
    engine().setThruPortToHost (true);
    auto& map = engine().getParameterMap();
    auto& model = engine().getModel();

    // 127 rounds of three messages, plus a master block for every eighth v (v = 8 to 120, so 15
    // blocks).
    for (int v = 1; v <= 127; ++v)
    {
        // Controller 7 on channel index 0 shows up as editor events at index 256 + 7.
        ASSERT_TRUE (layer.sendToInput ("in-1", messageOf ({ 0xB0, 0x07, v })));
        // Controller 1 on channel index 1 shows up as status words with top byte 0xB0; the note
        // words (0x90) are filtered out below.
        ASSERT_TRUE (layer.sendToInput ("in-1", messageOf ({ 0xB1, 0x01, v })));
        ASSERT_TRUE (layer.sendToInput ("in-1", messageOf ({ 0x92, 0x30, v })));

        if (v % 8 == 0)
        {
            // Each block lists 100 + v on channel v % 16 and no program on every other channel.
            ASSERT_TRUE (layer.sendToInput ("in-1", messageOf (masterChannelBlock ({ { v % 16, 100 + v } }))));
        }
    }

    // The values of each kind in the order they were handled, which should be 1 to 127.
    std::vector<int> controller7, wheel;

    // The cap bounds the loop if input never settles.
    for (int round = 0; round < 1000000; ++round)
    {
        // Idleness is read before handling, so the loop ends only when the port was idle at that
        // point and nothing was left queued after handling.
        const auto idle = layer.waitUntilInputsIdle (0);
        engine().handlePendingInstrumentInput();

        // What the editor does meanwhile on the message thread.
        for (auto [index, value] : events())
            if (index == 256 + 7)
                controller7.push_back (value);

        // Controller 7 produces no status word (see the controller 7 case), so only the controller
        // 1 messages land in this list.
        for (auto word : statusWords())
            if ((word >> 24) == 0xB0)
                wheel.push_back ((int) (word & 0xFF));

        // Reads the model and the map the way the editor does, while the port thread keeps
        // delivering.
        model.getMaster().getBlock (4);
        model.getCurrentMulti().getParameterValue (13, 0, 5);
        map.getValue (2 * 16 + 11);
        host();

        // Both conditions are needed, because messages can still be in flight while the queue is
        // empty.
        if (idle && ! engine().hasPendingInstrumentInput())
            break;
    }

    // A last drain catches anything that arrived after the loop ended.
    ASSERT_TRUE (layer.waitUntilInputsIdle());
    engine().handlePendingInstrumentInput();

    std::vector<int> inOrder;
    for (int v = 1; v <= 127; ++v)
        inOrder.push_back (v);

    // Strict equality with 1 to 127 proves there were no gaps, repeats or reordering.
    EXPECT_EQ (controller7, inOrder);
    EXPECT_EQ (wheel, inOrder);
    EXPECT_EQ (map.getValue (256 + 7), 127);
    // 256 + 128 + 1 is controller 1 on channel index 1.
    EXPECT_EQ (map.getValue (256 + 128 + 1), 127);

    // Channel blocks listed 100 + v on channel v % 16 for every eighth v, and 0 (no program)
    // elsewhere: the last ones put 212 on channel 0 and 220 on channel 8.
    EXPECT_EQ (map.getValue (0 * 16 + 11), 212);
    // For multiples of 8, v % 16 is 0 or 8. The last blocks are v = 112, which puts 212 on channel
    // 0, and v = 120, which puts 220 on channel 8.
    EXPECT_EQ (map.getValue (8 * 16 + 11), 220);
    // Channel index 4 is never listed, so it keeps its starting program 1.
    EXPECT_EQ (map.getValue (4 * 16 + 11), 1);
}
