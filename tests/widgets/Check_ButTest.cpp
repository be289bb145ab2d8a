/*
 * Tests that Check_But toggles on mouse down and holds its pressed flag until mouse up. It also
 * tests that presses notify the owner but setTicked does not, and where setup puts the box and the
 * caption drawn on the parent's graphics.
 */
#include "widgets/Check_But.h"
#include "widgets/WidgetInput.h"

#include <gtest/gtest.h>

TEST (Check_But, EachPressTogglesAndReports)
{
    Check_But box;
    WidgetInput::ChangeCounter changes (box);
    EXPECT_FALSE (box.isTicked());

    box.mouseDown (WidgetInput::mouseAt (box, 3, 3));
    EXPECT_TRUE (box.isTicked());
    EXPECT_TRUE (box.isPressed());
    box.mouseUp (WidgetInput::mouseAt (box, 3, 3));
    EXPECT_FALSE (box.isPressed());
    // deliver returns the running count of callbacks, so it reads 1 after the first press and 2
    // after the second.
    EXPECT_EQ (changes.deliver(), 1);

    box.mouseDown (WidgetInput::mouseAt (box, 3, 3));
    box.mouseUp (WidgetInput::mouseAt (box, 3, 3));
    EXPECT_FALSE (box.isTicked());
    EXPECT_EQ (changes.deliver(), 2);

    box.setTicked (true);
    EXPECT_TRUE (box.isTicked());
    // setTicked changes the state without a callback, so the count stays 2.
    EXPECT_EQ (changes.deliver(), 2);
}

TEST (Check_But, SetupPlacesTheBoxAndTheParentDrawsTheCaption)
{
    Check_But box;
    box.setup ("Port to host thru", 40, 20, 14.0f);
    // setup's second and third numbers land as y 40 and x 20; the box is 20 by 15.
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (20, 40, 20, 15));
    EXPECT_EQ (box.getCaption(), juce::String ("Port to host thru"));

    juce::Image parent (juce::Image::ARGB, 400, 100, true);
    {
        juce::Graphics g (parent);
        box.paintLabel (g);
    }

    // The caption lies right of the box, in (50, 40, 300, 15) of the parent.
    bool drawnInside = false, drawnOutside = false;

    // Every non-transparent parent pixel must fall in the caption's rectangle, which starts 30
    // pixels right of the box's left edge.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            if (parent.getPixelAt (x, y).getAlpha() != 0)
                (juce::Rectangle<int> (50, 40, 300, 15).contains (x, y) ? drawnInside : drawnOutside) = true;

    EXPECT_TRUE (drawnInside);
    EXPECT_FALSE (drawnOutside);

    // Painting the box itself is only run here; its pixels are not checked.
    juce::Image own (juce::Image::ARGB, 20, 15, true);
    juce::Graphics g (own);
    box.paint (g);
}
