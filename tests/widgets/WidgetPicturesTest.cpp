#include "support/PictureTable.h"

#include <gtest/gtest.h>

// The small widgets draw from these pictures with fixed source rectangles.
TEST (WidgetPictures, SmallWidgetPicturesHaveTheirSizesAndFilmstripLayout)
{
    PictureTable::expectPictures ({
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
    });
}
