/*
 * Tests FileMan::browseAsync through a ScopedChooser script that answers each request at once, so
 * each call's result and chosenPath can be checked as soon as it returns. The cases cover how a
 * save mode adds its extension, which title, filter and start location each mode sends, that
 * cancels and unknown browse kinds keep the last choice, and that the overwrite question names the
 * path after the extension is added. Bare names from the script are expected to resolve under the
 * user application data directory.
 */
#include "arrangements/FileMan.h"

#include <gtest/gtest.h>

namespace
{
    // The folder that bare scripted answers are expected to resolve against, and where open
    // requests start.
    juce::File appData()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    }

    /** The scripted chooser answers at once: the choice is made when browseAsync returns. */
    bool browseNow (FileMan& chooser, int kind, int mode, const juce::String& defaultName)
    {
        bool chosen = false;
        // Both must hold: browseAsync returns true and the callback reports true. A callback that
        // never runs leaves chosen false.
        return chooser.browseAsync (kind, mode, defaultName, [&chosen] (bool c) { chosen = c; }) && chosen;
    }
}

TEST (FileMan, SavingAddsTheModesExtensionUnlessTheNameEndsWithIt)
{
    struct Case { const char* typed; const char* saved; };

    // The extension is matched without regard to case, so "X.FXB" is kept as typed. Any other
    // ending, even another mode's extension, gets ".fxb" added: "bank.fxp" becomes "bank.fxp.fxb".
    const Case cases[] =
    {
        { "Untitled",    "Untitled.fxb" },
        { "x.fxb",       "x.fxb" },
        { "X.FXB",       "X.FXB" },
        { "n.a",         "n.a.fxb" },
        { "n.abc",       "n.abc.fxb" },
        { "Live 1.25",   "Live 1.25.fxb" },
        { "bank.fxp",    "bank.fxp.fxb" }
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // The script lives for one loop pass, so each case answers every request with its own
        // typed name.
        FileMan::ScopedChooser script ([&] (const FileMan::Request&) { return juce::String (c.typed); });

        FileMan chooser;
        ASSERT_TRUE (browseNow (chooser, FileMan::browseSave, 110, "Untitled"));
        EXPECT_EQ (chooser.chosenPath, appData().getChildFile (c.saved).getFullPathName());
    }
}

TEST (FileMan, ModesGiveTheirTitleAndPatternAndOpeningKeepsTheName)
{
    FileMan::Request seen {};
    // The last request is copied into seen, so each browse's title, filter and start can be
    // checked after it returns.
    FileMan::ScopedChooser script ([&] (const FileMan::Request& r) { seen = r; return juce::String ("preset"); });

    FileMan chooser;
    ASSERT_TRUE (browseNow (chooser, FileMan::browseOpen, 11, {}));
    EXPECT_EQ (seen.title, "Load VST Program");
    EXPECT_EQ (seen.filter, "*.fxp");
    EXPECT_EQ (seen.start, appData());
    EXPECT_EQ (chooser.chosenPath, appData().getChildFile ("preset").getFullPathName());

    ASSERT_TRUE (browseNow (chooser, FileMan::browseSave, 109, "Untitled"));
    EXPECT_EQ (seen.title, "Save Arrangements");
    // A save request starts on the default name inside the data folder, while the open request
    // above starts on the folder itself.
    EXPECT_EQ (seen.start, appData().getChildFile ("Untitled"));
    // Mode 109's extension is added to the scripted "preset".
    EXPECT_TRUE (chooser.chosenPath.endsWith ("preset.nv8searrlib"));

    // An unknown mode offers every file.
    ASSERT_TRUE (browseNow (chooser, FileMan::browseOpen, 77, {}));
    // The filter "*" goes with an empty title.
    EXPECT_EQ (seen.filter, "*");
    EXPECT_TRUE (seen.title.isEmpty());
}

TEST (FileMan, CancelsAndUnknownKindsKeepThePreviousChoice)
{
    juce::String answer = "first.fxp";
    int asked = 0;
    FileMan::ScopedChooser script ([&] (const FileMan::Request&) { ++asked; return answer; });

    FileMan chooser;
    ASSERT_TRUE (browseNow (chooser, FileMan::browseOpen, 11, {}));
    const auto first = chooser.chosenPath;

    // An empty answer is a cancel: browseAsync reports false and the earlier chosenPath stays.
    answer.clear();
    EXPECT_FALSE (browseNow (chooser, FileMan::browseSave, 111, "Bass"));
    EXPECT_EQ (chooser.chosenPath, first);

    answer = "other.fxp";
    // Kind 97 is neither browseOpen nor browseSave, so the browse fails without asking the script.
    // This is why asked stays at 2.
    EXPECT_FALSE (browseNow (chooser, 97, 11, {}));
    EXPECT_EQ (chooser.chosenPath, first);
    EXPECT_EQ (asked, 2);
}

TEST (FileMan, TheOverwriteQuestionIsAskedAboutTheFinalPath)
{
    const auto folder = appData().getChildFile ("overwrite");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    // Live.fxb must already exist so that saving "Live" under mode 110 meets the overwrite
    // question.
    ASSERT_TRUE (folder.getChildFile ("Live.fxb").replaceWithText ("old"));

    juce::Array<juce::File> asked;
    bool replace = false;
    // The first lambda answers with a path that has no extension. The second is the overwrite
    // question: it records the file it is asked about and returns replace.
    FileMan::ScopedChooser script ([&] (const FileMan::Request&) { return folder.getChildFile ("Live").getFullPathName(); },
                                   [&] (const juce::File& f) { asked.add (f); return replace; });

    FileMan chooser;
    // Refusing to overwrite fails the browse and leaves chosenPath as it was, here still empty.
    EXPECT_FALSE (browseNow (chooser, FileMan::browseSave, 110, "Untitled"));
    ASSERT_EQ (asked.size(), 1);
    EXPECT_EQ (asked[0], folder.getChildFile ("Live.fxb"));
    EXPECT_TRUE (chooser.chosenPath.isEmpty());

    replace = true;
    EXPECT_TRUE (browseNow (chooser, FileMan::browseSave, 110, "Untitled"));
    EXPECT_EQ (chooser.chosenPath, folder.getChildFile ("Live.fxb").getFullPathName());

    // A name that does not exist yet is not asked about.
    asked.clear();
    // Under mode 111 the final path is not the existing Live.fxb, so no question is asked.
    EXPECT_TRUE (browseNow (chooser, FileMan::browseSave, 111, "Untitled"));
    EXPECT_TRUE (asked.isEmpty());

    // The folder is removed so later runs start without Live.fxb.
    folder.deleteRecursively();
}
