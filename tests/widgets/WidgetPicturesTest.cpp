#include "widgets/EmbeddedPictures.h"

#include <gtest/gtest.h>

// The small widgets draw from these pictures with fixed source rectangles.
TEST (WidgetPictures, SmallWidgetPicturesHaveTheirSizesAndFilmstripLayout)
{
    struct Listed
    {
        const char* name;
        int width, height, frames, frameWidth, pitch;
    };

    const Listed listed[] =
    {
        { "lcdSheet", 4453, 520, 1, 4453, 4453 },
        { "lcdSmallPanel", 216, 48, 1, 216, 216 },
        { "bigKnobStrip1", 908, 100, 9, 100, 101 },
        { "bigKnobStrip2", 908, 100, 9, 100, 101 },
        { "bigKnobStrip3", 908, 100, 9, 100, 101 },
        { "bigKnobStrip4", 908, 100, 9, 100, 101 },
        { "wheelStrip", 2378, 260, 35, 65, 68 },
        { "meterStrip", 3, 107, 1, 3, 3 },
        { "rateSliderBar", 200, 18, 1, 200, 200 },
        { "rateSliderPressed", 200, 18, 1, 200, 200 },
        { "checkBoxTicked", 20, 11, 1, 20, 20 },
        { "checkBoxUnticked", 20, 11, 1, 20, 20 },
        { "checkBoxPressed", 20, 11, 1, 20, 20 },
    };

    for (const auto& l : listed)
    {
        SCOPED_TRACE (l.name);
        const auto* entry = EmbeddedPictures::find (l.name);
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->frames, l.frames);
        EXPECT_EQ (entry->frameWidth, l.frameWidth);
        EXPECT_EQ (entry->pitch, l.pitch);

        auto image = EmbeddedPictures::load (l.name);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (l.width, l.height));
    }
}
