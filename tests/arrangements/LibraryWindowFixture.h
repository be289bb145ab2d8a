#pragma once

#include "arrangements/ArrangementLibrary.h"
#include "arrangements/Lib_Manager_Comp.h"
#include "arrangements/Lib_Manager_Win.h"
#include "editor/AppBar.h"
#include "editor/EditorFixture.h"
#include "support/TestDisplay.h"
#include "widgets/WidgetInput.h"

#include <deque>

/** The editor opened as the host does, with the library window opened from the top bar and
    every file dialog answered by a script: each answer is taken from the front of a queue
    (an empty text cancels), and every request is recorded.
*/
struct LibraryWindowFixture  : public EditorFixture
{
    LibraryWindowFixture()
    {
        libraryFile().deleteFile();
        open();
    }

    // The library window is a window of its own on the desktop.
    void SetUp() override                               { NV8_SKIP_WITHOUT_DISPLAY(); }

    ~LibraryWindowFixture() override
    {
        close();
        appData().getChildFile ("library-tests").deleteRecursively();
    }

    static juce::File appData()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    }

    /** A path for the scripted dialog, in a folder of the tests' own. */
    static juce::String testPath (const juce::String& name)
    {
        return appData().getChildFile ("library-tests").getChildFile (name).getFullPathName();
    }

    Lib_Manager_Comp& openWindow()
    {
        main().appBarCommand (AppBar::commandSettings);
        auto* content = main().getLibraryContent();
        EXPECT_NE (content, nullptr);
        return *content;
    }

    Lib_Manager_Comp& content()                         { return *main().getLibraryContent(); }

    /** DONE, then the change message as the message loop delivers it. */
    void closeWindowWithDone()
    {
        auto& c = content();
        click (c.getButton (Lib_Manager_Comp::idDone));
        c.dispatchPendingMessages();
    }

    /** A user's press: only a button that is showing can be pressed. */
    static void click (LibBut* button)
    {
        ASSERT_NE (button, nullptr);
        ASSERT_TRUE (button->isShowing()) << button->label;
        button->mouseDown (WidgetInput::mouseAt (*button, 50, 17));
    }

    /** A press on a list row, then the list's change message delivered to its page. */
    static void pickRow (ArrangementList& list, int row)
    {
        list.pressAt (40, row * list.getRowHeight() + 10, false);
        list.dispatchPendingMessages();
    }

    static bool shows (LibBut* button)                  { return button != nullptr && button->isVisible(); }

    static void answer (TextInputCont* prompt, LibBut& button)
    {
        ASSERT_NE (prompt, nullptr);
        ASSERT_TRUE (prompt->isVisible());
        click (&button);
    }

    std::deque<juce::String> answers;
    std::vector<FileMan::Request> requests;
    FileMan::ScopedChooser script { [this] (const FileMan::Request& r)
                                    {
                                        requests.push_back (r);

                                        if (answers.empty())
                                            return juce::String();

                                        auto a = answers.front();
                                        answers.pop_front();
                                        return a;
                                    } };
};
