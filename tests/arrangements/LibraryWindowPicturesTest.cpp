/*
 * Renders the library window into images, saves each one as a PNG in the screenshot folder and
 * checks a few pixels and the amount of title text. The fixture takes a snapshot of the whole
 * window content at scale 1. The tests switch between the preset bank and library pages, pick
 * rows, open prompts and load scripted files before each snapshot. This covers how a selected row,
 * a file notice, a cut-short library and an unsaved loaded library look.
 */
#include "LibraryWindowFixture.h"

namespace
{
    struct LibraryWindowPictures  : public LibraryWindowFixture
    {
        juce::Image snapshot()
        {
            auto& c = content();
            // The true flag includes the child components, so buttons, lists and prompts appear in
            // the image.
            return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
        }

        static void save (const juce::Image& image, const char* name)
        {
            const juce::File folder (NV8_SCREENSHOT_DIR);
            folder.createDirectory();
            const auto file = folder.getChildFile (name);
            // The old file is deleted first because a FileOutputStream on an existing file writes
            // at its end, which would leave stale bytes after the new PNG.
            file.deleteFile();

            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }
    };
}

TEST_F (LibraryWindowPictures, BothPagesRenderWithTheirTitleButtonsAndPreview)
{
    openWindow();
    // Selecting row 1 presses at y = rowHeight + 10, inside the second row.
    pickRow (content().getPresetBankPage()->getList(), 1);

    auto bank = snapshot();
    save (bank, "library-window-preset-bank.png");
    EXPECT_EQ (bank.getWidth(), 900);
    EXPECT_EQ (bank.getPixelAt (450, 6).getARGB(), 0xff0a0a0au);       // title band
    EXPECT_EQ (bank.getPixelAt (5, 300).getARGB(), 0xff373535u);       // page
    // The picked row's bar and the DONE button's face are drawn.
    EXPECT_EQ (bank.getPixelAt (20 + 150, 50 + 10 + 34 + 8).getARGB(), 0xff7b7f95u);
    // The face of DONE must differ from the page colour sampled at (5, 300).
    EXPECT_NE (bank.getPixelAt (780 + 30, 580 + 12).getARGB(), 0xff373535u);

    click (content().getButton (Lib_Manager_Comp::idLibrary));
    pickRow (content().getLibraryPage()->getList(), 0);
    auto library = snapshot();
    save (library, "library-window-library.png");
    EXPECT_EQ (library.getPixelAt (20 + 150, 50 + 10 + 8).getARGB(), 0xff7b7f95u);

    click (content().getLibraryPage()->getButton (LibClass::idAddCurrent));
    save (snapshot(), "library-window-prompt.png");

    // A file of another kind is told in the window.
    auto* page = content().getLibraryPage();
    // The add-current prompt is cancelled first, so the load notice can use the page's prompt.
    click (&page->getPrompt()->cancelButton);
    const juce::File notALibrary (testPath ("bank.fxb"));
    ASSERT_TRUE (notALibrary.getParentDirectory().createDirectory());
    // This text file has an .fxb name and holds no library, so loading it must fail while the list
    // keeps its three entries.
    ASSERT_TRUE (notALibrary.replaceWithText ("CcnK, not a library"));
    answers = { notALibrary.getFullPathName() };
    click (page->getButton (LibClass::idLoad));
    EXPECT_EQ (page->getPrompt()->messageLabel.getText(), "Not a library file");
    // The notice can only be acknowledged, so no cancel button is shown.
    EXPECT_FALSE (page->getPrompt()->cancelButton.isVisible());
    EXPECT_EQ (page->getList().getNumItems(), 3);
    save (snapshot(), "library-window-notice.png");
}

TEST_F (LibraryWindowPictures, ALibraryCutShortIsToldOverItsWholeEntries)
{
    openWindow();
    click (content().getButton (Lib_Manager_Comp::idLibrary));

    const auto whole = defaultLibraryImage();
    const juce::File cut (testPath ("cut.nv8searrlib"));
    ASSERT_TRUE (cut.getParentDirectory().createDirectory());
    // Dropping the last 20 bytes damages only the final entry: the message counts 1 lost entry,
    // and after OK the list shows 2 entries.
    ASSERT_TRUE (cut.replaceWithData (whole.getData(), whole.getSize() - 20));

    auto* page = content().getLibraryPage();
    answers = { cut.getFullPathName() };
    click (page->getButton (LibClass::idLoad));

    auto* prompt = page->getPrompt();
    ASSERT_NE (prompt, nullptr);
    EXPECT_EQ (prompt->messageLabel.getText(), "The file is cut short: 1 entry could not be read");
    save (snapshot(), "library-window-cut-short.png");

    answer (prompt, prompt->okButton);
    EXPECT_EQ (page->getList().getNumItems(), 2);
    save (snapshot(), "library-window-cut-short-entries.png");
}

TEST_F (LibraryWindowPictures, ALoadedLibraryIsNamedInTheTitleAndClosingOverItsChangesAsks)
{
    ArrangementLibrary other;
    other.addItem ("Other", {});
    const juce::File file (testPath ("Live set.nv8searrlib"));
    ASSERT_TRUE (other.writeLibraryFile (file));

    openWindow();
    click (content().getButton (Lib_Manager_Comp::idLibrary));
    auto* page = content().getLibraryPage();
    // This snapshot of the default library's title is the baseline for the ink comparison.
    const auto defaultTitle = snapshot();

    answers = { file.getFullPathName() };
    click (page->getButton (LibClass::idLoad));
    // The added entry leaves the loaded library with an unsaved change, which lengthens the title.
    click (page->getButton (LibClass::idAddCurrent));
    click (&page->getPrompt()->okButton);
    const auto named = snapshot();
    save (named, "library-window-unsaved-title.png");

    // The title band holds more text than with the default library.
    auto titleInk = [] (const juce::Image& image)
    {
        // The count covers pixels brighter than 0.5 in rows 4 to 23 of the title band, across the
        // full width.
        int n = 0;

        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 4; y < 24; ++y)
                n += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;

        return n;
    };
    // The named title must have more than half as much ink again; for example, 400 baseline pixels
    // requires more than 600.
    EXPECT_GT (titleInk (named), titleInk (defaultTitle) * 3 / 2);

    // With unsaved changes, DONE asks a question instead of closing the window.
    closeWindowWithDone();
    ASSERT_NE (main().getLibraryContent(), nullptr);
    const auto question = snapshot();
    save (question, "library-window-unsaved-question.png");
    // The question covers the window, DONE included.
    EXPECT_NE (question.getPixelAt (780 + 30, 580 + 12).getARGB(), named.getPixelAt (780 + 30, 580 + 12).getARGB());
}
