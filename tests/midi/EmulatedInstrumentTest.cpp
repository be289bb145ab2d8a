/*
 * Tests EmulatedInstrument through the fixture's MIDI layer: requests go out via the plug-in's
 * ports and replies come back to a Collector on input port 0. ask sends one message, waits for the
 * layer to go idle and takes what arrived, so each check sees exactly the replies to that request.
 * Other tests drive the instrument's settings for delayed, split, dropped, refused and shortened
 * replies, acknowledged stores and unasked echoes, and check its packing against the plug-in's
 * packSysExData and unpackSysExData.
 */
#include "MidiPortsFixture.h"

#include "midi/InstrumentSysEx.h"
#include "support/EmulatedInstrument.h"

namespace
{
    struct Collector  : public juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
        {
            const juce::ScopedLock sl (lock);
            messages.emplace_back (m.getRawData(), (size_t) m.getRawDataSize());
        }

        // Copies and clears under the lock, so a message arriving from the port callback meanwhile
        // is kept for the next take.
        std::vector<juce::MemoryBlock> take()
        {
            const juce::ScopedLock sl (lock);
            auto result = messages;
            messages.clear();
            return result;
        }

        juce::CriticalSection lock;
        std::vector<juce::MemoryBlock> messages;
    };

    using TestBytes::objectData;

    // Casts to uint8 so bytes at 0x80 and above read as 128 to 255, not as negative chars.
    int at (const juce::MemoryBlock& m, size_t i)     { return (juce::uint8) m[i]; }
}

struct Instrument  : public MidiPortsFixture
{
    // Both device lists are filled before port 0 is opened in each direction; replies go to
    // collector.
    Instrument()
    {
        ports->updateDeviceList (true);
        ports->updateDeviceList (false);
        ports->openPort (true, 0, &collector);
        ports->openPort (false, 0, nullptr);
    }

    ~Instrument() override
    {
        // Closes the ports first: derived members are destroyed before the base's ports, and the
        // open input still points at collector.
        ports.reset();
    }

    std::vector<juce::MemoryBlock> ask (const juce::MemoryBlock& request)
    {
        ports->sendSysEx (request);
        EXPECT_TRUE (layer.waitUntilInputsIdle());
        return collector.take();
    }

    Collector collector;
    EmulatedInstrument instrument { layer, "out-1", "in-1" };
};

TEST_F (Instrument, AnswersTheIdentityRequestWithItsConfiguredIdentity)
{
    instrument.setIdentity (0x41, 0x00, 0x03, 0x00);
    const auto replies = ask (juce::MemoryBlock ("\xf0\x7e\x7f\x06\x01\xf7", 6));

    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (bytesOf (replies[0]), (Bytes { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x41, 0x00, 0x03, 0x00,
                                              0x01, 0x00, 0x00, 0x00, 0xF7 }));
}

TEST_F (Instrument, AnswersInformationRequests)
{
    instrument.setObject (138, 5, "Bright Keys", objectData (300));

    auto replies = ask (EmulatedInstrument::makeInfoRequest (138, 5));
    ASSERT_EQ (replies.size(), 1u);
    const auto& info = replies[0];
    ASSERT_EQ (info.getSize(), 37u);
    // Byte 6 tells reply kinds apart in these tests: 0x05 information, 0x03 refusal, 0x01 dump.
    EXPECT_EQ (at (info, 6), 0x05);
    // Numbers travel as 7-bit groups, low group first: 138 reads back as 10 + 128 × 1, and the
    // size 300 as 44 + 128 × 2 + 16384 × 0.
    EXPECT_EQ (at (info, 8) + 128 * at (info, 9), 138);
    EXPECT_EQ (at (info, 10) + 128 * at (info, 11), 5);
    EXPECT_EQ (at (info, 12) + 128 * at (info, 13) + 16384 * at (info, 14), 300);
    // The name field is 20 bytes from offset 16, padded with spaces.
    EXPECT_EQ (juce::String (static_cast<const char*> (info.getData()) + 16, 20), "Bright Keys         ");
    EXPECT_EQ (at (info, 36), 0xF7);

    replies = ask (EmulatedInstrument::makeInfoRequest (138, 6));
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (replies[0], EmulatedInstrument::makeRefusal (138, 6));
    EXPECT_EQ (at (replies[0], 6), 0x03);
}

TEST_F (Instrument, AnswersReadRequestsInPackedChunksOfAtMost2048Bytes)
{
    const auto data = objectData (5000);
    instrument.setObject (155, 8191, "Big", data);

    struct Case { int offset, length, expected; };
    // Replies carry at most 2048 bytes and stop at the object's end: a 2048-byte read at 4096 gets
    // the last 904 of the 5000, and a 4000-byte read at 0 gets 2048.
    const Case cases[] = { { 0, 2048, 2048 }, { 2048, 2048, 2048 }, { 4096, 904, 904 },
                           { 4096, 2048, 904 }, { 0, 4000, 2048 }, { 10, 5, 5 } };

    for (const auto& c : cases)
    {
        const auto replies = ask (EmulatedInstrument::makeReadRequest (155, 8191, c.offset, c.length));
        ASSERT_EQ (replies.size(), 1u);
        const auto& dump = replies[0];

        EXPECT_EQ (at (dump, 6), 0x01);
        // 8191 is the largest number two groups hold: 127 + 128 × 63.
        EXPECT_EQ (at (dump, 10), 0x7F);
        EXPECT_EQ (at (dump, 11), 0x3F);
        EXPECT_EQ (at (dump, 12) + 128 * at (dump, 13) + 16384 * at (dump, 14), c.offset);
        EXPECT_EQ (at (dump, 15) + 128 * at (dump, 16) + 16384 * at (dump, 17), c.expected);

        // The body's bytes 17 to length-4 are the packed chunk.
        const auto unpacked = unpackSysExData (static_cast<const char*> (dump.getData()) + 18, dump.getSize() - 21);
        EXPECT_EQ (unpacked, juce::MemoryBlock (static_cast<const char*> (data.getData()) + c.offset, (size_t) c.expected))
            << c.offset << " " << c.length;
    }

    // Offset 5000 equals the object's size, so nothing is left to read and the request is refused.
    const auto refused = ask (EmulatedInstrument::makeReadRequest (155, 8191, 5000, 10));
    ASSERT_EQ (refused.size(), 1u);
    EXPECT_EQ (at (refused[0], 6), 0x03);
}

TEST_F (Instrument, RecordsWhatItReceivesAndJoinsPieces)
{
    // With answering off the instrument only records. The 300 payload bytes arrive joined as one
    // message of 306, and channel 3's mod wheel arrives as status 0xB2, controller 1.
    instrument.setAnswering (false);
    ports->sendModWheel (3, 10);
    ports->sendInstrumentSysEx (juce::MemoryBlock (300, true));

    const auto received = instrument.getReceived();
    ASSERT_EQ (received.size(), 2u);
    EXPECT_EQ (bytesOf (received[0]), (Bytes { 0xB2, 0x01, 10 }));
    EXPECT_EQ (received[1].getSize(), 306u);
    EXPECT_EQ (at (received[1], 0), 0xF0);
    EXPECT_EQ (at (received[1], 305), 0xF7);
    EXPECT_TRUE (collector.take().empty());
}

TEST_F (Instrument, SendsAnyMessage)
{
    ASSERT_TRUE (instrument.send (juce::MemoryBlock ("\xf0\x07\x46\x03\x00\x04\x00\x00\x03\xf7", 10)));
    ASSERT_TRUE (instrument.send (juce::MemoryBlock ("\x90\x3c\x64", 3)));
    ASSERT_TRUE (layer.waitUntilInputsIdle());

    const auto messages = collector.take();
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[1], juce::MemoryBlock ("\x90\x3c\x64", 3));
}

TEST (InstrumentRequests, ObjectNumbersAndSizesAreSentLowGroupFirst)
{
    EXPECT_EQ (EmulatedInstrument::makeReadRequest (138, 5, 0, 300),
               juce::MemoryBlock ("\xf0\x07\x46\x03\x00\x5a\x00\x00\x0a\x01\x05\x00\x00\x00\x00\x2c\x02\x00\xf7", 19));
    EXPECT_EQ (EmulatedInstrument::makeInfoRequest (168, 8191),
               juce::MemoryBlock ("\xf0\x07\x46\x03\x00\x5a\x20\x00\x28\x01\x7f\x3f\xf7", 13));
}

TEST (InstrumentPacking, AgreesWithThePlugInsPackingBothWays)
{
    // The instrument packs from the protocol on its own: the two must meet on every group size.
    for (auto size : { 0, 1, 6, 7, 8, 13, 14, 15, 300 })
    {
        juce::MemoryBlock data ((size_t) size);

        // The sizes sit on and around multiples of seven, and the fill (0x80, 0xA5, 0xCA for i =
        // 0, 1, 2) sets the top bit on many bytes.
        for (int i = 0; i < size; ++i)
            data[i] = (char) ((i * 37 + 0x80) & 0xFF);

        juce::MemoryBlock ours;
        packSysExData (data, ours);
        auto theirs = EmulatedInstrument::packData (data);
        // packSysExData ends with F7 and packData does not, so one is added before comparing.
        theirs.append ("\xf7", 1);

        // As byte lists: two empty blocks do not compare cleanly.
        EXPECT_EQ (TestBytes::bytesOf (ours), TestBytes::bytesOf (theirs)) << size;
        // Each side must also unpack the instrument's packing back to the original bytes.
        EXPECT_EQ (TestBytes::bytesOf (unpackSysExData (theirs)), TestBytes::bytesOf (data)) << size;
        EXPECT_EQ (TestBytes::bytesOf (EmulatedInstrument::unpackData (EmulatedInstrument::packData (data))), TestBytes::bytesOf (data)) << size;
    }
}

TEST_F (Instrument, DelaysRepliesWhenAsked)
{
    instrument.setObject (138, 5, "Late", objectData (10));
    instrument.setReplyDelay (150);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    // The delayed reply has not arrived when ask returns.
    EXPECT_TRUE (ask (EmulatedInstrument::makeInfoRequest (138, 5)).empty());

    ASSERT_TRUE (instrument.waitUntilRepliesSent());
    ASSERT_TRUE (layer.waitUntilInputsIdle());
    // Allows 10 ms below the 150 ms delay.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 140.0);

    const auto replies = collector.take();
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (replies[0], EmulatedInstrument::makeInfoReply (138, 5, 10, "Late"));
}

TEST_F (Instrument, SplitsRepliesIntoSeparateReads)
{
    instrument.setObject (138, 5, "Split", objectData (100));
    // With 16-byte pieces the dump arrives as several raw reads: only the first starts with F0,
    // and joined they equal the whole reply.
    instrument.setReplyPieceSize (16);

    const auto pieces = ask (EmulatedInstrument::makeReadRequest (138, 5, 0, 100));
    const auto whole = EmulatedInstrument::makeDumpReply (138, 5, 0, objectData (100));

    ASSERT_GT (pieces.size(), 2u);
    juce::MemoryBlock joined;

    for (const auto& piece : pieces)
    {
        EXPECT_GT (piece.getSize(), 3u);
        EXPECT_LE (piece.getSize(), 19u);
        joined.append (piece.getData(), piece.getSize());
    }

    EXPECT_EQ (joined, whole);
    EXPECT_EQ (at (pieces[0], 0), 0xF0);
    EXPECT_NE (at (pieces[1], 0), 0xF0);
}

TEST_F (Instrument, DropsRefusesAndShortensRepliesWhenAsked)
{
    instrument.setObject (138, 5, "Kept", objectData (10));
    instrument.setObject (138, 6, "Refused", objectData (10));

    // Only the next reply is dropped; the same request then gets its answer.
    instrument.dropReplies (1);
    EXPECT_TRUE (ask (EmulatedInstrument::makeInfoRequest (138, 5)).empty());
    EXPECT_EQ (ask (EmulatedInstrument::makeInfoRequest (138, 5)).size(), 1u);

    instrument.refuseObject (138, 6, 7);
    auto replies = ask (EmulatedInstrument::makeInfoRequest (138, 6));
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (replies[0], EmulatedInstrument::makeRefusal (138, 6, 7));
    // The refusal carries the given code at byte 12.
    EXPECT_EQ (at (replies[0], 12), 7);

    // Announces two bytes more than it carries: 12 in the length's low group, while the data still
    // unpacks to the 10 stored.
    instrument.setDumpShortfall (2);
    replies = ask (EmulatedInstrument::makeReadRequest (138, 5, 0, 10));
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (at (replies[0], 15), 12);    // announced
    EXPECT_EQ (EmulatedInstrument::unpackData (juce::MemoryBlock (static_cast<const char*> (replies[0].getData()) + 18,
                                                                  replies[0].getSize() - 21)),
               objectData (10));            // carried
}

TEST_F (Instrument, AcknowledgesAStoreMessageAndTakesItsName)
{
    // F0 07 46 03 00, command 02 (program), number 300, value 5, 00 00 11, 18 name bytes, F7.
    Bytes store { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x02, 0x2C, 0x05, 0x00, 0x00, 0x11 };

    for (auto c : juce::String ("Warm Pad").paddedRight (' ', 16))
        store.push_back ((int) c);

    store.insert (store.end(), { 0x00, 0x00, 0xF7 });
    ports->updateDeviceList (false);

    const auto replies = ask (block (store));
    ASSERT_EQ (replies.size(), 1u);
    // The acknowledgement names 138 and 300 in low-first groups, and the store's name replaces the
    // object's.
    EXPECT_EQ (bytesOf (replies[0]), (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x02, 0x00, 0x0A, 0x01, 0x2C, 0x02, 0xF7 }));
    EXPECT_EQ (instrument.getObjectName (138, 300), "Warm Pad");

    instrument.setAcknowledgingWrites (false);
    // With acknowledgements off the store gets no reply.
    EXPECT_TRUE (ask (block (store)).empty());
}

TEST_F (Instrument, EchoesItsOwnReportsUnasked)
{
    const auto multiSelect = block ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11 });
    // The reports are sent on receiving a message matching the trigger, even with answering off;
    // the mod wheel matches nothing, so exactly two messages arrive.
    instrument.addEcho (multiSelect, { block ({ 0xB3, 0x20, 0x01 }), block ({ 0xC3, 0x05 }) });
    instrument.setAnswering (false);

    ports->sendInstrumentSysEx (block ({ 0x11, 0x00, 0x07 }));
    ports->sendModWheel (1, 3);
    ASSERT_TRUE (layer.waitUntilInputsIdle());

    const auto messages = collector.take();
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (bytesOf (messages[0]), (Bytes { 0xB3, 0x20, 0x01 }));
    EXPECT_EQ (bytesOf (messages[1]), (Bytes { 0xC3, 0x05 }));
}
