#include "LibraryWindowFixture.h"

#include "arrangements/LibraryItem.h"
#include "model/DataFiles.h"
#include "pages/PageRendering.h"

#if JUCE_LINUX
 #include <sys/inotify.h>
 #include <unistd.h>
#endif

using LibraryWindow = LibraryWindowFixture;

TEST_F (LibraryWindow, OpeningAgainKeepsTheWindowAndItsPage)
{
    auto& first = openWindow();
    click (first.getButton (Lib_Manager_Comp::idLibrary));
    auto* page = first.getLibraryPage();

    auto& again = openWindow();
    EXPECT_EQ (&again, &first);
    EXPECT_EQ (again.getLibraryPage(), page);
    EXPECT_TRUE (main().getLibraryWindow()->isVisible());

    // The close tool asks as DONE does; the window goes once the message arrives.
    again.getWindowTools().mouseDown (WidgetInput::mouseAt (again.getWindowTools(), 5, 5));
    again.getWindowTools().mouseUp (WidgetInput::mouseAt (again.getWindowTools(), 5, 5));
    EXPECT_EQ (again.eventCode, Lib_Manager_Comp::closeRequest);
    ASSERT_NE (main().getLibraryWindow(), nullptr);
    again.dispatchPendingMessages();
    EXPECT_EQ (main().getLibraryWindow(), nullptr);
}

TEST_F (LibraryWindow, TheTitleBandDragsTheWindowAndTheRestDoesNot)
{
    auto& content = openWindow();
    auto* window = main().getLibraryWindow();
    const auto start = window->getPosition();

    content.pressAt ({ 400, 10 });
    content.dragTo ({ 430, 25 });
    EXPECT_EQ (window->getPosition(), start + juce::Point<int> (30, 15));

    content.pressAt ({ 400, 30 });
    content.dragTo ({ 480, 90 });
    EXPECT_EQ (window->getPosition(), start + juce::Point<int> (30, 15));
}

TEST_F (LibraryWindow, ClosingTheEditorClosesTheWindowAndWritesTheLibrary)
{
    auto& content = openWindow();
    click (content.getButton (Lib_Manager_Comp::idLibrary));

    auto* page = content.getLibraryPage();
    click (page->getButton (LibClass::idAddCurrent));
    page->getPrompt()->textEntry.setText ("At close");
    click (&page->getPrompt()->okButton);

    close();

    ArrangementLibrary saved;
    ASSERT_TRUE (saved.loadLibraryFile (libraryFile()));
    ASSERT_EQ (saved.size(), 4);
    EXPECT_EQ (libraryItemName (saved.getItem (3)), "At close");
}

TEST_F (LibraryWindow, SingleArrangementFilesAreWrittenAndReadThroughTheChooser)
{
    // The scripted chooser answers at once, so each action is over when the call returns.
    auto choose = [this] (int choice)
    {
        bool done = false;
        EXPECT_TRUE (main().chooseArrangementFile (choice, [&done] (bool d) { done = d; }));
        return done;
    };

    engine().getParameterMap().setValue (11, 2222);
    answers = { testPath ("One") };
    ASSERT_TRUE (choose (MainComp::arrangementFileSave));
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Save Arrangement");
    EXPECT_EQ (requests[0].start.getFileName(), "Untitled");

    const juce::File file (testPath ("One.nv8searr"));
    EXPECT_EQ (file.getSize(), 329);

    engine().getParameterMap().setValue (11, 5);
    answers = { file.getFullPathName() };
    ASSERT_TRUE (choose (MainComp::arrangementFileLoad));
    EXPECT_EQ (requests[1].filter, "*.nv8searr");
    EXPECT_EQ (engine().getParameterMap().getValue (11), 2222);

    // A file cut short applies nothing and is not reported loaded.
    const auto whole = loadFileToMemoryBlock (file);
    const juce::File cut (testPath ("Cut.nv8searr"));
    ASSERT_TRUE (cut.replaceWithData (whole.getData(), whole.getSize() - 1));
    engine().getParameterMap().setValue (11, 5);
    answers = { cut.getFullPathName() };
    EXPECT_FALSE (choose (MainComp::arrangementFileLoad));
    EXPECT_EQ (engine().getParameterMap().getValue (11), 5);

    // A cancelled chooser does nothing.
    EXPECT_FALSE (choose (MainComp::arrangementFileLoad));
}

namespace
{
    struct LibraryWindowFiles  : public LibraryWindowFixture
    {
        LibClass& libraryPage()         { return *content().getLibraryPage(); }

        void showLibrary (Lib_Manager_Comp& c)
        {
            click (c.getButton (Lib_Manager_Comp::idLibrary));
        }

        static void addCurrent (LibClass& page, const juce::String& name)
        {
            click (page.getButton (LibClass::idAddCurrent));
            page.getPrompt()->textEntry.setText (name);
            click (&page.getPrompt()->okButton);
        }

        static std::vector<juce::String> namesOf (const ArrangementLibrary& lib)
        {
            std::vector<juce::String> result;

            for (int i = 0; i < lib.size(); ++i)
                result.push_back (libraryItemName (lib.getItem (i)));

            return result;
        }

        static std::vector<juce::String> namesOnDisk()
        {
            ArrangementLibrary lib;
            EXPECT_TRUE (lib.loadLibraryFile (libraryFile()));
            return namesOf (lib);
        }

        static juce::MemoryBlock fileBytes (const juce::File& f)
        {
            juce::MemoryBlock b;
            f.loadFileAsData (b);
            return b;
        }

        static juce::String writeOtherLibrary (const juce::String& name)
        {
            ArrangementLibrary other;
            juce::MemoryBlock chunk;
            other.addItem ("Other", chunk);
            const juce::File file (testPath (name));
            EXPECT_TRUE (file.getParentDirectory().createDirectory());
            EXPECT_TRUE (other.writeLibraryFile (file));
            return file.getFullPathName();
        }
    };
}

TEST_F (LibraryWindowFiles, ALoadedFileNeverReachesTheDefaultLibraryAndItsUnsavedChangesComeBack)
{
    openWindow();
    showLibrary (content());
    addCurrent (libraryPage(), "Mine");
    const auto before = fileBytes (libraryFile());
    ASSERT_EQ (namesOnDisk(), (std::vector<juce::String> { "EDM", "Hip Hop", "Rock", "Mine" }));

    // LOAD goes straight to the chooser: the default library has nothing unsaved.
    answers = { writeOtherLibrary ("other.nv8searrlib") };
    click (libraryPage().getButton (LibClass::idLoad));
    EXPECT_EQ (namesOf (libraryPage().getList().getStore().getLibrary()), (std::vector<juce::String> { "Other" }));

    click (content().getButton (Lib_Manager_Comp::idPresetBank));
    showLibrary (content());
    EXPECT_EQ (libraryPage().getList().getNumItems(), 1);

    closeWindowWithDone();
    EXPECT_EQ (fileBytes (libraryFile()), before);

    // Unchanged, the loaded file gives way to the default library at the next opening.
    openWindow();
    showLibrary (content());
    EXPECT_EQ (libraryPage().getList().getNumItems(), 4);

    // Changed and unsaved, it is kept, shown again and asked about, also after the editor closed.
    click (libraryPage().getButton (LibClass::idLoad));
    EXPECT_FALSE (libraryPage().getPrompt() != nullptr && libraryPage().getPrompt()->isVisible());
    answers = { testPath ("other.nv8searrlib") };
    click (libraryPage().getButton (LibClass::idLoad));
    addCurrent (libraryPage(), "Unsaved");
    close();
    EXPECT_EQ (fileBytes (libraryFile()), before);

    open();
    openWindow();
    showLibrary (content());
    EXPECT_EQ (namesOf (libraryPage().getList().getStore().getLibrary()), (std::vector<juce::String> { "Other", "Unsaved" }));
    click (libraryPage().getButton (LibClass::idLoad));
    EXPECT_EQ (libraryPage().getPrompt()->messageLabel.getText(), "Save changes?");
    closeWindowWithDone();
    EXPECT_EQ (fileBytes (libraryFile()), before);
}

TEST_F (LibraryWindowFiles, TwoInstancesKeepEachOthersChangesWhicheverClosesLast)
{
    for (const bool firstClosesFirst : { true, false })
    {
        SCOPED_TRACE (firstClosesFirst ? "first closes first" : "second closes first");
        close();
        libraryFile().deleteFile();
        open();

        // The second instance's library window, made as the editor makes its own.
        auto second = std::make_unique<VendraAudioProcessor> (&layer, &clock);
        auto secondWindow = std::make_unique<Lib_Manager_Win>();
        auto* secondContent = new Lib_Manager_Comp (*second);
        secondWindow->setContentOwned (secondContent, true);
        secondContent->setSize (900, 620);
        secondWindow->setVisible (true);

        openWindow();
        showLibrary (content());
        showLibrary (*secondContent);

        addCurrent (libraryPage(), "From first");
        auto& secondPage = *secondContent->getLibraryPage();
        addCurrent (secondPage, "From second");

        // The second renames an entry the first still shows under its old name.
        pickRow (secondPage.getList(), 0);
        click (secondPage.getButton (LibClass::idRename));
        secondPage.getPrompt()->textEntry.setText ("Dance");
        click (&secondPage.getPrompt()->okButton);

        if (firstClosesFirst)
        {
            closeWindowWithDone();
            secondWindow.reset();
        }
        else
        {
            secondWindow.reset();
            closeWindowWithDone();
        }

        second.reset();
        close();
        EXPECT_EQ (namesOnDisk(), (std::vector<juce::String> { "Dance", "Hip Hop", "Rock", "From first", "From second" }));
        open();
    }
}

TEST_F (LibraryWindowFiles, AFailedWriteIsToldAndTheChangesStay)
{
    // A folder stands where the default library file would be written.
    ASSERT_TRUE (libraryFile().createDirectory());

    openWindow();
    showLibrary (content());
    addCurrent (libraryPage(), "Kept");

    auto* prompt = libraryPage().getPrompt();
    ASSERT_TRUE (prompt->isVisible());
    EXPECT_EQ (prompt->messageLabel.getText(), "Could not write \"Lib.nv8searrlib\"");
    click (&prompt->okButton);
    EXPECT_EQ (libraryPage().getList().getNumItems(), 4);

    // Closing tries again; the failure is told at the next opening, the entry still there.
    closeWindowWithDone();
    openWindow();
    auto* bankPrompt = content().getPresetBankPage()->getPrompt();
    ASSERT_NE (bankPrompt, nullptr);
    EXPECT_TRUE (bankPrompt->isVisible());
    EXPECT_EQ (bankPrompt->messageLabel.getText(), "Could not write \"Lib.nv8searrlib\"");
    click (&bankPrompt->okButton);

    showLibrary (content());
    EXPECT_EQ (libraryItemName (libraryPage().getList().getItem (3)), "Kept");
    EXPECT_TRUE (libraryPage().getList().isModified());

    // Once the way is free, the next closing writes it.
    ASSERT_TRUE (libraryFile().deleteRecursively());
    closeWindowWithDone();
    EXPECT_EQ (namesOnDisk(), (std::vector<juce::String> { "EDM", "Hip Hop", "Rock", "Kept" }));
}

TEST_F (LibraryWindowFiles, ClosingTheEditorWhileAChooserOrTheOverwriteQuestionIsOpenChangesNothing)
{
    openWindow();
    showLibrary (content());
    addCurrent (libraryPage(), "Mine");
    const auto before = fileBytes (libraryFile());

    // The open chooser of LOAD is still up when the host closes the editor.
    answers = { FileMan::answerLater() };
    click (libraryPage().getButton (LibClass::idLoad));
    ASSERT_TRUE (FileMan::hasPendingDialog());
    close();
    EXPECT_TRUE (FileMan::answerPendingDialog (writeOtherLibrary ("late.nv8searrlib")));
    EXPECT_EQ (processor->getLibraryStore().getSourceFile(), libraryFile());
    EXPECT_EQ (fileBytes (libraryFile()), before);

    // The overwrite question of SAVE BANK is up when the editor closes.
    const juce::File bank (testPath ("bank.fxb"));
    ASSERT_TRUE (bank.replaceWithText ("old"));
    FileMan::ScopedChooser overwriteScript ([&] (const FileMan::Request&) { return bank.getFullPathName(); },
                                   [] (const juce::File&) { return FileMan::answerLaterCode; });
    open();
    openWindow();
    click (content().getPresetBankPage()->getButton (Plugin_Bank::idSaveBank));
    ASSERT_TRUE (FileMan::hasPendingQuestion());
    close();
    EXPECT_TRUE (FileMan::answerPendingQuestion (true));
    EXPECT_EQ (bank.loadFileAsString(), "old");

    // The same with the window closed by DONE while its chooser is open.
    open();
    openWindow();
    click (content().getPresetBankPage()->getButton (Plugin_Bank::idSaveBank));
    ASSERT_TRUE (FileMan::hasPendingQuestion());
    closeWindowWithDone();
    EXPECT_TRUE (FileMan::answerPendingQuestion (true));
    EXPECT_EQ (bank.loadFileAsString(), "old");
}

namespace
{
    struct UnsavedLibrary  : public LibraryWindowFiles
    {
        juce::File otherFile;
        juce::MemoryBlock otherBytes;

        /** The window open on a library loaded from a file, with one entry added to it. */
        void changeALoadedLibrary()
        {
            otherFile = juce::File (writeOtherLibrary ("other.nv8searrlib"));
            otherBytes = fileBytes (otherFile);

            openWindow();
            showLibrary (content());
            answers = { otherFile.getFullPathName() };
            click (libraryPage().getButton (LibClass::idLoad));
            EXPECT_EQ (content().getTitleText(), "NV8 SE CHANNELS ARRANGEMENTS: LIBRARY - other.nv8searrlib");

            addCurrent (libraryPage(), "Unsaved");
            EXPECT_EQ (content().getTitleText(), "NV8 SE CHANNELS ARRANGEMENTS: LIBRARY - other.nv8searrlib (unsaved)");
        }

        juce::Array<juce::File> keptFiles()
        {
            return processor->getLibraryStore().getKeptChangesFolder().findChildFiles (juce::File::findFiles, false);
        }

        /** The host unloads the plug-in and loads a new one. */
        void replacePlugIn()
        {
            close();
            processor.reset();
            processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);
            open();
        }
    };
}

TEST_F (UnsavedLibrary, ClosingTheWindowAsksToSaveDropOrStay)
{
    struct Case { const char* answer; bool closes; std::vector<juce::String> fileAfter; std::vector<juce::String> shownNext; };
    const Case cases[] =
    {
        { "CANCEL", false, { "Other" },            { "Other", "Unsaved" } },
        { "YES",    true,  { "Other", "Unsaved" }, { "EDM", "Hip Hop", "Rock" } },
        { "NO",     true,  { "Other" },            { "EDM", "Hip Hop", "Rock" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.answer);
        changeALoadedLibrary();

        closeWindowWithDone();
        ASSERT_NE (main().getLibraryContent(), nullptr);
        auto* prompt = content().getPrompt();
        ASSERT_NE (prompt, nullptr);
        ASSERT_TRUE (prompt->isShowing());
        EXPECT_EQ (prompt->messageLabel.getText(), "Save changes to other.nv8searrlib?");

        auto& button = juce::String (c.answer) == "YES" ? prompt->okButton
                     : juce::String (c.answer) == "NO"  ? prompt->noButton : prompt->cancelButton;
        answer (prompt, button);
        content().dispatchPendingMessages();
        EXPECT_EQ (main().getLibraryWindow() == nullptr, c.closes);

        ArrangementLibrary onDisk;
        ASSERT_TRUE (onDisk.loadLibraryFile (otherFile));
        EXPECT_EQ (namesOf (onDisk), c.fileAfter);

        if (c.closes)
            openWindow();

        showLibrary (content());
        EXPECT_EQ (namesOf (libraryPage().getList().getStore().getLibrary()), c.shownNext);

        // Left as a fresh window on the default library for the next case.
        processor->getLibraryStore().discardFileChanges();
        closeWindowWithDone();
        ASSERT_EQ (main().getLibraryWindow(), nullptr);
    }
}

TEST_F (UnsavedLibrary, ChangesTheHostClosedOrUnloadedComeBackOnceAndTheFileIsUntouched)
{
    changeALoadedLibrary();

    // Nothing can be asked: the host closes the editor, then unloads the plug-in.
    replacePlugIn();
    EXPECT_EQ (keptFiles().size(), 1);
    EXPECT_EQ (fileBytes (otherFile), otherBytes);

    // The new plug-in's window opens on them, named and marked unsaved.
    openWindow();
    ASSERT_NE (content().getLibraryPage(), nullptr);
    EXPECT_EQ (content().getTitleText(), "NV8 SE CHANNELS ARRANGEMENTS: LIBRARY - other.nv8searrlib (unsaved)");
    EXPECT_EQ (namesOf (libraryPage().getList().getStore().getLibrary()), (std::vector<juce::String> { "Other", "Unsaved" }));
    EXPECT_TRUE (keptFiles().isEmpty());

    // Closed by the host again, they wait once more; a second instance's window takes them,
    // and this one no longer holds them.
    close();
    EXPECT_EQ (keptFiles().size(), 1);

    auto second = std::make_unique<VendraAudioProcessor> (&layer, &clock);
    auto secondContent = std::make_unique<Lib_Manager_Comp> (*second);
    EXPECT_TRUE (second->getLibraryStore().hasUnsavedFileChanges());
    EXPECT_EQ (second->getLibraryStore().getSourceFile(), otherFile);
    EXPECT_TRUE (keptFiles().isEmpty());

    open();
    openWindow();
    EXPECT_FALSE (processor->getLibraryStore().hasUnsavedFileChanges());
    EXPECT_NE (content().getPresetBankPage(), nullptr);

    // The second's window closes and the plug-in goes: they wait in the folder once, not twice.
    secondContent.reset();
    second.reset();
    EXPECT_EQ (keptFiles().size(), 1);
    replacePlugIn();
    EXPECT_EQ (keptFiles().size(), 1);
    EXPECT_EQ (fileBytes (otherFile), otherBytes);
}

TEST_F (UnsavedLibrary, TheHostClosingTheEditorDuringTheQuestionKeepsTheChangesAndDamagedOnesStayPut)
{
    changeALoadedLibrary();
    closeWindowWithDone();
    ASSERT_NE (main().getLibraryContent(), nullptr);
    ASSERT_NE (content().getPrompt(), nullptr);
    ASSERT_TRUE (content().getPrompt()->isShowing());
    close();
    ASSERT_EQ (keptFiles().size(), 1);
    EXPECT_EQ (fileBytes (otherFile), otherBytes);

    // Older files in the folder that this program did not write are neither taken nor removed.
    const auto folder = processor->getLibraryStore().getKeptChangesFolder();
    const std::string damaged[] = { { "\0", 1 }, "no zero byte", { "relative/path\0\x01", 15 }, { "/abs/path\0\x05", 11 } };

    for (size_t i = 0; i < std::size (damaged); ++i)
    {
        const auto file = folder.getChildFile ("damaged" + juce::String ((int) i) + ".nv8searrkept");
        ASSERT_TRUE (file.replaceWithData (damaged[i].data(), damaged[i].size()));
        ASSERT_TRUE (file.setLastModificationTime (juce::Time (2001, 0, 1, 0, 0)));
    }

    const auto before = keptFiles().size();
    replacePlugIn();
    openWindow();
    EXPECT_EQ (processor->getLibraryStore().getSourceFile(), otherFile);
    EXPECT_EQ (namesOf (libraryPage().getList().getStore().getLibrary()), (std::vector<juce::String> { "Other", "Unsaved" }));
    EXPECT_EQ (keptFiles().size(), before - 1);
}

TEST_F (UnsavedLibrary, KeptChangesCutShortAreToldPutAsideAndNeverWrittenUnasked)
{
    // Three entries kept when the host closed the editor: the file's own and two added.
    changeALoadedLibrary();
    addCurrent (libraryPage(), "Third");
    close();
    ASSERT_EQ (keptFiles().size(), 1);
    const auto kept = keptFiles()[0];
    const auto whole = fileBytes (kept);
    ASSERT_TRUE (kept.deleteFile());

    // Where the kept file's fields end: the path and its zero byte, the count, each entry.
    const auto imageStart = (int) otherFile.getFullPathName().getNumBytesAsUTF8() + 1;
    const juce::MemoryBlock image (whole.begin() + imageStart, whole.getSize() - (size_t) imageStart);
    std::vector<int> entryEnds;

    for (int position = ArrangementLibrary::countFieldSize; position < (int) image.getSize();)
    {
        position += ArrangementLibrary::countFieldSize + decodeBase128Count (image, position);
        entryEnds.push_back (imageStart + position);
    }

    ASSERT_EQ (entryEnds.size(), 3u);
    ASSERT_EQ (entryEnds.back(), (int) whole.getSize());

    struct Range { const char* what; int first, last; std::vector<juce::String> taken; int lost; };

    const Range ranges[] =
    {
        { "inside the path",                        1,              imageStart - 1,     {},                             0 },
        { "inside the count field",                 imageStart,     imageStart + 10,    {},                             0 },
        { "inside the first entry",                 imageStart + 11, entryEnds[0] - 1,  {},                             0 },
        { "after the first entry, inside the second", entryEnds[0], entryEnds[1] - 1,   { "Other" },                    2 },
        { "after the second entry, inside the third", entryEnds[1], entryEnds[2] - 1,   { "Other", "Unsaved" },         1 },
        { "whole",                                  entryEnds[2],   entryEnds[2],       { "Other", "Unsaved", "Third" }, 0 },
    };

    // Another plug-in opens the window, as after a crash of the computer: the window at each
    // end of a range, between them its store as the window opens it.
    replacePlugIn();
    auto& store = processor->getLibraryStore();
    const auto folder = store.getKeptChangesFolder();

    for (const auto& r : ranges)
    {
        for (int length = r.first; length <= r.last; ++length)
        {
            SCOPED_TRACE (juce::String (r.what) + ", " + juce::String (length) + " bytes");
            const juce::MemoryBlock cut (whole.getData(), (size_t) length);
            ASSERT_TRUE (kept.replaceWithData (cut.getData(), cut.getSize()));

            const auto throughWindow = length == r.first || length == r.last;

            if (throughWindow)
                openWindow();
            else
                store.windowOpened();

            if (r.taken.empty())
            {
                // Nothing whole to take: the file stays where it is, as it is.
                ASSERT_TRUE (store.showsDefaultLibrary());
                ASSERT_EQ (keptFiles(), juce::Array<juce::File> { kept });
                ASSERT_EQ (fileBytes (kept), cut);
            }
            else
            {
                ASSERT_EQ (store.getSourceFile(), otherFile);
                ASSERT_EQ (namesOf (store.getLibrary()), r.taken);
                ASSERT_EQ (store.getLibrary().getNumDamagedItems(), r.lost);

                // Cut short, the file is put aside with its bytes; whole, it is gone.
                const auto left = keptFiles();
                ASSERT_EQ (left.size(), r.lost > 0 ? 1 : 0);

                if (r.lost > 0)
                {
                    ASSERT_EQ (fileBytes (left[0]), cut);
                }
            }

            ASSERT_EQ (fileBytes (otherFile), otherBytes);

            if (! throughWindow)
            {
                store.discardFileChanges();
                store.windowClosed();
            }
            else if (r.taken.empty())
            {
                ASSERT_NE (content().getPresetBankPage(), nullptr);
                closeWindowWithDone();
            }
            else
            {
                // Told over the entries taken.
                auto* prompt = libraryPage().getPrompt();
                ASSERT_EQ (prompt != nullptr && prompt->isVisible(), r.lost > 0);

                if (r.lost > 0)
                {
                    ASSERT_EQ (prompt->messageLabel.getText(), "The kept unsaved changes of other.nv8searrlib are cut short: "
                                                                 + juce::String (r.lost == 1 ? "1 entry" : "2 entries") + " could not be read");
                    renderToPng (content(), "library-kept-changes-cut-short");
                    answer (prompt, prompt->okButton);
                }

                // Nothing reaches the user's file before the closing question is answered: here NO.
                closeWindowWithDone();
                ASSERT_NE (content().getPrompt(), nullptr);
                ASSERT_EQ (content().getPrompt()->messageLabel.getText(), "Save changes to other.nv8searrlib?");
                ASSERT_EQ (fileBytes (otherFile), otherBytes);
                answer (content().getPrompt(), content().getPrompt()->noButton);
                content().dispatchPendingMessages();
                ASSERT_EQ (main().getLibraryWindow(), nullptr);
                ASSERT_EQ (fileBytes (otherFile), otherBytes);

                // What was put aside is not taken again.
                openWindow();
                ASSERT_TRUE (store.showsDefaultLibrary());
                ASSERT_EQ (keptFiles().size(), r.lost > 0 ? 1 : 0);
                closeWindowWithDone();
            }

            for (auto& f : keptFiles())
                ASSERT_TRUE (f.deleteFile());
        }
    }

    // YES after the notice writes the entries that were whole, and only then.
    ASSERT_TRUE (kept.replaceWithData (whole.getData(), (size_t) entryEnds[1] + 1));
    openWindow();
    answer (libraryPage().getPrompt(), libraryPage().getPrompt()->okButton);
    EXPECT_EQ (fileBytes (otherFile), otherBytes);
    closeWindowWithDone();
    answer (content().getPrompt(), content().getPrompt()->okButton);
    content().dispatchPendingMessages();
    EXPECT_EQ (main().getLibraryWindow(), nullptr);

    ArrangementLibrary expected;
    ASSERT_TRUE (expected.parseLibraryBlob (juce::MemoryBlock (image.getData(), (size_t) (entryEnds[1] + 1 - imageStart))));
    ASSERT_EQ (namesOf (expected), (std::vector<juce::String> { "Other", "Unsaved" }));
    EXPECT_EQ (fileBytes (otherFile), expected.buildLibraryBlob());
}

namespace
{
    /** The names of the files in a folder as the system reports them being made, written or
        renamed there while the watch lasts. */
    struct FolderWatch
    {
        struct Event
        {
            bool inPlace;       // made or written under this name, not renamed to it
            juce::String name;
        };

        explicit FolderWatch (const juce::File& folder)
        {
           #if JUCE_LINUX
            fd = inotify_init1 (IN_NONBLOCK);

            if (fd >= 0)
                inotify_add_watch (fd, folder.getFullPathName().toRawUTF8(), IN_CREATE | IN_MODIFY | IN_MOVED_TO);
           #else
            juce::ignoreUnused (folder);
           #endif
        }

        ~FolderWatch()
        {
           #if JUCE_LINUX
            if (fd >= 0)
                ::close (fd);
           #endif
        }

        bool isWatching() const noexcept        { return fd >= 0; }

        std::vector<Event> takeEvents()
        {
            std::vector<Event> events;

           #if JUCE_LINUX
            alignas (inotify_event) char buffer[4096];

            for (;;)
            {
                const auto n = ::read (fd, buffer, sizeof (buffer));

                if (n <= 0)
                    break;

                for (ssize_t at = 0; at < n;)
                {
                    const auto* e = reinterpret_cast<const inotify_event*> (buffer + at);

                    if (e->len > 0)
                        events.push_back ({ (e->mask & IN_MOVED_TO) == 0, juce::String::fromUTF8 (e->name) });

                    at += (ssize_t) (sizeof (inotify_event) + e->len);
                }
            }
           #endif

            return events;
        }

        int fd = -1;
    };
}

TEST_F (UnsavedLibrary, KeptChangesAppearOnlyWholeAndNamesBeingWrittenAreNeverTaken)
{
    changeALoadedLibrary();
    const auto folder = processor->getLibraryStore().getKeptChangesFolder();
    ASSERT_TRUE (folder.createDirectory());

    // While the host closes the editor, no file is made or written under a kept file's name:
    // such a name only ever comes from a rename, once the file is whole.
    const juce::String keptPattern ("*.nv8searrkept");
    FolderWatch watch (folder);

    if (! watch.isWatching())
        GTEST_SKIP() << "no folder watch on this system";

    close();
    bool renamedIn = false, written = false;

    for (auto& e : watch.takeEvents())
    {
        SCOPED_TRACE (e.name);
        EXPECT_FALSE (e.inPlace && e.name.matchesWildcard (keptPattern, true));
        renamedIn = renamedIn || (! e.inPlace && e.name.matchesWildcard (keptPattern, true));
        written = written || e.inPlace;
    }

    EXPECT_TRUE (written);
    EXPECT_TRUE (renamedIn);
    ASSERT_EQ (keptFiles().size(), 1);

    // A temporary-looking file is not taken, also where its dot does not hide it; under a
    // kept file's own name the same bytes are.
    const auto kept = keptFiles()[0];
    const auto bytes = fileBytes (kept);
    const auto temporary = folder.getChildFile ("." + juce::Uuid().toString() + "_temp1234.nv8searrkept");
    ASSERT_TRUE (kept.moveFileTo (temporary));

    open();
    openWindow();
    EXPECT_TRUE (processor->getLibraryStore().showsDefaultLibrary());
    EXPECT_NE (content().getPresetBankPage(), nullptr);
    EXPECT_EQ (fileBytes (temporary), bytes);
    closeWindowWithDone();

    ASSERT_TRUE (temporary.moveFileTo (kept));
    openWindow();
    EXPECT_EQ (processor->getLibraryStore().getSourceFile(), otherFile);
    EXPECT_EQ (namesOf (processor->getLibraryStore().getLibrary()), (std::vector<juce::String> { "Other", "Unsaved" }));
    EXPECT_FALSE (kept.exists());
}
