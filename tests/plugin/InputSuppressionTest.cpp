/*
 * Checks the engine's input suppression window. Object replies during an open window still
 * complete transfers however they arrive, while the instrument's echo of a mode switch the plug-in
 * made is ignored inside the window and taken as a change outside it. The fixture opens in-memory
 * ports to an emulated instrument and settles when it is built. settle() waits for the
 * instrument's replies and the port layer, handles input, dispatches pending host messages and
 * then the transfer inbox, and repeats until the inbox is empty.
 */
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
    using TestBytes::blockOf;
    using TestBytes::objectData;

    /** The plug-in on in-memory ports with an instrument at the other end. The window's timer
        never runs here: a window opened stays open until the test ends. */
    struct InputSuppression  : public ::testing::Test,
                               public ObjectTransfer::Listener
    {
        InputSuppression()
        {
            getPluginDataFolder().deleteRecursively();
            layer.addDevice (true, "NV8 SE In", "in-1");
            layer.addDevice (false, "NV8 SE Out", "out-1");

            processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);
            auto& ports = engine().getPortControl();
            ports.updateDeviceList (true);
            ports.updateDeviceList (false);
            EXPECT_TRUE (engine().openPort (true, 0));
            EXPECT_TRUE (engine().openPort (false, 0));
            // Whatever opening the ports started has finished before a test begins.
            settle();
        }

        ~InputSuppression() override
        {
            processor.reset();
            getPluginDataFolder().deleteRecursively();
        }

        MidiCntrState& engine()     { return processor->getEngine(); }

        void showProgress (int) override    {}
        void kindStarted (int) override     {}
        void transferEnded() override       { ++ended; }

        /** Plays the message thread until the instrument has nothing more to say. */
        void settle()
        {
            auto& inbox = engine().getModel().getTransferInbox();

            for (int round = 0; round < 10000; ++round)
            {
                // Waits for the instrument's replies first, so that delayed replies are already on
                // the port when idleness is checked.
                ASSERT_TRUE (instrument.waitUntilRepliesSent());
                ASSERT_TRUE (layer.waitUntilInputsIdle());
                // Input is handled before the pending host messages are dispatched, as on the
                // message thread.
                engine().handlePendingInstrumentInput();
                engine().getHandlerComp().dispatchPendingMessages();

                if (! inbox.hasPendingMessages())
                    return;

                inbox.dispatchPendingMessages();
            }

            // Reached only after 10000 rounds without coming to rest.
            FAIL() << "the exchange did not come to rest";
        }

        ManualMidiClock clock;
        InMemoryMidiPortLayer layer { clock };
        EmulatedInstrument instrument { layer, "out-1", "in-1" };
        std::unique_ptr<VendraAudioProcessor> processor;
        int ended = 0;
    };
}

TEST_F (InputSuppression, ObjectRepliesInTheWindowReachTheTransferWholeSplitOrLate)
{
    // A pieceSize of 0 sends the reply whole; delayMs holds the reply back.
    struct Case { const char* name; int command, pieceSize, delayMs; };
    const Case cases[] =
    {
        { "5A whole",           0x5A, 0,  0 },
        { "5B whole",           0x5B, 0,  0 },
        { "5A in pieces",       0x5A, 16, 0 },
        { "5B in pieces",       0x5B, 16, 0 },
        { "5B late, in pieces", 0x5B, 24, 20 },
    };

    auto& model = engine().getModel();
    // The slot number goes up with each case, so every case fills a fresh slot.
    auto number = 40;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto data = objectData (2500, number);
        instrument.setObject (ObjectType::program, number, "Windowed", data);
        instrument.setObjectReplyCommand (c.command);
        instrument.setReplyPieceSize (c.pieceSize);
        instrument.setReplyDelay (c.delayMs);

        // Opened again for each case, and never closed here because the timer does not run.
        engine().openInputSuppressionWindow (MidiCntrState::inputSuppressionMs);

        {
            ObjectTransfer transfer (model.getTransferInbox(), model, engine().getPortControl(),
                                     [this] (bool open) { engine().setTransferOpen (open); });
            transfer.setListener (this);
            // One program, so each case ends exactly one transfer.
            transfer.startReceiveObject (ObjectType::program, number);
            settle();
        }

        // The window is still open, so the reply was taken in while suppressed.
        EXPECT_TRUE (engine().isInputSuppressed());
        EXPECT_EQ (model.getProgramBank().store.getRecordName (number).trimEnd(), "Windowed");
        // The record is 20 bytes longer than its 2500 data bytes in every case, whole, split or
        // late.
        EXPECT_EQ (model.getProgramBank().store.getRecordLength (number), 20 + 2500);
        ++number;
    }

    // Five cases, five ended transfers.
    EXPECT_EQ (ended, (int) std::size (cases));
}

TEST_F (InputSuppression, TheInstrumentsEchoOfAModeSwitchIsNotTakenForAChange)
{
    // On a multi select the instrument reports the program of channel 4 from its multi.
    const auto multiSelect = blockOf ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11 });
    // The echo is controller 32 = 2 and program 5 on channel index 3 (status 0xB3 and 0xC3), which
    // is program 2 * 128 + 5 = 261.
    instrument.addEcho (multiSelect, { blockOf ({ 0xB3, 0x20, 0x02 }), blockOf ({ 0xC3, 0x05 }) });

    auto& map = engine().getParameterMap();
    // 3 * 16 + 11 = 59 is channel index 3's program parameter, and it starts at 1.
    const auto channel4Program = 3 * 16 + 11;
    ASSERT_EQ (map.getValue (channel4Program), 1);

    // An arrangement in multi mode: the window opens before the multi goes out.
    map.setValue (EngineParameter::playModeParameter, EngineParameter::multiMode);
    map.setValue (EngineParameter::multiParameter, 7);
    // Applying the arrangement opens the window before the multi is sent.
    processor->applyArrangementToEngine();
    // Cleared, so the check below sees only what sending the multi caused.
    instrument.clearReceived();
    engine().sendParameterToInstrument (EngineParameter::multiParameter, 7);
    settle();

    ASSERT_FALSE (instrument.getReceived().empty());
    EXPECT_TRUE (engine().isInputSuppressed());
    // The echoed 261 was ignored: both the parameter and the last program on the channel stay at
    // 1.
    EXPECT_EQ (map.getValue (channel4Program), 1);
    EXPECT_EQ (engine().getLastProgramOnChannel (3), 1);
}

TEST_F (InputSuppression, TheSameReportOutsideAWindowIsTheInstrumentsOwnChange)
{
    instrument.addEcho (blockOf ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11 }),
                        { blockOf ({ 0xB3, 0x20, 0x02 }), blockOf ({ 0xC3, 0x05 }) });

    // No window is open, because no arrangement was applied.
    ASSERT_FALSE (engine().isInputSuppressed());
    engine().sendParameterToInstrument (EngineParameter::multiParameter, 7);
    settle();

    // The same echo now sets the program to 2 * 128 + 5 = 261.
    EXPECT_EQ (engine().getParameterMap().getValue (3 * 16 + 11), 2 * 128 + 5);
}
