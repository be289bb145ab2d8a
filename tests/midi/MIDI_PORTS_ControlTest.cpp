/*
 * Drives MIDI_PORTS_Control through the fixture's in-memory port layer and fake clock. The tests
 * cover the per-channel throttle of queued values, the cutting of long SysEx into pieces, time
 * stamps, instrument framing, device list updates and input delivery. Each test reads back what
 * the layer recorded: programSends filters the sends down to the framed channel-value messages,
 * and wire() gives the bytes that reached a device. Throttled sends go out as the clock advances,
 * so expected times are written as offsets from t0.
 */
#include "MidiPortsFixture.h"

#include <atomic>

using Path = InMemoryMidiPortLayer::Path;
using Operation = InMemoryMidiPortLayer::Operation;

namespace
{
    // One queued channel value as it went out: its send time in ms and the three bytes after the
    // header.
    struct ProgramSend
    {
        double time;
        int channel, value1, value2;

        bool operator== (const ProgramSend& o) const
        {
            return time == o.time && channel == o.channel && value1 == o.value1 && value2 == o.value2;
        }
    };

    // GoogleTest finds this overload by name and uses it to print ProgramSend values in failed
    // expectations.
    void PrintTo (const ProgramSend& s, std::ostream* os)
    {
        *os << "{" << s.time << " ms, ch " << s.channel << ", " << s.value1 << ", " << s.value2 << "}";
    }

    std::vector<ProgramSend> programSends (const InMemoryMidiPortLayer& layer)
    {
        std::vector<ProgramSend> result;

        for (const auto& r : layer.getSends())
        {
            auto* b = static_cast<const juce::uint8*> (r.bytes.getData());
            // Only 10-byte messages with the fixed header, 0x20 in byte 5 and a closing 0xF7
            // count. Bytes 6 to 8 carry the channel and the two values passed to
            // queueChannelValue.
            if (r.bytes.getSize() == 10 && b[0] == 0xF0 && b[1] == 0x07 && b[2] == 0x46 && b[3] == 0x03
                && b[4] == 0x00 && b[5] == 0x20 && b[9] == 0xF7)
                result.push_back ({ r.time, b[6], b[7], b[8] });
        }

        return result;
    }

    struct RecordingCallback  : public juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
        {
            // The callback may run on the input's thread while the test reads the messages, so
            // both sides take this lock.
            const juce::ScopedLock sl (lock);
            messages.push_back (m);
            // Stays true once any message has arrived off the message thread.
            onOtherThread = onOtherThread || juce::MessageManager::getInstance()->isThisTheMessageThread() == false;
        }

        juce::CriticalSection lock;
        std::vector<juce::MidiMessage> messages;
        bool onOtherThread = false;
    };
}

//==============================================================================
using ProgramThrottle = MidiPortsFixture;

// The values at t0 and t0 + 10 go out at once. The one at t0 + 50 arrives while the timer runs, so
// it is held and sent at t0 + 150, 100 ms after it was queued; at t0 + 149 only two sends exist.
TEST_F (ProgramThrottle, ValuesAt0And10And50MsAreSentAt0And10And150Ms)
{
    openOutput();
    const auto t0 = clock.getTime();

    ports->queueChannelValue (2, 1, 5);
    clock.advance (10);
    ports->queueChannelValue (2, 1, 6);
    EXPECT_TRUE (ports->isThrottleTimerRunning());
    clock.advance (40);
    ports->queueChannelValue (2, 1, 7);
    clock.advance (99);
    EXPECT_EQ (programSends (layer).size(), 2u);
    clock.advance (500);

    const std::vector<ProgramSend> expected { { t0, 2, 1, 5 }, { t0 + 10, 2, 1, 6 }, { t0 + 150, 2, 1, 7 } };
    EXPECT_EQ (programSends (layer), expected);
    EXPECT_FALSE (ports->isChannelPending (2));
    EXPECT_FALSE (ports->isThrottleTimerRunning());
}

// A single value goes out at once and leaves the channel pending with no timer running. A second
// value is sent at once and again 100 ms later by the timer.
TEST_F (ProgramThrottle, SingleValueIsSentOnceAndASecondOneTwice)
{
    openOutput();
    const auto t0 = clock.getTime();

    ports->queueChannelValue (0, 0, 9);
    clock.advance (1000);
    EXPECT_TRUE (ports->isChannelPending (0));
    EXPECT_FALSE (ports->isThrottleTimerRunning());
    EXPECT_EQ (programSends (layer), (std::vector<ProgramSend> { { t0, 0, 0, 9 } }));

    ports->queueChannelValue (0, 0, 10);
    clock.advance (1000);

    const std::vector<ProgramSend> expected { { t0, 0, 0, 9 }, { t0 + 1000, 0, 0, 10 }, { t0 + 1100, 0, 0, 10 } };
    EXPECT_EQ (programSends (layer), expected);
}

// Channel 5 is pending after its first value, so its second value starts the timer; channel 3 is
// not yet pending and goes out at once. The one flush at t0 + 100 resends channel 3 before channel
// 5, each with its latest value.
TEST_F (ProgramThrottle, OneTimerFlushesEveryPendingChannelInOrder)
{
    openOutput();
    const auto t0 = clock.getTime();

    ports->queueChannelValue (5, 0, 1);
    ports->queueChannelValue (5, 0, 2);     // starts the timer
    ports->queueChannelValue (3, 0, 3);     // not pending yet: at once
    clock.advance (100);

    const std::vector<ProgramSend> expected { { t0, 5, 0, 1 }, { t0, 5, 0, 2 }, { t0, 3, 0, 3 },
                                              { t0 + 100, 3, 0, 3 }, { t0 + 100, 5, 0, 2 } };
    EXPECT_EQ (programSends (layer), expected);
}

// With no output the values are still queued and the timer still clears the pending state within
// 200 ms, but the layer records nothing.
TEST_F (ProgramThrottle, WithNoOutputTheValuesAreKeptAndNothingIsSent)
{
    ports->queueChannelValue (1, 0, 4);
    ports->queueChannelValue (1, 0, 5);
    EXPECT_TRUE (ports->isChannelPending (1));
    EXPECT_TRUE (ports->isThrottleTimerRunning());

    clock.advance (200);
    EXPECT_FALSE (ports->isChannelPending (1));
    EXPECT_TRUE (layer.getRecords().empty());
}

//==============================================================================
using LongSysEx = MidiPortsFixture;

// A message of up to 256 bytes goes out as one time-stamped send. A longer one is sent with the
// output thread stopped: pending messages are flushed first, then the 256-byte pieces follow, then
// the thread starts again. For example, 513 bytes give pieces of 256, 256 and 1.
TEST_F (LongSysEx, IsCutIn256BytePiecesAroundAStoppedThread)
{
    struct Case { int size; std::vector<int> pieces; };
    const Case cases[] = { { 256, {} }, { 257, { 256, 1 } }, { 300, { 256, 44 } },
                           { 512, { 256, 256 } }, { 513, { 256, 256, 1 } } };

    openOutput();

    for (const auto& c : cases)
    {
        layer.clearRecords();
        // Starts with 0xF0 and fills with values below 128, so the body stays valid SysEx up to
        // the closing 0xF7.
        Bytes message { 0xF0 };
        while ((int) message.size() < c.size - 1)
            message.push_back ((int) message.size() % 128);
        message.push_back (0xF7);

        ports->sendSysEx (block (message));
        const auto records = layer.getRecords();

        if (c.pieces.empty())
        {
            ASSERT_EQ (records.size(), 1u);
            EXPECT_EQ (records[0].path, Path::timeStamped);
            EXPECT_EQ (bytesOf (records[0].bytes), message);
            continue;
        }

        // Three records surround the pieces: stopThread, sendPending and startThread.
        ASSERT_EQ (records.size(), c.pieces.size() + 3) << c.size;
        EXPECT_EQ (records.front().operation, Operation::stopThread);
        EXPECT_EQ (records[1].operation, Operation::sendPending);
        EXPECT_EQ (records.back().operation, Operation::startThread);

        Bytes joined;
        for (size_t i = 0; i < c.pieces.size(); ++i)
        {
            const auto& piece = records[i + 2];
            EXPECT_EQ (piece.path, Path::piece);
            EXPECT_EQ ((int) piece.bytes.getSize(), c.pieces[i]) << c.size;
            const auto bytes = bytesOf (piece.bytes);
            joined.insert (joined.end(), bytes.begin(), bytes.end());
        }

        EXPECT_EQ (joined, message) << c.size;
        // The last bytes to reach the device must be the final piece.
        EXPECT_EQ (wire().back(), Bytes (message.end() - c.pieces.back(), message.end()));
    }
}

// The delayed note due at now + 20 and the clock tick due at now + 40 are still pending when the
// long message arrives. They go out first, in time order, before its two pieces.
TEST_F (LongSysEx, SendsWhatIsQueuedFirstAndDropsNothing)
{
    openOutput();

    juce::MidiBuffer clockTicks;
    clockTicks.addEvent (juce::MidiMessage::midiClock(), 0);
    ports->sendBufferTimed (clockTicks, 40, 1000.0);
    ports->sendMessageDelayed (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0, 20, 1000.0);
    EXPECT_EQ (layer.getNumPending ("out-1"), 2);

    // A 251-byte payload makes a framed message of 257 bytes.
    ports->sendInstrumentSysEx (block (Bytes (251, 0x11)));

    // 251 payload bytes + 0xF0 + four header bytes + 0xF7 = 257, one past the limit, so the
    // message leaves as 256 bytes followed by the lone 0xF7.
    const auto w = wire();
    ASSERT_EQ (w.size(), 4u);
    EXPECT_EQ (w[0], (Bytes { 0x90, 60, 100 }));
    EXPECT_EQ (w[1], (Bytes { 0xF8 }));
    EXPECT_EQ (w[2].size(), 256u);
    EXPECT_EQ (w[3], (Bytes { 0xF7 }));
    EXPECT_EQ (layer.getNumPending ("out-1"), 0);

    // The thread runs again afterwards.
    ports->sendModWheel (1, 1);
    // A fifth entry on the wire shows the output thread was started again.
    EXPECT_EQ (wire().size(), 5u);
}

//==============================================================================
using Sending = MidiPortsFixture;

// Every send method does nothing while no output is open, including a 300-byte SysEx that would
// otherwise be cut into pieces.
TEST_F (Sending, NothingIsSentWithoutAnOpenOutput)
{
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 0);

    ports->sendBufferNow (buffer);
    ports->sendBufferTimed (buffer, 5, 44100.0);
    ports->sendMessageDelayed (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 0, 5, 44100.0);
    ports->sendSysEx (block (Bytes (300, 0)));
    ports->sendModWheel (1, 5);
    ports->sendInstrumentSysEx (block ({ 0x40, 0x01 }));

    EXPECT_TRUE (layer.getRecords().empty());
}

TEST_F (Sending, ModWheelChannels)
{
    struct Case { int channel, value; Bytes expected; };
    // Channels below 1 are sent on channel 1, channel 16 becomes status 0xBF, and channel 17 sends
    // nothing. A value of 200 arrives as 72, its low seven bits.
    const Case cases[] = { { 0, 64, { 0xB0, 1, 64 } }, { -2, 64, { 0xB0, 1, 64 } }, { 1, 64, { 0xB0, 1, 64 } },
                           { 16, 200, { 0xBF, 1, 72 } }, { 17, 64, {} } };

    openOutput();

    for (const auto& c : cases)
    {
        layer.clearRecords();
        ports->sendModWheel (c.channel, c.value);
        const auto w = wire();

        if (c.expected.empty())
            EXPECT_TRUE (w.empty()) << c.channel;
        else
            EXPECT_EQ (w, std::vector<Bytes> { c.expected }) << c.channel;
    }
}

TEST_F (Sending, TimeStamps)
{
    openOutput();
    const auto now = clock.getTime();

    struct Case { int position, delay; double expected; };
    // The sample position converts to ms at the given rate and adds to the delay: 441 samples at
    // 44100 Hz is 10 ms, so 5 + 10 = 15. A negative position counts as 0.
    const Case cases[] = { { 0, 5, now + 5 }, { -3, 5, now + 5 }, { 441, 5, now + 15 }, { 0, 0, now } };

    for (const auto& c : cases)
    {
        layer.clearRecords();
        ports->sendMessageDelayed (juce::MidiMessage::noteOff (1, 60), c.position, c.delay, 44100.0);
        ASSERT_EQ (layer.getSends().size(), 1u);
        EXPECT_DOUBLE_EQ (layer.getSends()[0].time, c.expected) << c.position;
    }

    layer.clearRecords();
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::midiClock(), 0);
    buffer.addEvent (juce::MidiMessage::midiClock(), 480);
    // The event at sample 480 is 10 ms in at 48000 Hz, so it goes out at now + 22, still on the
    // time-stamped path.
    ports->sendBufferTimed (buffer, 12, 48000.0);
    const auto sends = layer.getSends();
    ASSERT_EQ (sends.size(), 2u);
    EXPECT_DOUBLE_EQ (sends[0].time, now + 12);
    EXPECT_DOUBLE_EQ (sends[1].time, now + 22);
    EXPECT_EQ (sends[1].path, Path::timeStamped);
}

// sendInstrumentSysEx wraps its payload the way frame does. sendInstrumentMessage treats the first
// four bytes as placeholders for the header, the way frameBody does.
TEST_F (Sending, InstrumentMessagesAreFramed)
{
    openOutput();

    ports->sendInstrumentSysEx (block ({ 0x40, 0x03 }));
    ports->sendInstrumentMessage (block ({ 0, 0, 0, 0, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x05, 0x00, 0xF7 }));

    const std::vector<Bytes> expected { { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x40, 0x03, 0xF7 },
                                        { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x05, 0x00, 0xF7 } };
    EXPECT_EQ (wire(), expected);
}

//==============================================================================
using DeviceLists = MidiPortsFixture;

// Refreshing a list that did not change must not reopen or renumber the open output.
TEST_F (DeviceLists, UnchangedListKeepsEntriesAndOpenDevices)
{
    openOutput();
    const auto entry = ports->getDeviceEntry (false, 0);

    ports->updateDeviceList (false);
    EXPECT_EQ (ports->getDeviceEntry (false, 0), entry);
    EXPECT_TRUE (ports->isOutputOpen());
    EXPECT_TRUE (layer.isOpen (false, "out-1"));
}

// Once the open device disappears the controller closes it and clears the selection to -1. It does
// not open a device added later on its own, so sends still reach nothing.
TEST_F (DeviceLists, RemovedDeviceIsClosedAndNoLongerSentTo)
{
    openOutput();
    layer.removeDevice (false, "out-1");
    ports->updateDeviceList (false);

    EXPECT_FALSE (layer.isOpen (false, "out-1"));
    EXPECT_FALSE (ports->isOutputOpen());
    EXPECT_EQ (ports->getSelectedOutput(), -1);

    layer.addDevice (false, "Other", "out-2");
    ports->updateDeviceList (false);
    ports->sendModWheel (1, 3);
    EXPECT_TRUE (layer.getRecords().empty());
}

// The open device moves from index 0 to 1 when another device is listed before it. The selection
// follows its identifier out-1, and sends go to it only.
TEST_F (DeviceLists, OpenDeviceKeepsItsSelectionWhenTheListChanges)
{
    openOutput();
    layer.removeDevice (false, "out-1");
    layer.addDevice (false, "First", "out-0");
    layer.addDevice (false, "NV8 SE Out", "out-1");
    ports->updateDeviceList (false);

    EXPECT_EQ (ports->getSelectedOutput(), 1);
    ports->sendModWheel (1, 3);
    EXPECT_EQ (wire ("out-1").size(), 1u);
    EXPECT_TRUE (wire ("out-0").empty());
}

// A list counts as changed when a name or an identifier differs, or when entries are missing.
TEST_F (DeviceLists, ListChangeDetection)
{
    ports->updateDeviceList (true);
    juce::Array<juce::MidiDeviceInfo> same, renamed, otherId;
    same.add ({ "NV8 SE In", "in-1" });
    renamed.add ({ "NV8 SE In 2", "in-1" });
    otherId.add ({ "NV8 SE In", "in-9" });

    EXPECT_FALSE (ports->hasDeviceListChanged (same, true));
    EXPECT_TRUE (ports->hasDeviceListChanged (renamed, true));
    EXPECT_TRUE (ports->hasDeviceListChanged (otherId, true));
    EXPECT_TRUE (ports->hasDeviceListChanged ({}, true));
    EXPECT_FALSE (ports->hasDeviceListChanged ({}, false));
}

// Indices outside the single-entry list fail without selecting anything, and a device that fails
// to open leaves the output closed.
TEST_F (DeviceLists, OpeningOutsideTheListOrAFailingDeviceOpensNothing)
{
    ports->updateDeviceList (false);
    EXPECT_FALSE (ports->openPort (false, 1, nullptr));
    EXPECT_FALSE (ports->openPort (false, -1, nullptr));
    EXPECT_EQ (ports->getSelectedOutput(), -1);
    EXPECT_EQ (ports->getOutputNames(), juce::StringArray ("NV8 SE Out"));

    layer.setOpenFails ("out-1", true);
    EXPECT_FALSE (ports->openPort (false, 0, nullptr));
    EXPECT_FALSE (ports->isOutputOpen());
}

// Closing an index that is not open is tolerated, and resetting the controller closes the input
// that is still open.
TEST_F (DeviceLists, CloseAndDestructionCloseTheDevices)
{
    openOutput();
    ports->updateDeviceList (true);
    RecordingCallback callback;
    ASSERT_TRUE (ports->openPort (true, 0, &callback));

    ports->closeDevice (false, ports->getSelectedOutput());
    EXPECT_FALSE (ports->isOutputOpen());
    EXPECT_FALSE (layer.isOpen (false, "out-1"));
    ports->closeDevice (false, 7);

    ports.reset();
    EXPECT_FALSE (layer.isOpen (true, "in-1"));
}

// The input callback runs on the layer's delivery thread, not the message thread.
// waitUntilInputsIdle makes sure the message was handled before the lock is taken to read it.
TEST_F (DeviceLists, InputDeliversOnItsOwnThread)
{
    RecordingCallback callback;
    ports->updateDeviceList (true);
    ASSERT_TRUE (ports->openPort (true, 0, &callback));
    EXPECT_EQ (ports->getSelectedInput(), 0);
    EXPECT_TRUE (ports->isInputOpen());

    ASSERT_TRUE (layer.sendToInput ("in-1", juce::MidiMessage::noteOn (2, 64, (juce::uint8) 90)));
    ASSERT_TRUE (layer.waitUntilInputsIdle());

    const juce::ScopedLock sl (callback.lock);
    ASSERT_EQ (callback.messages.size(), 1u);
    EXPECT_TRUE (callback.messages[0].isNoteOn());
    EXPECT_TRUE (callback.onOtherThread);
}
