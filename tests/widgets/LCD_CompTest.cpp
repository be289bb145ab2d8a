/*
 * Checks the LCD display component: the category lookups that give its text line and picture cell,
 * how its setters move it in and out of number mode, its sizes and placement, the click codes its
 * presses report, and its pictures against a reference sheet. The lookups are free functions of
 * category and subcategory, and the display draws the cell lcdPictureCell picks from the picture
 * sheet at getPictureOffset. The last two tests load the whole sheet from a PNG and use
 * countDifferingPixels to compare it, pixel by pixel, with the cells EmbeddedPictures loads and
 * with what paint draws.
 */
#include "widgets/LCD_Comp.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/PaintingHelpers.h"
#include "widgets/WidgetInput.h"

#include <gtest/gtest.h>


namespace
{
    // One lookup case: a category and subcategory, the line the display should show for them, and
    // the sheet cell (column, row) of their picture.
    struct CategoryCase
    {
        int category, subcategory;
        const char* line;
        int column, row;
    };

    // A subcategory without a name leaves only the category name (2/4 gives "E. PIANO"). A
    // category without a name shows its number, followed by the subcategory name when there is one
    // ("14: Acoustic", "17"). The cell does not follow the category number: 5/0 and 5/2 give
    // columns 9 and 6.
    const CategoryCase categoryCases[] =
    {
        { 0, 0, "-----------", 0, 0 },
        { 1, 2, "PIANO: Japanese", 1, 1 },
        { 1, 0, "PIANO", 1, 0 },
        { 2, 3, "E. PIANO: Wurly", 2, 3 },
        { 2, 4, "E. PIANO", 2, 0 },
        { 3, 2, "CLAV: Harpsichord", 3, 1 },
        { 4, 4, "ORGAN: Pipe", 4, 3 },
        { 5, 0, "STRINGS", 9, 0 },
        { 5, 2, "STRINGS", 6, 0 },
        { 6, 2, "PAD", 11, 0 },
        { 7, 3, "SYNTH", 8, 0 },
        { 7, 1, "SYNTH", 7, 0 },
        { 8, 1, "BRASS / WIND", 13, 1 },
        { 8, 2, "BRASS / WIND", 14, 1 },
        { 8, 3, "BRASS / WIND", 13, 0 },
        { 9, 2, "ENSEMBLE", 16, 0 },
        { 10, 4, "HYBRID", 20, 0 },
        { 13, 2, "MISC: Electric", 13, 2 },
        { 14, 1, "14: Acoustic", 14, 1 },
        { 17, 3, "17", 17, 3 },
    };

    // A press position in the small display and the click code that press should report.
    struct PressCase
    {
        int x, y, code;
    };

    const PressCase pressCases[] =
    {
        { 70, 10, 503 },
        { 30, 10, 501 },
        { 30, 40, 502 },
        { 62, 32, 501 },
        { 63, 32, 503 },
        { 100, 33, 502 },
    };
}

TEST (LCD_Comp, CategoryLineAndPictureCellFollowTheDisplaysOwnTables)
{
    for (const auto& c : categoryCases)
    {
        SCOPED_TRACE (juce::String (c.category) + "/" + juce::String (c.subcategory));
        EXPECT_EQ (lcdCategoryLine (c.category, c.subcategory), juce::String (c.line));
        EXPECT_EQ (lcdPictureCell (c.category, c.subcategory), juce::Point<int> (c.column, c.row));
    }

    // Unknown subcategories give empty names, and an unknown category's name is its number as
    // text.
    EXPECT_EQ (lcdSubcategoryName (4, 5), juce::String());
    EXPECT_EQ (lcdSubcategoryName (4, 0), juce::String());
    EXPECT_EQ (lcdCategoryName (-1), juce::String ("-1"));
}

TEST (LCD_Comp, NumberModeAndIdTexts)
{
    LCD_Comp lcd (LCD_Comp::smallDisplay, 0, 0);

    lcd.setIdNumber (0);
    // An id of 0 shows no number.
    EXPECT_EQ (lcd.getShownNumberText(), juce::String());

    lcd.setNumber (0);
    EXPECT_TRUE (lcd.isNumberMode());
    EXPECT_EQ (lcd.getShownNumberText(), juce::String ("0"));

    lcd.setIdNumber (12);
    EXPECT_FALSE (lcd.isNumberMode());
    EXPECT_EQ (lcd.getShownNumberText(), juce::String ("12"));

    // The subcategory setter keeps number mode; the other setters leave it.
    lcd.setNumber (345);
    lcd.setSubcategory (2);
    EXPECT_EQ (lcd.getShownNumberText(), juce::String ("345"));
    lcd.setCategoryText (3, "CLAV");
    // Leaving number mode resets the number to 0 and shows the id 12 again.
    EXPECT_EQ (lcd.getShownNumberText(), juce::String ("12"));
    EXPECT_EQ (lcd.getNumber(), 0);
    EXPECT_EQ (lcd.getDetailText (1), juce::String ("CLAV"));

    lcd.setNumber (7);
    lcd.setName ("Grand");
    EXPECT_FALSE (lcd.isNumberMode());

    lcd.setNumber (7);
    lcd.setObjectInfo (-3, 1, 2, "Dyn 9ft Grand", "PIANO", "two", "three");
    EXPECT_FALSE (lcd.isNumberMode());
    // A negative id shows no number, just like 0.
    EXPECT_EQ (lcd.getShownNumberText(), juce::String());
    EXPECT_EQ (lcd.getCategory(), 1);
    EXPECT_EQ (lcd.getSubcategory(), 2);
    EXPECT_EQ (lcd.getName(), juce::String ("Dyn 9ft Grand"));
    EXPECT_EQ (lcd.getDetailText (3), juce::String ("three"));
}

TEST (LCD_Comp, SizesAndPlacement)
{
    LCD_Comp small (LCD_Comp::smallDisplay, 280, 150);
    // The small display keeps its own 216 by 48 size, whatever size is passed.
    EXPECT_EQ (small.getBounds(), juce::Rectangle<int> (0, 0, 216, 48));

    LCD_Comp program (LCD_Comp::programDisplay, 280, 150);
    EXPECT_EQ (program.getPictureOffset(), juce::Point<int> (34, 23));
    EXPECT_EQ (program.getWidth(), 280);

    LCD_Comp fx (LCD_Comp::fxChainDisplay, 212, 103);
    EXPECT_EQ (fx.getPictureOffset(), juce::Point<int> (0, 0));

    program.setPositionAndScale (10, 20, 1.0f);
    EXPECT_EQ (program.getBounds(), juce::Rectangle<int> (10, 20, 280, 150));
    program.placeAt (5, 6);
    // placeAt moves by the given amounts from the stored position: (10, 20) + (5, 6) = (15, 26).
    EXPECT_EQ (program.getBounds(), juce::Rectangle<int> (15, 26, 280, 150));

    // Moving to the stored position does nothing, even when the component sits elsewhere.
    program.setPosition (10, 20);
    // The stored position is still (10, 20), so this call leaves the component at (15, 26).
    EXPECT_EQ (program.getPosition(), juce::Point<int> (15, 26));
    program.setPosition (40, 50);
    EXPECT_EQ (program.getBounds(), juce::Rectangle<int> (40, 50, 280, 150));
}

TEST (LCD_Comp, PressesAndReleasesReportTheirClickCodes)
{
    LCD_Comp lcd (LCD_Comp::smallDisplay, 0, 0);
    WidgetInput::ChangeCounter changes (lcd);
    int seen = 0;
    // Reads the click code each time a change notification is delivered.
    changes.onChange = [&] { seen = lcd.getClickCode(); };

    for (const auto& c : pressCases)
    {
        SCOPED_TRACE (juce::String (c.x) + "," + juce::String (c.y));
        const auto before = changes.count;

        lcd.mouseDown (WidgetInput::mouseAt (lcd, c.x, c.y));
        EXPECT_EQ (changes.deliver(), before + 1);
        EXPECT_EQ (seen, c.code);

        lcd.mouseUp (WidgetInput::mouseAt (lcd, c.x, c.y));
        EXPECT_EQ (changes.deliver(), before + 2);
        // Every release reports 506, wherever the press was.
        EXPECT_EQ (seen, 506);
    }
}

TEST (LCD_Comp, EveryDisplayTypePaints)
{
    const int types[] = { LCD_Comp::programDisplay, LCD_Comp::multiDisplay, LCD_Comp::fxChainDisplay, LCD_Comp::smallDisplay };

    for (auto type : types)
    {
        LCD_Comp lcd (type, 280, 150);
        // Texts longer than their fields, and a category and subcategory without names, make
        // painting handle overflow.
        lcd.setObjectInfo (1234, 17, 4, "A name far too long for the display's name field",
                           "A first detail line that does not fit", "A second detail line that does not fit",
                           "A third detail line that does not fit either");

        juce::Image image (juce::Image::ARGB, lcd.getWidth(), lcd.getHeight(), true);
        juce::Graphics g (image);
        lcd.paint (g);

        if (type == LCD_Comp::programDisplay || type == LCD_Comp::multiDisplay)
        {
            // The program and multi displays fill their background with opaque black.
            EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::black);
        }
    }
}

//==============================================================================
namespace
{
    // The whole sheet as the generator drew it (its PNG decodes to the same pixels the sheet
    // had when it was embedded whole).
    juce::Image loadWholeSheet()
    {
        // JUCE returns an invalid image when the file cannot be read, and the callers' asserts
        // catch that.
        return juce::ImageFileFormat::loadFrom (juce::File (NV8_PICTURE_DIR).getChildFile ("lcdSheet.png"));
    }
}

TEST (LCD_Comp, EachSheetCellIsTheSamePartOfTheWholeSheet)
{
    const auto sheet = loadWholeSheet();
    ASSERT_EQ (sheet.getBounds(), juce::Rectangle<int> (4453, 520));
    int compared = 0, partial = 0;

    // The loops run one cell past the sheet on every side, so cells just outside it are checked
    // too.
    for (int row = -1; row <= 6; ++row)
    {
        for (int column = -1; column <= 22; ++column)
        {
            SCOPED_TRACE (juce::String (column) + "," + juce::String (row));
            // This is the area of the sheet the cell covers, cut to the sheet, so cells at the
            // right and bottom edges come out shorter.
            const auto part = juce::Rectangle<int> (column * LCD_Comp::cellWidth, row * LCD_Comp::cellHeight,
                                                    LCD_Comp::cellWidth, LCD_Comp::cellHeight)
                                  .getIntersection (sheet.getBounds());
            const auto cell = EmbeddedPictures::loadCell (PictureNames::lcdSheet, column, row);

            if (part.isEmpty())
            {
                // A cell lying wholly outside the sheet must not load.
                EXPECT_FALSE (cell.isValid());
                continue;
            }

            ASSERT_TRUE (cell.isValid());
            ASSERT_EQ (cell.getBounds(), part.withZeroOrigin());
            EXPECT_EQ (countDifferingPixels (cell, sheet.getClippedImage (part), cell.getBounds()), 0);
            ++compared;
            // A cell cut by the sheet's edge counts as partial.
            partial += part.getWidth() < LCD_Comp::cellWidth || part.getHeight() < LCD_Comp::cellHeight ? 1 : 0;
        }
    }

    // 22 columns by 6 rows overlap the sheet.
    EXPECT_EQ (compared, 22 * 6);
    // Only the last column and the last row are cut short: 22 + 6 cells, with the shared corner
    // counted once.
    EXPECT_EQ (partial, 22 + 6 - 1);
}

TEST (LCD_Comp, TheDisplayDrawsTheSamePixelsAsTheWholeSheetWouldForEveryCategory)
{
    // Every cell the lookup gives, also for unusual numbers, drawn as the whole sheet's part
    // at the display's place, at two scales; the rows of the name band are left out.
    const auto sheet = loadWholeSheet();
    ASSERT_TRUE (sheet.isValid());

    for (auto scale : { 1.0f, 1.5f })
    {
        for (int category = -2; category <= 22; ++category)
        {
            for (int subcategory = -1; subcategory <= 6; ++subcategory)
            {
                // Category 22 is drawn in a multi display, which always shows cell (0, 1); all
                // other categories, negative and out-of-range ones included, use the lookup.
                const auto type = category == 22 ? LCD_Comp::multiDisplay : LCD_Comp::programDisplay;
                const auto cell = type == LCD_Comp::multiDisplay ? juce::Point<int> (0, 1) : lcdPictureCell (category, subcategory);
                SCOPED_TRACE (juce::String (scale) + ": " + juce::String (category) + "/" + juce::String (subcategory));

                LCD_Comp lcd (type, 280, 150);
                lcd.setPositionAndScale (0, 0, scale);
                lcd.setObjectInfo (0, category, subcategory, {}, {}, {}, {});
                juce::Image drawn (juce::Image::ARGB, lcd.getWidth(), lcd.getHeight(), true);
                {
                    juce::Graphics g (drawn);
                    lcd.paint (g);
                }

                const auto offset = lcd.getPictureOffset();
                // The expected picture is a black background with the sheet's cell drawn at the
                // unscaled picture offset, all under the same scale the display was given.
                juce::Image expected (juce::Image::ARGB, lcd.getWidth(), lcd.getHeight(), true);
                {
                    juce::Graphics g (expected);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    g.fillAll (juce::Colours::black);
                    g.drawImage (sheet, offset.x, offset.y, LCD_Comp::cellWidth, LCD_Comp::cellHeight,
                                 cell.x * LCD_Comp::cellWidth, cell.y * LCD_Comp::cellHeight, LCD_Comp::cellWidth, LCD_Comp::cellHeight);
                }

                // Turns an unscaled y into the scaled row it falls on, rounding down.
                auto rowOf = [scale] (int y) { return (int) ((float) y * scale); };
                const auto width = lcd.getWidth();
                // The name band lies between unscaled rows offset.y + 26 and offset.y + 53, and
                // one row above it and two below are left out as a margin. For an offset y of 23
                // at scale 1.5, the band's edges become rows 73 and 114, so rows 0 to 71 and rows
                // from 116 on are compared.
                const auto aboveBand = juce::Rectangle<int> (0, 0, width, rowOf (offset.y + 26) - 1);
                const auto belowBand = juce::Rectangle<int> (0, rowOf (offset.y + 53) + 2, width,
                                                             rowOf (offset.y + LCD_Comp::cellHeight) - rowOf (offset.y + 53) - 2);

                EXPECT_EQ (countDifferingPixels (drawn, expected, aboveBand), 0);
                EXPECT_EQ (countDifferingPixels (drawn, expected, belowBand), 0);
            }
        }
    }
}
