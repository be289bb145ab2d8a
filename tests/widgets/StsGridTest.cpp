/*
 * Tests StsGrid, a scrolling list that shows objects from an ObjectBankStore as rows in two
 * columns, with a scroll bar on the right. The Grid fixture fills a store with ModelFixtures
 * records, builds a grid with fixed columns, metrics and colours, and sets the type and channel
 * used in its events. Tests then drive selection, stepping, the wheel, presses, drags and timer
 * ticks. They read back rows, the top row and the scroll position, and the queued event words,
 * which takeEvents drains and EditorEvent decodes. Rendering tests compare the cached image from
 * renderImage with what paint draws.
 */
#include "PaintingHelpers.h"
#include "model/ObjectBankStore.h"
#include "model/EditorEvent.h"
#include "model/ObjectTypes.h"
#include "support/ModelFixtures.h"
#include "widgets/StsGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    /** A bank of count used slots named "Object n", category byte n % 3 + 1 for programs. */
    void fillStore (ObjectBankStore& store, int typeCode, int count, int emptySlots = 0,
                    const std::string& namePrefix = "Object ")
    {
        // One record per used slot.
        std::vector<RecordBuilders::Bytes> records;

        for (int n = 1; n <= count; ++n)
        {
            auto r = ModelFixtures::makeSizedRecord (namePrefix + std::to_string (n), 60, 0);
            // Byte 30 holds the category n % 3 + 1, so n = 1, 2, 3 get 2, 3, 1. Category 2
            // therefore picks ids 1 and 4 of 6.
            r[30] = (std::uint8_t) (n % 3 + 1);
            records.push_back (r);
        }

        // Empty records become unused slots after the named ones.
        for (int n = 0; n < emptySlots; ++n)
            records.push_back ({});

        // One further empty record is appended and left out of the count passed to indexImage,
        // which is size - 1.
        records.push_back ({});
        store.indexImage (typeCode, ModelFixtures::toBlock (RecordBuilders::makeBankImage (typeCode, records)),
                          (int) records.size() - 1);
    }

    struct Word { int code, id, type, channel, value; };

    Word decode (juce::int64 w)
    {
        return { EditorEvent::getCode (w), EditorEvent::getId (w), EditorEvent::getType (w),
                 EditorEvent::getChannel (w), EditorEvent::getValue (w) };
    }

    /** A chooser's grid: columns 50 and 180, 274 x 476 (14 rows of 34 pixels). */
    struct Grid  : public ::testing::Test
    {
        // Refills the store, then configures the grid in the order used throughout: columns,
        // metrics, colours, base bounds (99, 10, 274, 476), and finally type 11 on channel 3.
        void build (int typeCode, int count, int emptySlots = 0)
        {
            fillStore (store, typeCode, count, emptySlots);
            grid = std::make_unique<StsGrid> (&store);
            grid->setColumnWidths ({ 50, 180 });
            grid->setDefaultMetrics();
            grid->setDefaultColours();
            grid->setBaseBounds (99, 10, 274, 476);
            grid->setTypeAndChannel (11, 3);
        }

        // Drains the grid's queue, so each call returns only the words queued since the previous
        // call.
        std::vector<Word> takeWords()
        {
            juce::Array<juce::int64> words;
            grid->takeEvents (words);
            std::vector<Word> result;

            for (auto w : words)
                result.push_back (decode (w));

            return result;
        }

        std::vector<int> codesOf (const std::vector<Word>& words)
        {
            std::vector<int> codes;

            for (auto& w : words)
                codes.push_back (w.code);

            return codes;
        }

        ObjectBankStore store;
        std::unique_ptr<StsGrid> grid;
    };
}

TEST (StsGridText, IdsAreZeroPaddedToFourDigits)
{
    struct Case { int id; const char* text; };
    const Case cases[] = { { 0, "0000" }, { 7, "0007" }, { 42, "0042" }, { 512, "0512" }, { 999, "0999" },
                           { 1000, "1000" }, { 4096, "4096" }, { 12345, "12345" } };

    for (auto& c : cases)
        EXPECT_EQ (StsGrid::formatIdText (c.id), c.text);
}

TEST_F (Grid, SetUpPlacesTheGridAtItsBaseBoundsAndListsByMode)
{
    build (ObjectType::program, 6, 3);
    // The base x of 99 does not appear: x is 0. placeAt(20, 5) then sets x to 20 and adds 5 to the
    // base y of 10.
    EXPECT_EQ (grid->getBounds(), juce::Rectangle<int> (0, 10, 274, 476));
    // 476 / 34 = 14 visible rows.
    EXPECT_EQ (grid->getVisibleRows(), 14);
    // Before any list is loaded the grid has 128 rows, with id 1 selected.
    EXPECT_EQ (grid->getRows(), 128);
    EXPECT_EQ (grid->getSelectedId(), 1);

    grid->placeAt (20, 5);
    EXPECT_EQ (grid->getBounds(), juce::Rectangle<int> (20, 15, 274, 476));

    // Mode 4 lists the 6 used slots and skips the 3 empty ones.
    grid->loadObjectList (4, 0);
    EXPECT_EQ (grid->getRows(), 6);
    EXPECT_EQ (grid->getIdList(), juce::Array<int> ({ 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ (grid->getListMode(), 4);

    grid->loadObjectList (0, 0);
    EXPECT_EQ (grid->getRows(), store.getSlotCount());

    // Mode 2 with argument 2 keeps the ids whose category byte is 2: n = 1 and n = 4.
    grid->loadObjectList (2, 2);
    EXPECT_EQ (grid->getIdList(), juce::Array<int> ({ 1, 4 }));

    // Mode 7 with no list given yields no rows.
    grid->loadObjectList (7, 0);
    EXPECT_EQ (grid->getRows(), 0);

    // setIdList takes the array's contents and leaves it empty. It keeps ids outside the store,
    // switches the mode to 7, and queues no event.
    juce::Array<int> ids { 9, 4000, -3 };
    grid->setIdList (ids);
    EXPECT_TRUE (ids.isEmpty());
    EXPECT_EQ (grid->getRows(), 3);
    EXPECT_EQ (grid->getListMode(), 7);
    EXPECT_TRUE (takeWords().empty());
}

TEST_F (Grid, ANewListKeepsTheSelectedIdButHighlightsNoRowUntilSelected)
{
    build (ObjectType::program, 30);
    grid->loadObjectList (4, 0);
    // Id 20 is row 19. The view jumps to the last page, 30 - 14 = 16, while the scroll position
    // stays 0.
    grid->selectById (20, false);
    EXPECT_EQ (grid->getSelectedRow(), 19);
    EXPECT_EQ (grid->getTopRow(), 16);     // the last page of 30 rows in a 14-row view
    EXPECT_EQ (grid->getScrollPosition(), 0);

    grid->loadObjectList (4, 0);
    EXPECT_EQ (grid->getSelectedRow(), -1);
    EXPECT_EQ (grid->getSelectedId(), 20);
    EXPECT_EQ (grid->getTopRow(), 0);

    // Across the selection and the reload only one word is queued: code 14 with id 20.
    auto words = takeWords();
    ASSERT_EQ (words.size(), 1u);
    EXPECT_EQ (words[0].code, 14);
    EXPECT_EQ (words[0].value, 20);

    // With notification a selection also says it was chosen; an unknown id does nothing.
    grid->selectById (5, true);
    EXPECT_EQ (codesOf (takeWords()), (std::vector<int> { 14, 7 }));
    grid->selectById (99, true);
    EXPECT_TRUE (takeWords().empty());
    EXPECT_EQ (grid->getSelectedId(), 5);
}

TEST_F (Grid, SelectingAndSteppingStayInsideTheList)
{
    build (ObjectType::program, 10);
    grid->loadObjectList (4, 0);

    // Rows 10 and -1 lie outside the 10-row list, so both are ignored and nothing is queued.
    grid->selectRow (10);
    grid->selectRow (-1);
    EXPECT_TRUE (takeWords().empty());
    EXPECT_EQ (grid->getSelectedRow(), -1);

    grid->selectRow (9);
    EXPECT_EQ (grid->getSelectedId(), 10);
    takeWords();

    // Past the end the row stays, but the step is still reported with the unchanged id.
    grid->stepSelection (1);
    auto words = takeWords();
    ASSERT_EQ (words.size(), 1u);
    EXPECT_EQ (words[0].code, 7);
    EXPECT_EQ (words[0].value, 10);
    EXPECT_EQ (grid->getSelectedRow(), 9);

    // Stepping back queues code 14 for the new selection and then code 7.
    grid->stepSelection (-1);
    EXPECT_EQ (codesOf (takeWords()), (std::vector<int> { 14, 7 }));
    EXPECT_EQ (grid->getSelectedId(), 9);

    // Rows beyond a shorter id list read as id 0.
    grid->setDefaultMetrics();
    grid->selectRow (50);
    EXPECT_EQ (grid->getSelectedRow(), 50);
    EXPECT_EQ (grid->getSelectedId(), 0);
}

TEST_F (Grid, PostedWordsCarryCodeTypeChannelAndSelectedId)
{
    build (ObjectType::velocityPattern, 20);
    grid->loadObjectList (4, 0);
    grid->setTypeAndChannel (164, 2);
    grid->selectById (17, false);
    takeWords();

    // Even a zero step queues two words, and the second is the code 7 report.
    grid->stepSelection (0);
    juce::Array<juce::int64> raw;
    grid->takeEvents (raw);
    ASSERT_EQ (raw.size(), 2);
    // The word layout as asserted: code from bit 48, id in bits 32-47, type * 16 + channel in bits
    // 16-31 (164 * 16 + 2 = 2626), and the value in the low 16 bits.
    EXPECT_EQ (raw[1], (juce::int64) ((7ull << 48) | (164ull << 32) | ((164ull * 16 + 2) << 16) | 17));

    auto w = decode (raw[1]);
    EXPECT_EQ (w.code, 7);
    EXPECT_EQ (w.id, 164);
    EXPECT_EQ (w.type, 164);
    EXPECT_EQ (w.channel, 2);
    EXPECT_EQ (w.value, 17);
    EXPECT_TRUE (grid->getEventQueue().isEmpty());
}

TEST_F (Grid, AShortListNeverScrollsAndAPressBelowItSelectsTheLastRow)
{
    build (ObjectType::program, 5);
    grid->loadObjectList (4, 0);
    grid->renderImage();

    for (auto delta : { -1.0f, -1.0f, 1.0f, 0.0f, -1.0f })
    {
        // Five rows fit in the 14-row view, so the wheel never moves the list in either direction.
        grid->wheel (delta);
        EXPECT_EQ (grid->getTopRow(), 0);
        EXPECT_EQ (grid->getScrollPosition(), 0);
    }

    // The list fits: a press in the scroll area does nothing.
    grid->pressAt (260, 300, false);
    EXPECT_FALSE (grid->isTimerRunning());
    EXPECT_EQ (grid->getTopRow(), 0);

    // y = 400 is row 11, past the last of the 5 rows, so the last row is chosen, and the press
    // queues only code 7.
    grid->pressAt (100, 400, false);
    EXPECT_EQ (grid->getSelectedRow(), 4);
    EXPECT_EQ (grid->getSelectedId(), 5);

    auto words = takeWords();
    ASSERT_EQ (words.size(), 1u);
    EXPECT_EQ (words[0].code, 7);
    EXPECT_EQ (words[0].value, 5);

    // 40 / 34 gives row 1, which is id 2.
    grid->pressAt (100, 40, false);
    EXPECT_EQ (grid->getSelectedId(), 2);
}

TEST_F (Grid, PressesChooseRowsByPositionAndRightPressesSayTheColumn)
{
    build (ObjectType::program, 40);
    grid->loadObjectList (4, 0);
    grid->scrollTo (3);

    // Visible row 2 plus top row 3 gives row 5, which is id 6.
    grid->pressAt (100, 2 * 34 + 5, false);
    EXPECT_EQ (grid->getSelectedRow(), 5);
    EXPECT_EQ (grid->getSelectedId(), 6);
    EXPECT_EQ (codesOf (takeWords()), (std::vector<int> { 7 }));

    // A right press reports the choice first with code 7, then a column code: 88 over the first
    // column, 91 over the second.
    grid->pressAt (20, 5, true);
    EXPECT_EQ (codesOf (takeWords()), (std::vector<int> { 7, 88 }));
    grid->pressAt (120, 5, true);
    EXPECT_EQ (codesOf (takeWords()), (std::vector<int> { 7, 91 }));

    // x = 0 and the gap at content width - 30 are neither rows nor scroll bar.
    grid->pressAt (0, 5, false);
    grid->pressAt (212, 5, false);
    EXPECT_TRUE (takeWords().empty());

    // An empty list selects nothing.
    grid->loadObjectList (9, 0);
    grid->pressAt (100, 5, false);
    EXPECT_TRUE (takeWords().empty());
    EXPECT_EQ (grid->getSelectedRow(), -1);
}

TEST_F (Grid, SelectingFarDownMovesTheViewButNotTheScrollPosition)
{
    build (ObjectType::program, 128);
    grid->loadObjectList (4, 0);
    ASSERT_EQ (grid->getRows(), 128);

    // Row 100 goes to the top of the view. Row 127 is clamped to the last page, 128 - 14 = 114.
    grid->selectRow (100);
    EXPECT_EQ (grid->getTopRow(), 100);
    EXPECT_EQ (grid->getScrollPosition(), 0);

    grid->selectRow (127);
    EXPECT_EQ (grid->getTopRow(), 114);

    // The wheel starts from the unchanged scroll position 0, so one step down gives 1, and the
    // view follows it.
    grid->wheel (-1.0f);
    EXPECT_EQ (grid->getScrollPosition(), 1);
    EXPECT_EQ (grid->getTopRow(), 1);
}

TEST_F (Grid, HoldingBelowTheThumbScrollsEveryTickUntilReleaseAndStopsAtTheLastPage)
{
    build (ObjectType::program, 20);
    grid->loadObjectList (4, 0);
    grid->renderImage();
    ASSERT_EQ (grid->getThumbY(), 0);

    // A press below the thumb scrolls one row at once and starts the repeat timer.
    grid->pressAt (260, 200, false);
    EXPECT_TRUE (grid->isTimerRunning());
    EXPECT_EQ (grid->getScrollPosition(), 1);
    EXPECT_EQ (grid->getTopRow(), 1);

    // Each tick moves one row. Ten ticks would pass 6, the last top row for 20 rows in a 14-row
    // view, so the position stops there.
    for (int tick = 0; tick < 10; ++tick)
    {
        grid->timerCallback();
        EXPECT_LE (grid->getScrollPosition(), 6);
    }

    EXPECT_EQ (grid->getScrollPosition(), 6);
    EXPECT_EQ (grid->getTopRow(), 6);

    grid->release();
    EXPECT_FALSE (grid->isTimerRunning());

    // The thumb follows the scroll position and stays inside its travel.
    grid->renderImage();
    // At the last position the 43-pixel thumb sits at the bottom of the 476-pixel bar.
    EXPECT_EQ (grid->getThumbY(), 476 - 43);

    // Above the thumb scrolls back up.
    grid->pressAt (260, 10, false);
    EXPECT_EQ (grid->getScrollPosition(), 5);
    grid->timerCallback();
    EXPECT_EQ (grid->getTopRow(), 4);
    grid->release();
}

TEST_F (Grid, RepeatedScrollRequestsPastAnEndKeepThePositionInTheList)
{
    build (ObjectType::program, 30);
    grid->loadObjectList (4, 0);

    for (int i = 0; i < 5; ++i)
    {
        // Upward wheel steps at position 0 stay at 0, and forty steps down stop at 16 = 30 - 14.
        grid->wheel (1.0f);
        EXPECT_EQ (grid->getScrollPosition(), 0);
    }

    for (int i = 0; i < 40; ++i)
        grid->wheel (-1.0f);

    EXPECT_EQ (grid->getScrollPosition(), 16);
    EXPECT_EQ (grid->getTopRow(), 16);

    // After a new list the same request as before takes effect again.
    grid->loadObjectList (4, 0);
    grid->scrollTo (16);
    EXPECT_EQ (grid->getTopRow(), 16);
}

TEST_F (Grid, DraggingTheThumbMapsItsTravelOntoTheList)
{
    build (ObjectType::program, 128);
    grid->loadObjectList (4, 0);
    grid->renderImage();

    // y = 20 lies on the thumb, which sits at 0 with a height of 43, so the press starts a thumb
    // drag instead of the repeat timer.
    grid->pressAt (260, 20, false);
    EXPECT_FALSE (grid->isTimerRunning());

    // Travel 14 * 34 - 43 = 433 pixels for 114 rows.
    struct Case { int y, position; };
    // The drag y is scaled from the 433-pixel travel onto 114 rows and clamped at both ends: 900
    // gives 114 and -50 gives 0.
    const Case cases[] = { { 0, 0 }, { 23, 0 }, { 123, 26 }, { 456, 114 }, { 900, 114 }, { -50, 0 } };

    for (auto& c : cases)
    {
        grid->dragTo (260, c.y);
        EXPECT_EQ (grid->getScrollPosition(), c.position) << c.y;
        EXPECT_EQ (grid->getTopRow(), c.position) << c.y;
    }
}

TEST_F (Grid, DraggingAPressBeyondTheEdgesMovesTheViewByOneRow)
{
    build (ObjectType::program, 30);
    grid->loadObjectList (4, 0);
    grid->pressAt (100, 10, false);

    // Each drag past the bottom edge of a row press moves the view one row, whatever the distance,
    // and the scroll position is left at 0.
    grid->dragTo (100, 500);
    grid->dragTo (100, 500);
    EXPECT_EQ (grid->getTopRow(), 2);
    EXPECT_EQ (grid->getScrollPosition(), 0);

    grid->dragTo (100, -5);
    EXPECT_EQ (grid->getTopRow(), 1);

    // Forty drags below the edge stop at the last page, 30 - 14 = 16.
    for (int i = 0; i < 40; ++i)
        grid->dragTo (100, 600);

    EXPECT_EQ (grid->getTopRow(), 16);
}

TEST_F (Grid, OnlyProgramListsShowCategories)
{
    build (ObjectType::program, 4);
    // A program store gives category text for an id it holds, and none for ids outside it. A store
    // of multis gives none at all.
    EXPECT_FALSE (grid->getCategoryTextOf (1).isEmpty());
    EXPECT_TRUE (grid->getCategoryTextOf (9999).isEmpty());
    EXPECT_TRUE (grid->getCategoryTextOf (-1).isEmpty());

    ObjectBankStore multis;
    fillStore (multis, ObjectType::multi, 4);
    StsGrid other (&multis);
    EXPECT_TRUE (other.getCategoryTextOf (1).isEmpty());
}

TEST_F (Grid, RendersRowsOfIdsOutsideTheStoreWithoutReadingPastIt)
{
    build (ObjectType::program, 4);
    // Ids 70000 and -5 lie outside the four-slot store, yet the render still yields a full 274 x
    // 476 image.
    juce::Array<int> ids { 1, 2, 70000, -5, 4 };
    grid->setIdList (ids);
    grid->selectRow (2);
    grid->renderImage();

    const auto& image = grid->getRenderedImage();
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 274);
    EXPECT_EQ (image.getHeight(), 476);

    // Row lines across the columns: 4 + 50 + 180 pixels.
    EXPECT_NE (image.getPixelAt (100, 34).getBrightness(), image.getPixelAt (100, 20).getBrightness());

    // paint draws the cached rendered image, matching it at the row line.
    juce::Image target (juce::Image::RGB, 274, 476, true);
    juce::Graphics g (target);
    grid->paint (g);
    EXPECT_EQ (target.getPixelAt (100, 34), image.getPixelAt (100, 34));
}

TEST_F (Grid, DrawsItsPicturesAndTheSelectedRowBrighter)
{
    build (ObjectType::program, 40);
    grid->loadObjectList (4, 0);
    // Row 30 of 40 sets the top row to 26, so the selected row is visible row 4.
    grid->selectRow (30);
    ASSERT_EQ (grid->getTopRow(), 26);
    grid->renderImage();

    const auto& image = grid->getRenderedImage();
    // Sums brightness over y 2-31 of a 34-pixel row, across x 4-229.
    auto rowBrightness = [&image] (int row)
    {
        float sum = 0.0f;

        for (int y = row * 34 + 2; y < row * 34 + 32; ++y)
            for (int x = 4; x < 230; ++x)
                sum += image.getPixelAt (x, y).getBrightness();

        return sum;
    };

    // Text was drawn, and the bold white selected row outshines its neighbours.
    EXPECT_GT (rowBrightness (3), 0.0f);
    EXPECT_GT (rowBrightness (4), rowBrightness (3));
    EXPECT_GT (rowBrightness (4), rowBrightness (5));

    // The thumb stays where the scroll position was: at the top of the scroll bar.
    EXPECT_NE (image.getPixelAt (256, 20), image.getPixelAt (256, 300));
}

// Each step paints, checks the result against a fresh renderImage, and expects a picture different
// from the previous step. So paint must notice changes to names, selection, scroll position, a
// colour, and the size.
TEST_F (Grid, PaintDrawsAgainWheneverWhatTheGridShowsHasChanged)
{
    build (ObjectType::program, 40);
    grid->loadObjectList (4, 0);

    juce::Image shown (juce::Image::RGB, 274, 476, true);

    auto paintAndCompareWithAFullRender = [&]
    {
        {
            // The scope ends the Graphics before the image is copied.
            juce::Graphics g (shown);
            grid->paint (g);
        }

        const auto painted = shown.createCopy();
        grid->renderImage();
        EXPECT_TRUE (imagesEqual (painted, grid->getRenderedImage()));
        return painted;
    };

    const auto first = paintAndCompareWithAFullRender();
    EXPECT_TRUE (imagesEqual (first, paintAndCompareWithAFullRender()));

    // Each change alone: the store's names, the selection, the scroll position, a colour.
    fillStore (store, ObjectType::program, 40, 0, "Renamed ");
    const auto renamed = paintAndCompareWithAFullRender();
    EXPECT_FALSE (imagesEqual (first, renamed));

    grid->selectRow (3);
    const auto selected = paintAndCompareWithAFullRender();
    EXPECT_FALSE (imagesEqual (renamed, selected));

    grid->scrollTo (5);
    const auto scrolled = paintAndCompareWithAFullRender();
    EXPECT_FALSE (imagesEqual (selected, scrolled));

    // nameColour is a public field, so paint must also notice a direct assignment to it.
    grid->nameColour = 0xffff0000;
    const auto restyled = paintAndCompareWithAFullRender();
    EXPECT_FALSE (imagesEqual (scrolled, restyled));

    // A smaller base height makes paint rebuild the cached image at 340 pixels.
    grid->setBaseBounds (0, 0, 274, 340);
    juce::Image smaller (juce::Image::RGB, 274, 340, true);
    {
        juce::Graphics g (smaller);
        grid->paint (g);
    }
    EXPECT_EQ (grid->getRenderedImage().getHeight(), 340);
    EXPECT_EQ (smaller.getPixelAt (100, 20), grid->getRenderedImage().getPixelAt (100, 20));
}
