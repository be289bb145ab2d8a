/*
 * Holds a list's scroll state for rows of one fixed height and funnels presses, drags, wheel steps
 * and timer ticks into scrollTo, which clamps the request and repaints. A press left of
 * scrollBarBoundary selects a row and passes it to the subclass through rowPressed. While
 * scrolling is accepted, a press right of that boundary either grabs the thumb or steps one row
 * and starts the timer, which repeats the step until release. postWord queues a word and sends a
 * change message so the owner can drain the queue.
 */
#include "arrangements/ScrollingList.h"

#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

// The row height is kept at least 1 so getVisibleRows never divides by zero.
ScrollingList::ScrollingList (int areaWidth, int height)
    : rowAreaWidth (areaWidth), rowHeight (juce::jmax (1, height))
{
    thumbPicture = EmbeddedPictures::load (PictureNames::gridThumb);
}

ScrollingList::~ScrollingList()
{
    stopTimer();
}

//==============================================================================
int ScrollingList::getVisibleRows() const noexcept
{
    // Integer division counts only whole rows: a height of 100 with rows of 34 gives 2.
    return getHeight() / rowHeight;
}

int ScrollingList::getLastFirstRow() const noexcept
{
    return juce::jmax (0, rowCount - getVisibleRows());
}

int ScrollingList::getThumbTop() const noexcept
{
    // Example: height 340 and 20 rows of 34 leave 10 rows hidden and a travel of 297. Position 5
    // puts the thumb top at 148, and position 10 at 297, with its bottom on the widget's bottom.
    const auto hiddenRows = rowCount - getVisibleRows();
    const auto travel = getHeight() - thumbHeight;

    if (hiddenRows <= 0 || travel <= 0)
        return 0;

    // scroll position / rows per pixel, in whole numbers so the last page puts the thumb
    // exactly at the bottom.
    return (int) ((juce::int64) scrollPosition * travel / hiddenRows);
}

void ScrollingList::resetScrolling() noexcept
{
    selectedRow = -1;
    firstVisibleRow = 0;
    scrollPosition = 0;
    lastScrollRequest.reset();
}

//==============================================================================
void ScrollingList::scrollTo (int request)
{
    // A repeated request returns before clamping or repainting, so a held timer that keeps asking
    // for a position past the end does no work.
    if (lastScrollRequest.hasValue() && *lastScrollRequest == request)
        return;

    lastScrollRequest = request;
    // With 20 rows and 10 visible, a request of 15 gives 10 and a request of -3 gives 0; the raw
    // request, not the clamped result, is what is remembered.
    scrollPosition = juce::jmax (0, juce::jmin (request, rowCount - getVisibleRows()));
    firstVisibleRow = juce::jlimit (0, getLastFirstRow(), juce::jmin (scrollPosition, rowCount - 1));
    repaint();
}

//==============================================================================
void ScrollingList::postWord (juce::int64 word)
{
    eventQueue.post (word);
    sendChangeMessage();
}

//==============================================================================
void ScrollingList::pressAt (int x, int y, bool rightButton)
{
    rowDrag = false;
    thumbDrag = false;
    pressPosition = { x, y };

    const auto boundary = scrollBarBoundary();

    if (x > 0 && x < boundary)
    {
        rowDrag = true;

        // An empty list gives -1: nothing is selected and nothing indexed.
        const auto row = juce::jmin (juce::jmax (0, y / rowHeight + firstVisibleRow), rowCount - 1);
        selectedRow = row;
        rowPressed (row, x, rightButton);
        return;
    }

    // A press at or left of x 0, or exactly on the boundary, ends here; so does any scroll-bar
    // press while all rows fit, unless the subclass scrolls anyway.
    if (x <= boundary || ! acceptsScrolling())
        return;

    const auto thumbTop = getThumbTop();

    if (y > thumbTop && y < thumbTop + thumbHeight)
    {
        thumbDrag = true;
    }
    else if (y < thumbTop)
    {
        // The direction is set before the first step so each timer tick repeats it until release
        // stops the timer.
        autoScrollDown = false;
        scrollTo (scrollPosition - 1);
        startTimer (autoScrollIntervalMs);
    }
    else if (y > thumbTop + thumbHeight)
    {
        autoScrollDown = true;
        scrollTo (scrollPosition + 1);
        startTimer (autoScrollIntervalMs);
    }
}

void ScrollingList::dragTo (int y)
{
    if (thumbDrag)
    {
        // Example: 10 visible rows of 34 and 20 rows give a track of 297 and 10/297 rows per
        // pixel; y 170 gives a = 147 and a request of 4.
        const auto track = rowHeight * getVisibleRows() - thumbHeight;

        if (track <= 0)
            return;

        const auto rowsPerPixel = (float) (rowCount - getVisibleRows()) / (float) track;
        auto a = juce::jmax (0, y + 20 - thumbHeight);

        if (a > track)
            a = track + 1;

        scrollTo ((int) ((float) a * rowsPerPixel));
        return;
    }

    if (rowDrag)
        dragRowPastEdge (y);
}

void ScrollingList::dragRowPastEdge (int y)
{
    // A row press dragged past an edge scrolls one row per drag event, thumb included.
    if (y > getHeight())
        scrollTo (scrollPosition + 1);
    else if (y < 0)
        scrollTo (scrollPosition - 1);
}

void ScrollingList::release()
{
    stopTimer();
}

void ScrollingList::wheel (float deltaY)
{
    if (! acceptsScrolling())
        return;

    // Only the sign counts: a positive deltaY scrolls one row up, a negative one one row down,
    // whatever the delta's size.
    const auto step = deltaY > 0.0f ? -1 : (deltaY < 0.0f ? 1 : 0);
    scrollTo (scrollPosition + step);
}

void ScrollingList::timerCallback()
{
    scrollTo (scrollPosition + (autoScrollDown ? 1 : -1));
}

//==============================================================================
void ScrollingList::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x, e.y, e.mods.isRightButtonDown());
}

void ScrollingList::mouseDrag (const juce::MouseEvent& e)       { dragTo (e.y); }
void ScrollingList::mouseUp (const juce::MouseEvent&)           { release(); }

void ScrollingList::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& details)
{
    wheel (details.deltaY);
}

void ScrollingList::resized()
{
    // A shrunk widget may leave the first row past the new limit.
    firstVisibleRow = juce::jlimit (0, getLastFirstRow(), firstVisibleRow);
    scrollPosition = juce::jlimit (0, getLastFirstRow(), scrollPosition);
}

//==============================================================================
void ScrollingList::paintScrollBar (juce::Graphics& g)
{
    const auto barX = getScrollBarX();
    const juce::Rectangle<float> track ((float) barX + 1.0f, 0.0f, (float) (scrollBarWidth - 12), (float) getHeight());

    g.setColour (juce::Colour (EditorColours::scrollTrack));
    g.fillRoundedRectangle (track, 3.0f);
    g.setColour (juce::Colour (EditorColours::scrollTrackOutline));
    g.drawRoundedRectangle (track, 3.0f, 2.1f);

    if (rowCount > getVisibleRows() && thumbPicture.isValid())
    {
        g.setOpacity (1.0f);
        g.drawImageAt (thumbPicture, barX, getThumbTop());
    }
}
