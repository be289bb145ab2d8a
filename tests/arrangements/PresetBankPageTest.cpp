/*
 * Drives the library window's preset bank page the way a user would: it picks rows, clicks
 * buttons, answers prompts and queues answers for the file choosers. The fixture's helpers reach
 * the page, its buttons and the processor's PlugBank, and read a channel's program straight from a
 * slot's raw record. Each test checks the page's visible state against the stored data: the bank
 * records, the processor's current program, the parameter map, host notices and the files on disk.
 */
#include "LibraryWindowFixture.h"

#include "arrangements/PlugBank.h"
#include "arrangements/ProgramBankFiles.h"

namespace
{
    struct PresetBankPage  : public LibraryWindowFixture
    {
        // Dereferences getPresetBankPage() without a check, so each test opens the window before
        // calling this.
        Plugin_Bank& page()             { return *content().getPresetBankPage(); }
        LibBut* button (int id)         { return page().getButton (id); }
        PlugBank& bank()                { return processor->getPlugBank(); }

        void pickSlot (int slot)        { pickRow (page().getList(), slot); }

        // Labels are collected in this fixed order, so a test must compare against a StringArray
        // listed in the same order.
        juce::StringArray visibleButtons()
        {
            juce::StringArray labels;

            for (int id : { Plugin_Bank::idLoadBank, Plugin_Bank::idSaveBank, Plugin_Bank::idApply, Plugin_Bank::idRename,
                            Plugin_Bank::idSetCurrent, Plugin_Bank::idLoadPreset, Plugin_Bank::idSavePreset })
                if (shows (button (id)))
                    labels.add (button (id)->label);

            return labels;
        }

        // Gives each slot its own "Slot n" name, so images built from the bank differ from the
        // defaults that fillDefaults puts back.
        static void nameEverySlot (PlugBank& b)
        {
            for (int slot = 0; slot < PlugBank::numSlots; ++slot)
                b.setRecordName (slot, "Slot " + juce::String (slot));
        }

        // Reads a 16-bit big-endian program number from the slot's raw record at offset 24 + 2 *
        // channel, after the 24-byte name. For channel 1 it reads bytes 26 and 27, so 1234 is
        // stored as 4 and 210 (4 * 256 + 210). The channel is not range-checked.
        int recordProgram (int slot, int channel)
        {
            juce::MemoryBlock record;
            bank().copyRecord (slot, record);
            const auto* b = static_cast<const juce::uint8*> (record.getData());
            return b[24 + 2 * channel] * 256 + b[25 + 2 * channel];
        }
    };
}

// Checks the window and page geometry and the 64 slot rows, then shows that the slot-level buttons
// and the preview appear only once a slot is picked.
TEST_F (PresetBankPage, OpensWithTheBankButtonsAndAPickedSlotShowsItsPreview)
{
    auto& window = openWindow();
    ASSERT_NE (main().getLibraryWindow(), nullptr);
    EXPECT_TRUE (main().getLibraryWindow()->isOnDesktop());
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 900, 620));
    EXPECT_EQ (window.pageTitle, "PRESET BANK");
    ASSERT_NE (window.getPresetBankPage(), nullptr);
    EXPECT_EQ (page().getBounds(), juce::Rectangle<int> (0, 50, 900, 528));
    EXPECT_EQ (page().getList().getBounds(), juce::Rectangle<int> (20, 10, 334, 476));
    EXPECT_EQ (page().getList().getRowCount(), 64);

    // With no slot picked, only the two whole-bank buttons show.
    EXPECT_EQ (visibleButtons(), (juce::StringArray { "LOAD BANK", "SAVE BANK" }));
    EXPECT_FALSE (page().getPreview().isVisible());

    pickSlot (1);
    EXPECT_EQ (visibleButtons(), (juce::StringArray { "LOAD BANK", "SAVE BANK", "APPLY", "RENAME", "SET CURRENT",
                                                       "LOAD PRESET", "SAVE PRESET" }));

    auto& preview = page().getPreview();
    ASSERT_TRUE (preview.isVisible());
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (364, 10, 340, 520));
    EXPECT_EQ (preview.title.trim(), "Hip Hop");
    // The preview lists all 16 channel programs as four-digit, zero-padded numbers, e.g. program
    // 54 shows as "0054".
    EXPECT_EQ (preview.programNumbers, (juce::StringArray { "0054", "0878", "0631", "0628", "0523", "0306", "0676", "0840",
                                                             "0571", "0894", "0883", "0930", "0031", "0126", "0294", "0993" }));

    // The names and categories in the preview come from the engine's program bank. The category is
    // byte 30 and the subcategory byte 31 of that program's record; this spot-checks the first and
    // the last of the 16 channels.
    const auto& programs = engine().getModel().getProgramBank();
    EXPECT_EQ (preview.programNames[0], programs.getProgramName (54));
    EXPECT_EQ (preview.categories[0], programs.getStore().getRecordByte (54, 30));
    EXPECT_EQ (preview.subcategories[15], programs.getStore().getRecordByte (993, 31));
}

// Parameter 11 ends up as channel 0's program and parameter 27 (16 + 11) as channel 1's, as read
// back by recordProgram.
TEST_F (PresetBankPage, SetCurrentStoresTheCurrentValuesIntoTheSlotAndApplyMakesItTheHostsProgram)
{
    openWindow();
    auto& map = engine().getParameterMap();
    map.setValue (11, 777);
    map.setValue (16 + 11, 1234);

    pickSlot (5);
    click (button (Plugin_Bank::idSetCurrent));

    auto* prompt = page().getPrompt();
    ASSERT_NE (prompt, nullptr);
    EXPECT_EQ (prompt->messageLabel.getText(), "Arrangement name: ");
    // A fresh arrangement name is offered as "Untitled".
    EXPECT_EQ (prompt->textEntry.getText(), "Untitled");
    EXPECT_TRUE (prompt->textEntry.isVisible());

    prompt->textEntry.setText ("Live");
    answer (prompt, prompt->okButton);
    EXPECT_FALSE (prompt->isVisible());

    EXPECT_EQ (bank().getRecordName (5).trim(), "Live");
    EXPECT_EQ (recordProgram (5, 0), 777);
    EXPECT_EQ (recordProgram (5, 1), 1234);
    EXPECT_EQ (page().getPreview().programNumbers[0], "0777");
    // SET CURRENT only stores the values; it does not make slot 5 the host's program, which stays
    // 0.
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_TRUE (page().getList().isModified());

    pickSlot (2);
    click (button (Plugin_Bank::idApply));
    EXPECT_EQ (processor->getCurrentProgram(), 2);
    // 14 is slot 2's stored channel-0 program; the program-file tests below read the same value
    // from slot 2.
    EXPECT_EQ (map.getValue (11), 14);

    pickSlot (5);
    click (button (Plugin_Bank::idApply));
    EXPECT_EQ (processor->getCurrentProgram(), 5);
    // Applying slot 5 again puts back both values stored by SET CURRENT, which shows the record
    // round-trips through the parameter map.
    EXPECT_EQ (map.getValue (11), 777);
    EXPECT_EQ (map.getValue (16 + 11), 1234);
}

// The prompt quotes the trimmed slot name. An empty answer leaves the name alone and does not mark
// the list changed.
TEST_F (PresetBankPage, RenameAsksWithTheTrimmedNameAndAnEmptyAnswerKeepsIt)
{
    openWindow();
    pickSlot (0);
    click (button (Plugin_Bank::idRename));

    auto* prompt = page().getPrompt();
    EXPECT_EQ (prompt->messageLabel.getText(), "Rename EDM:");
    EXPECT_EQ (prompt->textEntry.getText(), "EDM");

    prompt->textEntry.setText ({});
    answer (prompt, prompt->okButton);
    EXPECT_EQ (bank().getRecordName (0).trim(), "EDM");
    EXPECT_FALSE (page().getList().isModified());

    // This keeps the earlier prompt pointer, which relies on the page reusing the same prompt for
    // the second question.
    click (button (Plugin_Bank::idRename));
    prompt->textEntry.setText ("Club");
    answer (prompt, prompt->okButton);
    EXPECT_EQ (bank().getRecordName (0).trim(), "Club");
    EXPECT_TRUE (page().getList().isModified());
}

TEST_F (PresetBankPage, SaveBankThenLoadBankRestoresEveryRecord)
{
    openWindow();
    pickSlot (3);
    click (button (Plugin_Bank::idSetCurrent));
    // Accepts the offered "Untitled" name, only to mark the bank changed before saving.
    answer (page().getPrompt(), page().getPrompt()->okButton);

    const auto saved = bank().getAllRecords();
    // 19200 bytes is 64 slots of 300 bytes each.
    ASSERT_EQ (saved.getSize(), 19200u);

    // The chosen path gets ".fxb" added even though "1.25" already holds a dot. The file is 19387
    // bytes: a 187-byte lead-in before the records plus 19200 bytes of records. A successful save
    // clears the changed mark.
    answers = { testPath ("Live 1.25") };
    click (button (Plugin_Bank::idSaveBank));
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].kind, FileMan::browseSave);
    EXPECT_EQ (requests[0].title, "Save Arrangement Bank");
    EXPECT_EQ (juce::File (testPath ("Live 1.25.fxb")).getSize(), 19387);
    EXPECT_FALSE (page().getList().isModified());

    // Change every slot's name, then load the file back.
    for (int slot = 0; slot < PlugBank::numSlots; ++slot)
        bank().setRecordName (slot, "Changed " + juce::String (slot));

    answers = { testPath ("Live 1.25.fxb") };
    click (button (Plugin_Bank::idLoadBank));
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[1].kind, FileMan::browseOpen);
    EXPECT_EQ (requests[1].filter, "*.fxb");

    // Loading puts back every saved record, resets the host's program to 0 and hides the preview.
    EXPECT_EQ (bank().getAllRecords(), saved);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_FALSE (page().getPreview().isVisible());
}

// The queued empty first answer cancels the save chooser that YES opens. The load then stops
// without opening the open chooser, so "never.fxb" is never asked for and the records and changed
// mark stay as they were.
TEST_F (PresetBankPage, ChangedSlotsAskBeforeLoadingAndACancelledSaveStopsTheLoad)
{
    openWindow();
    pickSlot (0);
    click (button (Plugin_Bank::idRename));
    page().getPrompt()->textEntry.setText ("Renamed");
    answer (page().getPrompt(), page().getPrompt()->okButton);

    const auto before = bank().getAllRecords();
    answers = { {}, testPath ("never.fxb") };

    click (button (Plugin_Bank::idLoadBank));
    auto* prompt = page().getPrompt();
    EXPECT_EQ (prompt->messageLabel.getText(), "Save changes?");
    EXPECT_TRUE (prompt->noButton.isVisible());
    EXPECT_EQ (prompt->okButton.label, "YES");

    answer (prompt, prompt->okButton);
    ASSERT_EQ (requests.size(), 1u);                 // the save chooser only: no open chooser
    EXPECT_EQ (requests[0].kind, FileMan::browseSave);
    EXPECT_EQ (bank().getAllRecords(), before);
    EXPECT_TRUE (page().getList().isModified());

    // NO loads without saving.
    answers = { {} };
    click (button (Plugin_Bank::idLoadBank));
    answer (page().getPrompt(), page().getPrompt()->noButton);
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[1].kind, FileMan::browseOpen);
}

TEST_F (PresetBankPage, AFailedWriteIsReportedAndKeepsTheBankMarkedChanged)
{
    openWindow();
    pickSlot (0);
    click (button (Plugin_Bank::idRename));
    page().getPrompt()->textEntry.setText ("Renamed");
    answer (page().getPrompt(), page().getPrompt()->okButton);

    // A plain file stands where the folder of the chosen path would be.
    const juce::File blocker (testPath ("blocker"));
    ASSERT_TRUE (blocker.getParentDirectory().createDirectory());
    ASSERT_TRUE (blocker.replaceWithText ("x"));

    answers = { blocker.getChildFile ("bank").getFullPathName() };
    click (button (Plugin_Bank::idSaveBank));

    auto* prompt = page().getPrompt();
    ASSERT_TRUE (prompt->isVisible());
    // The error names the file with ".fxb" added. It offers only OK, and the bank stays marked
    // changed.
    EXPECT_EQ (prompt->messageLabel.getText(), "Could not write \"bank.fxb\"");
    EXPECT_FALSE (prompt->cancelButton.isVisible());
    EXPECT_TRUE (page().getList().isModified());

    answer (prompt, prompt->okButton);
    EXPECT_FALSE (prompt->isVisible());
}

TEST_F (PresetBankPage, ProgramFilesCarryOneSlotIntoAnother)
{
    openWindow();
    pickSlot (2);

    // The save chooser starts at slot 2's trimmed name "Rock". The ".fxp" file is 389 bytes: an
    // 89-byte lead-in plus one 300-byte record.
    answers = { testPath ("Rock") };
    click (button (Plugin_Bank::idSavePreset));
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].start.getFileName(), "Rock");
    EXPECT_EQ (juce::File (testPath ("Rock.fxp")).getSize(), 389);

    pickSlot (7);
    answers = { testPath ("Rock.fxp") };
    click (button (Plugin_Bank::idLoadPreset));

    // Loading into slot 7 copies both the name and the channel programs, marks the list changed
    // and refreshes the preview. It does not change the host's current program.
    EXPECT_EQ (bank().getRecordName (7).trim(), "Rock");
    EXPECT_EQ (recordProgram (7, 0), 14);
    EXPECT_TRUE (page().getList().isModified());
    EXPECT_EQ (page().getPreview().programNumbers[0], "0014");
    EXPECT_EQ (processor->getCurrentProgram(), 0);
}

namespace
{
    /** The host's side of the plug-in's notices, as the VST 2 wrapper hears them. */
    struct HostNotices  : public juce::AudioProcessorListener
    {
        // Left empty because juce::AudioProcessorListener declares it pure virtual; parameter
        // changes are not counted.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

        // Counts only the notices that say the program changed.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.programChanged)
                ++programNotices;
        }

        int programNotices = 0;
    };
}

// A rename sends the host exactly one program notice. The changed mark then survives switching
// pages and closing and reopening the window: LOAD BANK still asks first and opens no chooser
// until the question is answered.
TEST_F (PresetBankPage, ARenameIsToldToTheHostAndStillAsksAfterPagesAndWindowsChanged)
{
    HostNotices host;
    processor->addListener (&host);

    openWindow();
    pickSlot (4);
    click (button (Plugin_Bank::idRename));
    page().getPrompt()->textEntry.setText ("Renamed");
    answer (page().getPrompt(), page().getPrompt()->okButton);
    EXPECT_EQ (host.programNotices, 1);
    EXPECT_EQ (processor->getProgramName (4).trim(), "Renamed");

    click (content().getButton (Lib_Manager_Comp::idLibrary));
    click (content().getButton (Lib_Manager_Comp::idPresetBank));
    closeWindowWithDone();
    openWindow();

    click (button (Plugin_Bank::idLoadBank));
    ASSERT_NE (page().getPrompt(), nullptr);
    EXPECT_TRUE (page().getPrompt()->isVisible());
    EXPECT_EQ (page().getPrompt()->messageLabel.getText(), "Save changes?");
    EXPECT_TRUE (requests.empty());

    // Saved, the bank loads without a question, and the host is told once.
    answers = { testPath ("saved") };
    // CANCEL drops the load. Then SAVE BANK writes "saved.fxb" and clears the changed mark, so the
    // next load goes ahead without asking.
    answer (page().getPrompt(), page().getPrompt()->cancelButton);
    click (button (Plugin_Bank::idSaveBank));
    answers = { testPath ("saved.fxb") };
    // Resets the counter so only the load's notices are counted.
    host.programNotices = 0;
    click (button (Plugin_Bank::idLoadBank));
    EXPECT_EQ (host.programNotices, 1);

    processor->removeListener (&host);
}

// A library file named ".fxb" is refused as a bank. A real bank file renamed to ".fxp" is refused
// as a program, and neither changes a record.
TEST_F (PresetBankPage, FilesOfTheWrongKindAreToldAndChangeNothing)
{
    const juce::File notABank (testPath ("lib.fxb")), notAProgram (testPath ("bank.fxp"));
    ASSERT_TRUE (notABank.getParentDirectory().createDirectory());
    ASSERT_TRUE (ArrangementLibrary().writeLibraryFile (notABank));

    openWindow();
    const auto before = bank().getAllRecords();

    answers = { notABank.getFullPathName() };
    click (button (Plugin_Bank::idLoadBank));
    ASSERT_TRUE (page().getPrompt()->isVisible());
    EXPECT_EQ (page().getPrompt()->messageLabel.getText(), "Not a bank file");
    click (&page().getPrompt()->okButton);

    answers = { testPath ("bank") };
    click (button (Plugin_Bank::idSaveBank));
    ASSERT_TRUE (juce::File (testPath ("bank.fxb")).moveFileTo (notAProgram));

    pickSlot (2);
    answers = { notAProgram.getFullPathName() };
    click (button (Plugin_Bank::idLoadPreset));
    EXPECT_EQ (page().getPrompt()->messageLabel.getText(), "Not a program file");
    EXPECT_EQ (bank().getAllRecords(), before);
    EXPECT_FALSE (page().getList().isModified());
}

// The images are built from a bank where every slot is named, then the bank is reset to defaults.
// Any record that a cut file let through would therefore show up as a change.
TEST_F (PresetBankPage, FilesCutShortAreToldAndChangeNothing)
{
    nameEverySlot (bank());
    const auto fxp = ProgramBankFiles::makeFxpImage (bank(), 5);
    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);
    const auto fxb = ProgramBankFiles::makeFxbImage (chunk);
    bank().fillDefaults();

    // Cut in the header, in the chunk's marker and in the (last) record.
    struct Case { const char* what; const juce::MemoryBlock& whole; int length; bool program; };

    // In the program file, 30 falls in the 56-byte lead-in ahead of the chunk-size field, 70
    // inside the 19-byte marker at 60, and 388 is one byte short of the record's end. In the bank
    // file, 100 falls in the zeroed region from 28 to 155, 170 in the marker at 160, and 19000
    // among the records that end at 19387.
    const Case cases[] =
    {
        { "program file, header", fxp, 30,    true },
        { "program file, marker", fxp, 70,    true },
        { "program file, record", fxp, 388,   true },
        { "bank file, header",    fxb, 100,   false },
        { "bank file, marker",    fxb, 170,   false },
        { "bank file, records",   fxb, 19000, false },
    };

    openWindow();
    pickSlot (2);
    const auto before = bank().getAllRecords();

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const juce::File f (testPath (c.program ? "cut.fxp" : "cut.fxb"));
        ASSERT_TRUE (f.getParentDirectory().createDirectory());
        ASSERT_TRUE (f.replaceWithData (c.whole.getData(), (size_t) c.length));

        answers = { f.getFullPathName() };
        click (button (c.program ? Plugin_Bank::idLoadPreset : Plugin_Bank::idLoadBank));

        auto* prompt = page().getPrompt();
        ASSERT_NE (prompt, nullptr);
        EXPECT_TRUE (prompt->isVisible());
        EXPECT_EQ (prompt->messageLabel.getText(), "The file is cut short: nothing was read");
        answer (prompt, prompt->okButton);

        EXPECT_EQ (bank().getAllRecords(), before);
        EXPECT_FALSE (page().getList().isModified());
        // A failed read leaves the file on disk as written.
        EXPECT_EQ (f.getSize(), c.length);

        // After a bank-file case, slot 2 is picked again so it stays selected.
        if (! c.program)
            pickSlot (2);
    }
}

TEST_F (PresetBankPage, AProgramFileWithALongerHeaderLoads)
{
    HostNotices host;
    processor->addListener (&host);

    // Another writer's program file: 40 more header bytes put the marker at 100.
    auto image = ProgramBankFiles::makeFxpImage (bank(), 2);
    image.insert (juce::MemoryBlock (40, true).getData(), 40, 56);
    const auto byteSize = juce::ByteOrder::swapIfLittleEndian ((juce::uint32) image.getSize() - 8);
    image.copyFrom (&byteSize, 4, 4);
    ASSERT_EQ (ProgramBankFiles::findMarker ("NV8SEPluginSettings", image, 300), 100);

    const juce::File file (testPath ("longer.fxp"));
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithData (image.getData(), image.getSize()));

    openWindow();
    pickSlot (9);
    answers = { file.getFullPathName() };
    click (button (Plugin_Bank::idLoadPreset));
    // The file came from slot 2, so slot 9 takes on slot 2's name "Rock" and program 14, and the
    // host is told once.
    EXPECT_EQ (bank().getRecordName (9).trim(), "Rock");
    EXPECT_EQ (recordProgram (9, 0), 14);
    EXPECT_EQ (host.programNotices, 1);

    processor->removeListener (&host);
}
