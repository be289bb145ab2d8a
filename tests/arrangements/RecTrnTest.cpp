/*
 * Drives the receive/transmit dialog end to end through the editor, with the emulated instrument
 * answering on in-memory ports. A test opens the dialog from the MIDI setup panel, picks an object
 * kind to get a progress panel, fills the From and To fields, and presses START. It then runs the
 * message loop until the panel is gone. Checks cover the requests the instrument heard, the bank
 * records written, the dialog's result line and whether the engine still holds the transfer open.
 * The Keys suite needs a real display, because its keystrokes go through the window system.
 */
#include "arrangements/TransferFixture.h"
#include "arrangements/RecTrn.h"
#include "editor/MIDI_Setup.h"
#include "editor/MidiSetupHandler.h"
#include "model/ObjectTypes.h"
#include "support/KeyboardInput.h"
#include "support/TestDisplay.h"

namespace
{
    /** RECEIVE DATA pressed on the MIDI setup panel, then a kind picked in the dialog. */
    struct ReceiveDialog  : public TransferFixture
    {
        // Shows the MIDI setup panel and feeds it the mode code as a setup change, so the main
        // component creates the transfer dialog. The reference is taken even when the expectation
        // fails.
        RecTrn& openDialog (int mode = MIDI_Setup::codeReceive)
        {
            main().toggleMidiSetupPanel (true);
            main().midiSetupChanged (mode, 0);
            auto* dialog = main().getTransferDialog();
            EXPECT_NE (dialog, nullptr);
            return *dialog;
        }

        // Clicking a kind button makes the dialog create its progress panel. Every test takes the
        // panel from here, after the previous panel has gone.
        ProgBar& pickKind (RecTrn& dialog, int kind)
        {
            click (*dialog.findKindButton (kind));
            auto* panel = dialog.getPanel();
            EXPECT_NE (panel, nullptr);
            return *panel;
        }

        // setText with false sends no change message. Clearing the instrument's log before START
        // makes objectRequests() hold only this range's requests.
        void startRange (ProgBar& panel, const juce::String& from, const juce::String& to)
        {
            panel.getFromField().setText (from, false);
            panel.getToField().setText (to, false);
            instrument.clearReceived();
            click (panel.getStartButton());
        }

        // A missing panel means the dialog is back at choosing a kind, which happens after a range
        // ends, is cancelled or fails to start.
        bool panelGone (RecTrn& dialog)         { return dialog.getPanel() == nullptr; }

        static juce::MemoryBlock info (int type, int number)  { return EmulatedInstrument::makeInfoRequest (type, number); }
    };

    // Types through the window system: ctest runs suites named ...Keys alone.
    struct ReceiveDialogKeys  : public ReceiveDialog {};
}

// Object 11 is never set on the instrument, so it is refused, while 10 and 12 are received.
TEST_F (ReceiveDialog, ReceivesARangeAndReportsTheRefusedNumber)
{
    const auto ten = objectData (300, 1), twelve = objectData (2500, 2);
    instrument.setObject (ObjectType::program, 10, "Bright Keys", ten);
    instrument.setObject (ObjectType::program, 12, "Big Pad", twelve);

    auto& dialog = openDialog();
    EXPECT_TRUE (main().isTransferShown());
    auto& panel = pickKind (dialog, ObjectType::program);

    EXPECT_EQ (panel.getTitleLabel().getText(), "Receive Programs");
    render ("ReceiveDialogPrepared");
    // Before any typing, a program range shows 4096 to 8191.
    EXPECT_EQ (panel.getFromField().getText(), "4096");
    EXPECT_EQ (panel.getToField().getText(), "8191");
    // Button 0 is hidden while a panel is shown and reappears once the range ends.
    EXPECT_FALSE (dialog.getButton (0).isVisible());
    EXPECT_TRUE (engine().isTransferOpen());

    startRange (panel, "10", "12");
    ASSERT_TRUE (runUntil ([&] { return panelGone (dialog); }));

    const auto requests = objectRequests();
    // Six requests: info and one read for 10, info for 11, then info and two reads for 12's 2500
    // bytes. The other tests' second chunk at offset 2048 points to that split.
    ASSERT_EQ (requests.size(), 6u);
    EXPECT_EQ (requests[0], info (138, 10));
    EXPECT_EQ (requests[1], EmulatedInstrument::makeReadRequest (138, 10, 0, 300));
    EXPECT_EQ (requests[2], info (138, 11));
    EXPECT_EQ (requests[3], info (138, 12));

    // A received record is the name padded to 20 bytes followed by the object's data.
    EXPECT_EQ (bank (138).extractRecord (10), nameThenData ("Bright Keys", ten));
    // The refused number leaves its record empty.
    EXPECT_EQ (bank (138).getRecordLength (11), 0);
    EXPECT_EQ (bank (138).extractRecord (12), nameThenData ("Big Pad", twelve));

    // Back to choosing, with what became of the range.
    EXPECT_EQ (dialog.getResultText(), "Programs 10-12: 2 received, 1 refused, 0 not answered");
    render ("ReceiveDialogEnded");
    EXPECT_TRUE (dialog.getButton (0).isVisible());
    EXPECT_FALSE (engine().isTransferOpen());
}

// Replies for 21 are withheld, so every request for it times out.
TEST_F (ReceiveDialog, AnUnansweredNumberIsAskedForTwiceMoreThenSkipped)
{
    instrument.setObject (ObjectType::multi, 20, "Split", objectData (40, 3));
    instrument.setObject (ObjectType::multi, 21, "Layer", objectData (40, 4));
    instrument.setObject (ObjectType::multi, 22, "Stack", objectData (40, 5));
    instrument.dropRepliesFor (ObjectType::multi, 21);

    auto& dialog = openDialog();
    auto& panel = pickKind (dialog, ObjectType::multi);
    // The default wait for a reply is 2000 ms; 40 ms lets three timeouts pass quickly.
    EXPECT_EQ (panel.getTransfer().getReplyTimeout(), 2000);
    panel.getTransfer().setReplyTimeout (40);

    startRange (panel, "20", "22");
    ASSERT_TRUE (runUntil ([&] { return panelGone (dialog); }));

    // The first request and two more, then the range went on.
    EXPECT_EQ (instrument.getNumDropped (ObjectType::multi, 21), 3);
    // The count of three below comes only from repeats, with the range still going on to 22.
    const auto requests = objectRequests();
    EXPECT_EQ (std::count (requests.begin(), requests.end(), info (155, 21)), 3);
    EXPECT_EQ (requests.back(), EmulatedInstrument::makeReadRequest (155, 22, 0, 40));
    EXPECT_EQ (bank (155).getRecordName (22).trimEnd(), "Stack");
    EXPECT_EQ (dialog.getResultText(), "Multi 20-22: 2 received, 0 refused, 1 not answered");
}

// Replies for 31 are withheld so the range is parked on it when CANCEL is pressed.
TEST_F (ReceiveDialog, CancelStopsTheRangeAtOnceAndDropsALateReply)
{
    instrument.setObject (ObjectType::fxChain, 30, "Plate", objectData (60, 6));
    instrument.setObject (ObjectType::fxChain, 31, "Hall", objectData (60, 7));
    instrument.dropRepliesFor (ObjectType::fxChain, 31);
    const auto before = bank (156).extractRecord (31);

    auto& dialog = openDialog();
    auto& panel = pickKind (dialog, ObjectType::fxChain);

    // Long enough that a loaded machine still sees the first request unanswered and unrepeated.
    panel.getTransfer().setReplyTimeout (1000);
    // The range runs to 40, so only the cancel can end it this early.
    startRange (panel, "30", "40");

    // One dropped request for 31 means 30 has already been received and 31 is waiting on its first
    // reply.
    ASSERT_TRUE (runUntil ([&] { return instrument.getNumDropped (156, 31) == 1; }));
    render ("ReceiveDialogRunning");
    click (panel.getCancelButton());
    // The count at the moment of cancelling, against which any request sent later would show.
    const auto sent = objectRequests().size();

    // The answer that was held back arrives after CANCEL, and then some time passes.
    ASSERT_TRUE (instrument.send (EmulatedInstrument::makeInfoReply (156, 31, 60, "Hall")));
    ASSERT_TRUE (runUntil ([&] { return panelGone (dialog); }));
    runFor (200);

    EXPECT_EQ (objectRequests().size(), sent);
    // Record 31 must be byte-for-byte what it was before the range.
    EXPECT_EQ (bank (156).extractRecord (31), before);
    EXPECT_EQ (engine().getModel().getTransferInbox().rangeActive, false);
    EXPECT_FALSE (engine().isTransferOpen());
    EXPECT_TRUE (dialog.getButton (0).isVisible());

    // What arrived before the cancel is reported.
    EXPECT_EQ (dialog.getResultText(), "FX Chains 30-40: 1 received, 0 refused, 0 not answered (cancelled)");
}

// With answering off, the range never completes; the test only looks at layout and input routing.
TEST_F (ReceiveDialog, ThePanelHoldsTheEditorWithoutAModalState)
{
    instrument.setAnswering (false);
    auto& dialog = openDialog();
    auto& panel = pickKind (dialog, ObjectType::program);

    // The host may close the editor at any time: nothing is modal, so nothing defers it.
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_TRUE (dialog.getVeil().isCovering());

    // The top bar lies under the veil; the panel's own controls still take the mouse.
    EXPECT_EQ (main().getComponentAt (40, 20), &dialog.getVeil());
    // A point 5,5 into START, converted to the main component's coordinates.
    const auto start = main().getLocalPoint (&panel.getStartButton(), juce::Point<int> (5, 5));
    auto* hit = main().getComponentAt (start);
    ASSERT_NE (hit, nullptr);
    // The hit may be a child of the button, so either one counts.
    EXPECT_TRUE (hit == &panel.getStartButton() || panel.getStartButton().isParentOf (hit));

    click (panel.getCancelButton());
    ASSERT_TRUE (runUntil ([&] { return panelGone (dialog); }));
    // Once the panel goes, the veil stops covering and the top bar takes the mouse again.
    EXPECT_FALSE (dialog.getVeil().isCovering());
    EXPECT_NE (main().getComponentAt (40, 20), &dialog.getVeil());
}

// Object 31 is 5000 bytes, so it needs more than one 2048-byte read and can be caught mid-object.
TEST_F (ReceiveDialog, ClosingTheEditorEndsAReceiveCleanlyAndTheNextDialogReportsIt)
{
    const auto thirty = objectData (60, 8), thirtyOne = objectData (5000, 9);
    instrument.setObject (ObjectType::fxChain, 30, "Plate", thirty);
    instrument.setObject (ObjectType::fxChain, 31, "Long Hall", thirtyOne);
    instrument.setObject (ObjectType::fxChain, 32, "Room", objectData (60, 10));
    const auto before31 = bank (156).extractRecord (31), before32 = bank (156).extractRecord (32);

    auto& dialog = openDialog();
    auto& panel = pickKind (dialog, ObjectType::fxChain);
    // A 150 ms delay on each reply keeps 31's later chunk in flight when the editor closes.
    instrument.setReplyDelay (150);
    startRange (panel, "30", "32");

    // Object 31 is half read when the host closes the editor; its last chunk is still on the way.
    const auto secondChunk = EmulatedInstrument::makeReadRequest (156, 31, 2048, 2048);
    // Waits until the read at offset 2048 has been requested, then closes the editor at once.
    ASSERT_TRUE (runUntil ([&] { auto r = objectRequests(); return std::find (r.begin(), r.end(), secondChunk) != r.end(); }));
    close();

    EXPECT_FALSE (engine().isTransferOpen());
    EXPECT_FALSE (engine().getModel().getTransferInbox().rangeActive);
    // Replies still in flight are let out after the close; the checks below show they change
    // nothing.
    ASSERT_TRUE (instrument.waitUntilRepliesSent());
    runFor (100);

    EXPECT_EQ (bank (156).extractRecord (30), nameThenData ("Plate", thirty));
    // Raw bytes are compared so that a partly read 31, or a 32 never read, must stay exactly as
    // before.
    EXPECT_EQ (TestBytes::bytesOf (bank (156).extractRecord (31)), TestBytes::bytesOf (before31));
    EXPECT_EQ (TestBytes::bytesOf (bank (156).extractRecord (32)), TestBytes::bytesOf (before32));
    // No request went out after the close.
    EXPECT_EQ (objectRequests().back(), secondChunk);

    open();
    // If the about panel greets the reopening, it is dismissed so the dialog can be reached.
    if (main().isAboutShown())
        main().showPanel (102, false, 0, 0, 0);

    auto& next = openDialog();
    // The dialog of the new editor reports the interrupted range, counting only object 30.
    EXPECT_EQ (next.getResultText(), "FX Chains 30-32: 1 received, 0 refused, 0 not answered (interrupted)");
}

// With answering off, each case sends exactly one info request and then waits.
TEST_F (ReceiveDialog, RangeFieldsSaturateAndAreClampedPerKind)
{
    instrument.setAnswering (false);

    // Per the rows: unparsable text gives 1. Program and multi clamp From to 8190 and To to 8191,
    // while FX chains allow 8191 and 8192. A To below From is raised to From, a huge negative From
    // saturates to 1, and " +12x" reads as 12.
    struct Case { int kind; const char* from; const char* to; const char* wantFrom; const char* wantTo; };
    const Case cases[] =
    {
        { ObjectType::program, "abc",                   "",                    "1",    "1" },
        { ObjectType::program, "9000",                  "9500",                "8190", "8191" },
        { ObjectType::multi,   "99999999999999999999",  "4294967297",          "8190", "8191" },
        { ObjectType::fxChain, "9000",                  "9500",                "8191", "8192" },
        { ObjectType::fxChain, "50",                    "10",                  "50",   "50" },
        { ObjectType::program, "-99999999999999999999", " +12x",               "1",    "12" },
    };

    auto& dialog = openDialog();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " / " + c.to);
        auto& panel = pickKind (dialog, c.kind);
        startRange (panel, c.from, c.to);

        EXPECT_EQ (panel.getFromField().getText(), c.wantFrom);
        EXPECT_EQ (panel.getToField().getText(), c.wantTo);
        // From is locked while the range runs.
        EXPECT_FALSE (panel.getFromField().isEnabled());

        // Every number field inside the request is a 7-bit data byte.
        const auto requests = objectRequests();
        ASSERT_EQ (requests.size(), 1u);
        EXPECT_EQ (requests[0], info (c.kind, juce::String (c.wantFrom).getIntValue()));

        // The panel must be gone before the next pickKind can open a new one.
        click (panel.getCancelButton());
        ASSERT_TRUE (runUntil ([&] { return panelGone (dialog); }));
    }
}

// Keystrokes go through the real window system, so the editor is put on the desktop and given
// keyboard focus first.
TEST_F (ReceiveDialogKeys, TabMovesFromFromToToAndTheFieldsTakeOnlyTheDigitsTheRangeHas)
{
    NV8_SKIP_WITHOUT_DISPLAY();
    instrument.setAnswering (false);
    editor->addToDesktop (0);
    editor->setVisible (true);
    ASSERT_TRUE (KeyboardInput::activate (*editor));

    // Per the rows: tab moves typing from From into To. From keeps only its first four digits, so
    // "42004210" leaves To at 8191, and non-digits are dropped. A To of 5 below From 1234 is
    // raised to 1234. In the last row, the digits after two tabs end up in From.
    struct Case { int kind; const char* typed; const char* wantFrom; const char* wantTo; };
    const Case cases[] =
    {
        { ObjectType::program, "4200\t4210",  "4200",  "4210"  },
        { ObjectType::program, "42004210",    "4200",  "8191"  },
        { ObjectType::multi,   "12x3-4\t5",   "1234",  "1234"  },
        { ObjectType::fxChain, "\t\t123456",  "1234",  "8191"  },
    };

    auto& dialog = openDialog();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        auto& panel = pickKind (dialog, c.kind);

        // A click into From, everything in it selected, then the keys.
        panel.getFromField().grabKeyboardFocus();
        // Select-all before typing makes the typed text replace the field's default instead of
        // adding to it.
        ASSERT_TRUE (KeyboardInput::press (*editor, 'A', juce::ModifierKeys::commandModifier, 'a'));
        ASSERT_TRUE (KeyboardInput::type (*editor, c.typed));

        instrument.clearReceived();
        click (panel.getStartButton());
        EXPECT_EQ (panel.getFromField().getText(), c.wantFrom);
        EXPECT_EQ (panel.getToField().getText(), c.wantTo);

        const auto requests = objectRequests();
        ASSERT_EQ (requests.size(), 1u);
        EXPECT_EQ (requests[0], info (c.kind, juce::String (c.wantFrom).getIntValue()));

        click (panel.getCancelButton());
        ASSERT_TRUE (runUntil ([&] { return panelGone (dialog); }));
    }
}

// In transmit mode START asks the instrument for nothing: START stays visible and From stays
// editable.
TEST_F (ReceiveDialog, TransmitModeShowsTheRangeAndSendsNothing)
{
    auto& dialog = openDialog (MidiSetupHandler::codeTransmit);
    auto& panel = pickKind (dialog, ObjectType::fxChain);
    EXPECT_EQ (panel.getTitleLabel().getText(), "Transmit FX Chains");

    startRange (panel, "4096", "4100");
    EXPECT_TRUE (objectRequests().empty());
    EXPECT_TRUE (panel.getStartButton().isVisible());
    EXPECT_TRUE (panel.getFromField().isEnabled());

    click (panel.getCancelButton());
    click (panel.getCancelButton());
    ASSERT_TRUE (runUntil ([&] { return panelGone (dialog); }));
    EXPECT_TRUE (objectRequests().empty());
}

// Button 0 is CLOSE; the owner removes the dialog later, so the test waits for it.
TEST_F (ReceiveDialog, CloseReportsToTheOwnerWhichRemovesTheDialog)
{
    auto& dialog = openDialog();
    click (dialog.getButton (0));
    EXPECT_EQ (dialog.getResultCode(), RecTrn::resultClose);

    ASSERT_TRUE (runUntil ([&] { return main().getTransferDialog() == nullptr; }));
    EXPECT_FALSE (main().isTransferShown());
    EXPECT_FALSE (engine().isTransferOpen());
}

TEST_F (ReceiveDialog, StartWithNoOutputPortOpenStartsNothingSaysSoAndOffersTheMidiSetup)
{
    // Opening with index -1 leaves no output port open.
    engine().getPortControl().openPort (false, -1, nullptr);
    ASSERT_FALSE (engine().getPortControl().isOutputOpen());
    const auto lastResult = engine().getReceiveResult();

    auto& dialog = openDialog();
    // The MIDI setup button is offered only after a start has failed for want of a port.
    EXPECT_FALSE (dialog.getMidiSetupButton().isVisible());
    auto& panel = pickKind (dialog, ObjectType::program);
    startRange (panel, "1", "3");
    EXPECT_EQ (panel.getProgressLabel().getText(), ProgBar::noPortText);
    EXPECT_FALSE (panel.isRunning());

    // The panel ends as after CANCEL: the dialog says why, with the MIDI setup one click away.
    ASSERT_TRUE (runUntil ([&] { return panelGone (dialog); }));
    EXPECT_EQ (dialog.getResultText(), ProgBar::noPortText);
    EXPECT_TRUE (dialog.getMidiSetupButton().isVisible());
    EXPECT_FALSE (dialog.getVeil().isCovering());
    // The engine's last receive result is untouched, because no range began.
    EXPECT_EQ (engine().getReceiveResult(), lastResult);
    EXPECT_FALSE (engine().getModel().getTransferInbox().rangeActive);
    EXPECT_FALSE (engine().isTransferOpen());
    EXPECT_TRUE (objectRequests().empty());
    render ("ReceiveDialogNoPort");

    // The button removes the dialog and brings up the MIDI setup panel.
    click (dialog.getMidiSetupButton());
    ASSERT_TRUE (runUntil ([&] { return main().getTransferDialog() == nullptr; }));
    EXPECT_TRUE (main().isMidiSetupShown());
}

// Every request times out. After three numbers in a row go unanswered, the range is given up with
// a note that the instrument does not answer.
TEST_F (ReceiveDialog, AnInstrumentThatAnswersNothingEndsTheRangeAfterThreeNumbers)
{
    instrument.setAnswering (false);

    auto& dialog = openDialog();
    auto& panel = pickKind (dialog, ObjectType::program);
    panel.getTransfer().setReplyTimeout (20);
    startRange (panel, "4096", "8191");
    // 20000 ms is allowed for the nine 20 ms timeouts plus the message-loop passes.
    ASSERT_TRUE (runUntil ([&] { return panelGone (dialog); }, 20000));

    const auto requests = objectRequests();
    // Nine requests: three numbers, each asked three times.
    EXPECT_EQ (requests.size(), 9u);

    for (int n = 4096; n <= 4098; ++n)
        EXPECT_EQ (std::count (requests.begin(), requests.end(), info (138, n)), 3) << n;

    EXPECT_EQ (dialog.getResultText(),
               "Programs 4096-8191: 0 received, 0 refused, 3 not answered (the instrument does not answer)");
    EXPECT_FALSE (engine().isTransferOpen());
    render ("ReceiveDialogSilentInstrument");
}
