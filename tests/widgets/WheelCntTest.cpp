/*
 * Tests WheelCnt, a wheel for values 0 to 127 drawn as one of 35 frames (0 to 34). Construction
 * clamps the start value. Dragging moves one step per pixel, measured from the value at the press.
 * With the fourth constructor argument true, the wheel springs back to 64 on release and is
 * opaque. The file also covers wheel steps and scaling of the base bounds. Change messages are
 * counted with WidgetInput::ChangeCounter, and setValue with false sends none.
 */
#include "widgets/WheelCnt.h"
#include "widgets/WidgetInput.h"

#include <gtest/gtest.h>

namespace
{
    // Presses and drags once at x = 10 without releasing, so a later mouseDrag is still measured
    // from this press.
    void drag (WheelCnt& wheel, int fromY, int toY)
    {
        wheel.mouseDown (WidgetInput::mouseAt (wheel, 10, fromY));
        wheel.mouseDrag (WidgetInput::mouseAt (wheel, 10, toY));
    }
}

TEST (WheelCnt, FrameIndexInSinglePrecision)
{
    struct Case { int value, frame; };
    // The frame is the value times 34 over 127, taken down to a whole number: 126 gives 33.73, so
    // frame 33; 64 gives 17.13, so 17; 4 gives 1.07, so 1.
    const Case cases[] = { { 127, 34 }, { 126, 33 }, { 64, 17 }, { 1, 0 }, { 0, 0 }, { 4, 1 } };

    WheelCnt wheel (nullptr, 0, 0, false);

    for (const auto& c : cases)
    {
        wheel.setValue (c.value, false);
        EXPECT_EQ (wheel.getFrameIndex(), c.frame) << c.value;
    }
}

TEST (WheelCnt, ConstructionLimitsTheInitialValue)
{
    WheelCnt high (nullptr, 0, 300, false);
    EXPECT_EQ (high.getValue(), 127);
    // An initial 300 is clamped to 127 and shows the last frame.
    EXPECT_EQ (high.getFrameIndex(), 34);

    WheelCnt low (nullptr, 0, -4, true);
    EXPECT_EQ (low.getValue(), 0);
    EXPECT_TRUE (low.isOpaque());
}

TEST (WheelCnt, DraggingStopsAtBothEnds)
{
    WheelCnt mod (nullptr, 0, 0, false);
    WidgetInput::ChangeCounter changes (mod);

    // Dragging up 200 pixels from 0 stops at 127 and sends a single change message.
    drag (mod, 220, 20);
    EXPECT_EQ (mod.getValue(), 127);
    EXPECT_EQ (changes.deliver(), 1);

    mod.mouseUp (WidgetInput::mouseAt (mod, 10, 20));
    EXPECT_EQ (mod.getValue(), 127);

    // Dragging down 380 pixels from 127 stops at 0.
    drag (mod, 20, 400);
    EXPECT_EQ (mod.getValue(), 0);
    EXPECT_EQ (changes.deliver(), 2);

    // One step per pixel from the value at the press.
    drag (mod, 100, 90);
    // Dragging 10 pixels above the press at y = 100 gives 10. The drag to y = 97 is also measured
    // from that press, 3 pixels above it.
    EXPECT_EQ (mod.getValue(), 10);
    mod.mouseDrag (WidgetInput::mouseAt (mod, 10, 97));
    EXPECT_EQ (mod.getValue(), 3);
}

TEST (WheelCnt, PitchWheelSpringsBackToTheMiddle)
{
    WheelCnt pitch (nullptr, 0, 64, true);
    WidgetInput::ChangeCounter changes (pitch);

    drag (pitch, 100, 80);
    // Dragging 20 pixels up from 64 gives 84.
    EXPECT_EQ (pitch.getValue(), 84);
    EXPECT_EQ (changes.deliver(), 1);

    pitch.mouseUp (WidgetInput::mouseAt (pitch, 10, 80));
    // Release returns the wheel to 64 and sends its own change message.
    EXPECT_EQ (pitch.getValue(), 64);
    EXPECT_EQ (changes.deliver(), 2);

    pitch.mouseDown (WidgetInput::mouseAt (pitch, 10, 80));
    pitch.mouseUp (WidgetInput::mouseAt (pitch, 10, 80));
    // A press and release without moving leaves 64 as it is and sends nothing.
    EXPECT_EQ (changes.deliver(), 2);
}

TEST (WheelCnt, MouseWheelAndDisplayUpdates)
{
    WheelCnt mod (nullptr, 0, 126, false);
    WidgetInput::ChangeCounter changes (mod);
    const auto at = WidgetInput::mouseAt (mod, 5, 5);

    mod.mouseWheelMove (at, WidgetInput::wheel (0.0f, 0.2f));
    // A wheel delta of 0.2 up moves 126 by one, to 127.
    EXPECT_EQ (mod.getValue(), 127);
    EXPECT_EQ (changes.deliver(), 1);

    mod.mouseWheelMove (at, WidgetInput::wheel (0.0f, 0.2f));
    // At 127 a further step up changes nothing and sends no message.
    EXPECT_EQ (changes.deliver(), 1);

    mod.mouseWheelMove (at, WidgetInput::wheel (0.3f, 0.0f));
    mod.mouseWheelMove (at, WidgetInput::wheel (0.0f, -0.2f));
    // The value ends at 126 after these two calls, with one more message in total.
    EXPECT_EQ (mod.getValue(), 126);
    EXPECT_EQ (changes.deliver(), 2);

    // Values shown from the instrument are not reported back.
    mod.setValue (3, false);
    EXPECT_EQ (mod.getValue(), 3);
    EXPECT_EQ (changes.deliver(), 2);
}

TEST (WheelCnt, ScaleAndPaint)
{
    WheelCnt wheel (nullptr, 0, 64, true);
    wheel.setBaseBounds (86, 45, 31, 112);
    EXPECT_EQ (wheel.getBounds(), juce::Rectangle<int> (86, 45, 31, 112));

    wheel.setScale (1.5f);
    // Each base coordinate is multiplied by 1.5 and the fraction dropped: 45 gives 67.5, so 67,
    // and 31 gives 46.5, so 46.
    EXPECT_EQ (wheel.getBounds(), juce::Rectangle<int> (129, 67, 46, 168));

    juce::Image image (juce::Image::ARGB, wheel.getWidth(), wheel.getHeight(), true);
    juce::Graphics g (image);
    wheel.paint (g);
    // The wheel was built opaque, so paint covers the top-left pixel.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 255);
}
