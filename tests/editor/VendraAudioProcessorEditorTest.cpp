/*
 * Tests the editor window: its default and remembered sizes, the size limits of the resize corner,
 * the layout of the frame, and when the splash (about panel) is shown and closed. EditorFixture
 * provides open(), close(), main() and engine(). expectLaidOut checks that the main component
 * fills the editor and that a 16-pixel corner sits at the bottom right.
 */
#include "editor/EditorFixture.h"
#include "widgets/WidgetInput.h"

#include <functional>

namespace
{
    using EditorWindow = EditorFixture;

    void expectLaidOut (VendraAudioProcessorEditor& e, int w, int h)
    {
        EXPECT_EQ (e.getWidth(), w);
        EXPECT_EQ (e.getHeight(), h);
        EXPECT_EQ (e.getMainComp().getBounds(), juce::Rectangle<int> (0, 0, w, h));
        EXPECT_EQ (e.getCorner().getBounds(), juce::Rectangle<int> (w - 16, h - 16, 16, 16));
    }
}

TEST_F (EditorWindow, OpensAtTheDefaultSizeAndReopensAtTheLastOne)
{
    EXPECT_TRUE (processor->hasEditor());

    auto& first = open();
    // A first opening uses 1028 by 730.
    expectLaidOut (first, 1028, 730);

    first.setSize (900, 600);
    expectLaidOut (first, 900, 600);
    // The size is kept on the processor, so a reopened editor takes the last size.
    EXPECT_EQ (processor->editorWidth, 900);
    EXPECT_EQ (processor->editorHeight, 600);

    close();
    expectLaidOut (open(), 900, 600);
}

TEST_F (EditorWindow, CornerIsLimitedToTheSizeRange)
{
    auto& e = open();
    auto& limits = e.getSizeLimits();

    struct Case { juce::Rectangle<int> asked, expected; };
    // An oversized request is held to 1233 by 1092, an undersized one is raised to 452 by 150, and
    // one already in range is left as it is.
    const Case cases[] =
    {
        { { 0, 0, 2000, 1500 }, { 0, 0, 1233, 1092 } },
        { { 0, 0, 100, 50 },    { 0, 0, 452, 150 } },
        { { 0, 0, 800, 500 },   { 0, 0, 800, 500 } }
    };

    for (const auto& c : cases)
    {
        auto bounds = c.asked;
        // The four flags say only the bottom and right edges are being dragged, as with a
        // bottom-right corner.
        limits.checkBounds (bounds, e.getBounds(), {}, false, false, true, true);
        EXPECT_EQ (bounds, c.expected);
    }
}

TEST_F (EditorWindow, ResizeLaysOutTheFrame)
{
    auto& e = open();
    e.setSize (800, 500);

    auto& m = e.getMainComp();
    // At 800 by 500 the side strips are 16 wide and the top bar 64 high. The content is 768 (800 -
    // 2 * 16) by 436 (500 - 64).
    EXPECT_EQ (m.getFooter()->getBounds(), juce::Rectangle<int> (16, 476, 768, 20));
    EXPECT_EQ (m.getAppBar()->getBounds(), juce::Rectangle<int> (16, 0, 800, 64));
    EXPECT_EQ (m.getAppBar()->getWindowTools().getBounds(), juce::Rectangle<int> (708, 4, 54, 22));
    EXPECT_EQ (m.contentArea(), juce::Rectangle<int> (16, 64, 768, 436));
    // Settings items 6 and 7 hold the width and height as text.
    EXPECT_EQ (engine().getSettingsItem (6), "800");
    EXPECT_EQ (engine().getSettingsItem (7), "500");

    // The splash holds the side strips where they were until it closes.
    ASSERT_TRUE (m.isAboutShown());
    EXPECT_NE (m.getRightSide()->getBounds(), juce::Rectangle<int> (784, 0, 16, 500));

    // Hiding the about panel lets the side strips take their place at the edges.
    m.showPanel (MainComp::panelAbout, false, 0, 0, 0);
    EXPECT_EQ (m.getLeftSide()->getBounds(), juce::Rectangle<int> (0, 0, 16, 500));
    EXPECT_EQ (m.getRightSide()->getBounds(), juce::Rectangle<int> (784, 0, 16, 500));
    EXPECT_TRUE (m.getRightSide()->isAlwaysOnTop());
    EXPECT_FALSE (m.getLeftSide()->isAlwaysOnTop());
}

TEST_F (EditorWindow, SplashIsLeftToTheFirstEditorThatIsShown)
{
    // A host asks for the editor's size before it opens it: the editor built to answer is
    // deleted unseen, and the one the host then shows must still greet with the splash.
    struct Case
    {
        const char* firstEditor;
        std::function<void (EditorFixture&)> use;
        bool splashAtNextOpening;
    };

    const Case cases[] =
    {
        { "deleted unseen",       [] (EditorFixture&) {},                                  true },
        { "put in a window",      [] (EditorFixture& f) { f.editor->addToDesktop (0); },   false },
        { "splash clicked away",  [] (EditorFixture& f)
                                  {
                                      auto* panel = f.main().getAboutPanel();
                                      panel->mouseDown (WidgetInput::mouseAt (*panel, 300, 300));
                                      panel->dispatchPendingMessages();
                                  },                                                       false }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.firstEditor);
        // A new processor for each case, so each case starts with a first opening.
        processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);

        open();
        ASSERT_TRUE (main().isAboutShown());
        // Acts on the first editor before it is closed.
        c.use (*this);
        close();

        open();
        EXPECT_EQ (main().isAboutShown(), c.splashAtNextOpening);
        close();
    }
}

TEST_F (EditorWindow, SplashShowsOnlyAtTheFirstOpening)
{
    open();
    ASSERT_NE (main().getAboutPanel(), nullptr);
    EXPECT_TRUE (main().isAboutShown());
    // Only a first opening starts the splash timer.
    EXPECT_TRUE (main().getAboutPanel()->timerRunning);
    EXPECT_EQ (main().getAboutPanel()->getBounds(), juce::Rectangle<int> (0, 0, 1028, 730));

    // The end of the splash time closes it.
    main().getAboutPanel()->timerCallback();
    main().getAboutPanel()->dispatchPendingMessages();
    EXPECT_FALSE (main().isAboutShown());
    EXPECT_EQ (main().getAboutPanel(), nullptr);

    close();
    open();
    EXPECT_FALSE (main().isAboutShown());
    EXPECT_EQ (main().getAboutPanel(), nullptr);

    // Opened from the top bar it has no time-out; a click closes it.
    main().appBarCommand (888);
    auto* panel = main().getAboutPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_FALSE (panel->timerRunning);

    // It covers the editor without a modal state, which would make a host's close wait.
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    // The panel is what lies under a point near the top, so it takes the clicks.
    EXPECT_EQ (main().getComponentAt (400, 20), panel);
    panel->mouseDown (WidgetInput::mouseAt (*panel, 300, 300));
    panel->dispatchPendingMessages();
    EXPECT_FALSE (main().isAboutShown());
    EXPECT_EQ (main().getAboutPanel(), nullptr);
    update();
}
