/*
 * Tests Vu_Meter. vuMeterDarkRows maps a level from 0 to 127 to the number of unlit rows. setLevel
 * raises the shown level and starts a decay, which steps the level down by 8 every 60 ms until it
 * reaches 0. The file also checks the default bounds and that painting covers the bottom row at
 * any level.
 */
#include "widgets/Vu_Meter.h"

#include <gtest/gtest.h>

TEST (Vu_Meter, LitRowsFollowTheLevel)
{
    struct Case { int level, dark; };
    // At scale 1.0, level 127 lights all 107 rows and level 0 leaves all 107 dark. Level 64 leaves
    // 53 dark and level 100 leaves 23 dark.
    const Case cases[] = { { 127, 0 }, { 64, 53 }, { 1, 106 }, { 0, 107 }, { 100, 23 } };

    for (const auto& c : cases)
        EXPECT_EQ (vuMeterDarkRows (c.level, 1.0f), c.dark) << c.level;
}

TEST (Vu_Meter, DecaysByEightEverySixtyMillisecondsAndStops)
{
    Vu_Meter meter;
    EXPECT_FALSE (meter.isDecaying());

    meter.setLevel (100);
    EXPECT_TRUE (meter.isDecaying());
    EXPECT_EQ (meter.getDecayInterval(), 60);

    std::vector<int> levels;

    while (meter.isDecaying() && levels.size() < 20)
    {
        meter.timerCallback();
        levels.push_back (meter.getLevel());
    }

    // Starting from 100, each callback subtracts 8. The step from 4 stops at 0 and ends the decay,
    // which makes 12 steps.
    EXPECT_EQ (levels, (std::vector<int> { 92, 84, 76, 68, 60, 52, 44, 36, 28, 20, 12, 0 }));
    EXPECT_FALSE (meter.isDecaying());
}

TEST (Vu_Meter, LowerLevelsAreIgnoredEqualOnesRestart)
{
    Vu_Meter meter;
    meter.setLevel (60);
    // This level is below the one shown, so it is ignored.
    meter.setLevel (50);
    EXPECT_EQ (meter.getLevel(), 60);

    // 52, 44, 36, 28, 20, 12, then 4 becomes 0.
    for (int i = 0; i < 7; ++i)
        meter.timerCallback();

    EXPECT_EQ (meter.getLevel(), 0);
    EXPECT_FALSE (meter.isDecaying());

    meter.setLevel (60);
    // This level equals the one shown and starts the decay again.
    meter.setLevel (60);
    EXPECT_TRUE (meter.isDecaying());
    EXPECT_EQ (meter.getLevel(), 60);
}

TEST (Vu_Meter, DefaultBoundsAndPaint)
{
    Vu_Meter meter;
    meter.setDefaultBounds();
    EXPECT_EQ (meter.getBounds(), juce::Rectangle<int> (8, 406, 5, 109));
    EXPECT_TRUE (meter.isVisible());
    EXPECT_TRUE (meter.isOpaque());

    for (int level : { 0, 1, 64, 127 })
    {
        meter.setLevel (level);
        juce::Image image (juce::Image::ARGB, 5, 109, true);
        juce::Graphics g (image);
        meter.paint (g);
        // The bottom pixel is opaque even at level 0.
        EXPECT_EQ (image.getPixelAt (2, 108).getAlpha(), 255);
    }
}
