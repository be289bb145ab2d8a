/*
 * Checks that each name-entry box in the library window and in the write dialog gets the keyboard
 * focus after a file dialog has come and gone, that Return commits the typed name and that Escape
 * leaves the old value. The fixture puts the editor on the desktop and opens the library window.
 * For the whole test it also installs a file chooser that builds a KeyboardInput::StandInDialog,
 * records each request and answers with the queued paths in order. askAfterFileDialog queues a
 * fresh path, clicks a file button and then a name button, and returns the prompt's text entry for
 * the test to type into.
 */
#include "LibraryWindowFixture.h"

#include "arrangements/LibraryItem.h"
#include "arrangements/PlugBank.h"
#include "arrangements/RenameCnt.h"
#include "arrangements/WriteSnd.h"
#include "model/EditorEvent.h"
#include "support/KeyboardInput.h"

namespace
{
    /** The editor and the library window on the desktop, with every file dialog a window of its
        own that holds the keyboard focus until it is answered. */
    struct NameBoxKeys  : public LibraryWindowFixture
    {
        void SetUp() override
        {
            // When the base fixture skips, it returns before anything is put on the desktop, so
            // skipped tests never show a window.
            LibraryWindowFixture::SetUp();

            if (IsSkipped())
                return;

            // The about panel is hidden only when it is up, so every test starts from the same
            // view.
            if (main().isAboutShown())
                main().showPanel (MainComp::panelAbout, false, 0, 0, 0);

            editor->addToDesktop (0);
            editor->setVisible (true);
            openWindow();
        }

        // The library page is opened by clicking its button only when it does not exist yet, so
        // repeated calls reuse one page; the returned reference relies on that click having
        // created it.
        LibClass& library()
        {
            if (content().getLibraryPage() == nullptr)
                click (content().getButton (Lib_Manager_Comp::idLibrary));

            return *content().getLibraryPage();
        }

        // Same pattern as library(), for the preset bank page.
        Plugin_Bank& presetBank()
        {
            if (content().getPresetBankPage() == nullptr)
                click (content().getButton (Lib_Manager_Comp::idPresetBank));

            return *content().getPresetBankPage();
        }

        /** A file dialog answered with a fresh file, then the name box of the page. */
        juce::TextEditor* askAfterFileDialog (LibraryWindowPage& page, int fileButton, int nameButton)
        {
            // The pre-increment gives keys-1, keys-2 and so on, so each dialog answers a different
            // file; the path must be queued before the click because the chooser pops it during
            // that click.
            answers.push_back (testPath ("keys-" + juce::String (++files)));
            // The library window is activated first, so the keyboard clicks reach its page.
            KeyboardInput::activate (content());
            KeyboardInput::click (*page.getButton (fileButton));
            KeyboardInput::click (*page.getButton (nameButton));
            // Returns null when the name button raised no prompt, which the caller's ASSERT_NE
            // reports.
            return page.getPrompt() != nullptr ? &page.getPrompt()->textEntry : nullptr;
        }

        // True only when the prompt exists and is visible.
        static bool promptUp (LibraryWindowPage& page)  { return page.getPrompt() != nullptr && page.getPrompt()->isVisible(); }

        WriteSnd* writeDialog()                         { return main().getWriteDialog(); }

        // Counts the paths handed to askAfterFileDialog during one test; it only grows.
        int files = 0;
        // For every request the dialog object must take the focus, as EXPECT_TRUE checks, and it
        // is destroyed when the lambda returns. The next queued answer is popped, and a
        // default-constructed String is returned when the queue is empty.
        FileMan::ScopedChooser dialogHoldsFocus { [this] (const FileMan::Request& r)
                                                  {
                                                      KeyboardInput::StandInDialog dialog;
                                                      EXPECT_TRUE (dialog.taken);
                                                      requests.push_back (r);
                                                      auto a = answers.empty() ? juce::String() : answers.front();

                                                      if (! answers.empty())
                                                          answers.pop_front();

                                                      return a;
                                                  } };
    };
}

TEST_F (NameBoxKeys, EveryNameBoxHasTheFocusReturnConfirmsAndEscapeCancels)
{
    // Each case names its box, opens it and returns its text entry, reports whether it is still
    // open, reads the value the box changes, and gives that value as expected after "Neu 7" and
    // Return.
    struct Case
    {
        const char* box;
        std::function<juce::TextEditor* ()> open;
        std::function<bool()> isOpen;
        std::function<juce::String()> result;
        const char* afterReturn;
    };

    const Case cases[] =
    {
        { "library ADD CURRENT",
          [this] { return askAfterFileDialog (library(), LibClass::idSave, LibClass::idAddCurrent); },
          [this] { return promptUp (library()); },
          [this] { auto& l = library().getList();
                   // The count and the last item's name are combined, so a Return shows both that
                   // one item was added and its name, and an Escape shows that nothing was added.
                   return juce::String (l.getNumItems()) + " " + libraryItemName (l.getItem (l.getNumItems() - 1)); },
          "4 Neu 7" },

        { "library RENAME",
          [this] { pickRow (library().getList(), 0);
                   // Row 0 is picked first so that RENAME has a target.
                   return askAfterFileDialog (library(), LibClass::idSave, LibClass::idRename); },
          [this] { return promptUp (library()); },
          [this] { return libraryItemName (library().getList().getItem (0)); },
          "Neu 7" },

        { "preset bank RENAME",
          [this] { pickRow (presetBank().getList(), 0);
                   // The name is read from the processor's bank and trimmed, because bank names
                   // are stored padded with spaces to 24 characters.
                   return askAfterFileDialog (presetBank(), Plugin_Bank::idSaveBank, Plugin_Bank::idRename); },
          [this] { return promptUp (presetBank()); },
          [this] { return processor->getPlugBank().getRecordName (0).trim(); },
          "Neu 7" },

        { "preset bank SET CURRENT",
          [this] { pickRow (presetBank().getList(), 3);
                   // Row 3 is picked, and after SET CURRENT that same record's name is read back.
                   return askAfterFileDialog (presetBank(), Plugin_Bank::idSaveBank, Plugin_Bank::idSetCurrent); },
          [this] { return promptUp (presetBank()); },
          [this] { return processor->getPlugBank().getRecordName (3).trim(); },
          "Neu 7" },

        { "write dialog RENAME",
          [this] () -> juce::TextEditor*
          {
              { KeyboardInput::StandInDialog elsewhere; }
              // A dialog object is created and destroyed just before, so the editor is activated
              // after the focus has been elsewhere.
              KeyboardInput::activate (*editor);

              // The write dialog is opened through a program-select event only when it is not
              // already open, so the Escape pass reuses the dialog left by the Return pass.
              if (writeDialog() == nullptr)
                  main().prgSelEvent (EditorEvent::make (20, 0, 11, 0, 4));

              if (writeDialog() == nullptr)
                  return nullptr;

              // The Rename button is pressed with a raw mouse down and up at (5, 5) inside it, not
              // through KeyboardInput::click.
              auto* rename = writeDialog()->findButton (WriteSnd::renameId);
              rename->mouseDown (WidgetInput::mouseAt (*rename, 5, 5));
              rename->mouseUp (WidgetInput::mouseAt (*rename, 5, 5));
              return writeDialog()->getRenameBox() != nullptr ? &writeDialog()->getRenameBox()->getField() : nullptr;
          },
          [this] { return writeDialog()->getRenameBox() != nullptr; },
          [this] { return writeDialog()->getDisplay().getName(); },
          "Neu 7" },
    };

    // Each case runs twice on the same state, Return first, so the Escape pass's value before
    // typing is the name that the Return pass stored.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.box);

        for (const auto confirm : { true, false })
        {
            SCOPED_TRACE (confirm ? "Return" : "Escape");
            auto* entry = c.open();
            ASSERT_NE (entry, nullptr);
            ASSERT_TRUE (c.isOpen());
            // Captured so that the Escape pass can be checked to leave the value unchanged.
            const auto before = c.result();

            // The focus settles as the window system leaves it: typing goes into the box.
            auto& window = *entry->getTopLevelComponent();
            KeyboardInput::settle();
            // Waits, with a limit of 1000, until the window is active and the entry itself holds
            // the focus.
            EXPECT_TRUE (KeyboardInput::settleUntil ([&] { return KeyboardInput::activate (window) && entry->hasKeyboardFocus (false); }, 1000));

            // "Zap" is typed on the Escape pass, so a box that wrongly kept its text would change
            // the result.
            ASSERT_TRUE (KeyboardInput::type (window, confirm ? "Neu 7" : "Zap"));
            ASSERT_TRUE (KeyboardInput::press (window, confirm ? juce::KeyPress::returnKey : juce::KeyPress::escapeKey));
            // On either key the box must close, or the next open would find it still up.
            EXPECT_TRUE (KeyboardInput::settleUntil ([&] { return ! c.isOpen(); }));

            EXPECT_EQ (c.result(), confirm ? juce::String (c.afterReturn) : before);
        }
    }
}

TEST_F (NameBoxKeys, TheNameFieldKeepsTheFocusWhenItsWindowIsActiveAgainAfterAFileDialog)
{
    // The user has played from the computer keyboard: the key player holds the focus.
    auto& page = library();
    ASSERT_TRUE (KeyboardInput::activate (content()));
    KeyboardInput::click (content().getKeyPlayer());
    ASSERT_TRUE (KeyboardInput::settleUntil ([this] { return KeyboardInput::activate (content())
                                                             && content().getKeyPlayer().hasKeyboardFocus (false); }, 1000));

    // SAVE: the dialog takes the focus from the window, which remembers the key player.
    auto* window = content().getPeer();
    // This chooser replaces the fixture's for this test and builds no dialog object; instead it
    // tells the window's peer that it lost the focus, so the window remembers the key player.
    FileMan::ScopedChooser dialog { [&] (const FileMan::Request&) { window->handleFocusLoss(); return testPath ("keys-save"); } };
    KeyboardInput::click (*page.getButton (LibClass::idSave));

    // ADD CURRENT; then the window system makes the window active again, and the window gives
    // the focus back to what it remembers.
    KeyboardInput::click (*page.getButton (LibClass::idAddCurrent));
    ASSERT_TRUE (promptUp (page));
    // The focus comes back only after the name prompt is up, so the window's remembered key player
    // competes with the new entry.
    window->handleFocusGain();
    KeyboardInput::settle();

    auto& entry = page.getPrompt()->textEntry;
    EXPECT_TRUE (KeyboardInput::settleUntil ([&] { return KeyboardInput::activate (content()) && entry.hasKeyboardFocus (false); }, 1000));
    // The prompt's entry must win over the remembered key player.
    EXPECT_FALSE (content().getKeyPlayer().hasKeyboardFocus (false));
}
