/*
 * Tests drive BigKnob directly with WidgetInput's mouse and wheel events and count its change
 * callbacks with ChangeCounter, whose deliver() runs pending callbacks and returns the running
 * total so far. They cover how a mouse point maps to one of 36 positions, the sign of the step
 * reported with each change, the filmstrip frame painted over a shadow for each position, and
 * placement relative to a default spot.
 */
#include "widgets/BigKnob.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/WidgetInput.h"

#include <gtest/gtest.h>

namespace
{
    struct AngleCase
    {
        int x, y, position;
    };

    // Points are relative to the knob centre at (50, 50); position 0 is straight below and counts
    // up through left, above and right. The expected values fit the angle times 35 / 360 rounded
    // down: 90 degrees gives 8.75, so 8, and about 358.6 degrees at (51, 90) gives 34.
    const AngleCase angleCases[] =
    {
        { 50, 90, 0 },      // straight below
        { 50, 50, 0 },      // the centre pixel
        { 10, 90, 4 },      // 45 degrees
        { 10, 50, 8 },      // left, 90 degrees
        { 10, 10, 13 },     // 135 degrees
        { 50, 10, 17 },     // above, 180 degrees
        { 90, 10, 21 },     // 225 degrees
        { 90, 50, 26 },     // right, 270 degrees
        { 90, 90, 30 },     // 315 degrees
        { 51, 90, 34 },     // just short of a full turn
        { 49, 90, 0 },
    };

    void turnWheel (BigKnob& knob, float deltaY)
    {
        knob.mouseWheelMove (WidgetInput::mouseAt (knob, 50, 50), WidgetInput::wheel (0.0f, deltaY));
    }
}

TEST (BigKnob, PositionFromTheMouseAngle)
{
    for (const auto& c : angleCases)
    {
        SCOPED_TRACE (juce::String (c.x) + "," + juce::String (c.y));
        EXPECT_EQ (bigKnobPositionAt (c.x, c.y), c.position);
    }
}

TEST (BigKnob, DraggingRoundReportsEachStep)
{
    BigKnob knob;
    WidgetInput::ChangeCounter changes (knob);
    std::vector<int> steps;
    // Records the step seen at each delivered callback; the first drag changes nothing, so six
    // drags keep five steps.
    changes.onChange = [&] { steps.push_back (knob.getStep()); };

    struct Drag { int x, y, position, messages; };
    const Drag drags[] =
    {
        { 50, 90, 0, 0 },   // unchanged: nothing sent
        { 10, 50, 8, 1 },
        { 50, 10, 17, 2 },
        { 90, 50, 26, 3 },
        { 50, 10, 17, 4 },
        { 50, 50, 0, 5 },
    };

    for (const auto& d : drags)
    {
        knob.mouseDrag (WidgetInput::mouseAt (knob, d.x, d.y));
        EXPECT_EQ (knob.getPosition(), d.position);
        EXPECT_EQ (changes.deliver(), d.messages);
    }

    // The step carries the sign of the position change: 0 to 8, 8 to 17 and 17 to 26 give 1, while
    // 26 to 17 and 17 to 0 give -1.
    EXPECT_EQ (steps, (std::vector<int> { 1, 1, 1, -1, -1 }));
}

TEST (BigKnob, WheelWrapsRoundAndReportsTheDirectionOfTheJump)
{
    BigKnob knob;
    WidgetInput::ChangeCounter changes (knob);
    EXPECT_EQ (knob.getStep(), 0);

    // Wheeling down from 0 wraps to 35, yet the step is 1 because 35 lies above 0; wheeling up
    // from 35 wraps to 0 with step -1.
    turnWheel (knob, -1.0f);
    EXPECT_EQ (knob.getPosition(), 35);
    EXPECT_EQ (knob.getStep(), 1);

    turnWheel (knob, 0.5f);
    EXPECT_EQ (knob.getPosition(), 0);
    EXPECT_EQ (knob.getStep(), -1);

    // Two steps before the owner runs: one callback, which sees the last step.
    EXPECT_EQ (changes.deliver(), 1);

    // A purely horizontal wheel move leaves the position alone and sends no further callback, so
    // the total stays 1.
    knob.mouseWheelMove (WidgetInput::mouseAt (knob, 50, 50), WidgetInput::wheel (1.0f, 0.0f));
    EXPECT_EQ (knob.getPosition(), 0);
    EXPECT_EQ (changes.deliver(), 1);
}

TEST (BigKnob, FrameFollowsThePositionAndPaints)
{
    BigKnob knob;
    const char* const strips[] = { PictureNames::bigKnobStrip1, PictureNames::bigKnobStrip2,
                                   PictureNames::bigKnobStrip3, PictureNames::bigKnobStrip4 };

    for (int p = 0; p <= 35; ++p)
    {
        EXPECT_EQ (knob.getPosition(), p);
        EXPECT_EQ (knob.getFrameIndex(), p);

        // the frame of the position, from the strip that holds it, over the knob's shadow
        juce::Image painted (juce::Image::ARGB, 120, 120, true), expected (juce::Image::ARGB, 120, 120, true);
        {
            juce::Graphics g (painted);
            knob.paint (g);
        }
        {
            juce::Graphics g (expected);
            g.setColour (juce::Colour (0xaa000000));
            g.fillEllipse (3.0f, 3.0f, 102.0f, 102.0f);
            g.setOpacity (1.0f);
            // Positions are spread over four strips of nine frames taken 101 pixels apart:
            // position 20 is frame 2 of the third strip, read from source x 202.
            g.drawImage (EmbeddedPictures::load (strips[p / 9]), 0, 0, 100, 100, (p % 9) * 101, 0, 100, 100);
        }

        EXPECT_EQ (painted.getPixelAt (50, 20), expected.getPixelAt (50, 20)) << "position " << p;
        EXPECT_EQ (painted.getPixelAt (80, 60), expected.getPixelAt (80, 60)) << "position " << p;
        EXPECT_EQ (painted.getPixelAt (30, 75), expected.getPixelAt (30, 75)) << "position " << p;
        // Each upward wheel move advances one position, so the loop walks 0 to 35.
        turnWheel (knob, 1.0f);
    }
}

TEST (BigKnob, Placement)
{
    BigKnob knob;
    EXPECT_EQ (knob.getWidth(), 120);
    EXPECT_EQ (knob.getHeight(), 120);

    // placeAt offsets the default bounds at (620, 30): (16, 64) gives (636, 94), and (0, 0) brings
    // the knob back to the default.
    knob.setDefaultBounds();
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (620, 30, 120, 120));
    knob.placeAt (16, 64);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (636, 94, 120, 120));
    knob.placeAt (0, 0);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (620, 30, 120, 120));
}
