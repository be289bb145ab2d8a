/*
 * Tests the StsBut button through its public calls. Mouse presses notify registered listeners, and
 * painting is checked pixel by pixel in a canvas. Placement, toggle state, and the optional text
 * colour, lamp and home rectangle are also checked. Helpers build a button at a fixed 80 x 30
 * placement, synthesise mouse events, and paint the button alone into an image from makeCanvas, so
 * each test can sample pixels at known coordinates. Listeners write into one shared log, so the
 * order in which the button calls them can be asserted.
 */
#include "widgets/PaintingHelpers.h"
#include "widgets/StsBut.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace
{
    // One recorded notification: the listener that received it, the button that reported it, and
    // the id it passed. The listener is kept only as a pointer for identity comparison.
    struct Press
    {
        const void* listener;
        StsBut* button;
        int id;
    };

    // Appends every click it receives to a log that several listeners share, so the combined order
    // across listeners is visible.
    struct RecordingListener : public stsbutListener
    {
        explicit RecordingListener (std::vector<Press>& log) : presses (log) {}

        void stsButtonClicked (StsBut* button, int buttonId) override
        {
            presses.push_back ({ this, button, buttonId });
        }

        // Refers to a vector owned by the test, which must outlive the listener.
        std::vector<Press>& presses;
    };

    // Builds a single-click event at a position relative to the component, with no modifier keys.
    // The position also serves as the mouse-down point, and the event is marked as not dragged, so
    // mouseDown and mouseUp can be driven without a real mouse.
    juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position)
    {
        auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(),
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &c, &c, now, position, now, 1, false };
    }

    // Calls only the button's own paint into a fresh canvas of the button's size, so sampled
    // coordinates are relative to its top-left corner.
    juce::Image paintButton (StsBut& button)
    {
        auto canvas = makeCanvas (button.getWidth(), button.getHeight());
        juce::Graphics g (canvas);
        button.paint (g);
        return canvas;
    }

    // placed at 80 x 30 with a body of 20: body (2, 5, 76, 20); the 2-pixel frame covers rows 4-5
    std::unique_ptr<StsBut> makeButton (const juce::String& label, bool noPressLook = false)
    {
        // The id 7 is what listeners receive, as the first test checks; noPressLook is passed
        // through unchanged.
        auto button = std::make_unique<StsBut> (label, 7, 0, noPressLook, 12.0f, 20);
        // Sets the bounds to (10, 20, 80, 30), which the placement test reads back exactly.
        button->placeButton (10, 20, 80, 30);
        return button;
    }
}

// Listener a is added twice with b in between. The two recorded presses show that a duplicate add
// does not double the notification, and that calls run newest registration first: b, then a.
TEST (StsBut, APressAtMouseDownReachesListenersLastRegisteredFirstAndOnlyOnceEach)
{
    std::vector<Press> presses;
    RecordingListener a (presses), b (presses);
    auto button = makeButton ("OK");

    button->addListener (&a);
    button->addListener (&b);
    button->addListener (&a);

    // Listeners are told on mouseDown, not on release.
    button->mouseDown (mouseAt (*button, { 10.0f, 10.0f }));
    ASSERT_EQ (presses.size(), 2u);
    EXPECT_EQ (presses[0].listener, &b);
    EXPECT_EQ (presses[1].listener, &a);

    for (const auto& p : presses)
    {
        EXPECT_EQ (p.button, button.get());
        EXPECT_EQ (p.id, 7);
    }

    // a release, even dragged off the button, reports nothing more
    button->mouseUp (mouseAt (*button, { 500.0f, -40.0f }));
    EXPECT_EQ (presses.size(), 2u);
}

TEST (StsBut, PressWithoutListenersOnlyShowsThePress)
{
    auto button = makeButton ("OK");
    button->mouseDown (mouseAt (*button, { 10.0f, 10.0f }));
    // isPressed is set by mouseDown and cleared by the mouseUp at the same spot.
    EXPECT_TRUE (button->isPressed());
    button->mouseUp (mouseAt (*button, { 10.0f, 10.0f }));
    EXPECT_FALSE (button->isPressed());
}

TEST (StsBut, FrameColourFollowsToggleAndPressedLook)
{
    // frameRow4 is the expected pixel at (40, 4), inside the 2-pixel frame above the body. The
    // rows cover toggled or not, pressed or not, and the press look suppressed.
    struct Case { bool toggled, noPressLook, press; juce::uint32 frameRow4; };
    const Case cases[] = {
        { false, false, false, 0xff7e7e7e },
        { true,  false, false, 0xff0063e8 },
        { true,  true,  true,  0xff0063e8 },    // the pressed look is never shown
        { false, true,  true,  0xff7e7e7e },
    };

    for (const auto& c : cases)
    {
        // Prints the case flags as digits so that a failing row can be identified.
        SCOPED_TRACE (testing::Message() << c.toggled << c.noPressLook << c.press);
        auto button = makeButton ("", c.noPressLook);
        button->setToggleState (c.toggled);

        if (c.press)
            button->mouseDown (mouseAt (*button, { 10.0f, 10.0f }));

        // Exact equality is expected here, unlike the pressed toggled case below, which needs a
        // tolerance.
        EXPECT_EQ (paintButton (*button).getPixelAt (40, 4), juce::Colour (c.frameRow4));
    }
}

// Only toggled, pressed and with the press look allowed does the frame change from the colours in
// the table above.
TEST (StsBut, PressedToggledButtonShowsTheLighterFrameWithAnInnerOutline)
{
    auto button = makeButton ("");
    button->setToggleState (true);
    button->mouseDown (mouseAt (*button, { 10.0f, 10.0f }));

    // row 4 is half covered by the inner 0xff363636 outline
    auto expected = juce::Colour (0xff0096d7).interpolatedWith (juce::Colour (0xff363636), 0.5f);
    // A tolerance of 4 allows for rounding in the 50/50 blend.
    EXPECT_TRUE (nearlySame (paintButton (*button).getPixelAt (40, 4), expected, 4));
}

TEST (StsBut, LabelIsDrawnInTheTextColourAndAnEmptyLabelLeavesTheBodyPlain)
{
    // Counts pixels in the interior, rows 7-22 and columns 4-75, inside the frame, that match a
    // colour within a tolerance.
    auto countPixels = [] (const juce::Image& canvas, juce::Colour colour, int tolerance = 0)
    {
        int n = 0;

        for (int y = 7; y < 23; ++y)
            for (int x = 4; x < 76; ++x)
                if (nearlySame (canvas.getPixelAt (x, y), colour, tolerance))
                    ++n;

        return n;
    };

    auto empty = makeButton ("");
    // An empty label leaves all 72 * 16 = 1152 interior pixels at the plain body colour.
    EXPECT_EQ (countPixels (paintButton (*empty), juce::Colour (0xff292929)), 72 * 16);

    // antialiased text: pixels near the text colour
    auto off = makeButton ("WWW");
    // More than five matching pixels shows that the label was drawn, without depending on exact
    // font rasterisation.
    EXPECT_GT (countPixels (paintButton (*off), juce::Colour (0xffc8c8c8), 40), 5);

    auto on = makeButton ("WWW");
    on->setToggleState (true);
    // A toggled-on button draws its label in a different colour.
    EXPECT_GT (countPixels (paintButton (*on), juce::Colour (0xff71adff), 40), 5);
}

// moveTo, moveBy and moveToHome change only the position. The size stays at the 80 x 30 given to
// placeButton.
TEST (StsBut, PlacingAndMovingKeepTheRememberedSize)
{
    auto button = makeButton ("OK");
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (10, 20, 80, 30));

    button->moveTo (100, 200);
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (100, 200, 80, 30));

    button->moveBy (-5, 7);
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (95, 207, 80, 30));

    // homeX and homeY are public fields that moveToHome reads.
    button->homeX = 3;
    button->homeY = 4;
    button->moveToHome();
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (3, 4, 80, 30));

    // moveBy is relative to the current position, here the home just applied: (3, 4) + (1, 1).
    button->moveBy (1, 1);
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (4, 5, 80, 30));
}

TEST (StsBut, SelectionOutlineIsDrawnOnlyForAVisibleButton)
{
    auto button = makeButton ("OK");
    // Paints only the outline into a 200 x 100 canvas, larger than the button, so that its
    // absolute coordinates can be sampled.
    auto paintOutline = [&]
    {
        auto canvas = makeCanvas (200, 100);
        juce::Graphics g (canvas);
        button->drawSelectionOutline (g, 1, 2, 2.0f, 3.0f);
        return canvas;
    };

    // A button that was never made visible draws nothing. The point (50, 35) lies inside the
    // outline once the button is visible.
    EXPECT_EQ (paintOutline().getPixelAt (50, 35).getAlpha(), 0);

    button->setVisible (true);
    auto canvas = paintOutline();

    // x from 10 + 1 + 2 = 13, 80 wide; y from 20 + 2 + 5 + 2 = 29, 23 high
    EXPECT_TRUE (nearlySame (canvas.getPixelAt (50, 35), juce::Colour (0x6c000000)));
    // Rows 28 and 52 and columns 12 and 93 lie just outside the rectangle traced above, which
    // spans x 13-92 and y 29-51.
    EXPECT_EQ (canvas.getPixelAt (50, 28).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (50, 52).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (12, 35).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (93, 35).getAlpha(), 0);
}

TEST (StsBut, SettingTheToggleStateStoresIt)
{
    auto button = makeButton ("OK");
    EXPECT_FALSE (button->getToggleState());
    button->setToggleState (true);
    EXPECT_TRUE (button->getToggleState());
    // Setting true a second time leaves the state true, so the setter does not flip it.
    button->setToggleState (true);
    EXPECT_TRUE (button->getToggleState());
    button->setToggleState (false);
    EXPECT_FALSE (button->getToggleState());
}

TEST (StsBut, TextColourLampAndHomeAreAddedWithoutChangingTheStandardLook)
{
    auto plain = makeButton ("ALL");
    auto styled = makeButton ("ALL");
    // Reference painting of an unstyled button with the same label.
    const auto standard = paintButton (*plain);

    // unset, the look is the standard one
    styled->setHomeRectangle ({ 370, 136, 80, 30 });
    // Setting a home rectangle alone leaves the pixel at the body centre unchanged.
    EXPECT_TRUE (nearlySame (paintButton (*styled).getPixelAt (40, 15), standard.getPixelAt (40, 15)));

    styled->setTextColour (juce::Colours::white);
    auto whiteText = paintButton (*styled);
    int brighter = 0;

    // Counts label-area pixels whose brightness exceeds the standard rendering by more than 30,
    // using brightness from PaintingHelpers.
    for (int y = 5; y < 25; ++y)
        for (int x = 20; x < 60; ++x)
            if (brightness (whiteText.getPixelAt (x, y)) > brightness (standard.getPixelAt (x, y)) + 30)
                ++brighter;

    EXPECT_GT (brighter, 5);

    // the lamp sits at the right end of the body: dark while off, lit while on
    styled->setLampShown (true);
    // (71, 15) lies near the right end of the 76-pixel body, which starts at x = 2.
    const auto lampOff = paintButton (*styled).getPixelAt (71, 15);
    styled->setToggleState (true);
    const auto lampOn = paintButton (*styled).getPixelAt (71, 15);
    // Turning the toggle on raises the lamp pixel's blue channel by more than 80.
    EXPECT_GT (lampOn.getBlue(), lampOff.getBlue() + 80);

    // the home rectangle moves the button only when asked, and never itself
    styled->placeAtHome (-25, 4);
    // placeAtHome offsets from the stored home rectangle, not from the current bounds: (370 - 25,
    // 136 + 4) = (345, 140). The size stays 80 x 30, so repeating the call lands in the same
    // place.
    EXPECT_EQ (styled->getBounds(), juce::Rectangle<int> (345, 140, 80, 30));
    styled->placeAtHome (-25, 4);
    EXPECT_EQ (styled->getBounds(), juce::Rectangle<int> (345, 140, 80, 30));
    EXPECT_EQ (styled->getHomeRectangle(), juce::Rectangle<int> (370, 136, 80, 30));
}
