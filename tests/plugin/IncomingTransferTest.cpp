/*
 * Receives objects from an emulated instrument through ObjectTransfer and checks what the engine
 * stores and what it saves. start() builds the processor and opens the in-memory ports. settle()
 * repeatedly waits for the port layer to go idle, handles queued instrument input and dispatches
 * the transfer inbox, until the inbox is empty. The transfer opens and closes the engine's
 * transfer state through a callback. The tests cover ranges read in chunks, other messages
 * arriving during a transfer, clocks between the pieces of a dump, and what the processor writes
 * at shutdown and reads at the next start, including with two instances.
 */
#include "midi/InstrumentSysEx.h"
#include "midi/ObjectTransfer.h"
#include "model/ObjectTypes.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/EmulatedInstrument.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

namespace
{
    using TestBytes::objectData;

    using TestBytes::nameThenData;

    /** A master message (command 04) whose channel block lists program 300 on MIDI channel 3. */
    juce::MemoryBlock masterChannelBlock()
    {
        // 128 bytes are 16 entries of 8, all zero, so only channel index 2 lists a program.
        juce::MemoryBlock block (128, true);
        // Bytes 2 and 3 of that entry hold 0x01 and 0x2C, which is 300 high byte first.
        block[2 * 8 + 2] = 0x01;
        block[2 * 8 + 3] = 0x2C;

        const juce::uint8 head[] { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01 };
        juce::MemoryBlock message (head, sizeof (head));
        juce::MemoryBlock packed;
        packSysExData (block, packed);
        // The packed block follows the head directly.
        message.append (packed.getData(), packed.getSize());
        return message;
    }

    // One object placed on the instrument: its kind, slot, name and the size passed to objectData.
    struct Kept
    {
        int type, number;
        const char* name;
        int size;
    };

    /** For each kind: 10 is small, 11 the instrument refuses, 12 takes three chunks. */
    const Kept kept[] =
    {
        { ObjectType::program, 10, "Bright Keys", 300 },    { ObjectType::program, 12, "Big Pad", 5000 },
        { ObjectType::multi, 10, "Split Bass", 1800 },      { ObjectType::multi, 12, "Full Stage", 4500 },
        { ObjectType::fxChain, 10, "Plate Chain", 90 },     { ObjectType::fxChain, 12, "Long Echo", 4100 },
    };
}

/** The plug-in on in-memory ports with an instrument at the other end, and the transfer driven
    as the receive panel would drive it: replies arrive on the input port's thread and are
    handled on this one. */
struct IncomingTransfer  : public ::testing::Test,
                           public ObjectTransfer::Listener
{
    // No processor is built here, because tests call start() themselves, some of them twice.
    IncomingTransfer()
    {
        getPluginDataFolder().deleteRecursively();
        layer.addDevice (true, "NV8 SE In", "in-1");
        layer.addDevice (false, "NV8 SE Out", "out-1");
    }

    // The processor is destroyed first, so its shutdown writes finish before the folder is
    // removed.
    ~IncomingTransfer() override
    {
        processor.reset();
        getPluginDataFolder().deleteRecursively();
    }

    // A failing ASSERT here returns only from start(), and the test goes on.
    void start()
    {
        processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);
        auto& ports = engine().getPortControl();
        ports.updateDeviceList (true);
        ports.updateDeviceList (false);
        ASSERT_TRUE (engine().openPort (true, 0));
        ASSERT_TRUE (engine().openPort (false, 0));
    }

    MidiCntrState& engine()     { return processor->getEngine(); }
    // The record store behind the model's bank of the given kind.
    ObjectBankStore& bank (int type)    { return engine().getModel().getBank (type)->store; }

    void showProgress (int) override    {}
    void kindStarted (int) override     {}
    // Counts the ended transfers, one for each started range.
    void transferEnded() override       { ++ended; }

    /** Plays the message thread until the instrument has nothing more to say. */
    void settle()
    {
        auto& inbox = engine().getModel().getTransferInbox();

        for (int round = 0; round < 10000; ++round)
        {
            // A failing ASSERT returns from settle() only, not from the test.
            ASSERT_TRUE (layer.waitUntilInputsIdle());
            engine().handlePendingInstrumentInput();

            // Dispatching the inbox can send the next request, whose reply arrives on the port
            // thread, so the loop repeats until the inbox stays empty.
            if (! inbox.hasPendingMessages())
                return;

            inbox.dispatchPendingMessages();
        }

        // Reached only after 10000 rounds without coming to rest.
        FAIL() << "the exchange did not come to rest";
    }

    ManualMidiClock clock;
    InMemoryMidiPortLayer layer { clock };
    // Declared after the layer it is built on; it reads the plug-in's output port and sends to its
    // input.
    EmulatedInstrument instrument { layer, "out-1", "in-1" };
    std::unique_ptr<VendraAudioProcessor> processor;
    int ended = 0;
};

TEST_F (IncomingTransfer, ReceivedObjectsAreSavedAtShutdownAndLoadedAtTheNextStart)
{
    start();

    // Slots 10 and 12 of each kind are set; slot 11 is not.
    for (const auto& k : kept)
        instrument.setObject (k.type, k.number, k.name, objectData (k.size, k.number));

    {
        auto& model = engine().getModel();
        // The transfer lives only in this block, so it is gone before the checks below.
        ObjectTransfer transfer (model.getTransferInbox(), model, engine().getPortControl(),
                                  [this] (bool open) { engine().setTransferOpen (open); });
        transfer.setListener (this);

        for (auto type : { ObjectType::program, ObjectType::multi, ObjectType::fxChain })
        {
            SCOPED_TRACE (type);
            // For programs, slot 11 is filled before the transfer, so the check after restart that
            // it is empty shows the saved bank took the factory bank's place.
            ASSERT_TRUE (bank (type).isSlotUsed (11) || type != ObjectType::program);

            // Asks for slots 10 to 12 of this kind.
            transfer.startReceiveRange (type, 10, 12);
            EXPECT_TRUE (engine().isTransferOpen());

            // Other messages from the instrument in the middle of the range go to the inbox,
            // which keeps only object replies.
            ASSERT_TRUE (instrument.send (masterChannelBlock()));
            settle();
        }
    }

    // Program 12 (5,000 bytes) was read in three chunks.
    std::vector<juce::MemoryBlock> reads;

    // Keeps only the 19-byte messages the instrument received whose bytes 6, 8 and 10 match the
    // reads of program 12.
    for (const auto& m : instrument.getReceived())
        if (m.getSize() == 19 && (juce::uint8) m[6] == 0x00 && (juce::uint8) m[10] == 12 && (juce::uint8) m[8] == 0x0A)
            reads.push_back (m);

    // 5000 bytes in chunks of at most 2048: offsets 0, 2048 and 4096, with 904 = 5000 - 4096 left
    // for the last.
    EXPECT_EQ (reads, (std::vector<juce::MemoryBlock> { EmulatedInstrument::makeReadRequest (138, 12, 0, 2048),
                                                        EmulatedInstrument::makeReadRequest (138, 12, 2048, 2048),
                                                        EmulatedInstrument::makeReadRequest (138, 12, 4096, 904) }));

    // The transfer has gone: the engine routes the instrument's messages as usual again.
    EXPECT_FALSE (engine().isTransferOpen());
    // One end for each of the three ranges.
    EXPECT_EQ (ended, 3);
    // The master blocks sent during the transfers changed nothing: no change code, and channel
    // index 2 still at program 1.
    EXPECT_EQ (engine().getModel().getMaster().getChangeCode(), 0);
    EXPECT_EQ (engine().getParameterMap().getValue (2 * 16 + 11), 1);

    ASSERT_TRUE (instrument.send (masterChannelBlock()));
    settle();
    // Once the transfer is closed, the same block sets the program to 300.
    EXPECT_EQ (engine().getParameterMap().getValue (2 * 16 + 11), 300);

    // Shutdown writes the user object-data files; the next start reads them instead of the factory banks.
    processor.reset();

    // All three object-data files exist once the processor is gone.
    for (auto name : { "T_ProgramData.dat", "T_SetupData.dat", "T_FX_Chain_Data.dat" })
        EXPECT_TRUE (getPluginDataFolder().getChildFile (name).existsAsFile()) << name;

    // A new processor in the same data folder.
    start();

    for (const auto& k : kept)
    {
        SCOPED_TRACE (k.name);
        // Each received record comes back as its name followed by its data.
        EXPECT_EQ (bank (k.type).extractRecord (k.number), nameThenData (k.name, objectData (k.size, k.number)));
    }

    for (auto type : { ObjectType::program, ObjectType::multi, ObjectType::fxChain })
    {
        SCOPED_TRACE (type);
        // Slot 11 is empty in every kind, while slot 1 is filled.
        EXPECT_FALSE (bank (type).isSlotUsed (11));
        EXPECT_TRUE (bank (type).isSlotUsed (1));
    }
}

TEST_F (IncomingTransfer, AClockBetweenThePiecesOfADumpIsNoPartOfWhatIsStored)
{
    start();

    // the instrument's clock runs: its long replies come in pieces with clocks between them
    instrument.setReplyPieceSize (200);
    // Replies are cut into pieces of 200 bytes with a clock between them.
    instrument.setClockBetweenPieces (true);
    instrument.setObject (ObjectType::program, 10, "Bright Keys", objectData (300, 10));
    instrument.setObject (ObjectType::program, 12, "Big Pad", objectData (5000, 12));

    auto& model = engine().getModel();
    ObjectTransfer transfer (model.getTransferInbox(), model, engine().getPortControl(),
                              [this] (bool open) { engine().setTransferOpen (open); });
    transfer.setListener (this);

    // Run with thru off and with thru on, since both settings handle clocks in the input.
    for (auto thru : { false, true })
    {
        SCOPED_TRACE (thru ? "thru on" : "thru off");
        engine().setThruPortToHost (thru);
        // Both slots are cleared first, so each pass proves the records were stored again.
        bank (ObjectType::program).deleteRecord (10);
        bank (ObjectType::program).deleteRecord (12);

        // Slots 10 to 12; slot 11 is not set on the instrument.
        transfer.startReceiveRange (ObjectType::program, 10, 12);
        settle();

        EXPECT_EQ (bank (ObjectType::program).extractRecord (10), nameThenData ("Bright Keys", objectData (300, 10)));
        EXPECT_EQ (bank (ObjectType::program).extractRecord (12), nameThenData ("Big Pad", objectData (5000, 12)));
    }
}

TEST_F (IncomingTransfer, AnInstanceOpenedAndClosedWithoutAChangeWritesNothing)
{
    // A processor started and destroyed with no change made.
    start();
    processor.reset();

    // None of the three object-data files is written.
    for (auto name : { "T_ProgramData.dat", "T_SetupData.dat", "T_FX_Chain_Data.dat" })
        EXPECT_FALSE (getPluginDataFolder().getChildFile (name).exists()) << name;

    // Date what the first run wrote in the past: a second run without a change leaves it alone.
    const juce::Time past (2001, 0, 1, 0, 0);
    auto files = getPluginDataFolder().findChildFiles (juce::File::findFiles, false);
    // Other files from the first run must exist, otherwise the check below would prove nothing.
    ASSERT_GE (files.size(), 3);

    // Every file gets the same past modification time, so any rewrite would show up.
    for (auto& f : files)
        ASSERT_TRUE (f.setLastModificationTime (past));

    // A second run, again with no change.
    start();
    processor.reset();

    // Every file keeps the time set above.
    for (auto& f : getPluginDataFolder().findChildFiles (juce::File::findFiles, false))
        EXPECT_EQ (f.getLastModificationTime(), past) << f.getFileName();
}

TEST_F (IncomingTransfer, AnUnchangedInstanceNeverOverwritesWhatAnotherReceived)
{
    const auto received = nameThenData ("Bright Keys", objectData (300, 10));

    for (bool receiverClosesFirst : { true, false })
    {
        SCOPED_TRACE (receiverClosesFirst ? "receiver closes first" : "receiver closes last");
        // Each pass starts from an empty data folder.
        getPluginDataFolder().deleteRecursively();

        start();
        // A second instance on its own layer with no ports opened; it shares the clock and the
        // data folder.
        InMemoryMidiPortLayer otherLayer { clock };
        auto other = std::make_unique<VendraAudioProcessor> (&otherLayer, &clock);

        instrument.setObject (ObjectType::program, 10, "Bright Keys", objectData (300, 10));

        {
            auto& model = engine().getModel();
            ObjectTransfer transfer (model.getTransferInbox(), model, engine().getPortControl(),
                                      [this] (bool open) { engine().setTransferOpen (open); });
            transfer.setListener (this);
            // A range of one slot, 10 to 10.
            transfer.startReceiveRange (ObjectType::program, 10, 10);
            settle();
        }

        ASSERT_EQ (bank (ObjectType::program).extractRecord (10), received);
        // The other instance does not see what this one received.
        EXPECT_NE (other->getEngine().getModel().getProgramBank().store.extractRecord (10), received);

        // Both shutdown orders are tried, so the result cannot depend on which instance writes
        // last.
        if (receiverClosesFirst)
        {
            processor.reset();
            other.reset();
        }
        else
        {
            other.reset();
            processor.reset();
        }

        // Only the bank that received an object is written.
        EXPECT_TRUE (programCacheFile().existsAsFile());
        EXPECT_FALSE (setupCacheFile().exists());
        EXPECT_FALSE (fxChainCacheFile().exists());

        // A fresh model that loads from the data folder finds the received record in slot 10 and
        // slot 1 still holding its factory name.
        MR6Class model;
        model.loadFactoryBank (ObjectType::program, getPluginDataFolder());
        EXPECT_EQ (model.getProgramBank().store.extractRecord (10), received);
        EXPECT_EQ (model.getProgramBank().getProgramName (1).trimEnd(), "Dyn 9ft Grand");
    }
}
