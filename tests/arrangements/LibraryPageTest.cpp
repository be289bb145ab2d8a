/*
 * Tests the library window's LIBRARY page through LibraryWindowFixture, which opens and closes the
 * window, clicks buttons, answers prompts and scripts chooser replies. answers queues the scripted
 * chooser results and requests records each chooser request. LibraryPage adds helpers that read
 * the list's entry names, the labels of the shown action buttons and the processor's current
 * program state. The tests follow entries through add, delete, apply, rename and clear, and check
 * which actions ask to save first. They also reopen the window to read the default library file
 * back, load cut-short files, and check how preview names are laid out.
 */
#include "LibraryWindowFixture.h"

#include "arrangements/LibraryItem.h"
#include "arrangements/PlugBank.h"
#include "arrangements/StateChunks.h"
#include "model/ObjProgramBankClass.h"
#include "model/ProgramRecord.h"
#include "pages/PageRendering.h"
#include "widgets/GlyphRecorder.h"

#include <functional>

namespace
{
    // Each accessor looks the page up again through content(), since switching pages replaces it.
    struct LibraryPage  : public LibraryWindowFixture
    {
        LibClass& page()                { return *content().getLibraryPage(); }
        LibBut* button (int id)         { return page().getButton (id); }
        StsFile& list()                 { return page().getList(); }

        void showLibrary()              { click (content().getButton (Lib_Manager_Comp::idLibrary)); }

        std::vector<juce::String> names()
        {
            std::vector<juce::String> result;

            for (int i = 0; i < list().getNumItems(); ++i)
                result.push_back (libraryItemName (list().getItem (i)));

            return result;
        }

        juce::StringArray visibleButtons()
        {
            juce::StringArray labels;

            // The ids are walked in a fixed order, so the result compares as an ordered list of
            // labels.
            for (int id : { LibClass::idLoad, LibClass::idSave, LibClass::idClearAll, LibClass::idApply,
                            LibClass::idRename, LibClass::idDelete, LibClass::idAddCurrent })
                if (shows (button (id)))
                    labels.add (button (id)->label);

            return labels;
        }

        // A snapshot of the processor's program state, compared with stored entry chunks and
        // checked before and after actions that must do nothing.
        juce::MemoryBlock currentState()
        {
            juce::MemoryBlock chunk;
            processor->getCurrentProgramStateInformation (chunk);
            return chunk;
        }
    };
}

TEST_F (LibraryPage, AFreshDataFolderShowsTheDefaultsAndAnAddedEntrySurvivesReopening)
{
    openWindow();
    showLibrary();
    EXPECT_EQ (content().pageTitle, "LIBRARY");
    // Only one page exists at a time: showing LIBRARY leaves no PRESET BANK page.
    EXPECT_EQ (content().getPresetBankPage(), nullptr);
    EXPECT_EQ (names(), (std::vector<juce::String> { "EDM", "Hip Hop", "Rock" }));
    EXPECT_EQ (visibleButtons(), (juce::StringArray { "LOAD", "SAVE", "CLEAR ALL", "ADD CURRENT" }));

    // ADD CURRENT stands just above CLEAR ALL instead of on it.
    EXPECT_EQ (button (LibClass::idClearAll)->getBounds(), juce::Rectangle<int> (780, 170, 100, 34));
    EXPECT_EQ (button (LibClass::idAddCurrent)->getBounds(), juce::Rectangle<int> (780, 136, 100, 34));

    // Parameter 11 is set so the entry added next can be recognised: after reopening, its
    // preview's first number reads "4321".
    engine().getParameterMap().setValue (11, 4321);
    click (button (LibClass::idAddCurrent));
    auto* prompt = page().getPrompt();
    EXPECT_EQ (prompt->messageLabel.getText(), "Arrangement name:");
    EXPECT_EQ (prompt->textEntry.getText(), "Untitled");
    prompt->textEntry.setText ("Mine");
    answer (prompt, prompt->okButton);

    EXPECT_EQ (names(), (std::vector<juce::String> { "EDM", "Hip Hop", "Rock", "Mine" }));
    // The new entry stores the processor state as it was when ADD CURRENT was answered.
    EXPECT_EQ (libraryItemChunk (list().getItem (3)), currentState());
    // Adding leaves nothing selected.
    EXPECT_EQ (list().getSelectedRow(), -1);

    closeWindowWithDone();
    EXPECT_EQ (main().getLibraryWindow(), nullptr);
    // Closing with DONE writes the changed default library to disk.
    EXPECT_TRUE (libraryFile().existsAsFile());

    openWindow();
    // A reopened window starts on PRESET BANK, so LIBRARY must be shown again.
    EXPECT_EQ (content().pageTitle, "PRESET BANK");
    showLibrary();
    EXPECT_EQ (names(), (std::vector<juce::String> { "EDM", "Hip Hop", "Rock", "Mine" }));

    pickRow (list(), 3);
    EXPECT_EQ (page().getPreview().programNumbers[0], "4321");
    EXPECT_EQ (page().getPreview().title, "Mine");
}

TEST_F (LibraryPage, AfterDeleteNothingIsSelectedAndApplyActsOnNothing)
{
    openWindow();
    showLibrary();

    pickRow (list(), 1);
    EXPECT_EQ (visibleButtons(), (juce::StringArray { "LOAD", "SAVE", "CLEAR ALL", "APPLY", "RENAME", "DELETE", "ADD CURRENT" }));
    EXPECT_TRUE (page().getPreview().isVisible());

    click (button (LibClass::idDelete));
    auto* prompt = page().getPrompt();
    EXPECT_EQ (prompt->messageLabel.getText(), "Delete Hip Hop ?");
    // A delete question has no text entry, only the buttons.
    EXPECT_FALSE (prompt->textEntry.isVisible());
    answer (prompt, prompt->okButton);

    EXPECT_EQ (names(), (std::vector<juce::String> { "EDM", "Rock" }));
    EXPECT_EQ (list().getSelectedRow(), -1);
    EXPECT_EQ (list().getSelectedItem(), -1);
    EXPECT_EQ (visibleButtons(), (juce::StringArray { "LOAD", "SAVE", "CLEAR ALL", "ADD CURRENT" }));

    const auto before = currentState();
    // The hidden buttons' handlers are called directly, so the check shows that APPLY and DELETE
    // themselves do nothing without a selection.
    page().libButtonClicked (button (LibClass::idApply), LibClass::idApply);
    page().libButtonClicked (button (LibClass::idDelete), LibClass::idDelete);
    EXPECT_EQ (currentState(), before);
    EXPECT_EQ (names(), (std::vector<juce::String> { "EDM", "Rock" }));

    // The deletion stays once the page has gone.
    closeWindowWithDone();
    openWindow();
    showLibrary();
    EXPECT_EQ (names(), (std::vector<juce::String> { "EDM", "Rock" }));
}

TEST_F (LibraryPage, ApplySetsTheEntrysArrangementAndRenameChangesOnlyItsName)
{
    openWindow();
    showLibrary();
    pickRow (list(), 2);

    auto& preview = page().getPreview();
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (364, 10, 280, 520));
    // Row 2, Rock, starts its arrangement with program 14.
    EXPECT_EQ (preview.programNumbers[0], "0014");

    click (button (LibClass::idApply));
    EXPECT_EQ (engine().getParameterMap().getValue (11), 14);
    // Both parameter 11 and parameter 251 (16 * 15 + 11) take the entry's values.
    EXPECT_EQ (engine().getParameterMap().getValue (16 * 15 + 11), 606);

    click (button (LibClass::idRename));
    auto* prompt = page().getPrompt();
    EXPECT_EQ (prompt->messageLabel.getText(), "Rename Rock:");
    prompt->textEntry.setText ({});
    // An empty name is ignored and the entry keeps its old name.
    answer (prompt, prompt->okButton);
    EXPECT_EQ (names()[2], "Rock");

    click (button (LibClass::idRename));
    prompt->textEntry.setText ("Stadium");
    answer (prompt, prompt->okButton);
    EXPECT_EQ (names()[2], "Stadium");

    // The renamed entry stays selected and previewed, under its new name.
    EXPECT_EQ (list().getSelectedItem(), 2);
    EXPECT_TRUE (preview.isVisible());
    EXPECT_EQ (preview.title, "Stadium");

    // The default library is written at once: nothing is left unsaved.
    EXPECT_FALSE (list().isModified());
    // The file is read into a separate library, so the check sees what is on disk, not the page's
    // copy.
    ArrangementLibrary onDisk;
    ASSERT_TRUE (onDisk.loadLibraryFile (libraryFile()));
    EXPECT_EQ (libraryItemName (onDisk.getItem (2)), "Stadium");
}

TEST_F (LibraryPage, ClearAllAsksToSaveOnlyWhatIsUnsaved)
{
    // The default library, a loaded file as it is, and the same file changed.
    struct Case { const char* library; bool loaded, changed; const char* question; bool withNo; };
    const Case cases[] =
    {
        { "default",          false, false, "Clear all entries?", false },
        { "loaded",           true,  false, "Clear all entries?", false },
        { "loaded, changed",  true,  true,  "Save changes?",      true },
    };

    const juce::File file (testPath ("mine.nv8searrlib"));
    openWindow();
    showLibrary();
    // The extension is added to the scripted name, giving mine.nv8searrlib.
    answers = { testPath ("mine") };
    click (button (LibClass::idSave));
    ASSERT_TRUE (file.existsAsFile());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.library);
        // Each pass first discards the store's file changes, so the previous pass's state does not
        // set this pass's question.
        page().getList().getStore().discardFileChanges();

        if (c.loaded)
        {
            answers = { file.getFullPathName() };
            click (button (LibClass::idLoad));
        }

        if (c.changed)
        {
            click (button (LibClass::idAddCurrent));
            answer (page().getPrompt(), page().getPrompt()->okButton);
        }

        click (button (LibClass::idClearAll));
        auto* prompt = page().getPrompt();
        EXPECT_EQ (prompt->messageLabel.getText(), c.question);
        EXPECT_EQ (prompt->noButton.isVisible(), c.withNo);
        EXPECT_TRUE (prompt->okButton.isVisible());
        // Cancelling the question leaves the entries in place.
        answer (prompt, prompt->cancelButton);
        EXPECT_FALSE (names().empty());
    }
}

TEST_F (LibraryPage, ClearAllAsksAndAnEmptiedLibraryStaysEmpty)
{
    openWindow();
    showLibrary();

    click (button (LibClass::idClearAll));
    auto* prompt = page().getPrompt();
    EXPECT_EQ (prompt->messageLabel.getText(), "Clear all entries?");
    answer (prompt, prompt->okButton);

    EXPECT_TRUE (names().empty());
    EXPECT_EQ (visibleButtons(), (juce::StringArray { "LOAD", "ADD CURRENT" }));
    // Clearing without unsaved changes opens no chooser.
    EXPECT_TRUE (requests.empty());

    click (content().getButton (Lib_Manager_Comp::idPresetBank));
    EXPECT_EQ (content().getLibraryPage(), nullptr);
    showLibrary();
    // Leaving for PRESET BANK and coming back reads the cleared library, not the defaults.
    EXPECT_TRUE (names().empty());
}

TEST_F (LibraryPage, NoPreviewIsLeftOfADeletedOrClearedEntry)
{
    openWindow();
    showLibrary();
    auto& preview = page().getPreview();

    // DELETE of one entry among others: nothing is selected and nothing previewed
    pickRow (list(), 1);
    ASSERT_TRUE (preview.isVisible());
    EXPECT_EQ (preview.title, "Hip Hop");
    click (button (LibClass::idDelete));
    answer (page().getPrompt(), page().getPrompt()->okButton);
    ASSERT_EQ (names(), (std::vector<juce::String> { "EDM", "Rock" }));
    EXPECT_FALSE (preview.isVisible());

    // CLEAR ALL without saving
    pickRow (list(), 0);
    ASSERT_TRUE (preview.isVisible());
    click (button (LibClass::idClearAll));
    answer (page().getPrompt(), page().getPrompt()->okButton);
    ASSERT_TRUE (names().empty());
    EXPECT_FALSE (preview.isVisible());
}

TEST_F (LibraryPage, ACancelledSaveAfterYesStopsTheLoadAndTheClear)
{
    openWindow();
    showLibrary();

    // The default library saved as a file of its own, then loaded: its changes are unsaved.
    answers = { testPath ("base"), testPath ("base.nv8searrlib") };
    click (button (LibClass::idSave));
    click (button (LibClass::idLoad));
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[1].title, "Load Arrangements");
    EXPECT_EQ (list().getStore().getSourceFile(), juce::File (testPath ("base.nv8searrlib")));

    click (button (LibClass::idAddCurrent));
    answer (page().getPrompt(), page().getPrompt()->okButton);
    // An entry added to a loaded file makes it unsaved.
    ASSERT_TRUE (list().isModified());

    click (button (LibClass::idLoad));
    EXPECT_EQ (page().getPrompt()->messageLabel.getText(), "Save changes?");
    // YES opens the save chooser. With no scripted reply left, it comes back empty, and the load
    // stops without an open chooser.
    answer (page().getPrompt(), page().getPrompt()->okButton);
    ASSERT_EQ (requests.size(), 3u);
    EXPECT_EQ (requests[2].title, "Save Arrangements");

    click (button (LibClass::idClearAll));
    answer (page().getPrompt(), page().getPrompt()->okButton);
    // CLEAR ALL behaves the same way: its cancelled save is the fourth request, and every entry
    // remains.
    EXPECT_EQ (requests.size(), 4u);
    EXPECT_EQ (names(), (std::vector<juce::String> { "EDM", "Hip Hop", "Rock", "Untitled" }));

    // YES with a save that happens goes on: saved, then the open chooser.
    answers = { testPath ("kept"), {} };
    click (button (LibClass::idLoad));
    answer (page().getPrompt(), page().getPrompt()->okButton);
    ASSERT_EQ (requests.size(), 6u);
    EXPECT_EQ (requests[5].title, "Load Arrangements");
    EXPECT_TRUE (juce::File (testPath ("kept.nv8searrlib")).existsAsFile());
    EXPECT_FALSE (list().isModified());

    // Unchanged now: LOAD goes straight to the chooser and reads the file.
    answers = { testPath ("kept.nv8searrlib") };
    // The library is unchanged, so CLEAR ALL asks only its plain question and clears at once.
    click (button (LibClass::idClearAll));
    answer (page().getPrompt(), page().getPrompt()->okButton);
    EXPECT_TRUE (names().empty());
    click (button (LibClass::idLoad));
    EXPECT_EQ (names(), (std::vector<juce::String> { "EDM", "Hip Hop", "Rock", "Untitled" }));
}

TEST_F (LibraryPage, TheWindowPlaysTheInstrumentFromTheComputerKeyboard)
{
    auto& window = openWindow();
    auto& player = window.getKeyPlayer();
    // The key player sits in the window's top strip and takes keyboard focus.
    EXPECT_EQ (player.getBounds(), juce::Rectangle<int> (100, 4, 200, 20));
    EXPECT_TRUE (player.isVisible());
    EXPECT_TRUE (player.getWantsKeyboardFocus());

    layer.clearRecords();
    EXPECT_TRUE (player.playKey ('z'));
    ASSERT_FALSE (layer.getSends().empty());
    // Pressing 'z' must reach the layer. The first byte of the last send is checked.
    EXPECT_EQ ((int) static_cast<const juce::uint8*> (layer.getSends().back().bytes.getData())[0], 0x90);
}

TEST_F (LibraryPage, AfterAddCurrentThePreviewShowsTheSelectedRow)
{
    openWindow();
    showLibrary();
    pickRow (list(), 1);
    auto& preview = page().getPreview();
    ASSERT_TRUE (preview.isVisible());
    const auto shownTitle = preview.title;

    click (button (LibClass::idAddCurrent));
    auto* prompt = page().getPrompt();
    prompt->textEntry.setText ("Added");
    answer (prompt, prompt->okButton);

    // Adding an entry does not change the selected row.
    ASSERT_EQ (list().getSelectedRow(), 1);
    EXPECT_TRUE (preview.isVisible());
    EXPECT_EQ (preview.title, shownTitle);
    // The preview still matches the item at the selected index, so the two did not drift apart.
    EXPECT_EQ (preview.title, libraryItemName (list().getItem (list().getSelectedItem())));
}

namespace
{
    /** A library file of three entries, "A", "B" and "C", cut to the given length. */
    juce::MemoryBlock cutLibraryImage (int length)
    {
        // Each entry's chunk is a settings chunk built from default record i, named "A", "B" and
        // "C" in turn.
        ArrangementLibrary lib;

        for (int i = 0; i < 3; ++i)
        {
            juce::MemoryBlock chunk;
            StateChunks::appendSettingsChunk (chunk, PlugBank::makeDefaultRecord (i));
            lib.addItem (juce::String::charToString ((juce::juce_wchar) ('A' + i)), chunk);
        }

        const auto image = lib.buildLibraryBlob();
        // A length longer than the blob keeps the whole blob.
        return { image.getData(), juce::jmin ((size_t) length, image.getSize()) };
    }

    juce::File writeTestFile (const juce::String& name, const juce::MemoryBlock& data)
    {
        const juce::File f (LibraryWindowFixture::testPath (name));
        // The parent folder is created first, because the test folder may not exist yet.
        f.getParentDirectory().createDirectory();
        f.replaceWithData (data.getData(), data.getSize());
        return f;
    }
}

TEST_F (LibraryPage, ALibraryCutShortLoadsItsWholeEntriesAndTellsWhatItCouldNotRead)
{
    // 1,927 bytes whole: the last entry starts at 1,288, the first ends at 648.
    struct Case { const char* what; int length; const char* told; std::vector<juce::String> shown; };

    // 1293 falls just after the last entry's start at 1288, inside its size field. 655 falls just
    // after the first entry's end at 648. 400 cuts the first entry, and 5 cuts the count. The last
    // two leave the default entries shown.
    const Case cases[] =
    {
        { "in the last entry",        1900, "The file is cut short: 1 entry could not be read",    { "A", "B" } },
        { "in the last size field",   1293, "The file is cut short: 1 entry could not be read",    { "A", "B" } },
        { "in the second size field", 655,  "The file is cut short: 2 entries could not be read",  { "A" } },
        { "in the first entry",       400,  "The file is cut short: no entry could be read",       { "EDM", "Hip Hop", "Rock" } },
        { "in the count field",       5,    "Not a library file",                                  { "EDM", "Hip Hop", "Rock" } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto image = cutLibraryImage (c.length);
        const auto f = writeTestFile ("cut.nv8searrlib", image);

        openWindow();
        showLibrary();
        ASSERT_EQ (names(), (std::vector<juce::String> { "EDM", "Hip Hop", "Rock" }));

        answers = { f.getFullPathName() };
        click (button (LibClass::idLoad));

        auto* prompt = page().getPrompt();
        ASSERT_NE (prompt, nullptr);
        EXPECT_TRUE (prompt->isVisible());
        EXPECT_EQ (prompt->messageLabel.getText(), c.told);
        EXPECT_EQ (names(), c.shown);
        // OK only dismisses the message, and what was read stays loaded.
        answer (prompt, prompt->okButton);

        // Whatever was read, the file stays as it was, also once the window has closed.
        closeWindowWithDone();
        EXPECT_EQ (loadFileToMemoryBlock (f), image);
        // Closing after these loads writes no default library file.
        EXPECT_FALSE (libraryFile().exists());
    }
}

TEST_F (LibraryPage, ADefaultLibraryCutShortShowsItsWholeEntriesTellsTheRestAndStaysOnDisk)
{
    // Cut at 1500, the file keeps A and B whole and loses C, as the last entry starts at 1288.
    const auto image = cutLibraryImage (1500);
    libraryFile().getParentDirectory().createDirectory();
    ASSERT_TRUE (libraryFile().replaceWithData (image.getData(), image.getSize()));

    openWindow();
    showLibrary();
    auto* prompt = page().getPrompt();
    ASSERT_NE (prompt, nullptr);
    EXPECT_TRUE (prompt->isVisible());
    EXPECT_EQ (prompt->messageLabel.getText(), "The file is cut short: 1 entry could not be read");
    EXPECT_EQ (names(), (std::vector<juce::String> { "A", "B" }));
    answer (prompt, prompt->okButton);

    // The entry that was cut short is never there to apply.
    pickRow (list(), 1);
    click (button (LibClass::idApply));
    // Row 1 is B, built from default record 1, and applying it sets parameter 11 to 54.
    EXPECT_EQ (engine().getParameterMap().getValue (11), 54);

    closeWindowWithDone();
    // Closing without changes leaves the cut-short default file byte for byte.
    EXPECT_EQ (loadFileToMemoryBlock (libraryFile()), image);

    // A change is written as the whole entries and the change: then nothing is cut short.
    openWindow();
    showLibrary();
    // Reopening shows the cut-short message again, and it is dismissed here.
    answer (page().getPrompt(), page().getPrompt()->okButton);
    click (button (LibClass::idAddCurrent));
    answer (page().getPrompt(), page().getPrompt()->okButton);
    EXPECT_EQ (names(), (std::vector<juce::String> { "A", "B", "Untitled" }));

    closeWindowWithDone();
    openWindow();
    showLibrary();
    // The file was rewritten with the whole entries and the addition, so no message appears on the
    // next opening.
    EXPECT_FALSE (page().getPrompt() != nullptr && page().getPrompt()->isVisible());
}

namespace
{
    /** The factory program whose name, without its filling blanks, is the given one; 0 when none is. */
    int factoryProgramNamed (const ObjProgramBankClass& bank, const juce::String& name)
    {
        // Slots 1 to 8191 are searched. trimEnd drops the trailing blanks that fill stored names.
        for (int slot = 1; slot < 8192; ++slot)
            if (bank.getProgramName (slot).trimEnd() == name)
                return slot;

        return 0;
    }
}

TEST_F (LibraryPage, PreviewNamesThatFitAreDrawnWholeAndOnlyCutNamesEndInAnEllipsis)
{
    openWindow();
    auto& programBank = engine().getModel().getProgramBank();

    struct Case { const char* name; bool fits; };
    const Case cases[] = { { "Vienna Grand Mono", true }, { "FM Marimba Stage", true }, { "Dyn 9ft Grand", true } };

    juce::Array<int> programs;

    for (const auto& c : cases)
    {
        programs.add (factoryProgramNamed (programBank, c.name));
        ASSERT_GT (programs.getLast(), 0) << c.name;
        // The stored name must be longer than the case name, so the blank filling is present and
        // must not count toward the fit.
        ASSERT_GT (programBank.getProgramName (programs.getLast()).length(), juce::String (c.name).length()) << "filled with blanks";
    }

    // A name of the user's that no preview can hold.
    const auto userSlot = 4200;
    auto& store = programBank.getStore();
    // Every one of the record's name bytes is overwritten with 'W', giving a full-length name that
    // is expected not to fit.
    auto record = store.extractRecord (programs[0]);

    for (int i = 0; i < ProgramRecord::nameSize; ++i)
        record[(size_t) i] = 'W';

    store.replaceRecord (userSlot, record);
    programs.add (userSlot);

    // The LIBRARY page's narrow preview and the PRESET BANK page's wider one, each shown by a pick.
    const std::function<LibPreview& (LibraryPage&)> shownPreviews[] =
    {
        [] (LibraryPage& f) -> LibPreview& { f.showLibrary(); pickRow (f.page().getList(), 0); return f.page().getPreview(); },
        [] (LibraryPage& f) -> LibPreview&
        {
            f.click (f.content().getButton (Lib_Manager_Comp::idPresetBank));
            auto& bank = *f.content().getPresetBankPage();
            pickRow (bank.getList(), 0);
            return bank.getPreview();
        },
    };

    for (const auto& show : shownPreviews)
    {
        auto& preview = show (*this);
        ASSERT_TRUE (preview.isVisible());
        preview.setPrograms (programs, programBank);
        renderToPng (preview, "library-preview-" + juce::String (preview.getWidth()));
        const auto glyphs = GlyphRecorder::record (preview);
        // Ellipsis dots are recognised by the glyph number of the full stop in the font of the
        // first drawn glyph.
        const auto dot = GlyphRecorder::fullStopOf (glyphs.front().font);

        for (int k = 0; k < programs.size(); ++k)
        {
            // The glyphs of row k's name, right of its number.
            std::vector<GlyphRecorder::Glyph> line;

            for (const auto& glyph : glyphs)
                if (glyph.ink.getCentreY() > 30 + 30 * k && glyph.ink.getCentreY() < 60 + 30 * k && glyph.ink.getX() >= 138.0f)
                    line.push_back (glyph);

            std::sort (line.begin(), line.end(), [] (auto& a, auto& b) { return a.ink.getX() < b.ink.getX(); });
            ASSERT_GE (line.size(), 3u);

            // A cut name ends in three full-stop glyphs.
            const auto endsInEllipsis = line[line.size() - 1].number == dot && line[line.size() - 2].number == dot
                                         && line[line.size() - 3].number == dot;
            const auto name = programBank.getProgramName (programs[k]).trimEnd();
            // The first three programs are the factory cases that fit. The fourth is the all-'W'
            // user name.
            const auto fits = k < (int) std::size (cases);

            EXPECT_EQ (endsInEllipsis, ! fits) << name << " in a preview " << preview.getWidth() << " wide";

            if (fits)
            {
                // Spaces draw no glyph, so a whole name has one glyph per non-space character.
                EXPECT_EQ ((int) line.size(), name.removeCharacters (" ").length()) << name;
            }

            // Inside the row's frame.
            EXPECT_LE (line.back().ink.getRight(), (float) preview.getWidth() - 1.0f) << name;
        }
    }
}
