#include "editor/AppBar.h"
#include "editor/EditorFixture.h"
#include "editor/MainComp.h"
#include "support/KeyboardInput.h"
#include "support/TestDisplay.h"

namespace
{
    /** The editor in a window of its own on the desktop, as a host shows it. */
    struct AboutPanelKeys  : public EditorFixture
    {
        void SetUp() override                       { NV8_SKIP_WITHOUT_DISPLAY(); }

        void showOnDesktop()
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
            ASSERT_TRUE (KeyboardInput::activate (*editor));
            KeyboardInput::settle();
        }
    };
}

TEST_F (AboutPanelKeys, EscapeClosesTheSplashAndThePanelOpenedFromTheTopBar)
{
    // The first opening greets with the splash; Escape closes it long before its 2 s are up.
    open();
    ASSERT_TRUE (main().isAboutShown());
    ASSERT_TRUE (main().getAboutPanel()->timerRunning);
    showOnDesktop();

    ASSERT_TRUE (KeyboardInput::press (*editor, juce::KeyPress::escapeKey));
    EXPECT_TRUE (KeyboardInput::settleUntil ([this] { return ! main().isAboutShown(); }, 400));

    // Opened from the top bar, where the focus was in the editor already.
    main().appBarCommand (AppBar::commandAbout);
    ASSERT_TRUE (main().isAboutShown());
    KeyboardInput::settle();

    ASSERT_TRUE (KeyboardInput::press (*editor, juce::KeyPress::escapeKey));
    EXPECT_TRUE (KeyboardInput::settleUntil ([this] { return ! main().isAboutShown(); }, 400));

    // Other keys leave it open.
    main().appBarCommand (AppBar::commandAbout);
    KeyboardInput::settle();
    ASSERT_TRUE (KeyboardInput::type (*editor, "q"));
    KeyboardInput::settle();
    EXPECT_TRUE (main().isAboutShown());
}
