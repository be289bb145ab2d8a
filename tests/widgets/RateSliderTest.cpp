/*
 * Tests RateSlider, a 200 by 18 bar with an arrow at each end, using WidgetInput's synthetic mouse
 * events and a ChangeCounter whose deliver returns the running total of change reports. setLevel
 * clamps to 0 to 1000 silently. A press on the bar changes nothing until a drag, and each drag
 * move then sets the level from x and reports once. A press on an arrow starts a 100 ms timer, and
 * each tick steps the level by one and reports, even when the level is clamped.
 */
#include "widgets/RateSlider.h"
#include "widgets/WidgetInput.h"

#include <gtest/gtest.h>

TEST (RateSlider, SetLevelLimitsWithoutReporting)
{
    RateSlider slider;
    WidgetInput::ChangeCounter changes (slider);
    EXPECT_EQ (slider.getWidth(), 200);
    EXPECT_EQ (slider.getHeight(), 18);

    struct Case { int in; float shown; };
    // Values outside 0 to 1000 are clamped, not rejected.
    const Case cases[] = { { -5, 0.0f }, { 1500, 1000.0f }, { 7, 7.0f }, { 1000, 1000.0f }, { 0, 0.0f } };

    for (const auto& c : cases)
    {
        slider.setLevel (c.in);
        EXPECT_EQ (slider.getLevel(), c.shown) << c.in;
    }

    EXPECT_EQ (changes.deliver(), 0);
}

TEST (RateSlider, DraggingOnTheBarRequestsTheLevelUnderTheMouse)
{
    RateSlider slider;
    WidgetInput::ChangeCounter changes (slider);

    // A click without moving changes nothing and sends nothing.
    slider.mouseDown (WidgetInput::mouseAt (slider, 100, 9));
    slider.mouseUp (WidgetInput::mouseAt (slider, 100, 9));
    EXPECT_EQ (slider.getLevel(), 0.0f);
    EXPECT_EQ (changes.deliver(), 0);

    struct Case { int x; float level; };
    // The cases fit level = (x − 18) × 1000 / 164, truncated and clamped to 0 to 1000. For
    // example, x 100 gives 82 × 1000 / 164 = 500, and x 19 gives 6.1, shown as 6.
    const Case cases[] = { { 100, 500.0f }, { 18, 0.0f }, { 182, 1000.0f }, { 199, 1000.0f }, { 2, 0.0f }, { 19, 6.0f } };

    slider.mouseDown (WidgetInput::mouseAt (slider, 100, 9));

    for (const auto& c : cases)
    {
        const auto before = changes.count;
        slider.mouseDrag (WidgetInput::mouseAt (slider, c.x, 9));
        EXPECT_EQ (slider.getLevel(), c.level) << c.x;
        // Each move reports once, even when clamping leaves the level unchanged, as at x 199 after
        // x 182.
        EXPECT_EQ (changes.deliver(), before + 1);
    }
}

TEST (RateSlider, HoldingAnArrowRepeatsEveryHundredMilliseconds)
{
    RateSlider slider;
    WidgetInput::ChangeCounter changes (slider);
    slider.setLevel (7);

    slider.mouseDown (WidgetInput::mouseAt (slider, 190, 9));
    EXPECT_TRUE (slider.isRightArrowPressed());
    EXPECT_TRUE (slider.isTimerRunning());
    EXPECT_EQ (slider.getTimerInterval(), 100);
    // The press on the right arrow does not step by itself; the first step comes with the first
    // timer tick.
    EXPECT_EQ (slider.getLevel(), 7.0f);

    for (float expected : { 8.0f, 9.0f, 10.0f })
    {
        slider.timerCallback();
        EXPECT_EQ (slider.getLevel(), expected);
        changes.deliver();
    }

    EXPECT_EQ (changes.count, 3);

    // A drag that began on an arrow does not move the level.
    slider.mouseDrag (WidgetInput::mouseAt (slider, 100, 9));
    EXPECT_EQ (slider.getLevel(), 10.0f);

    slider.mouseUp (WidgetInput::mouseAt (slider, 190, 9));
    EXPECT_FALSE (slider.isTimerRunning());
    EXPECT_FALSE (slider.isRightArrowPressed());
}

TEST (RateSlider, HoldingTheLeftArrowAtZeroKeepsReporting)
{
    RateSlider slider;
    WidgetInput::ChangeCounter changes (slider);

    slider.mouseDown (WidgetInput::mouseAt (slider, 5, 9));
    EXPECT_TRUE (slider.isLeftArrowPressed());

    for (int i = 1; i <= 3; ++i)
    {
        slider.timerCallback();
        EXPECT_EQ (slider.getLevel(), 0.0f);
        // A tick that is clamped at 0 still reports, so the count keeps rising with each tick.
        EXPECT_EQ (changes.deliver(), i);
    }

    slider.mouseUp (WidgetInput::mouseAt (slider, 5, 9));
    EXPECT_FALSE (slider.isTimerRunning());
}

TEST (RateSlider, Paints)
{
    RateSlider slider;
    slider.setLevel (500);
    juce::Image image (juce::Image::ARGB, 200, 18, true);
    juce::Graphics g (image);
    slider.paint (g);

    // The unlit part of the bar is black.
    EXPECT_EQ (image.getPixelAt (180, 2), juce::Colours::black);
}
