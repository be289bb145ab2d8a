#pragma once

#include "widgets/EditorEventQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class ObjectBankStore;

/** The scrolling list from which the user picks an object of one bank.

    Rows show the object number (four digits), the name and, for programs, the category. The
    grid reads its rows from one ObjectBankStore and never changes it. It tells its owner what
    happened by appending EditorEvent words to its event queue and sending a change message;
    the owner copies and empties the queue in its change callback.
*/
class StsGrid  : public juce::Component,
                 public juce::Timer,
                 public juce::ChangeBroadcaster
{
public:
    explicit StsGrid (ObjectBankStore* source);
    ~StsGrid() override;

    //==============================================================================
    // Set-up, called once by the owner in this order.
    void setColumnWidths (const juce::Array<int>& widths);
    void setDefaultMetrics();
    void setDefaultColours();
    /** The x argument is ignored: the grid always sits at x = 0 of its base bounds. */
    void setBaseBounds (int x, int y, int width, int height);
    void placeAt (int dx, int dy);
    void setTypeAndChannel (int newType, int newChannel);

    //==============================================================================
    /** Lists the source's slots by mode (ObjectBankStore::listSlots); the selected id stays. */
    void loadObjectList (int mode, int argument);
    /** As loadObjectList with the given ids; the given array is emptied. */
    void setIdList (juce::Array<int>& ids);

    //==============================================================================
    void selectRow (int index);
    void selectById (int id, bool notify);
    /** Selects the row of the id and scrolls it into view, posting nothing; nothing changes
        when the list does not hold the id. */
    void showId (int id);
    void stepSelection (int delta);

    //==============================================================================
    /** Appends one word for code and sends a change message. */
    void postEvent (int code);
    juce::Array<juce::int64>& getEventQueue() noexcept          { return eventQueue.getWords(); }
    /** Moves the queued words to the end of dest and empties the queue. */
    void takeEvents (juce::Array<juce::int64>& dest)    { eventQueue.take (dest); }

    //==============================================================================
    void scrollTo (int position);

    //==============================================================================
    int getSelectedRow() const noexcept                 { return selectedRow; }
    int getSelectedId() const noexcept                  { return selectedId; }
    int getType() const noexcept                        { return type; }
    int getChannel() const noexcept                     { return channel; }
    int getRows() const noexcept                        { return rows; }
    int getTopRow() const noexcept                      { return topRow; }
    int getScrollPosition() const noexcept              { return scrollPosition; }
    int getListMode() const noexcept                    { return listMode; }
    int getListArgument() const noexcept                { return listArgument; }
    int getRowHeight() const noexcept                   { return rowHeight; }
    int getThumbY() const noexcept                      { return thumbY; }
    int getContentWidth() const noexcept                { return contentWidth; }
    void setContentWidth (int newWidth) noexcept        { contentWidth = newWidth; }
    bool isAutoScrollingDown() const noexcept           { return autoScrollDown; }
    const juce::Array<int>& getIdList() const noexcept  { return idList; }

    /** The id at a list index; 0 for an index outside the list. */
    int getIdAt (int index) const noexcept;
    int getVisibleRows() const noexcept;
    int getTopRowLimit() const noexcept;

    static juce::String formatIdText (int id);
    /** The category column's text of an id: program banks only. */
    juce::String getCategoryTextOf (int id) const;

    //==============================================================================
    /** Renders the whole grid into the off-screen image (made by the first render at a size).
        paint renders only when something it draws from has changed since the last render. */
    void renderImage();
    const juce::Image& getRenderedImage() const noexcept        { return offscreen; }

    // Colours (ARGB; a fill of 0 means no fill), public so that owners can restyle a grid.
    juce::uint32 rowFill = 0, selectionFill = 0;
    juce::uint32 idColour = 0, nameColour = 0, categoryColour = 0;
    juce::uint32 selectedIdColour = 0, selectedNameColour = 0, selectedCategoryColour = 0;

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void timerCallback() override;

    /** The mouse handling by position, so that tests need no mouse. */
    void pressAt (int x, int y, bool rightButton);
    void dragTo (int x, int y);
    void release();
    void wheel (float deltaY);

    static constexpr int autoScrollIntervalMs = 200;

private:
    /** Everything a render draws from: the sizes, positions and colours, and the texts of the
        visible rows as the source gives them now. */
    struct RenderInputs
    {
        std::vector<juce::int64> numbers;
        juce::StringArray texts;

        bool operator== (const RenderInputs& other) const   { return numbers == other.numbers && texts == other.texts; }
        bool operator!= (const RenderInputs& other) const   { return ! operator== (other); }
    };

    RenderInputs collectRenderInputs() const;
    void renderRows (juce::Graphics&);
    void drawScrollBar (juce::Graphics&);
    void layBackground (juce::uint8 opacity);
    void loadPictures();
    int limitTopRow (int row) const noexcept;
    void afterListChange();

    ObjectBankStore* source = nullptr;
    EditorEventQueue eventQueue;
    int channel = 0;
    int listMode = 0, listArgument = 0;
    int selectedRow = -1;
    int rows = 0;
    int columnCount = 0;
    juce::Array<int> idList;
    int selectedId = 1;
    int topRow = 0;
    int scrollPosition = 0;
    bool autoScrollDown = false;
    int thumbHeight = 43, thumbWidth = 36;
    int baseX = 0, baseY = 0, baseWidth = 0, baseHeight = 0;
    int width = 0, height = 0;
    int rowHeight = 34;
    float scrollRatio = 0.0f;
    int thumbY = 0;
    int idFontSize = 14, nameFontSize = 15, categoryFontSize = 11;
    juce::Array<int> columnWidths;
    bool rowAreaPressed = false, thumbDragging = false;
    juce::Image background, thumbPicture;
    juce::Image offscreen;
    RenderInputs renderedInputs;
    bool offscreenRendered = false;
    int type = 0;
    int contentWidth = 242;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsGrid)
};
