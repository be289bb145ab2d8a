/*
 * Drives the write dialog (WriteSnd) through the main component against the fixture's emulated
 * instrument and checks what reaches the instrument, the bank and the dialog. The WriteDialog
 * fixture adds helpers that open the dialog, choose a destination, rename and pick store messages
 * out of what the instrument received. A normal write sends one 31-byte store message. After a
 * delay it asks for the object's info and reads the object back into the bank. It then shows
 * "Written to N" and closes. Other tests cover unanswered, refused or ignored writes, second
 * presses, closing the editor mid-transfer and a missing output port.
 */
#include "arrangements/TransferFixture.h"
#include "arrangements/WriteSnd.h"
#include "model/ObjectTypes.h"
#include "model/EditorEvent.h"
#include "model/CategoryNames.h"
#include "model/EngineParameter.h"
#include "editor/MIDI_Setup.h"
#include "support/OpenMenus.h"

namespace
{
    /** The write dialog opened through the main component, as the program page's WRITE and the
        multi chooser's WRITE ask for it. */
    struct WriteDialog  : public TransferFixture
    {
        // Sends a program-select event carrying the channel and program through prgSelEvent and
        // returns the dialog the main component then holds. EXPECT_NE is used because gtest's
        // ASSERT_* macros only compile in functions returning void.
        WriteSnd& openForProgram (int channel, int program)
        {
            main().prgSelEvent (EditorEvent::make (20, 0, 11, channel, program));
            auto* dialog = main().getWriteDialog();
            EXPECT_NE (dialog, nullptr);
            return *dialog;
        }

        // Selects the row with notification, then polls until the display shows the same id,
        // because the display does not follow the list within this call.
        void chooseDestination (WriteSnd& dialog, int number)
        {
            dialog.getList().selectById (number, true);
            EXPECT_TRUE (runUntil ([&] { return dialog.getDisplay().getId() == number; }));
        }

        // Clicks RENAME, then sets the rename box's field without a change notification and
        // confirms with its OK button. The ASSERT stops the test before the box is dereferenced.
        void rename (WriteSnd& dialog, const juce::String& name)
        {
            click (*dialog.findButton (WriteSnd::renameId));
            ASSERT_NE (dialog.getRenameBox(), nullptr);
            dialog.getRenameBox()->getField().setText (name, false);
            click (dialog.getRenameBox()->getOkButton());
        }

        // Keeps only the store messages among everything the instrument received: 31 bytes long,
        // with 0x02 (program) or 0x0B (multi) at index 5. The program message below is 16 header
        // and name bytes, 12 spaces and 3 closing bytes, which is 31.
        std::vector<juce::MemoryBlock> nameMessages() const
        {
            std::vector<juce::MemoryBlock> result;

            for (auto& m : instrument.getReceived())
                if (m.getSize() == 31 && ((juce::uint8) m[5] == 0x02 || (juce::uint8) m[5] == 0x0B))
                    result.push_back (m);

            return result;
        }

        // True once the main component holds no write dialog; tests poll it after CANCEL, after a
        // confirmed write and after MIDI SETUP.
        bool dialogGone()       { return main().getWriteDialog() == nullptr; }

        // Appends one byte per value, each truncated to juce::uint8, so a list of n ints gives an
        // n-byte block.
        static juce::MemoryBlock bytes (std::initializer_list<int> values)
        {
            juce::MemoryBlock m;

            for (auto v : values)
            {
                const auto b = (juce::uint8) v;
                m.append (&b, 1);
            }

            return m;
        }
    };
}

TEST_F (WriteDialog, WritesAProgramUnderItsNumberAndNameThenReadsItBack)
{
    // Gives the instrument a 900-byte object named "Bass" at 4100, which the read-back must bring
    // into the bank as the name followed by these bytes.
    const auto stored = objectData (900, 8);
    instrument.setObject (ObjectType::program, 4100, "Bass", stored);

    // Channel 2, program 1: the dialog keeps the channel and starts with record 1 of bank 138 (the
    // program bank here), trailing spaces trimmed.
    auto& dialog = openForProgram (2, 1);
    EXPECT_EQ (dialog.getChannel(), 2);
    EXPECT_EQ (dialog.getDisplay().getName(), bank (138).getRecordName (1).trimEnd());

    // Renaming first makes the name in the store message match the name the instrument holds for
    // 4100.
    rename (dialog, "Bass");
    EXPECT_EQ (dialog.getDisplay().getName(), "Bass");
    chooseDestination (dialog, 4100);
    render ("WriteDialog");
    // Cleared so that nameMessages and objectRequests see only what WRITE sends.
    instrument.clearReceived();

    click (*dialog.findButton (WriteSnd::writeId));

    // The store message at once: number 4100 = 0x20 0x04, channel 2, the name padded to 16.
    auto expected = bytes ({ 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x20, 0x04, 0x02, 0x00, 0x00, 0x11, 0x42, 0x61, 0x73, 0x73 });
    // Index 6 and 7 hold the number in 7-bit halves, 0x20 * 128 + 0x04 = 4096 + 4 = 4100, as
    // storeWentOut reads them. Four name bytes plus these 12 spaces make the 16.
    for (int i = 0; i < 12; ++i)
        expected.append (" ", 1);
    expected.append (bytes ({ 0x00, 0x00, 0xF7 }).getData(), 3);
    EXPECT_EQ (nameMessages(), std::vector<juce::MemoryBlock> { expected });
    // Nothing is requested right after the click: the read-back waits for the dialog's delay.
    EXPECT_TRUE (objectRequests().empty());

    // 200 ms later the object is asked for and read back into its slot; the dialog confirms the
    // write, then closes.
    ASSERT_TRUE (runUntil ([&] { return dialog.getResultText() == "Written to 4100"; }));
    render ("WriteDialogConfirmed");
    ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));
    const auto requests = objectRequests();
    // An info request, then one read from offset 0 of all 900 bytes. The 5000-byte object later is
    // read in parts, its second asked at offset 2048.
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0], EmulatedInstrument::makeInfoRequest (138, 4100));
    EXPECT_EQ (requests[1], EmulatedInstrument::makeReadRequest (138, 4100, 0, 900));
    EXPECT_EQ (bank (138).extractRecord (4100), nameThenData ("Bass", stored));
    // After the dialog has gone no transfer stays open and the inbox has no active range.
    EXPECT_FALSE (engine().isTransferOpen());
    EXPECT_FALSE (engine().getModel().getTransferInbox().rangeActive);
}

TEST_F (WriteDialog, PreselectsTheFirstEmptyUserSlot)
{
    // With no user record in bank 138, the first number offered and selected is 4096.
    auto& first = openForProgram (0, 1);
    EXPECT_EQ (first.getDisplay().getId(), 4096);
    EXPECT_EQ (first.getList().getSelectedId(), 4096);
    click (*first.findButton (WriteSnd::cancelId));
    ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));

    // Filling 4096 to 4099 with "Used" records moves the offer to the next free number, 4100.
    for (int slot = 4096; slot < 4100; ++slot)
        bank (138).replaceRecord (slot, nameThenData ("Used", objectData (40, slot)));

    auto& second = openForProgram (0, 1);
    EXPECT_EQ (second.getDisplay().getId(), 4100);
    EXPECT_EQ (second.getList().getSelectedId(), 4100);
}

TEST_F (WriteDialog, WriteTwiceQuicklySendsOneStoreAndOneRequest)
{
    instrument.setObject (ObjectType::program, 4096, "Twice", objectData (20, 9));
    auto& dialog = openForProgram (0, 1);
    instrument.clearReceived();

    // The second click comes before anything was answered; the counts below show it neither stores
    // again nor starts a second read-back.
    click (*dialog.findButton (WriteSnd::writeId));
    click (*dialog.findButton (WriteSnd::writeId));
    ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));

    EXPECT_EQ (nameMessages().size(), 1u);
    const auto requests = objectRequests();
    EXPECT_EQ (std::count (requests.begin(), requests.end(), EmulatedInstrument::makeInfoRequest (138, 4096)), 1);
}

TEST_F (WriteDialog, AReadBackThatIsNotAnsweredOrRefusedLeavesTheWriteUnconfirmed)
{
    // Each case sets the instrument up to fail in its own way for multi 4096: it drops the
    // replies, it removes the object and does not acknowledge, or it holds the object but refuses
    // reads of it.
    struct Case { const char* what; std::function<void()> arrange; };
    const Case cases[] =
    {
        { "never answered",  [&] { instrument.dropRepliesFor (ObjectType::multi, 4096); } },
        { "refused",         [&] { instrument.setAcknowledgingWrites (false); instrument.removeObject (ObjectType::multi, 4096); } },
        { "reads refused",   [&] { instrument.setObject (ObjectType::multi, 4096, "Stage", objectData (3000, 11));
                                   instrument.refuseReadsOf (ObjectType::multi, 4096); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.arrange();
        // Reset on every pass so the checks below show that a failed write changes neither the
        // play mode nor the current multi.
        engine().setPlayMode (EngineParameter::programMode);
        engine().getModel().setCurrentMultiNumber (1);
        // Snapshot of the multi bank's record, compared with what is there after the failed
        // read-back.
        const auto before = bank (155).extractRecord (4096);

        // The multi chooser's select event opens the dialog for a multi.
        main().stpSelEvent (EditorEvent::make (20, 0, 114, 0, 1));
        auto* dialog = main().getWriteDialog();
        ASSERT_NE (dialog, nullptr);
        chooseDestination (*dialog, 4096);      // no longer offered once a write to it was unconfirmed
        click (*dialog->findButton (WriteSnd::writeId));
        // Depending on the case, either the read-back panel appears or a result is shown first, so
        // the wait accepts both.
        ASSERT_TRUE (runUntil ([&] { return dialog->getPanel() != nullptr || dialog->getResultText().isNotEmpty(); }));

        // A 40 ms reply timeout makes the unanswered read-back give up quickly; it only applies
        // when a panel exists.
        if (auto* panel = dialog->getPanel())
            panel->getTransfer().setReplyTimeout (40);

        // The dialog stays and says so; nothing acts on a write that may not have happened.
        ASSERT_TRUE (runUntil ([&] { return dialog->getResultText().isNotEmpty(); }));
        // Running past confirmationMs shows that the dialog does not close on its own after an
        // unconfirmed write.
        runFor (WriteSnd::confirmationMs + 200);
        ASSERT_EQ (main().getWriteDialog(), dialog);
        EXPECT_EQ (dialog->getResultText(), "The instrument did not confirm the write to 4096.");
        EXPECT_EQ (engine().getPlayMode(), EngineParameter::programMode);
        EXPECT_EQ (engine().getModel().getCurrentMultiNumber(), 1);
        EXPECT_FALSE (engine().isTransferOpen());

        // A refused read leaves the slot as it was; only a refused object empties it.
        if (juce::String (c.what) == "refused")
            EXPECT_EQ (bank (155).getRecordLength (4096), 0);
        else
            EXPECT_EQ (TestBytes::bytesOf (bank (155).extractRecord (4096)), TestBytes::bytesOf (before));

        if (juce::String (c.what) == "never answered")
        {
            // The instrument dropped three requests for this object before the read-back ended.
            EXPECT_EQ (instrument.getNumDropped (ObjectType::multi, 4096), 3);
            render ("WriteDialogNotConfirmed");
        }

        // CANCEL closes the unconfirmed dialog; dropping is then turned off (count 0) and
        // acknowledgement restored so the next case starts from a plain instrument.
        click (*dialog->findButton (WriteSnd::cancelId));
        ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));
        instrument.dropRepliesFor (ObjectType::multi, 4096, 0);
        instrument.setAcknowledgingWrites (true);
    }
}

TEST_F (WriteDialog, ShowsTheChosenMainAndSubCategory)
{
    auto& dialog = openForProgram (3, 1);
    instrument.clearReceived();

    // After the main category the text adds " / sub-category" only when the current sub-category
    // has a name under category 4.
    dialog.mainCategoryChosen (4);
    EXPECT_EQ (dialog.getCategoryText(), "Category: " + getCategoryName (4)
                                            + (getSubcategoryName (4, dialog.getDisplay().getSubcategory()).isNotEmpty()
                                                 ? " / " + getSubcategoryName (4, dialog.getDisplay().getSubcategory())
                                                 : juce::String()));
    dialog.subcategoryChosen (2);
    EXPECT_EQ (dialog.getCategoryText(), "Category: " + getCategoryName (4) + " / " + getSubcategoryName (4, 2));
    EXPECT_EQ (dialog.getDisplay().getCategory(), 4);
    EXPECT_EQ (dialog.getDisplay().getSubcategory(), 2);

    // Each choice goes to the instrument at once; a dismissed menu changes nothing and sends nothing.
    ASSERT_TRUE (runUntil ([&] { return instrument.getReceived().size() >= 2; }));
    runFor (100);
    const auto sent = instrument.getReceived().size();
    // -999 stands for a dismissed menu here: the text and the count of received messages must stay
    // as they were.
    dialog.mainCategoryChosen (-999);
    dialog.subcategoryChosen (-999);
    runFor (100);
    EXPECT_EQ (dialog.getCategoryText(), "Category: " + getCategoryName (4) + " / " + getSubcategoryName (4, 2));
    EXPECT_EQ (instrument.getReceived().size(), sent);
    render ("WriteDialogCategories");
}

TEST_F (WriteDialog, TheCategoryMenusOpenBesideTheirButtonsAndGoWithTheDialog)
{
    auto& dialog = openForProgram (3, 1);

    // A pick in the main category menu lands later, through the dialog.
    click (*dialog.findButton (WriteSnd::mainCategoryId));
    ASSERT_TRUE (OpenMenus::isShowing());
    // The main category menu lists 20 items.
    EXPECT_EQ (OpenMenus::itemTexts().size(), 20);
    // The pick reaches the dialog after the click returns, hence the poll for category 4.
    ASSERT_TRUE (OpenMenus::pick (getCategoryName (4)));
    ASSERT_TRUE (runUntil ([&] { return dialog.getDisplay().getCategory() == 4; }));

    // The editor closed with the sub-category menu open takes the menu away with it.
    click (*dialog.findButton (WriteSnd::subCategoryId));
    ASSERT_TRUE (OpenMenus::isShowing());
    // Closing the editor removes the open menu at once, and 100 ms later it has not come back.
    close();
    EXPECT_FALSE (OpenMenus::isShowing());
    runFor (100);
    EXPECT_FALSE (OpenMenus::isShowing());
}

TEST_F (WriteDialog, CancelDuringTheReadBackClosesOnceItHasEnded)
{
    // Replies for program 4096 are dropped, so the read-back stays waiting until its timeout.
    instrument.dropRepliesFor (ObjectType::program, 4096);
    auto& dialog = openForProgram (0, 1);
    click (*dialog.findButton (WriteSnd::writeId));
    ASSERT_TRUE (runUntil ([&] { return dialog.getPanel() != nullptr; }));
    EXPECT_TRUE (engine().isTransferOpen());
    dialog.getPanel()->getTransfer().setReplyTimeout (40);

    // The write is out: the read-back still says how it ended, then the dialog goes.
    click (*dialog.findButton (WriteSnd::cancelId));
    // Right after CANCEL the dialog is still the main component's; it goes only once the read-back
    // has ended.
    EXPECT_EQ (main().getWriteDialog(), &dialog);
    ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));
    runFor (100);

    // The read-back asked three times, each dropped, before it ended.
    EXPECT_EQ (instrument.getNumDropped (ObjectType::program, 4096), 3);
    EXPECT_FALSE (engine().isTransferOpen());
    EXPECT_FALSE (engine().getModel().getTransferInbox().rangeActive);
}

TEST_F (WriteDialog, ClosingTheEditorDuringTheReadBackStoresNothingHalfRead)
{
    instrument.setObject (ObjectType::program, 4096, "Long", objectData (5000, 12));
    const auto before = bank (138).extractRecord (4096);
    auto& dialog = openForProgram (0, 1);
    // A 150 ms reply delay keeps the second read request unanswered long enough to close the
    // editor in between.
    instrument.setReplyDelay (150);
    click (*dialog.findButton (WriteSnd::writeId));

    // The host closes the editor while the second chunk is on its way.
    const auto secondChunk = EmulatedInstrument::makeReadRequest (138, 4096, 2048, 2048);
    ASSERT_TRUE (runUntil ([&] { auto r = objectRequests(); return std::find (r.begin(), r.end(), secondChunk) != r.end(); }));
    close();

    EXPECT_FALSE (engine().isTransferOpen());
    EXPECT_FALSE (engine().getModel().getTransferInbox().rangeActive);
    // Late replies are still delivered after the close; the bank must not take them in.
    ASSERT_TRUE (instrument.waitUntilRepliesSent());
    runFor (100);
    EXPECT_EQ (TestBytes::bytesOf (bank (138).extractRecord (4096)), TestBytes::bytesOf (before));
    // The last request is still the second chunk, so nothing was asked after the editor closed.
    EXPECT_EQ (objectRequests().back(), secondChunk);
}

TEST_F (WriteDialog, TheOwnerActsOnTheFirstClosingEventOnly)
{
    // first and second are events posted to the dialog in that order; wantPlayMode is the mode
    // expected once the dialog has gone.
    struct Case { int first, second; int wantPlayMode; };
    const Case cases[] =
    {
        { WriteSnd::eventClose, WriteSnd::eventReadBack, 1 },   // CANCEL first: nothing but the close
        { WriteSnd::eventReadBack, WriteSnd::eventClose, 2 },   // a multi read back: multi mode
    };

    for (const auto& c : cases)
    {
        engine().setPlayMode (1);
        auto& dialog = openForProgram (0, 1);
        // The kind argument is 0 for a close and kindMulti for a read-back. Only the first of the
        // two events decides what the owner does.
        dialog.postEvent (c.first, c.first == WriteSnd::eventClose ? 0 : WriteSnd::kindMulti, 7);
        dialog.postEvent (c.second, c.second == WriteSnd::eventClose ? 0 : WriteSnd::kindMulti, 7);

        // Play mode 1 stays when the close came first; a multi read-back first leads to mode 2.
        ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));
        runFor (50);
        EXPECT_EQ (engine().getPlayMode(), c.wantPlayMode);
    }
}

TEST_F (WriteDialog, WritesAMultiFromTheMultiChooserAndEndsInMultiMode)
{
    engine().getModel().setCurrentMultiNumber (1);
    instrument.setObject (ObjectType::multi, 4096, "Stage", objectData (120, 10));

    main().stpSelEvent (EditorEvent::make (20, 0, 114, 0, 1));
    auto* dialog = main().getWriteDialog();
    ASSERT_NE (dialog, nullptr);
    // A multi dialog has no main category button.
    EXPECT_EQ (dialog->findButton (WriteSnd::mainCategoryId), nullptr);
    click (*dialog->findButton (WriteSnd::renameId));
    render ("WriteDialogMultiRename");
    dialog->getRenameBox()->getField().setText ("Stage", false);
    click (dialog->getRenameBox()->getOkButton());
    instrument.clearReceived();

    click (*dialog->findButton (WriteSnd::writeId));
    const auto names = nameMessages();
    ASSERT_EQ (names.size(), 1u);
    // Index 5 holds 0x0B for a multi. Index 8 holds the channel, 0 here, where the program message
    // above carries 2.
    EXPECT_EQ ((int) (juce::uint8) names[0][5], 0x0B);
    EXPECT_EQ ((int) (juce::uint8) names[0][8], 0x00);

    ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));
    EXPECT_EQ (bank (155).extractRecord (4096), nameThenData ("Stage", objectData (120, 10)));
    // A confirmed multi write leaves the engine in play mode 2, with parameter 2305 also at 2.
    EXPECT_EQ (engine().getPlayMode(), 2);
    EXPECT_EQ (engine().getParameterMap().getValue (2305), 2);
}

TEST_F (WriteDialog, ThePagesButtonsOpenTheWriteDialogAndTheTableWindow)
{
    main().setPlayMode (EngineParameter::programMode);
    auto* page = main().getProgramPage();
    ASSERT_NE (page, nullptr);

    click (page->getParametersButton());
    ASSERT_TRUE (runUntil ([&] { return main().isInfoShown(); }));
    // The info panel's channel is the engine's current MIDI channel minus one.
    EXPECT_EQ (main().getInfoPanel()->getChannel(), engine().getCurrentMidiChannel() - 1);
    click (main().getInfoPanel()->getButton (2));
    ASSERT_TRUE (runUntil ([&] { return ! main().isInfoShown(); }));

    click (page->getWriteButton());
    ASSERT_TRUE (runUntil ([&] { return main().getWriteDialog() != nullptr; }));
    // The program page's WRITE opens a program dialog; the multi chooser's WRITE below opens a
    // multi dialog.
    EXPECT_EQ (main().getWriteDialog()->getKind(), WriteSnd::kindProgram);
    click (*main().getWriteDialog()->findButton (WriteSnd::cancelId));
    ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));

    main().setPlayMode (EngineParameter::multiMode);
    auto* chooser = main().getSetupChooser();
    ASSERT_NE (chooser, nullptr);
    click (chooser->getWriteButton());
    ASSERT_TRUE (runUntil ([&] { return main().getWriteDialog() != nullptr; }));
    EXPECT_EQ (main().getWriteDialog()->getKind(), WriteSnd::kindMulti);
    render ("WriteDialogFromMultiChooser");
}

TEST_F (WriteDialog, AStoreTheInstrumentIgnoredIsNeverReportedWritten)
{
    // The instrument holds the object already and neither stores nor acknowledges the write;
    // the read-back finds the old object, even under the very name written.
    const auto held = objectData (600, 13);
    // The held object already carries the first name tried, so a matching name in the read-back is
    // not enough to count as confirmation.
    instrument.setObject (ObjectType::program, 4096, "GT Bar Grand", held);
    instrument.setAcknowledgingWrites (false);

    // Both names end the same way: unconfirmed, dialog kept, bank showing the old object.
    for (const auto* name : { "GT Bar Grand", "Warm Strings" })
    {
        SCOPED_TRACE (name);
        auto& dialog = openForProgram (0, 1);
        rename (dialog, name);
        chooseDestination (dialog, 4096);
        click (*dialog.findButton (WriteSnd::writeId));

        ASSERT_TRUE (runUntil ([&] { return dialog.getResultText().isNotEmpty(); }));
        runFor (WriteSnd::confirmationMs + 200);
        // The dialog is still open after confirmationMs, because nothing was confirmed.
        ASSERT_EQ (main().getWriteDialog(), &dialog);
        EXPECT_EQ (dialog.getResultText(), "The instrument did not confirm the write to 4096.");
        EXPECT_FALSE (engine().isTransferOpen());

        // The bank holds what the instrument holds.
        EXPECT_EQ (bank (138).extractRecord (4096), nameThenData ("GT Bar Grand", held));

        click (*dialog.findButton (WriteSnd::cancelId));
        ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));
    }
}

TEST_F (WriteDialog, TheNumberWrittenIsReadBackAndReportedWhateverIsClickedMeanwhile)
{
    engine().setPlayMode (EngineParameter::programMode);
    engine().getModel().setCurrentMultiNumber (1);
    instrument.setObject (ObjectType::multi, 4101, "Other", objectData (30, 14));

    main().stpSelEvent (EditorEvent::make (20, 0, 114, 0, 1));
    auto* dialog = main().getWriteDialog();
    ASSERT_NE (dialog, nullptr);
    // The destination is 4100 while the instrument holds an object only at 4101.
    chooseDestination (*dialog, 4100);
    click (*dialog->findButton (WriteSnd::writeId));

    // Another row is clicked before the read-back starts.
    chooseDestination (*dialog, 4101);
    // No panel yet shows the click on 4101 came before the read-back started.
    EXPECT_EQ (dialog->getPanel(), nullptr);

    ASSERT_TRUE (runUntil ([&] { return dialog->getResultText().isNotEmpty(); }));
    EXPECT_EQ (dialog->getResultText(), "Written to 4100");
    ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));

    const auto requests = objectRequests();
    // Only 4100, the number stored, was asked for; the row clicked later was never asked about.
    EXPECT_EQ (std::count (requests.begin(), requests.end(), EmulatedInstrument::makeInfoRequest (155, 4100)), 1);
    EXPECT_EQ (std::count (requests.begin(), requests.end(), EmulatedInstrument::makeInfoRequest (155, 4101)), 0);
    EXPECT_EQ (engine().getPlayMode(), EngineParameter::multiMode);
    // The confirmed multi write makes 4100 the current multi and switches to multi mode.
    EXPECT_EQ (engine().getModel().getCurrentMultiNumber(), 4100);
}

TEST_F (WriteDialog, AButtonPressedDuringTheReadBackLeavesItsEndIntact)
{
    struct Case { const char* what; int kind, buttonId; };
    const Case cases[] =
    {
        { "RENAME, program",        WriteSnd::kindProgram, WriteSnd::renameId },
        { "Main Category",          WriteSnd::kindProgram, WriteSnd::mainCategoryId },
        { "Sub Category",           WriteSnd::kindProgram, WriteSnd::subCategoryId },
        { "RENAME, multi",          WriteSnd::kindMulti,   WriteSnd::renameId },
        { "CANCEL, multi",          WriteSnd::kindMulti,   WriteSnd::cancelId },
    };

    // Every reply, the store's acknowledgement included, comes while the read-back runs.
    instrument.setReplyDelay (250);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        engine().setPlayMode (EngineParameter::programMode);
        engine().getModel().setCurrentMultiNumber (1);

        if (c.kind == WriteSnd::kindProgram)
            main().prgSelEvent (EditorEvent::make (20, 0, 11, 0, 1));
        else
            main().stpSelEvent (EditorEvent::make (20, 0, 114, 0, 1));

        auto* dialog = main().getWriteDialog();
        ASSERT_NE (dialog, nullptr);
        // The number offered when the dialog opens is the one written and then expected in
        // "Written to".
        const auto number = dialog->getDisplay().getId();

        click (*dialog->findButton (WriteSnd::writeId));
        ASSERT_TRUE (runUntil ([&] { return dialog->getPanel() != nullptr; }));
        // The button goes down while the read-back runs, with every reply still 250 ms away.
        click (*dialog->findButton (c.buttonId));

        // Apart from CANCEL, the press leaves the read-back to end normally: the result is shown,
        // the panel gone and the transfer closed.
        if (c.buttonId != WriteSnd::cancelId)
        {
            ASSERT_TRUE (runUntil ([&] { return dialog->getResultText().isNotEmpty(); }));
            EXPECT_EQ (dialog->getResultText(), "Written to " + juce::String (number));
            EXPECT_EQ (dialog->getPanel(), nullptr);
            EXPECT_FALSE (engine().isTransferOpen());
        }

        // The owner hears of the confirmed write and closes the dialog.
        ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));
        // Menus the category buttons opened are dismissed so none carries over into the next case.
        juce::PopupMenu::dismissAllActiveMenus();
        EXPECT_FALSE (engine().isTransferOpen());

        if (c.kind == WriteSnd::kindMulti)
        {
            EXPECT_EQ (engine().getPlayMode(), EngineParameter::multiMode);
            EXPECT_EQ (engine().getModel().getCurrentMultiNumber(), number);
        }

        // Waiting for every delayed reply keeps this case's late answers out of the next case.
        ASSERT_TRUE (instrument.waitUntilRepliesSent());
        runFor (50);
    }
}

namespace
{
    /** A second press in the dialog while the first write is out: before its read-back starts,
        while the instrument's late answers are awaited, or while "Written to" is shown. */
    struct SecondPress
    {
        // Each moment matches a wait in the test: beforeReadBack checks that no panel exists yet,
        // duringReadBack waits for the panel, afterConfirmed waits for "Written to 4100".
        enum Moment { beforeReadBack, duringReadBack, afterConfirmed };
        // How the instrument's answers travel: each 1 s late; 2.5 s late (after the request
        // was repeated) and twice; or overtaking each other, some twice.
        enum Travel { late, afterTheRepeatTwice, outOfOrder };

        // name labels the case in gtest output; notice is the notice text expected right after the
        // second press, empty when none is shown.
        const char* name;
        int kind, buttonId;
        Moment moment;
        const char* notice;
        Travel travel = late;
    };

    // gtest uses this PrintTo overload to print a parameter, so failures show the case name
    // instead of raw bytes.
    void PrintTo (const SecondPress& press, std::ostream* os)     { *os << press.name; }

    // Names 4100 because every case's first write goes to 4100.
    const char* const waitText = "Wait: the write to 4100 is being read back.";

    // Five program and two multi cases; every case except the cancel case presses WRITE a second
    // time, and only the last two change how the answers travel.
    const SecondPress secondPresses[] =
    {
        { "WriteBeforeTheReadBackStarts",  WriteSnd::kindProgram, WriteSnd::writeId,  SecondPress::beforeReadBack, waitText },
        { "WriteDuringTheReadBack",        WriteSnd::kindProgram, WriteSnd::writeId,  SecondPress::duringReadBack, waitText },
        { "WriteDuringTheReadBackOfAMulti", WriteSnd::kindMulti,  WriteSnd::writeId,  SecondPress::duringReadBack, waitText },
        { "WriteWhileWrittenToIsShown",    WriteSnd::kindMulti,   WriteSnd::writeId,  SecondPress::afterConfirmed, "" },
        { "CancelBeforeTheReadBackStarts", WriteSnd::kindProgram, WriteSnd::cancelId, SecondPress::beforeReadBack, "" },
        { "WriteDuringAReadBackAnsweredAfterTheRepeatAndTwice", WriteSnd::kindProgram, WriteSnd::writeId,
          SecondPress::duringReadBack, waitText, SecondPress::afterTheRepeatTwice },
        { "WriteDuringAReadBackAnsweredOutOfOrder", WriteSnd::kindProgram, WriteSnd::writeId,
          SecondPress::duringReadBack, waitText, SecondPress::outOfOrder },
    };

    // The WriteDialog fixture run once for each SecondPress in secondPresses.
    struct WriteDialogSecondPress  : public WriteDialog,
                                     public ::testing::WithParamInterface<SecondPress>
    {
        // A program dialog comes through openForProgram on channel 0; a multi dialog through the
        // multi chooser's select event, returned the same way.
        WriteSnd& openFor (int kind)
        {
            if (kind == WriteSnd::kindProgram)
                return openForProgram (0, 1);

            main().stpSelEvent (EditorEvent::make (20, 0, 114, 0, 1));
            auto* dialog = main().getWriteDialog();
            EXPECT_NE (dialog, nullptr);
            return *dialog;
        }

        /** Whether the instrument heard a store of the number. */
        bool storeWentOut (int number) const
        {
            // Rebuilds each store message's number from index 6 and 7, e.g. 0x20 and 0x04 give
            // 0x20 * 128 + 0x04 = 4100.
            for (auto& m : nameMessages())
                if ((juce::uint8) m[6] * 128 + (juce::uint8) m[7] == number)
                    return true;

            return false;
        }
    };
}

TEST_P (WriteDialogSecondPress, TheBankHoldsEveryObjectTheInstrumentStored)
{
    const auto& c = GetParam();
    // The kind picks the object type used for the instrument and the bank alike.
    const auto type = c.kind == WriteSnd::kindProgram ? ObjectType::program : ObjectType::multi;
    engine().setPlayMode (EngineParameter::programMode);
    engine().getModel().setCurrentMultiNumber (1);

    // 4096 to 4099 are taken: the dialog offers 4100. The instrument's answers come late.
    for (int slot = 4096; slot < 4100; ++slot)
        bank (type).replaceRecord (slot, nameThenData ("Used", objectData (40, slot)));

    // Both numbers already hold "Old" objects on the instrument with different data, so the bank
    // shows which write's read-back landed where.
    const auto firstData = objectData (700, 21), secondData = objectData (500, 22);
    instrument.setObject (type, 4100, "Old", firstData);
    instrument.setObject (type, 4101, "Old", secondData);
    // One 1000 ms delay; or 2500 ms with every reply sent twice; or the random travel for the
    // out-of-order case.
    if (c.travel == SecondPress::late)
        instrument.setReplyDelay (1000);
    else if (c.travel == SecondPress::afterTheRepeatTwice)
        instrument.setReplyDelay (2500), instrument.setReplyCopies (2);
    else
        instrument.setRandomTravel (38, 1500, 0, 30);

    auto& dialog = openFor (c.kind);
    ASSERT_EQ (dialog.getDisplay().getId(), 4100);
    rename (dialog, "First");
    instrument.clearReceived();
    click (*dialog.findButton (WriteSnd::writeId));

    if (c.moment == SecondPress::duringReadBack)
    {
        ASSERT_TRUE (runUntil ([&] { return dialog.getPanel() != nullptr; }));
    }
    else if (c.moment == SecondPress::afterConfirmed)
    {
        ASSERT_TRUE (runUntil ([&] { return dialog.getResultText() == "Written to 4100"; }));
    }

    // Another number and name, taken at once, then the second press.
    dialog.getList().selectById (4101, true);
    dialog.getList().dispatchPendingMessages();
    ASSERT_EQ (dialog.getDisplay().getId(), 4101);
    rename (dialog, "Second");

    if (c.moment == SecondPress::beforeReadBack)
    {
        ASSERT_EQ (dialog.getPanel(), nullptr);
    }

    // The second press is WRITE or CANCEL on a dialog now showing 4101 and "Second".
    click (*dialog.findButton (c.buttonId));
    EXPECT_EQ (dialog.getNoticeText(), c.notice);

    // The read-back of the first write goes on in view, under the line that says why.
    if (c.moment == SecondPress::duringReadBack)
    {
        ASSERT_NE (dialog.getPanel(), nullptr);
        EXPECT_TRUE (dialog.getPanel()->isVisible());
        // The first word of the progress label shows the read-back is still reading.
        EXPECT_EQ (dialog.getPanel()->getProgressLabel().getText().upToFirstOccurrenceOf (" ", false, false), "Reading");

        if (c.kind == WriteSnd::kindProgram)
            render ("WriteDialogWaitsForTheReadBack");
    }

    if (c.buttonId == WriteSnd::writeId)
    {
        ASSERT_TRUE (runUntil ([&] { return dialog.getResultText().isNotEmpty(); }));
        // The result names the first write's number, not the 4101 shown when the second press
        // came, and the notice is cleared.
        EXPECT_EQ (dialog.getResultText(), "Written to 4100");
        EXPECT_EQ (dialog.getNoticeText(), "");
    }

    ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));
    ASSERT_TRUE (instrument.waitUntilRepliesSent());
    runFor (100);

    // Every number the instrument stored is in the bank as stored; the other one is untouched.
    EXPECT_TRUE (storeWentOut (4100));
    // The first write's read-back puts "First" and its data into 4100.
    EXPECT_EQ (bank (type).extractRecord (4100), nameThenData ("First", firstData));

    // If a store of 4101 went out, the bank holds what the instrument stored there; otherwise the
    // record stays empty.
    if (storeWentOut (4101))
    {
        EXPECT_EQ (bank (type).extractRecord (4101), nameThenData ("Second", secondData));
    }
    else
    {
        EXPECT_EQ (bank (type).getRecordLength (4101), 0);
    }

    // One store message went out in all, whatever the second press was.
    EXPECT_EQ (nameMessages().size(), 1u);
    EXPECT_FALSE (engine().isTransferOpen());

    // The owner heard of the first write.
    if (c.kind == WriteSnd::kindMulti)
    {
        EXPECT_EQ (engine().getPlayMode(), EngineParameter::multiMode);
        EXPECT_EQ (engine().getModel().getCurrentMultiNumber(), 4100);
    }

    // The next dialog offers a number that nothing was written to.
    auto& next = openFor (c.kind);
    const auto offered = next.getDisplay().getId();
    EXPECT_LE (bank (type).getRecordLength (offered), 20);
    EXPECT_FALSE (storeWentOut (offered)) << offered;
}

// Test names come from each case's name instead of an index.
INSTANTIATE_TEST_SUITE_P (Moments, WriteDialogSecondPress, ::testing::ValuesIn (secondPresses),
                          [] (const ::testing::TestParamInfo<SecondPress>& p) { return std::string (p.param.name); });

TEST_F (WriteDialog, WriteWithNoOutputPortSendsNothingSaysSoAndOffersTheMidiSetup)
{
    const auto stored = objectData (300, 23);
    instrument.setObject (ObjectType::program, 4096, "Later", stored);
    // Opening with -1 leaves no output port, as the assertion confirms.
    engine().getPortControl().openPort (false, -1, nullptr);
    ASSERT_FALSE (engine().getPortControl().isOutputOpen());

    main().setPlayMode (EngineParameter::programMode);
    click (main().getProgramPage()->getWriteButton());
    ASSERT_TRUE (runUntil ([&] { return main().getWriteDialog() != nullptr; }));
    auto& dialog = *main().getWriteDialog();
    auto& midiSetup = *dialog.findButton (WriteSnd::midiSetupId);
    // MIDI SETUP stays hidden until a write finds no port.
    EXPECT_FALSE (midiSetup.isVisible());
    instrument.clearReceived();

    // Nothing could reach the instrument: the dialog says so at once and reads nothing back.
    click (*dialog.findButton (WriteSnd::writeId));
    // The no-port text appears within the click itself, and MIDI SETUP becomes visible.
    EXPECT_EQ (dialog.getResultText(), ProgBar::noPortText);
    EXPECT_TRUE (midiSetup.isVisible());
    // Waiting past readBackDelayMs shows that no read-back starts and nothing is sent or stored.
    runFor (WriteSnd::readBackDelayMs + 300);
    EXPECT_EQ (dialog.getPanel(), nullptr);
    EXPECT_EQ (dialog.getResultText(), ProgBar::noPortText);
    EXPECT_FALSE (engine().isTransferOpen());
    EXPECT_TRUE (instrument.getReceived().empty());
    EXPECT_EQ (bank (138).getRecordLength (4096), 0);
    render ("WriteDialogNoPort");

    // MIDI SETUP closes the dialog and opens the MIDI setup.
    click (midiSetup);
    ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));
    EXPECT_TRUE (main().isMidiSetupShown());

    // The user chooses the output port there: WRITE works as usual.
    main().midiSetupChanged (MIDI_Setup::codeOutputMenu, 1);
    main().midiSetupChanged (MIDI_Setup::codeOk, 0);
    ASSERT_TRUE (engine().getPortControl().isOutputOpen());
    ASSERT_TRUE (runUntil ([&] { return ! main().isMidiSetupShown(); }));

    auto& again = openForProgram (0, 1);
    rename (again, "Later");
    // With a port open, MIDI SETUP is hidden again and the write ends in "Written to 4096".
    EXPECT_FALSE (again.findButton (WriteSnd::midiSetupId)->isVisible());
    click (*again.findButton (WriteSnd::writeId));
    ASSERT_TRUE (runUntil ([&] { return again.getResultText() == "Written to 4096"; }));
    EXPECT_EQ (bank (138).extractRecord (4096), nameThenData ("Later", stored));
}

TEST_F (WriteDialog, ANumberWrittenWithoutConfirmationIsNeverOfferedAsEmptyAgain)
{
    // endWrite ends the write its own way after WRITE was clicked; it gets the fixture and the
    // number written.
    struct Case { const char* what; std::function<void (WriteDialog&, int number)> endWrite; };
    const Case cases[] =
    {
        { "the instrument stored it but never answered the read-back", [] (WriteDialog& f, int number)
          {
              // The instrument takes the store but drops the read-back, and the 40 ms timeout
              // below ends it.
              f.instrument.dropRepliesFor (ObjectType::program, number);
              auto* dialog = f.main().getWriteDialog();
              ASSERT_TRUE (f.runUntil ([&] { return dialog->getPanel() != nullptr; }));
              dialog->getPanel()->getTransfer().setReplyTimeout (40);
              ASSERT_TRUE (f.runUntil ([&] { return dialog->getResultText().isNotEmpty(); }));
              EXPECT_EQ (dialog->getResultText(), "The instrument did not confirm the write to " + juce::String (number) + ".");
              f.click (*dialog->findButton (WriteSnd::cancelId));
              ASSERT_TRUE (f.runUntil ([&] { return f.dialogGone(); }));
          } },
        { "the host closed the editor during the read-back", [] (WriteDialog& f, int)
          {
              // A 300 ms delay keeps the read-back waiting while the editor closes; 400 ms later
              // every reply has come and the editor reopens.
              f.instrument.setReplyDelay (300);
              auto* dialog = f.main().getWriteDialog();
              ASSERT_TRUE (f.runUntil ([&] { return dialog->getPanel() != nullptr; }));
              f.close();
              f.runFor (400);
              f.open();
          } },
        { "the host closed the editor before the read-back started", [] (WriteDialog& f, int)
          {
              // Closed straight after WRITE, before the read-back begins.
              f.close();
              f.runFor (400);
              f.open();
          } },
    };

    // Each case writes to the number the dialog offers, which the cases before it have made 4096 + i.
    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        SCOPED_TRACE (cases[i].what);
        // Case i writes to 4096 + i, because each earlier case left its number stored on the
        // instrument.
        const auto number = 4096 + i;
        auto& dialog = openForProgram (0, 1);
        ASSERT_EQ (dialog.getDisplay().getId(), number);
        click (*dialog.findButton (WriteSnd::writeId));
        cases[i].endWrite (*this, number);

        // The store went out: the instrument holds a program there though the bank shows none.
        EXPECT_TRUE (runUntil ([&] { return instrument.hasObject (ObjectType::program, number); }));
        // The bank has no record at the number because no read-back completed.
        EXPECT_EQ (bank (138).getRecordLength (number), 0);

        auto& next = openForProgram (0, 1);
        // The next dialog skips the unconfirmed number and offers the one after it.
        EXPECT_EQ (next.getDisplay().getId(), number + 1);
        EXPECT_EQ (next.getList().getSelectedId(), number + 1);
        click (*next.findButton (WriteSnd::cancelId));
        ASSERT_TRUE (runUntil ([&] { return dialogGone(); }));

        // The delay is reset so the next case starts without it.
        instrument.setReplyDelay (0);
    }
}
