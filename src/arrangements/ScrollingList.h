#pragma once

#include "widgets/EditorEventQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The machinery shared by the scrolling lists of the library window and the parameter
    table: rows of a fixed height, a press that picks a row, the mouse wheel, a scroll bar
    whose track repeats a step every 200 ms while held, a draggable thumb, and an event
    queue that a change message announces to the owner.

    Subclasses draw their rows and decide what a press in a row means. The owner registers
    itself as a change listener and empties the queue in its change callback.

    Every computation here is safe for an empty list and for a widget shorter than a row or
    than the thumb: nothing indexes outside the rows and nothing divides by zero.
*/
class ScrollingList  : public juce::Component,
                       public juce::Timer,
                       public juce::ChangeListener,
                       public juce::ChangeBroadcaster
{
public:
    ScrollingList (int rowAreaWidth, int rowHeight);
    ~ScrollingList() override;

    //==============================================================================
    int getRowHeight() const noexcept                   { return rowHeight; }
    int getRowCount() const noexcept                    { return rowCount; }
    int getRowAreaWidth() const noexcept                { return rowAreaWidth; }
    int getSelectedRow() const noexcept                 { return selectedRow; }
    int getFirstVisibleRow() const noexcept             { return firstVisibleRow; }
    int getScrollPosition() const noexcept              { return scrollPosition; }
    bool isAutoScrolling() const noexcept               { return isTimerRunning(); }

    /** Whole rows that fit in the widget's height. */
    int getVisibleRows() const noexcept;
    bool allRowsFit() const noexcept                    { return getVisibleRows() >= rowCount; }

    /** The largest first row that still fills the widget (0 when all rows fit). */
    int getLastFirstRow() const noexcept;

    /** Where the thumb's top stands for the present scroll position. */
    int getThumbTop() const noexcept;

    /** The x of the scroll bar's left edge. */
    int getScrollBarX() const noexcept                  { return rowAreaWidth + scrollBarWidth / 18; }

    //==============================================================================
    /** Makes the request the scroll position, clamped to the rows, unless it repeats the
        previous request. */
    void scrollTo (int request);

    //==============================================================================
    /** Appends a word and sends a change message. */
    void postWord (juce::int64 word);
    juce::Array<juce::int64>& getEventQueue() noexcept  { return eventQueue.getWords(); }
    /** Moves the queued words to the end of dest and empties the queue. */
    void takeEvents (juce::Array<juce::int64>& dest)    { eventQueue.take (dest); }

    //==============================================================================
    /** The mouse by position, so that owners' tests need no real mouse. */
    void pressAt (int x, int y, bool rightButton);
    void dragTo (int y);
    void release();
    void wheel (float deltaY);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override    { return false; }
    void resized() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    static constexpr int autoScrollIntervalMs = 200;
    static constexpr int thumbHeight = 43;
    static constexpr int scrollBarWidth = 36;

protected:
    /** A press in the row area: the row (already clamped, -1 for an empty list) has
        become the selected row. */
    virtual void rowPressed (int row, int x, bool rightButton) = 0;

    /** The lists take scroll-bar presses and the wheel only while their rows do not all
        fit; the grid always. */
    virtual bool scrollsWhenAllRowsFit() const          { return false; }

    /** Presses right of this x are scroll-bar presses. */
    virtual int scrollBarBoundary() const               { return rowAreaWidth - 30; }

    void setRowCount (int newCount) noexcept            { rowCount = juce::jmax (0, newCount); }
    void setRowHeight (int newHeight) noexcept          { rowHeight = juce::jmax (1, newHeight); }
    void setRowAreaWidth (int newWidth) noexcept        { rowAreaWidth = newWidth; }
    void setSelectedRow (int row) noexcept              { selectedRow = row; }

    /** No row selected, the first rows shown, and the next scroll request always acts. */
    void resetScrolling() noexcept;
    /** The next scroll request acts even if it repeats the previous one. */
    void resetScrollRequest() noexcept                  { lastScrollRequest.reset(); }

    void paintScrollBar (juce::Graphics& g);

    juce::Image thumbPicture;

private:
    bool acceptsScrolling() const noexcept              { return scrollsWhenAllRowsFit() || ! allRowsFit(); }
    void dragRowPastEdge (int y);

    int rowAreaWidth = 242, rowHeight = 34;
    int rowCount = 0;
    int selectedRow = -1;
    int firstVisibleRow = 0, scrollPosition = 0;
    juce::Optional<int> lastScrollRequest;
    bool autoScrollDown = false;
    bool rowDrag = false, thumbDrag = false;
    juce::Point<int> pressPosition;
    EditorEventQueue eventQueue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollingList)
};
