/*
 * Shows one bank's objects as a scrollable list drawn into an off-screen image, and reports what
 * the user does as event words. The id list comes from the store or the owner, and afterListChange
 * resets the selection and the scroll to fit it. Two positions are kept: scrollPosition, which the
 * scroll bar thumb follows, and topRow, the first drawn row. The mouse handlers move them through
 * scrollTo or limitTopRow, which keep both within the list. paint renders again only when
 * collectRenderInputs differs from the last render's inputs, and postEvent queues a word and then
 * broadcasts a change so the owner can drain the queue.
 */
#include "widgets/StsGrid.h"
#include "model/EditorEvent.h"

#include "model/ObjectBankStore.h"
#include "model/ObjectTypes.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/PictureStretch.h"

#include <cmath>

StsGrid::StsGrid (ObjectBankStore* sourceStore)
    : source (sourceStore)
{
    // Both pictures are decoded once here, and every render draws from them.
    loadPictures();
    setOpaque (true);
}

StsGrid::~StsGrid()
{
    // Stopping the auto-scroll timer first means no timerCallback reaches a grid that is being
    // destroyed.
    stopTimer();
    deleteAllChildren();
}

//==============================================================================
void StsGrid::setColumnWidths (const juce::Array<int>& widths)
{
    columnCount = widths.size();
    columnWidths = widths;
    // A new column layout drops the selection and the scroll position.
    selectedRow = -1;
    topRow = 0;
    scrollPosition = 0;
}

void StsGrid::setDefaultMetrics()
{
    // This row count holds only until the next loadObjectList or setIdList, which sets rows to the
    // list size.
    rows = 128;
    rowHeight = 34;
    idFontSize = 14;
    nameFontSize = 15;
    categoryFontSize = 11;
    columnCount = 2;
}

void StsGrid::setDefaultColours()
{
    rowFill = 0;
    selectionFill = EditorColours::selectionFill;
    idColour = EditorColours::textDim;
    nameColour = EditorColours::textSoft;
    categoryColour = EditorColours::textMuted;
    selectedIdColour = EditorColours::textBright;
    selectedNameColour = 0xffffffff;
    selectedCategoryColour = 0xffffffff;
}

void StsGrid::setBaseBounds (int, int y, int w, int h)
{
    // The x argument is dropped, so offsets given to placeAt are always measured from x = 0.
    baseX = 0;
    baseY = y;
    baseWidth = w;
    baseHeight = h;
    setBounds (baseX, baseY, baseWidth, baseHeight);
}

void StsGrid::placeAt (int dx, int dy)
{
    // The offset applies to the stored base bounds, so repeated calls do not add up.
    setBounds (baseX + dx, baseY + dy, baseWidth, baseHeight);
}

void StsGrid::setTypeAndChannel (int newType, int newChannel)
{
    type = newType;
    channel = newChannel;
}

//==============================================================================
void StsGrid::loadObjectList (int mode, int argument)
{
    listMode = mode;
    listArgument = argument;
    // With no store the list is empty and rows becomes 0.
    idList = source != nullptr ? source->listSlots (mode, argument) : juce::Array<int>();
    afterListChange();
}

void StsGrid::setIdList (juce::Array<int>& ids)
{
    // The ids are copied before the caller's array is emptied.
    idList = ids;
    ids.clearQuick();
    afterListChange();
}

void StsGrid::afterListChange()
{
    selectedRow = -1;
    topRow = 0;
    scrollPosition = 0;
    // rows follows the list size, and every selection and scroll limit is taken from it.
    rows = idList.size();
    repaint();
}

//==============================================================================
int StsGrid::getIdAt (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, idList.size()) ? idList.getUnchecked (index) : 0;
}

int StsGrid::getVisibleRows() const noexcept
{
    // Counts whole rows only: a height of 350 with rows of 34 gives 10.
    return rowHeight > 0 ? height / rowHeight : 0;
}

int StsGrid::getTopRowLimit() const noexcept
{
    // Gives the largest first row that still fills the view. With 128 rows and 10 visible it is
    // 118. With 5 rows it is max(0, min(4, -5)) = 0.
    return juce::jmax (0, juce::jmin (rows - 1, rows - getVisibleRows()));
}

int StsGrid::limitTopRow (int row) const noexcept
{
    return juce::jlimit (0, getTopRowLimit(), row);
}

//==============================================================================
void StsGrid::selectRow (int index)
{
    // An index outside the list is ignored, and nothing is posted.
    if (! juce::isPositiveAndBelow (index, rows))
        return;

    selectedRow = index;
    selectedId = getIdAt (index);
    // Puts the selected row at the top, or as near the top as the limit allows.
    topRow = limitTopRow (index);
    repaint();
    postEvent (EditorEvent::itemSelected);
}

void StsGrid::selectById (int id, bool notify)
{
    // Every matching entry is handled. A duplicated id ends with the last match selected and posts
    // itemChosen once per match when notify is set. An id that is not in the list changes nothing.
    for (int i = 0; i < idList.size(); ++i)
    {
        if (idList.getUnchecked (i) != id)
            continue;

        if (i < rows)
        {
            selectedRow = i;
            selectedId = id;
            topRow = limitTopRow (i);
            repaint();
            postEvent (EditorEvent::itemSelected);
        }

        if (notify)
            postEvent (EditorEvent::itemChosen);
    }
}

void StsGrid::showId (int id)
{
    const auto index = idList.indexOf (id);

    if (! juce::isPositiveAndBelow (index, rows))
        return;

    selectedRow = index;
    selectedId = id;
    // Unlike selectRow, this scrolls through scrollTo, so scrollPosition and the thumb move too.
    scrollTo (index);
    repaint();
}

void StsGrid::stepSelection (int delta)
{
    // The step is taken from the current selection: from no selection (-1), a delta of 1 selects
    // row 0.
    selectRow (selectedRow + delta);
    postEvent (EditorEvent::itemChosen);
}

//==============================================================================
void StsGrid::postEvent (int code)
{
    // type is passed twice. The word also carries the channel and the selected id, so the owner
    // learns which object was meant.
    eventQueue.post (EditorEvent::make (code, type, type, channel, selectedId));
    sendChangeMessage();
}

//==============================================================================
void StsGrid::scrollTo (int position)
{
    // Every request is limited to the list, so the thumb never leaves its travel and a
    // request after a new list always takes effect.
    const auto limited = juce::jmax (0, juce::jmin (position, rows - getVisibleRows()));
    // limited stays within 0..rows-visible. With 128 rows and 10 visible, a request for 130
    // becomes 118 and a request for -1 becomes 0.
    const auto newTop = limitTopRow (limited);

    // Unchanged positions return without a repaint, so the auto-scroll timer can keep running at
    // either end without redrawing.
    if (limited == scrollPosition && newTop == topRow)
        return;

    scrollPosition = limited;
    topRow = newTop;
    repaint();
}

//==============================================================================
void StsGrid::pressAt (int x, int y, bool rightButton)
{
    rowAreaPressed = false;
    thumbDragging = false;

    // The row area ends 30 pixels short of contentWidth. A press exactly at contentWidth - 30
    // falls in neither branch and does nothing.
    if (x > 0 && x < contentWidth - 30)
    {
        rowAreaPressed = true;

        if (rows > 0)
        {
            // The row under the press: y = 80 with rows of 34 and topRow 5 gives 2 + 5 = 7,
            // clamped to the last row.
            const auto row = juce::jlimit (0, rows - 1, (rowHeight > 0 ? y / rowHeight : 0) + topRow);
            selectedRow = row;
            selectedId = getIdAt (row);
            repaint();
            postEvent (EditorEvent::itemChosen);

            // A right press says which column it hit: the number column or the text.
            if (rightButton)
                postEvent (x < columnWidths[0] ? EditorEvent::numberRightPress : EditorEvent::nameRightPress);
        }

        repaint();
    }
    else if (x > contentWidth - 30 && rows * rowHeight > getHeight())
    {
        // thumbY comes from the last render, so this hit test matches what is on screen.
        if (y > thumbY && y < thumbY + thumbHeight)
        {
            thumbDragging = true;
        }
        else if (y < thumbY)
        {
            // A press above the thumb steps up one row now, and timerCallback steps again every
            // 200 ms until release stops the timer.
            autoScrollDown = false;
            scrollTo (scrollPosition - 1);
            startTimer (autoScrollIntervalMs);
        }
        else if (y > thumbY + thumbHeight)
        {
            autoScrollDown = true;
            scrollTo (scrollPosition + 1);
            startTimer (autoScrollIntervalMs);
        }
    }
}

void StsGrid::dragTo (int, int y)
{
    if (thumbDragging)
    {
        const auto visible = getVisibleRows();
        // The thumb's travel: 10 visible rows of 34, less a thumb of 43, gives 297 pixels.
        const auto track = (float) (visible * rowHeight - thumbHeight);

        // A view no taller than the thumb has no travel to drag along.
        if (track > 0.0f)
        {
            // Rows per pixel: 118 hidden rows over 297 pixels is about 0.397.
            scrollRatio = (float) (rows - visible) / track;
            // The pointer is shifted by 20 less the thumb height, so y = 160 gives p = 137 and
            // position 54.
            auto p = (float) juce::jmax (0, y + 20 - thumbHeight);

            // Past the end of the track, p is set just beyond it so that the last position is
            // still reached.
            if (p > track)
                p = (float) ((int) track + 1);

            // The clamp keeps the float within int range before it is converted.
            scrollTo ((int) juce::jlimit (-1.0e6f, 1.0e6f, p * scrollRatio));
        }
    }

    if (rowAreaPressed)
    {
        // Dragging out of the row area moves topRow one row per drag event. scrollPosition, and
        // with it the thumb, stays where it is.
        auto newTop = topRow;

        if (y > getHeight())
            newTop = limitTopRow (topRow + 1);
        else if (y < 0 && topRow >= 1)
            newTop = limitTopRow (topRow - 1);

        if (newTop != topRow)
        {
            topRow = newTop;
            repaint();
        }
    }
}

void StsGrid::release()
{
    // Releasing ends any auto-scroll started from the track.
    stopTimer();
}

void StsGrid::wheel (float deltaY)
{
    // A wheel movement with positive deltaY moves up one row. A zero delta only limits the current
    // position again.
    if (deltaY > 0.0f)
        scrollTo (scrollPosition - 1);
    else if (deltaY < 0.0f)
        scrollTo (scrollPosition + 1);
    else
        scrollTo (scrollPosition);
}

void StsGrid::mouseDown (const juce::MouseEvent& e)
{
    // Focus is taken, but keyPressed never consumes a key, so keys go on to the parents.
    grabKeyboardFocus();
    pressAt (e.x, e.y, e.mods.isRightButtonDown());
}

void StsGrid::mouseDrag (const juce::MouseEvent& e)     { dragTo (e.x, e.y); }
void StsGrid::mouseUp (const juce::MouseEvent&)         { release(); }

void StsGrid::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheelDetails)
{
    wheel (wheelDetails.deltaY);
}

void StsGrid::timerCallback()
{
    scrollTo (autoScrollDown ? scrollPosition + 1 : scrollPosition - 1);
}

bool StsGrid::keyPressed (const juce::KeyPress&)
{
    return false;
}

void StsGrid::resized()
{
    // This cached size is what paint, renderImage and getVisibleRows use.
    width = getWidth();
    height = getHeight();
    // made by the first render at this size: a grid is often sized twice before it is shown
    offscreen = {};
    offscreenRendered = false;
}

//==============================================================================
juce::String StsGrid::formatIdText (int id)
{
    // Pads to four digits: 7 gives 0007 and 42 gives 0042, while 1234 stays 1234.
    if (id < 10)    return "000" + juce::String (id);
    if (id < 100)   return "00" + juce::String (id);
    if (id < 1000)  return "0" + juce::String (id);

    return juce::String (id);
}

juce::String StsGrid::getCategoryTextOf (int id) const
{
    // Only a program bank has a category, and only for records whose length is over 23.
    if (source == nullptr || source->getTypeCode() != ObjectType::program || source->getRecordLength (id) <= 23)
        return {};

    return source->getCategoryText (id);
}

void StsGrid::paint (juce::Graphics& g)
{
    // Nothing is drawn for an empty clip, or before the first resized.
    if (g.getClipBounds().isEmpty() || width <= 0 || height <= 0)
        return;

    // The image is rebuilt only when something it draws from has changed. Otherwise the last image
    // is drawn again.
    if (! offscreenRendered || collectRenderInputs() != renderedInputs)
        renderImage();

    g.drawImageAt (offscreen, 0, 0);
}

StsGrid::RenderInputs StsGrid::collectRenderInputs() const
{
    RenderInputs inputs;
    // The order only has to match between two collections. Any value that renderRows or
    // drawScrollBar starts to draw must be added here, or paint keeps showing the old image.
    inputs.numbers = { width, height, rows, topRow, selectedRow, scrollPosition, rowHeight, contentWidth,
                       columnCount, idFontSize, nameFontSize, categoryFontSize, thumbWidth, thumbHeight,
                       rowFill, selectionFill, idColour, nameColour, categoryColour,
                       selectedIdColour, selectedNameColour, selectedCategoryColour };

    for (auto w : columnWidths)
        inputs.numbers.push_back (w);

    const auto count = juce::jmin (rows, getVisibleRows());

    // Names and categories are read from the store on every collection, so a renamed object is
    // redrawn even when no position has changed.
    for (int i = 0; i < count; ++i)
    {
        const auto id = getIdAt (topRow + i);
        inputs.numbers.push_back (id);
        inputs.texts.add (source != nullptr ? source->getRecordName (id) : juce::String());
        inputs.texts.add (getCategoryTextOf (id));
    }

    return inputs;
}

void StsGrid::renderImage()
{
    if (width <= 0 || height <= 0)
        return;

    // resized clears the image, so it is allocated here at the current size.
    if (! offscreen.isValid())
        offscreen = juce::Image (juce::Image::RGB, width, height, true);

    // The inputs are recorded before drawing, so the next paint compares against this render.
    renderedInputs = collectRenderInputs();
    offscreenRendered = true;

    juce::Graphics g (offscreen);
    g.fillAll (juce::Colours::black);
    // The background goes under the rows at opacity 230 and over everything at 51, so it tints the
    // text and the thumb as well.
    layBackground (230);

    renderRows (g);
    drawScrollBar (g);

    layBackground (51);
}

void StsGrid::layBackground (juce::uint8 opacity)
{
    // the same pixels as the renderer's stretch, in one pass
    if (! PictureStretch::drawOver (offscreen, background, opacity))
    {
        // When PictureStretch::drawOver returns false, the picture is scaled over the whole image
        // with drawImage at the same opacity.
        juce::Graphics g (offscreen);
        g.setColour (juce::Colours::black.withAlpha (opacity));
        g.drawImage (background, 0, 0, offscreen.getWidth(), offscreen.getHeight(), 0, 0, background.getWidth(), background.getHeight());
    }
}

void StsGrid::renderRows (juce::Graphics& g)
{
    // Row width is 4 plus at most the first three column widths: widths 50 and 180 with two
    // columns give 234.
    auto totalWidth = 4;

    for (int c = 0; c < juce::jmin (3, columnCount, columnWidths.size()); ++c)
        totalWidth += columnWidths.getUnchecked (c);

    const auto count = juce::jmin (rows, getVisibleRows());

    for (int i = 0; i < count; ++i)
    {
        const auto index = topRow + i;
        const auto id = getIdAt (index);
        const auto y = i * rowHeight;
        // All three columns share one baseline. Row 2 with rows of 34 and an id font of 14 gives
        // 68 + 3 + 14 = 85.
        const auto baseline = y + 3 + idFontSize;
        const auto name = source != nullptr ? source->getRecordName (id) : juce::String();
        const auto category = getCategoryTextOf (id);
        const auto selected = (index == selectedRow);

        // A one-pixel separator is drawn at the top of each row.
        g.setColour (juce::Colour (0xff555555));
        g.fillRect (0, y, totalWidth, 1);

        // the selected row in bold, asked of the family by style
        const auto style = selected ? juce::Font::bold : juce::Font::plain;
        const auto idFont = getArialFont ((float) idFontSize, style);
        const auto nameFont = getArialFont ((float) nameFontSize, style);
        const auto categoryFont = getArialFont ((float) categoryFontSize, style);

        if (selected)
        {
            if (selectionFill != 0)
            {
                g.setColour (juce::Colour (selectionFill));
                // The selection fill is 3 pixels taller than a row, while the plain row fill is 1
                // pixel shorter.
                g.fillRect (0, y, totalWidth, rowHeight + 3);
            }
        }
        else if (rowFill != 0)
        {
            g.setColour (juce::Colour (rowFill));
            g.fillRect (0, y, totalWidth, rowHeight - 1);
        }

        g.setFont (idFont);
        g.setColour (juce::Colour (selected ? selectedIdColour : idColour));
        g.drawSingleLineText (formatIdText (id), 7, baseline);

        g.setFont (nameFont);
        g.setColour (juce::Colour (selected ? selectedNameColour : nameColour));
        // The name starts 6 pixels after the first column. juce::Array's operator[] gives 0 when
        // there are no widths.
        g.drawSingleLineText (name, columnWidths[0] + 6, baseline);

        g.setFont (categoryFont);
        g.setColour (juce::Colour (selected ? selectedCategoryColour : categoryColour));
        // The category is right-aligned in a 20-pixel box that starts 6 pixels above the baseline
        // and ends 8 pixels short of contentWidth.
        g.drawText (category, 0, baseline - 6, contentWidth - 8, 20, juce::Justification::bottomRight, true);
    }
}

void StsGrid::drawScrollBar (juce::Graphics& g)
{
    // With contentWidth 242 and thumbWidth 36, x0 is 244, and the track is 24 wide starting at
    // 245.
    const auto x0 = contentWidth + thumbWidth / 18;
    const auto bar = juce::Rectangle<int> (x0 + 1, 0, thumbWidth - 12, height).toFloat();
    const auto visible = getVisibleRows();

    g.setColour (juce::Colour (EditorColours::scrollTrack));
    g.fillRoundedRectangle (bar, 3.0f);
    g.setColour (juce::Colour (EditorColours::scrollTrackOutline));
    g.drawRoundedRectangle (bar, 3.0f, 2.1f);

    // This ratio is rows per pixel of thumb travel. A zero or negative height - thumbHeight makes
    // it non-finite or negative, and the thumb position below checks for that.
    scrollRatio = (float) (rows - visible) / (float) (height - thumbHeight);

    if (rowFill != 0)
    {
        g.setColour (juce::Colour (rowFill));
        g.fillRect (contentWidth, 0, thumbWidth - 2, visible * rowHeight);
    }

    // When all rows fit, thumbY keeps its last value and no thumb is drawn.
    if (rows > visible)
    {
        // A view no taller than the thumb gives no usable ratio: the thumb stays at the top.
        const auto t = (std::isfinite (scrollRatio) && scrollRatio > 0.0f) ? (float) scrollPosition / scrollRatio : 0.0f;
        // Position 54 with a ratio of 0.397 puts the thumb at 136.
        thumbY = (int) juce::jlimit (-1.0e6f, 1.0e6f, t);

        if (thumbPicture.isValid())
        {
            g.setOpacity (1.0f);
            g.drawImage (thumbPicture, x0, thumbY, thumbWidth, thumbHeight, 0, 0, thumbWidth, thumbHeight);
        }
    }
}

void StsGrid::loadPictures()
{
    // Both pictures are loaded from the embedded set by name.
    background = EmbeddedPictures::load (PictureNames::gridBackground);
    thumbPicture = EmbeddedPictures::load (PictureNames::gridThumb);
}
