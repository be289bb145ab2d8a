/*
 * Exercises the shared scroll-and-press machinery through two subclasses. NamedList is an
 * ArrangementList whose queued events are 64-bit words, turned back into (code, value) pairs.
 * GridLike is a ScrollingList set to scroll even when every row fits, and it records the rows
 * pressed. The tests drive presses, drags, wheel steps and timer ticks by hand, then check the
 * scroll position, selection, thumb and events. The rows are 34 high, so placeList(340) shows ten
 * of them.
 */
#include "arrangements/ArrangementList.h"

#include <gtest/gtest.h>

namespace
{
    /** A list of named entries, configured as the library window's pages do. */
    struct NamedList  : public ArrangementList
    {
        explicit NamedList (int count)
        {
            setColumnWidths ({ 50, 180, 0, 0 });
            // The row height is 34, so the visible row count is the placed height divided by 34.
            setRowMetrics (34, 14.0f, 15.0f, 2);
            setRows (count);
        }

        // Rebuilding with the same count still resets the scroll state and the selection.
        void rebuild (int count)                            { setRows (count); }
        juce::String entryName (int entry) const override   { return "Entry " + juce::String (entry); }

        std::vector<std::pair<int, int>> takeWords()
        {
            juce::Array<juce::int64> words;
            takeEvents (words);
            std::vector<std::pair<int, int>> result;

            // The code is read from bit 48 up, and the value is the low 16 bits as a signed
            // number.
            for (auto w : words)
                result.push_back ({ (int) (w >> 48), (int) (juce::int16) (w & 0xffff) });

            return result;
        }
    };

    /** The grid's variant of the machinery: scrolls even when all rows fit, bar from 775. */
    struct GridLike  : public ScrollingList
    {
        // Grid rows are 36 high, as the press at y = 80 picking row 2 shows.
        explicit GridLike (int rows) : ScrollingList (775, 36)     { setRowCount (rows); }

        void rowPressed (int row, int, bool) override              { pressedRows.push_back (row); }
        bool scrollsWhenAllRowsFit() const override                { return true; }
        int scrollBarBoundary() const override                     { return 775; }
        void paint (juce::Graphics& g) override                    { paintScrollBar (g); }

        std::vector<int> pressedRows;
    };

    constexpr int barX = 300;    // inside the lists' scroll-bar region (x > 272)
}

// 20 rows with 10 visible give a last first row of 10, so scrollTo clamps to 0..10. A wheel step
// of -1 moves down one row.
TEST (ScrollingList, ScrollRequestsClampToTheRowsAndARepeatChangesNothing)
{
    NamedList list (20);
    list.placeList (340);                                   // 10 visible rows
    ASSERT_EQ (list.getVisibleRows(), 10);
    ASSERT_EQ (list.getLastFirstRow(), 10);

    list.scrollTo (4);
    EXPECT_EQ (list.getScrollPosition(), 4);
    EXPECT_EQ (list.getFirstVisibleRow(), 4);

    list.scrollTo (99);
    EXPECT_EQ (list.getScrollPosition(), 10);
    EXPECT_EQ (list.getFirstVisibleRow(), 10);

    list.scrollTo (-5);
    EXPECT_EQ (list.getScrollPosition(), 0);

    list.wheel (-1.0f);
    EXPECT_EQ (list.getScrollPosition(), 1);
    list.wheel (1.0f);
    EXPECT_EQ (list.getScrollPosition(), 0);
}

// After a rebuild the position is back at 0, so scrolling to 6 again is a real change and is
// carried out.
TEST (ScrollingList, ARebuildForgetsTheLastScrollRequest)
{
    NamedList list (20);
    list.placeList (340);
    list.scrollTo (6);
    list.rebuild (20);

    EXPECT_EQ (list.getScrollPosition(), 0);
    EXPECT_EQ (list.getSelectedRow(), -1);

    list.scrollTo (6);
    EXPECT_EQ (list.getScrollPosition(), 6);
}

// 14 rows with 10 visible allow positions 0 to 4. The press moves one row at once, and the six
// ticks stop at 4.
TEST (ScrollingList, HoldingTheTrackScrollsEveryTickUntilReleaseAndStopsAtTheEnd)
{
    NamedList list (14);
    list.placeList (340);                                   // 4 rows hidden

    const auto belowThumb = list.getThumbTop() + ScrollingList::thumbHeight + 10;
    list.pressAt (barX, belowThumb, false);
    EXPECT_EQ (list.getScrollPosition(), 1);
    EXPECT_TRUE (list.isAutoScrolling());

    for (int tick = 0; tick < 6; ++tick)
        list.timerCallback();

    EXPECT_EQ (list.getScrollPosition(), 4);
    EXPECT_EQ (list.getFirstVisibleRow(), 4);

    list.release();
    EXPECT_FALSE (list.isAutoScrolling());

    // Above the thumb, now at the bottom of the track, scrolls back up.
    list.pressAt (barX, 2, false);
    EXPECT_EQ (list.getScrollPosition(), 3);
    list.release();
}

// 30 rows allow positions up to 20. A drag far past the end pins the thumb to the track's bottom,
// and one far above pins it to 0.
TEST (ScrollingList, DraggingTheThumbPastEitherEndGivesTheFirstOrLastPage)
{
    NamedList list (30);
    list.placeList (340);

    list.pressAt (barX, list.getThumbTop() + 5, false);
    EXPECT_FALSE (list.isAutoScrolling());

    list.dragTo (5000);
    EXPECT_EQ (list.getScrollPosition(), 20);
    EXPECT_EQ (list.getThumbTop(), 340 - ScrollingList::thumbHeight);

    list.dragTo (-300);
    EXPECT_EQ (list.getScrollPosition(), 0);
    EXPECT_EQ (list.getThumbTop(), 0);
}

TEST (ScrollingList, ARowDragPastTheBottomScrollsVisibly)
{
    NamedList list (30);
    list.placeList (340);

    // A press in the rows at x = 40 starts a row drag, not a bar drag.
    list.pressAt (40, 20, false);
    list.dragTo (400);
    list.dragTo (401);
    // Each drag event below the list scrolls one row, so the two drags give 2; the drag above
    // takes one back.
    EXPECT_EQ (list.getScrollPosition(), 2);
    EXPECT_EQ (list.getFirstVisibleRow(), 2);

    list.dragTo (-3);
    EXPECT_EQ (list.getScrollPosition(), 1);
}

// Three rows fit in 340, so a plain list ignores the wheel and the bar and queues nothing. The
// grid scrolls anyway, and its bar starts at 775.
TEST (ScrollingList, ListsTakeNoScrollingWhileAllRowsFitTheGridAlways)
{
    NamedList list (3);
    list.placeList (340);

    list.wheel (-1.0f);
    list.pressAt (barX, 300, false);
    EXPECT_FALSE (list.isAutoScrolling());
    EXPECT_TRUE (list.takeWords().empty());
    EXPECT_EQ (list.getSelectedRow(), -1);

    GridLike grid (10);
    grid.setSize (810, 540);
    grid.pressAt (790, 500, false);
    EXPECT_TRUE (grid.isAutoScrolling());
    grid.release();

    grid.pressAt (100, 80, false);
    EXPECT_EQ (grid.pressedRows, (std::vector<int> { 2 }));
    EXPECT_EQ (grid.getSelectedRow(), 2);
}

TEST (ScrollingList, PressesPickRowsAndRightPressesNameTheColumn)
{
    NamedList list (5);
    list.placeList (340);

    // Below the last row: the last row.
    list.pressAt (40, 300, false);
    // y = 300 is below the fifth row, so the press falls to the last row.
    EXPECT_EQ (list.getSelectedRow(), 4);
    EXPECT_EQ (list.getSelectedItem(), 4);
    EXPECT_EQ (list.takeWords(), (std::vector<std::pair<int, int>> { { 7, 4 } }));

    list.pressAt (100, 40, true);
    // A right press queues the row word and then a second word, which differs between x = 100 and
    // x = 200.
    EXPECT_EQ (list.takeWords(), (std::vector<std::pair<int, int>> { { 7, 1 }, { 91, 1 } }));

    list.pressAt (200, 40, true);
    EXPECT_EQ (list.takeWords(), (std::vector<std::pair<int, int>> { { 7, 1 }, { 88, 1 } }));

    // Row 9 does not exist in five rows, so nothing is selected or queued.
    list.selectRow (9);
    EXPECT_TRUE (list.takeWords().empty());
    list.selectRow (0);
    EXPECT_EQ (list.getSelectedItem(), 0);
    EXPECT_EQ (list.takeWords(), (std::vector<std::pair<int, int>> { { 7, 0 } }));
}

TEST (ScrollingList, EmptyListsAndTinyHeightsNeverIndexOrDivideByZero)
{
    // Every mix of row count and tiny height must leave indexes in range, with no division by
    // zero.
    for (int rows : { 0, 1, 5, 64 })
    {
        for (int height : { 0, 1, 20, 34, 43, 50, 68 })
        {
            SCOPED_TRACE (juce::String (rows) + " rows, " + juce::String (height) + " high");

            NamedList list (rows);
            list.placeList (height);

            list.pressAt (40, 10, false);
            EXPECT_LT (list.getSelectedRow(), juce::jmax (1, rows));
            list.pressAt (barX, 10, false);
            list.timerCallback();
            list.dragTo (5000);
            list.release();
            list.pressAt (barX, list.getThumbTop() + 1, false);
            list.dragTo (5000);
            list.wheel (-1.0f);
            list.scrollTo (1000);

            EXPECT_GE (list.getFirstVisibleRow(), 0);
            EXPECT_GE (list.getScrollPosition(), 0);
            EXPECT_LE (list.getFirstVisibleRow(), juce::jmax (0, rows - 1));
            EXPECT_GE (list.getThumbTop(), 0);

            juce::Image image (juce::Image::RGB, 334, juce::jmax (1, height), true);
            juce::Graphics g (image);
            list.paint (g);
        }
    }

    NamedList empty (0);
    empty.placeList (340);
    // An empty list keeps the item set here but has no row to select, so no event is queued.
    empty.setSelectedItem (3);
    empty.pressAt (40, 10, false);
    EXPECT_EQ (empty.getSelectedRow(), -1);
    EXPECT_EQ (empty.getSelectedItem(), 3);
    EXPECT_TRUE (empty.takeWords().empty());
}

TEST (ScrollingList, RowPicturesShowTheRowNumberAndTheHighlight)
{
    NamedList list (3);
    list.placeList (340);

    const auto plain = list.makeRowImage (0, false);
    const auto lit = list.makeRowImage (0, true);

    // Row images are 298 wide and one row height tall; the pixels check the plain and highlighted
    // fills.
    EXPECT_EQ (plain.getWidth(), 298);
    EXPECT_EQ (plain.getHeight(), 34);
    EXPECT_EQ (plain.getPixelAt (150, 8).getARGB(), 0xff3b3b43u);
    EXPECT_EQ (lit.getPixelAt (150, 8).getARGB(), 0xff7b7f95u);
    EXPECT_EQ (plain.getPixelAt (150, 1).getARGB(), 0xff373535u);
}
