#include "support/PictureTable.h"

#include <gtest/gtest.h>

// The small widgets draw from these pictures with fixed source rectangles.
TEST (WidgetPictures, SmallWidgetPicturesHaveTheirSizesAndFilmstripLayout)
{
    PictureTable::expectPictures ({
        // the display's 4453 x 520 sheet, embedded as 22 x 6 cells of 212 x 103 (those at the
        // right and bottom edges are what is left of the sheet there)
        { "lcdSheet.0.0", 212, 103, 1, 212, 212 },
        { "lcdSheet.20.4", 212, 103, 1, 212, 212 },
        { "lcdSheet.21.0", 1, 103, 1, 1, 1 },
        { "lcdSheet.0.5", 212, 5, 1, 212, 212 },
        { "lcdSheet.21.5", 1, 5, 1, 1, 1 },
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
