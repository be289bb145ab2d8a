#include "LibraryWindowFixture.h"

#include "arrangements/LibraryItem.h"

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
    engine().getParameterMap().setValue (11, 2222);
    answers = { testPath ("One") };
    ASSERT_TRUE (main().chooseArrangementFile (MainComp::arrangementFileSave));
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Save Arrangement");
    EXPECT_EQ (requests[0].start.getFileName(), "Untitled");

    const juce::File file (testPath ("One.nv8searr"));
    EXPECT_EQ (file.getSize(), 329);

    engine().getParameterMap().setValue (11, 5);
    answers = { file.getFullPathName() };
    ASSERT_TRUE (main().chooseArrangementFile (MainComp::arrangementFileLoad));
    EXPECT_EQ (requests[1].filter, "*.nv8searr");
    EXPECT_EQ (engine().getParameterMap().getValue (11), 2222);

    // A cancelled chooser does nothing.
    EXPECT_FALSE (main().chooseArrangementFile (MainComp::arrangementFileLoad));
}
