/*
 * Tests the object transfer's receive paths against an emulated instrument on the in-memory ports.
 * EngineInput stands in for the engine's input callback and fills the FIFO inbox on the input
 * thread. settle and runUntilEnded play the message thread, handing inbox messages to the transfer
 * until it rests or ends. The transfer reports through the fixture's listener methods and sets
 * transferOpen through its callback, which EngineInput reads to decide what to keep. Checks cover
 * the requests the instrument heard, bank records, summary counts and inbox state under refusals,
 * malformed or stray replies, delays, duplicates and drops.
 */
#include "MidiPortsFixture.h"

#include "midi/ObjectTransfer.h"
#include "model/ObjectTypes.h"
#include "support/EmulatedInstrument.h"
#include "support/MessagePump.h"
#include "support/ModelFixtures.h"

#include <functional>
#include <map>

namespace
{
    /** The engine's routing of instrument messages, as far as the transfer needs it: on the
        MIDI input thread, instrument bodies go to the inbox while the transfer is open, and
        object-protocol messages always do. */
    struct EngineInput  : public juce::MidiInputCallback
    {
        EngineInput (FIFO_Class& f, std::atomic<bool>& open) : fifo (f), transferOpen (open) {}

        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
        {
            const auto* raw = m.getRawData();
            const auto size = (size_t) m.getRawDataSize();

            // Keeps only messages of at least five bytes that start with 0xF0 and carry the two
            // fixed bytes at positions 2 and 3; anything else never reaches the inbox.
            if (size < 5 || raw[0] != 0xF0 || raw[2] != 0x46 || raw[3] != 0x03)
                return;

            // The body leaves out the leading 0xF0, so body[4] is raw[5], the same byte that
            // requestsFor tests for 0x5A.
            const juce::MemoryBlock body (raw + 1, size - 1);

            // While no transfer is open only bodies with 0x5A there get through, which is how a
            // late information reply can still reach the inbox after a range has closed.
            if (transferOpen || (body.getSize() > 4 && (juce::uint8) body[4] == 0x5A))
                fifo.storeIncomingMessage (body);
        }

        FIFO_Class& fifo;
        std::atomic<bool>& transferOpen;
    };

    using TestBytes::objectData;

    using TestBytes::nameThenData;

    juce::MemoryBlock bytes (std::initializer_list<int> values)     { return TestBytes::blockOf (values); }

    // Copies the first size minus count bytes; count must not exceed the block's size.
    juce::MemoryBlock withoutLast (const juce::MemoryBlock& m, size_t count)
    {
        return { m.getData(), m.getSize() - count };
    }

    /** A bank of slots 1..count, each holding an old record. */
    juce::MemoryBlock oldBankImage (int type, int count = 40)
    {
        // Each slot gets a 100-byte record named Old plus its number, so a later check for "Old
        // 13" proves slot 13 was left alone.
        std::vector<RecordBuilders::Bytes> records;
        for (int slot = 1; slot <= count; ++slot)
            records.push_back (ModelFixtures::makeSizedRecord ("Old " + std::to_string (slot), 100));

        return ModelFixtures::toBlock (RecordBuilders::makeBankImage (type, records));
    }
}

//==============================================================================
struct ObjectTransferTest  : public MidiPortsFixture,
                             public ObjectTransfer::Listener
{
    ObjectTransferTest()
    {
        // Each of the three kinds starts from an old bank, so slots the transfer leaves alone can
        // be told from ones it wrote.
        for (auto type : { ObjectType::program, ObjectType::multi, ObjectType::fxChain })
            model.getBank (type)->store.indexImage (type, oldBankImage (type), 39);

        // Both device lists are refreshed before index 0 of each is opened, and the input gets
        // EngineInput as its callback so replies flow into the fifo on the input thread.
        ports->updateDeviceList (true);
        ports->updateDeviceList (false);
        ports->openPort (true, 0, &input);
        ports->openPort (false, 0, nullptr);
        transfer->setListener (this);
    }

    // Members of this class, fifo included, are destroyed before the base class's ports, so ports
    // is reset here first to stop input while the inbox still exists.
    ~ObjectTransferTest() override
    {
        // The input thread must be gone before the inbox it fills.
        ports.reset();
    }

    void showProgress (int position) override    { progress.push_back (position); }
    void kindStarted (int type) override          { kinds.push_back (type); }
    void transferEnded() override                 { ++ended; }

    /** Plays the message thread: hands every reply that arrived to the transfer through the
        inbox's change message, until the instrument has nothing more to say. */
    void settle()
    {
        // Each round waits for the input thread to finish delivering, then returns if the inbox is
        // empty or dispatches it, which may send new requests and bring new replies; 10000 rounds
        // bound a runaway exchange.
        for (int round = 0; round < 10000; ++round)
        {
            ASSERT_TRUE (layer.waitUntilInputsIdle());

            if (! fifo.hasPendingMessages())
                return;

            fifo.dispatchPendingMessages();
        }

        FAIL() << "the exchange did not come to rest";
    }

    // Sends a hand-made message from the instrument to the transfer's input, as if the instrument
    // had answered.
    void reply (const juce::MemoryBlock& message)
    {
        ASSERT_TRUE (instrument.send (message));
    }

    std::vector<Bytes> requests() const
    {
        std::vector<Bytes> result;
        for (auto& m : instrument.getReceived())
            result.push_back (bytesOf (m));
        return result;
    }

    // info and read build the exact bytes the transfer is expected to send, for comparison with
    // requests().
    static Bytes info (int type, int number)     { return bytesOf (EmulatedInstrument::makeInfoRequest (type, number)); }

    static Bytes read (int type, int number, int offset, int length)
    {
        return bytesOf (EmulatedInstrument::makeReadRequest (type, number, offset, length));
    }

    ObjectBankStore& bank (int type)            { return model.getBank (type)->store; }

    /** Runs the message thread (timers included) until the transfer has ended. */
    bool runUntilEnded (int timeoutMs)
    {
        // Runs messages in 2 ms slices so the transfer's reply timers can fire, and returns
        // whether the listener saw the end before the deadline.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (ended == 0 && juce::Time::getMillisecondCounter() < end)
            runMessagesFor (2);

        return ended > 0;
    }

    /** Lets every reply still travelling arrive and be handled. */
    void letLateRepliesArrive()
    {
        // Waits for the instrument to send any delayed replies and for the input thread to deliver
        // them, then runs 20 ms of messages so the transfer handles them.
        ASSERT_TRUE (instrument.waitUntilRepliesSent());
        ASSERT_TRUE (layer.waitUntilInputsIdle());
        runMessagesFor (20);
    }

    /** How many requests of any kind the instrument heard for the object. */
    int requestsFor (int type, int number) const
    {
        auto count = 0;

        // Matches object-protocol messages by their fields: type is m[8] plus 128 times m[9] and
        // number m[10] plus 128 times m[11], so number 8191 comes from 127 and 63, and type 168
        // from 40 and 1.
        for (const auto& m : instrument.getReceived())
            if (m.getSize() >= 13 && (juce::uint8) m[5] == 0x5A
                 && (juce::uint8) m[8] + 128 * (juce::uint8) m[9] == type
                 && (juce::uint8) m[10] + 128 * (juce::uint8) m[11] == number)
                ++count;

        return count;
    }

    /** An object's requests: its information and one read per 2,048 bytes; each may go out
        three times, so a receive of these ends within this many time-outs. */
    static int requestBound (int size)
    {
        // With 2048-byte chunks, as the reads in the first test show, a 5000-byte object gives 3 ×
        // (1 + 3) = 12 requests, and a refused or empty one 3 × (1 + 0) = 3.
        return 3 * (1 + (size + ObjectTransfer::maxChunkSize - 1) / ObjectTransfer::maxChunkSize);
    }

    /** The records as bytes (two empty blocks do not compare cleanly). */
    std::vector<Bytes> records (int type, int first, int last)
    {
        // Each record becomes a byte vector, so two empty slots compare equal.
        std::vector<Bytes> result;
        for (int n = first; n <= last; ++n)
            result.push_back (bytesOf (bank (type).extractRecord (n)));
        return result;
    }

    MR6Class model;
    FIFO_Class fifo;
    std::atomic<bool> transferOpen { false };
    // input holds references to fifo and transferOpen, both declared before it and so built first.
    EngineInput input { fifo, transferOpen };
    EmulatedInstrument instrument { layer, "out-1", "in-1" };
    // The transfer is built last because it takes fifo, model and the base class's ports; its open
    // callback sets transferOpen, which EngineInput reads on the input thread.
    std::unique_ptr<ObjectTransfer> transfer { std::make_unique<ObjectTransfer> (fifo, model, *ports, [this] (bool open) { transferOpen = open; }) };

    std::vector<int> progress, kinds;
    int ended = 0;
};

//==============================================================================
TEST_F (ObjectTransferTest, ReceivesARangeWithARefusedNumberAndAnObjectReadInThreeChunks)
{
    const auto small = objectData (300, 1);
    const auto large = objectData (5000, 2);
    instrument.setObject (138, 10, "Bright Keys", small);
    instrument.setObject (138, 12, "Big Pad", large);

    // startReceiveRange returns the range it will use; 10 to 12 is within bounds and comes back
    // unchanged.
    const auto range = transfer->startReceiveRange (138, 10, 12);
    EXPECT_EQ (range.first, 10);
    EXPECT_EQ (range.last, 12);
    EXPECT_TRUE (transferOpen);
    settle();

    // Object 12's 5000 bytes are read as 2048 at 0, 2048 at 2048 and the remaining 904 at 4096;
    // number 11 has no object, so only its information is asked for.
    EXPECT_EQ (requests(), (std::vector<Bytes> { info (138, 10), read (138, 10, 0, 300),
                                                 info (138, 11),
                                                 info (138, 12), read (138, 12, 0, 2048), read (138, 12, 2048, 2048),
                                                 read (138, 12, 4096, 904) }));

    EXPECT_EQ (bank (138).extractRecord (10), nameThenData ("Bright Keys", small));
    // The refused number 11 is emptied, and slot 13, past the range, keeps its old record.
    EXPECT_EQ (bank (138).getRecordLength (11), 0);
    EXPECT_EQ (bank (138).extractRecord (12), nameThenData ("Big Pad", large));
    EXPECT_EQ (bank (138).getRecordName (13).trimEnd(), "Old 13");

    // Progress: object 10's read, the refusal of 11, then the three reads of 12.
    EXPECT_EQ (progress, (std::vector<int> { 0, 1, 2, 2, 2 }));
    EXPECT_EQ (ended, 1);
    EXPECT_FALSE (fifo.rangeActive);
    EXPECT_EQ (fifo.getInboxState(), FIFO_Class::transferReset);
}

TEST_F (ObjectTransferTest, ADumpShortOfItsAnnouncedLengthByOneIsStoredByTwoIsNot)
{
    struct Case { int shortfall; bool stored; };
    // shortfall is how many bytes the dump lacks; each case uses its own number, 20 to 23, so
    // their records do not mix.
    const Case cases[] = { { 0, true }, { 1, true }, { 2, false }, { 3, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shortfall);
        const auto number = 20 + c.shortfall;
        const auto data = objectData (300, number);
        instrument.setObject (138, number, "Short", data);
        instrument.setDumpShortfall (c.shortfall);
        instrument.clearReceived();

        transfer->startReceiveRange (138, number, number);
        settle();

        // Stored or not, the range reads the object once and goes on past it.
        EXPECT_EQ (requests(), (std::vector<Bytes> { info (138, number), read (138, number, 0, 300) }));

        if (c.stored)
            EXPECT_EQ (bank (138).extractRecord (number), nameThenData ("Short", data));
        else
            EXPECT_EQ (bank (138).getRecordName (number).trimEnd(), "Old " + juce::String (number));

        EXPECT_FALSE (fifo.rangeActive);
    }

    // Every case ends the transfer once, stored or not, so four ends in all.
    EXPECT_EQ (ended, 4);
}

TEST_F (ObjectTransferTest, ARefusalWithAnyReasonSkipsTheNumber)
{
    const auto data = objectData (2100, 3);
    instrument.setObject (138, 30, "Split", data);
    instrument.setObject (138, 32, "After", objectData (40, 4));
    // Number 31 is refused with reason byte 0x12; the range still skips it and empties its slot.
    instrument.refuseObject (138, 31, 0x12);

    transfer->startReceiveRange (138, 30, 32);
    settle();

    // Object 30's 2100 bytes need a second read for the 52 bytes after 2048.
    EXPECT_EQ (requests(), (std::vector<Bytes> { info (138, 30), read (138, 30, 0, 2048), read (138, 30, 2048, 52),
                                                 info (138, 31),
                                                 info (138, 32), read (138, 32, 0, 40) }));
    EXPECT_EQ (bank (138).extractRecord (30), nameThenData ("Split", data));
    EXPECT_EQ (bank (138).getRecordLength (31), 0);
    EXPECT_EQ (bank (138).extractRecord (32), nameThenData ("After", objectData (40, 4)));
    EXPECT_EQ (ended, 1);
}

TEST_F (ObjectTransferTest, ReceivedRecordsOfEveryKeptKindSurviveSavingAndLoadingTheBanks)
{
    struct Kept { int type, number; const char* name; int size; };
    // One object for each kind the fixture gives a bank, with sizes that need one or two reads.
    const Kept kept[] = { { 138, 4, "Organ Stack", 2100 }, { 155, 6, "Layered Split", 700 }, { 156, 8, "Plate Chain", 90 } };

    for (const auto& k : kept)
    {
        instrument.setObject (k.type, k.number, k.name, objectData (k.size, k.number));
        transfer->startReceiveRange (k.type, k.number, k.number);
        settle();
    }

    EXPECT_EQ (ended, 3);

    // Written to the user's object-data files and read back by a fresh model, as at the next start.
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("transfer-data");
    MR6Class nextStart;

    for (const auto& k : kept)
    {
        SCOPED_TRACE (k.name);
        // Each kind's bank is saved to the folder and loaded into a fresh model, whose record must
        // equal the received one.
        ASSERT_TRUE (model.saveBankFile (k.type, folder));
        nextStart.loadFactoryBank (k.type, folder);
        EXPECT_EQ (nextStart.getBank (k.type)->store.extractRecord (k.number), nameThenData (k.name, objectData (k.size, k.number)));
    }
}

TEST_F (ObjectTransferTest, AnObjectOfSizeZeroIsReceivedEmptyAndTheRangeGoesOn)
{
    const auto data = objectData (100, 3);
    instrument.setObject (138, 20, "Nothing", {});
    instrument.setObject (138, 21, "Something", data);

    transfer->startReceiveRange (138, 20, 21);
    settle();

    // An information reply announcing size 0 brings no read for number 20; the range moves
    // straight on to 21.
    EXPECT_EQ (requests(), (std::vector<Bytes> { info (138, 20), info (138, 21), read (138, 21, 0, 100) }));
    // The slot is left with a 20-byte record yet counts as unused.
    EXPECT_EQ (bank (138).getRecordLength (20), 20);
    EXPECT_FALSE (bank (138).isSlotUsed (20));
    EXPECT_EQ (bank (138).extractRecord (21), nameThenData ("Something", data));
    EXPECT_EQ (ended, 1);
}

TEST_F (ObjectTransferTest, ASingleObjectOfSizeZeroEndsTheTransfer)
{
    instrument.setObject (155, 3, "Empty Setup", {});

    // In single-object mode a size of 0 ends the transfer at once, with one request sent and the
    // slot left unused.
    transfer->startReceiveObject (155, 3);
    settle();

    EXPECT_EQ (requests(), (std::vector<Bytes> { info (155, 3) }));
    EXPECT_EQ (ended, 1);
    EXPECT_FALSE (fifo.rangeActive);
    EXPECT_FALSE (bank (155).isSlotUsed (3));
}

TEST_F (ObjectTransferTest, SingleObjectModeStoresTheObjectAndEnds)
{
    const auto data = objectData (2500, 4);
    instrument.setObject (155, 7, "Split Bass", data);
    // Number 8 is set up but must never be asked for, showing that single-object mode stops after
    // its one object.
    instrument.setObject (155, 8, "Not Asked For", objectData (10, 5));

    transfer->startReceiveObject (155, 7);
    settle();

    EXPECT_EQ (requests(), (std::vector<Bytes> { info (155, 7), read (155, 7, 0, 2048), read (155, 7, 2048, 452) }));
    EXPECT_EQ (bank (155).extractRecord (7), nameThenData ("Split Bass", data));
    EXPECT_EQ (bank (155).getRecordName (8).trimEnd(), "Old 8");
    EXPECT_EQ (ended, 1);
    EXPECT_FALSE (fifo.rangeActive);
    EXPECT_EQ (fifo.transferMode, ObjectTransferMode::receiveOne);
}

TEST_F (ObjectTransferTest, ARefusedSingleObjectIsRemovedFromTheBankAndEndsTheTransfer)
{
    // The instrument holds no object 9 of type 156, so it refuses; the slot is emptied while its
    // neighbour 10 keeps its old record.
    transfer->startReceiveObject (156, 9);
    settle();

    EXPECT_EQ (requests(), (std::vector<Bytes> { info (156, 9) }));
    EXPECT_EQ (bank (156).getRecordLength (9), 0);
    EXPECT_EQ (bank (156).getRecordName (10).trimEnd(), "Old 10");
    EXPECT_EQ (ended, 1);
    EXPECT_FALSE (fifo.rangeActive);
}

TEST_F (ObjectTransferTest, SendsRequestsWithSevenBitFields)
{
    // With answering off only the request goes out, so the first check sees the information
    // request for the largest number, 8191, and type 168.
    instrument.setAnswering (false);

    transfer->startReceiveObject (168, 8191);
    EXPECT_EQ (requests(), (std::vector<Bytes> { { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x20, 0x00, 0x28, 0x01, 0x7F, 0x3F, 0xF7 } }));

    instrument.clearReceived();
    transfer->startReceiveObject (138, 5);
    // The information reply is supplied by hand, announcing 300 bytes, so the read request that
    // follows can be checked.
    reply (EmulatedInstrument::makeInfoReply (138, 5, 300, "Five"));
    settle();

    EXPECT_EQ (requests(), (std::vector<Bytes> { info (138, 5),
                                                 { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x00, 0x00, 0x0A, 0x01, 0x05, 0x00,
                                                   0x00, 0x00, 0x00, 0x2C, 0x02, 0x00, 0xF7 } }));
}

TEST_F (ObjectTransferTest, OtherMessagesArrivingBeforeAReplyIsHandledChangeNothing)
{
    instrument.setAnswering (false);
    const auto data = objectData (300, 6);

    transfer->startReceiveObject (138, 5);

    // Everything arrives before the message thread gets to it.
    reply (EmulatedInstrument::makeInfoReply (138, 5, 300, "Five"));
    reply (bytes ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x04, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7 }));   // master part
    reply (bytes ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x02, 0x00, 0x0A, 0x01, 0x05, 0x00, 0xF7 })); // acknowledgement
    reply (bytes ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x0D, 0x7F, 0xF7 }));                             // error reply
    settle();

    EXPECT_EQ (requests(), (std::vector<Bytes> { info (138, 5), read (138, 5, 0, 300) }));

    reply (EmulatedInstrument::makeDumpReply (138, 5, 0, data));
    // A message arriving after the dump must neither bring a request nor disturb the stored
    // record.
    reply (bytes ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0xF7 }));
    settle();

    EXPECT_EQ (requests().size(), 2u);
    EXPECT_EQ (bank (138).extractRecord (5), nameThenData ("Five", data));
    EXPECT_EQ (ended, 1);
}

TEST_F (ObjectTransferTest, AnUnrelatedMessageInTheMiddleOfARangeIsIgnored)
{
    const auto first = objectData (3000, 7);
    const auto second = objectData (40, 8);
    instrument.setObject (138, 30, "First", first);
    instrument.setObject (138, 31, "Second", second);

    transfer->startReceiveRange (138, 30, 31);
    // Sent right after the start, this message lands in the inbox during the exchange and is
    // ignored.
    reply (bytes ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x0B, 0x00, 0x01, 0x02, 0xF7 }));
    settle();

    EXPECT_EQ (requests(), (std::vector<Bytes> { info (138, 30), read (138, 30, 0, 2048), read (138, 30, 2048, 952),
                                                 info (138, 31), read (138, 31, 0, 40) }));
    EXPECT_EQ (bank (138).extractRecord (30), nameThenData ("First", first));
    EXPECT_EQ (bank (138).extractRecord (31), nameThenData ("Second", second));
    EXPECT_EQ (ended, 1);
}

TEST_F (ObjectTransferTest, MalformedRepliesAreDroppedAndTheTransferWaitsForAGoodOne)
{
    const auto data = objectData (300, 9);
    const auto dump = EmulatedInstrument::makeDumpReply (138, 5, 0, data);
    auto highBit = dump;
    // 0x81 has its high bit set, which no 7-bit field may hold.
    highBit[15] = (char) 0x81;  // chunk length field

    struct Case { const char* what; juce::MemoryBlock message; };
    const Case cases[] =
    {
        { "dump without its end",       withoutLast (dump, 1) },
        { "dump cut short",             juce::MemoryBlock (dump.getData(), 120) },
        { "dump too short for fields",  bytes ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x01, 0x00, 0x0A, 0x01, 0x05, 0x00, 0xF7 }) },
        { "dump field not 7-bit",       highBit },
        { "information reply too short", bytes ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x05, 0x00, 0x0A, 0x01, 0xF7 }) },
        { "bare command",               bytes ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0xF7 }) },
    };

    instrument.setAnswering (false);
    transfer->startReceiveObject (138, 5);
    reply (EmulatedInstrument::makeInfoReply (138, 5, 300, "Five"));
    settle();
    ASSERT_EQ (requests().size(), 2u);

    // After each malformed reply the transfer still waits on the same object: no new request, the
    // old record, the range active and 300 bytes expected.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        reply (c.message);
        settle();

        EXPECT_EQ (requests().size(), 2u);
        EXPECT_EQ (bank (138).getRecordName (5).trimEnd(), "Old 5");
        EXPECT_TRUE (fifo.rangeActive);
        EXPECT_EQ (fifo.expectedTotal, 300);
    }

    // Only the intact dump finally stores the object.
    reply (dump);
    settle();

    EXPECT_EQ (bank (138).extractRecord (5), nameThenData ("Five", data));
    EXPECT_EQ (ended, 1);
}

TEST_F (ObjectTransferTest, TakesTheNameFromTheInformationReply)
{
    instrument.setAnswering (false);
    transfer->startReceiveObject (138, 5);

    // Eight characters and the end: the rest reads as spaces, and so do control and high bytes.
    auto shortName = withoutLast (EmulatedInstrument::makeInfoReply (138, 5, 10, "Warm Pad"), 13);
    // Bytes 21 and 22 fall on the "Pa" of the name, so the control and high bytes show as spaces
    // there, and the 12 missing characters pad the name out to 20.
    shortName[21] = 0x05;
    shortName[22] = (char) 0x85;
    shortName.append ("\xf7", 1);
    reply (shortName);
    settle();

    EXPECT_EQ (transfer->getReceivedName(), "Warm   d            ");
    EXPECT_EQ (transfer->getNameBlock(), juce::MemoryBlock ("Warm   d            ", 20));
}

TEST_F (ObjectTransferTest, ARefusalWhileNoReceiveRunsChangesNothing)
{
    // A refusal with no receive running is dropped: no request, no change and no end.
    reply (EmulatedInstrument::makeRefusal (138, 5));
    settle();

    EXPECT_TRUE (requests().empty());
    EXPECT_EQ (bank (138).getRecordName (5).trimEnd(), "Old 5");
    EXPECT_EQ (ended, 0);
}

TEST_F (ObjectTransferTest, AllKindsReceivesEveryKindInTurn)
{
    const auto chain = objectData (64, 10);
    instrument.setObject (156, 2, "Hall Chain", chain);

    const auto range = transfer->startReceiveRange (ObjectTransfer::allKinds, 1, 2);
    EXPECT_EQ (range.first, 1);
    EXPECT_EQ (range.last, 2);
    settle();

    std::vector<Bytes> expected;
    // Kinds are tried in this fixed order, each for numbers 1 and 2; only object 2 of type 156
    // exists, so it alone gets a read.
    for (auto type : { 138, 149, 156, 155, 133, 158, 103, 163, 164, 112 })
    {
        expected.push_back (info (type, 1));
        expected.push_back (info (type, 2));

        if (type == 156)
            expected.push_back (read (156, 2, 0, 64));
    }

    EXPECT_EQ (requests(), expected);
    // kindStarted is reported for each kind after the first, so 138 is absent.
    EXPECT_EQ (kinds, (std::vector<int> { 149, 156, 155, 133, 158, 103, 163, 164, 112 }));
    EXPECT_EQ (bank (156).extractRecord (2), nameThenData ("Hall Chain", chain));
    EXPECT_EQ (ended, 1);
}

TEST_F (ObjectTransferTest, AllKindsCarriesTheClampedNumbersOnToTheNextKinds)
{
    // 9000 to 9500 is clamped to 8190 and 8191, and those numbers carry on to every later kind: 10
    // kinds × 2 numbers give 20 information requests, sent[2] being the first of the second kind.
    const auto range = transfer->startReceiveRange (ObjectTransfer::allKinds, 9000, 9500);
    EXPECT_EQ (range.first, 8190);
    EXPECT_EQ (range.last, 8191);
    settle();

    const auto sent = requests();
    ASSERT_EQ (sent.size(), 20u);
    EXPECT_EQ (sent[2], info (149, 8190));
    EXPECT_EQ (sent[19], info (112, 8191));
    EXPECT_EQ (ended, 1);
}

TEST_F (ObjectTransferTest, GoingAwayClosesTheTransfer)
{
    instrument.setAnswering (false);
    transfer->startReceiveRange (138, 1, 100);
    // The hand-fed information reply leaves the transfer open in the middle of its range.
    reply (EmulatedInstrument::makeInfoReply (138, 1, 300, "One"));
    ASSERT_TRUE (layer.waitUntilInputsIdle());
    ASSERT_TRUE (transferOpen);

    // Destroying the transfer mid-range closes it: the callback clears transferOpen, the range is
    // off and the inbox is emptied and reset.
    transfer.reset();

    EXPECT_FALSE (transferOpen);
    EXPECT_FALSE (fifo.rangeActive);
    EXPECT_FALSE (fifo.hasPendingMessages());
    EXPECT_EQ (fifo.getInboxState(), FIFO_Class::transferReset);
}

//==============================================================================
namespace
{
    /** What the instrument does with its replies, and what must become of range 10-12. */
    struct TravelCase
    {
        const char* what;
        std::function<void (EmulatedInstrument&)> arrange;
        // Expected summary counts for objects 10 to 12; in every case they add up to 3.
        int received, refused, unanswered;
        // elevenStored expects object 11's bytes and elevenDeleted an emptied slot 11; with
        // neither, slot 11 must keep its old record.
        bool elevenStored, elevenDeleted;
    };

    // lateMs is 150 × 3 / 2 = 225 ms, past one time-out, so a late reply arrives after the request
    // has been repeated.
    constexpr int travelTimeoutMs = 150;
    constexpr int lateMs = travelTimeoutMs * 3 / 2;

    // removeObject makes 11 refused; empty dumps, refused reads or silence leave 11 unanswered, so
    // its old record stays.
    const TravelCase travelCases[] =
    {
        { "answers after the repeat",       [] (EmulatedInstrument& i) { i.setReplyDelay (lateMs); },                3, 0, 0, true, false },
        { "answers late and lacks 11",      [] (EmulatedInstrument& i) { i.setReplyDelay (lateMs);
                                                                         i.removeObject (138, 11); },                2, 1, 0, false, true },
        { "answers twice",                  [] (EmulatedInstrument& i) { i.setReplyCopies (2); },                    3, 0, 0, true, false },
        { "answers twice, late, lacks 11",  [] (EmulatedInstrument& i) { i.setReplyCopies (2);
                                                                         i.setReplyDelay (lateMs);
                                                                         i.removeObject (138, 11); },                2, 1, 0, false, true },
        { "answers out of order",           [] (EmulatedInstrument& i) { i.setHoldingBackReplies (true); },          3, 0, 0, true, false },
        { "sends a stale offset first",     [] (EmulatedInstrument& i) { i.setStaleDumps (true); },                  3, 0, 0, true, false },
        { "sends empty dumps for 11",       [] (EmulatedInstrument& i) { i.sendEmptyDumpsFor (138, 11); },           2, 0, 1, false, false },
        { "refuses the reads of 11",        [] (EmulatedInstrument& i) { i.refuseReadsOf (138, 11); },               2, 0, 1, false, false },
        { "never answers 11",               [] (EmulatedInstrument& i) { i.dropRepliesFor (138, 11); },              2, 0, 1, false, false },
    };

    struct ObjectTransferTravel  : public ObjectTransferTest,
                                   public ::testing::WithParamInterface<int> {};
}

TEST_P (ObjectTransferTravel, StoresOnlyTheInstrumentsBytesAndEndsWithinItsBound)
{
    const auto& c = travelCases[GetParam()];
    SCOPED_TRACE (c.what);

    struct Object { int number; const char* name; int size; };
    const Object objects[] = { { 10, "Small", 300 }, { 11, "Large", 5000 }, { 12, "Two Chunks", 2100 } };

    for (const auto& o : objects)
        instrument.setObject (138, o.number, o.name, objectData (o.size, o.number));

    c.arrange (instrument);
    // A snapshot of slots 1 to 40 proves that slots outside 10 to 12, and an unanswered 11, are
    // left byte for byte.
    const auto before = records (138, 1, 40);

    // The shorter time-out is set before the start so it governs every request of the range.
    transfer->setReplyTimeout (travelTimeoutMs);
    transfer->startReceiveRange (138, 10, 12);
    ASSERT_TRUE (runUntilEnded (30000));

    const auto summary = transfer->getSummary();
    // Requests counted at the end; letLateRepliesArrive must add none to this.
    const auto sent = instrument.getReceived().size();
    // The range is closed; a late information reply may already have reached the inbox again
    // (object-protocol replies always do), which is all that may have changed its state.
    EXPECT_FALSE (fifo.rangeActive);
    EXPECT_TRUE (fifo.getInboxState() == FIFO_Class::transferReset
                  || fifo.getInboxState() == FIFO_Class::messageStored) << fifo.getInboxState();
    letLateRepliesArrive();

    // Replies that came after the end are counted nowhere and ask for nothing.
    EXPECT_EQ (instrument.getReceived().size(), sent);
    EXPECT_EQ (transfer->getSummary().received, summary.received);
    EXPECT_EQ (summary.received, c.received);
    EXPECT_EQ (summary.refused, c.refused);
    EXPECT_EQ (summary.unanswered, c.unanswered);
    EXPECT_EQ (ended, 1);

    for (int n = 1; n <= 40; ++n)
    {
        SCOPED_TRACE (n);
        const auto record = bank (138).extractRecord (n);

        // objects[n - 10] maps numbers 10, 11 and 12 to entries 0, 1 and 2.
        if (n == 10 || n == 12 || (n == 11 && c.elevenStored))
            EXPECT_EQ (record, nameThenData (objects[n - 10].name, objectData (objects[n - 10].size, n)));
        else if (n == 11 && c.elevenDeleted)
            EXPECT_EQ (bank (138).getRecordLength (11), 0);
        else
            EXPECT_EQ (bytesOf (record), before[(size_t) n - 1]);
    }

    for (const auto& o : objects)
        EXPECT_LE (requestsFor (138, o.number), requestBound (o.size)) << o.number;

    EXPECT_FALSE (fifo.rangeActive);

    transfer.reset();
    EXPECT_FALSE (transferOpen);
}

// One instance per travel case, indexed 0 to 8.
INSTANTIATE_TEST_SUITE_P (ObjectTransfer, ObjectTransferTravel, ::testing::Range (0, (int) std::size (travelCases)));

TEST_F (ObjectTransferTest, ARandomRunOfDelaysDropsAndDuplicatesStoresOnlyWholeObjects)
{
    constexpr int first = 1, last = 300, timeoutMs = 15;
    // The bank is widened to 310 slots so the ten numbers past the range can show they were left
    // alone.
    model.getBank (138)->store.indexImage (138, oldBankImage (138, last + 10), last + 9);

    juce::Random sizes (2612);
    std::map<int, int> sizeOf;

    for (int n = first; n <= last; ++n)
    {
        // One in ten is missing (refused), one in twelve takes several chunks.
        if (n % 10 == 7)
            continue;

        // nextInt (3000) gives 0 to 2999, so every n with n % 12 == 5 holds 2049 to 5048 bytes and
        // needs at least two reads; the rest hold 4 to 403.
        sizeOf[n] = n % 12 == 5 ? 2049 + sizes.nextInt (3000) : 4 + sizes.nextInt (400);
        instrument.setObject (138, n, "R" + juce::String (n), objectData (sizeOf[n], n));
    }

    // before is indexed from first, so slot n sits at n - first.
    const auto before = records (138, first, last + 10);
    instrument.setRandomTravel (26, timeoutMs * 3 / 2, 8, 10);
    transfer->setReplyTimeout (timeoutMs);
    transfer->startReceiveRange (138, first, last);
    ASSERT_TRUE (runUntilEnded (120000));
    letLateRepliesArrive();

    auto received = 0, refused = 0;

    for (int n = first; n <= last + 10; ++n)
    {
        SCOPED_TRACE (n);
        const auto record = bank (138).extractRecord (n);
        const auto held = sizeOf.count (n) > 0;

        // A number counts as received only if its whole object arrived and as refused only if it
        // has none and was emptied; anything else must equal its old bytes, so no partial object
        // passes.
        if (n > last)
            EXPECT_EQ (bytesOf (record), before[(size_t) (n - first)]);
        else if (held && record == nameThenData ("R" + juce::String (n), objectData (sizeOf[n], n)))
            ++received;
        else if (! held && bank (138).getRecordLength (n) == 0)
            ++refused;
        else
            EXPECT_EQ (bytesOf (record), before[(size_t) (n - first)]);   // not answered: untouched

        EXPECT_LE (requestsFor (138, n), requestBound (held ? sizeOf[n] : 0));
    }

    const auto& summary = transfer->getSummary();
    EXPECT_EQ (summary.received, received);
    EXPECT_EQ (summary.refused, refused);
    // Each of the 300 numbers ends in exactly one summary count.
    EXPECT_EQ (summary.received + summary.refused + summary.unanswered, last - first + 1);
    EXPECT_GT (received, 150);
    EXPECT_GT (transfer->getNumRetries(), 0);
    EXPECT_FALSE (fifo.rangeActive);
}

//==============================================================================
TEST (ObjectTransferRange, IsClampedPerKind)
{
    // From the table: a first below 1 becomes 1, a last below first collapses to first, and
    // numbers past the top are pulled down, the top depending on the kind.
    struct Case { int type, first, last, wantFirst, wantLast; };
    const Case cases[] =
    {
        { 138,     0,     0,     1,     1 },
        { 138,  9000,  9500,  8190,  8191 },
        { 155,  9000,  9500,  8190,  8191 },
        { 156,  9000,  9500,  8191,  8192 },
        { 138,    50,    10,    50,    50 },
        { 163, 20000, 30000, 16383, 16383 },
        { 112,    -5,  8191,     1,  8191 },
    };

    for (const auto& c : cases)
    {
        const auto r = ObjectTransfer::clampRange (c.type, c.first, c.last);
        EXPECT_EQ (r.first, c.wantFirst) << c.type << " " << c.first << ".." << c.last;
        EXPECT_EQ (r.last, c.wantLast) << c.type << " " << c.first << ".." << c.last;
    }
}

//==============================================================================
TEST_F (ObjectTransferTest, RepliesOfAnotherTypeCarryingTheCurrentNumberChangeNothing)
{
    struct Case { const char* what; bool allKinds; bool strayIsDump; };
    const Case cases[] =
    {
        { "all kinds, a program dump",         true,  true },
        { "all kinds, a program refusal",      true,  false },
        { "after a cancel, a program dump",    false, true },
        { "after a cancel, a program refusal", false, false },
    };

    const auto chain = objectData (300, 21);
    const auto programBytes = objectData (300, 22);
    // Each case takes the next number, 6 to 9, so records written by earlier cases do not
    // interfere.
    auto number = 5;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ++number;
        const auto programBefore = bytesOf (bank (138).extractRecord (number));
        const auto chainBefore = bytesOf (bank (156).extractRecord (number));

        // The FX chain's number is asked for and left to the test to answer.
        instrument.dropRepliesFor (156, number);

        if (c.allKinds)
        {
            // Programs and algorithms of the number are refused, then FX chains start.
            transfer->startReceiveRange (ObjectTransfer::allKinds, number, number);
        }
        else
        {
            // The program request goes unanswered and is cancelled before FX chains start at the
            // same number.
            instrument.dropRepliesFor (138, number);
            transfer->startReceiveRange (138, number, number);
            settle();
            transfer->cancel();
            transfer->startReceiveRange (156, number, number);
        }

        settle();
        // The transfer now waits on type 156 at this number, so the stray program replies match
        // the number but not the type.
        ASSERT_EQ (fifo.objectType, 156);
        ASSERT_EQ (fifo.currentId, number);

        const auto stray = c.strayIsDump ? EmulatedInstrument::makeDumpReply (138, number, 0, programBytes)
                                         : EmulatedInstrument::makeRefusal (138, number);

        // Before the information and while the chunk is awaited.
        reply (stray);
        settle();
        reply (EmulatedInstrument::makeInfoReply (156, number, 300, "Chain"));
        settle();
        reply (stray);
        settle();
        reply (EmulatedInstrument::makeDumpReply (156, number, 0, chain));
        settle();

        EXPECT_EQ (bank (156).extractRecord (number), nameThenData ("Chain", chain));
        EXPECT_NE (bytesOf (bank (156).extractRecord (number)), chainBefore);

        // The refused program of an all-kinds range is gone; otherwise it is as it was.
        if (c.allKinds)
            EXPECT_EQ (bank (138).getRecordLength (number), 0);
        else
            EXPECT_EQ (bytesOf (bank (138).extractRecord (number)), programBefore);

        transfer->cancel();
    }
}

TEST_F (ObjectTransferTest, ALastChunkShortOfTheBytesAskedIsCompletedOrNotAnsweredNeverStoredShort)
{
    // cut is how many bytes the last chunk lacks; with times -1 the rest never comes, as the case
    // comments show.
    struct Case { int cut, times; bool stored; int restRequests; };
    const Case cases[] =
    {
        { 1, 1,  true,  1 },   // the rest is asked for and completes the object
        { 1, -1, false, 3 },   // the rest never comes: not answered
        { 2, 1,  false, 0 },   // clearly short: not answered
    };

    // Long enough for every answer to come back in time on a busy machine or a sanitizer build.
    transfer->setReplyTimeout (150);
    auto number = 30;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cut * 10 + c.times);
        ++number;
        const auto data = objectData (5000, number);
        instrument.setObject (138, number, "Long", data);
        instrument.cutLastChunks (c.cut, c.times);
        instrument.clearReceived();
        const auto before = bytesOf (bank (138).extractRecord (number));
        ended = 0;

        transfer->startReceiveRange (138, number, number);
        ASSERT_TRUE (runUntilEnded (10000));

        const auto sent = requests();
        ASSERT_GE (sent.size(), 4u);
        // The fourth request is the last chunk, 904 bytes at 4096.
        EXPECT_EQ (sent[3], read (138, number, 4096, 904));
        // The rest is asked for as cut bytes at 5000 - cut, so 1 byte at 4999: once when it
        // completes the object, three times when it never comes, and not at all when 2 bytes are
        // short.
        EXPECT_EQ (std::count (sent.begin(), sent.end(), read (138, number, 4096 + 904 - c.cut, c.cut)), c.restRequests);

        if (c.stored)
            EXPECT_EQ (bank (138).extractRecord (number), nameThenData ("Long", data));
        else
            EXPECT_EQ (bytesOf (bank (138).extractRecord (number)), before);

        EXPECT_EQ (transfer->getSummary().received, c.stored ? 1 : 0);
        EXPECT_EQ (transfer->getSummary().unanswered, c.stored ? 0 : 1);
        // Reset so the next case's chunks arrive whole.
        instrument.cutLastChunks (0, 0);
    }
}

TEST_F (ObjectTransferTest, ARangeThatHearsNothingEndsAfterThreeNumbersOnceAnsweredItGoesOn)
{
    struct Case { const char* what; int type, first, last; bool answersFirst; std::vector<std::pair<int, int>> asked; bool silent; };
    const Case cases[] =
    {
        { "silent, programs",   138, 4096, 8191, false, { { 138, 4096 }, { 138, 4097 }, { 138, 4098 } }, true },
        { "silent, all kinds",  ObjectTransfer::allKinds, 1, 2, false, { { 138, 1 }, { 138, 2 }, { 149, 1 } }, true },
        { "answers the first",  138, 4096, 4100, true, { { 138, 4097 }, { 138, 4098 }, { 138, 4099 }, { 138, 4100 } }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        instrument.clearReceived();
        ended = 0;
        // An answer must come back within the time-out even on a busy machine; silence needs none.
        transfer->setReplyTimeout (c.answersFirst ? 150 : 10);

        if (c.answersFirst)
        {
            instrument.setAnswering (true);
            instrument.setObject (138, 4096, "Only", objectData (20, 1));

            for (int n = 4097; n <= 4100; ++n)
                instrument.dropRepliesFor (138, n);
        }
        else
        {
            instrument.setAnswering (false);
        }

        transfer->startReceiveRange (c.type, c.first, c.last);
        ASSERT_TRUE (runUntilEnded (20000));
        letLateRepliesArrive();

        // Each number asked three times, then nothing more.
        for (const auto& a : c.asked)
            EXPECT_EQ (requestsFor (a.first, a.second), 3) << a.first << " " << a.second;

        const auto answered = c.answersFirst ? 2 : 0;
        // In the answered case, 4096's information and read add 2 to 3 × 4 = 12, giving 14
        // requests.
        EXPECT_EQ ((int) requests().size(), 3 * (int) c.asked.size() + answered);
        EXPECT_EQ (transfer->isInstrumentSilent(), c.silent);
        // A silent program range counts 3 unanswered numbers, a silent all-kinds range 1, and the
        // answered range the 4 numbers after 4096.
        EXPECT_EQ (transfer->getSummary().unanswered, c.silent ? 1 + (c.type == 138 ? 2 : 0) : 4);
        EXPECT_EQ (ended, 1);
        EXPECT_FALSE (fifo.rangeActive);
    }
}
