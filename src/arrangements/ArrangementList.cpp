/*
 * A scrolling list of arrangement entries, each drawn as a rounded bar with its 1-based number and
 * name. rowMap maps each row to an item index, and this file fills it with row indices in order.
 * selectedItem holds the item index of the selection. Picking a row posts that index and an event
 * code to listeners as one 64-bit word. setRows resets the scrolling, while updateRows keeps the
 * scroll position and drops a selection past the new end. Each paint renders only the visible
 * rows, each into a new image.
 */
#include "arrangements/ArrangementList.h"

#include "widgets/ArialFont.h"

ArrangementList::ArrangementList()
    : ScrollingList (242, 34)
{
    // paint fills the whole area, so the component can be declared opaque.
    setOpaque (true);
}

ArrangementList::~ArrangementList() = default;

//==============================================================================
void ArrangementList::setColumnWidths (const juce::Array<int>& widths)
{
    columnWidths = widths;
    columnCount = widths.size();
    resetScrolling();
}

void ArrangementList::setRowMetrics (int newRowHeight, float numberFontSize, float nameFontSize, int newColumnCount)
{
    setRowHeight (newRowHeight);
    numberFont = numberFontSize;
    nameFont = nameFontSize;
    // The column count is set apart from columnWidths, and rowPressed walks that many columns.
    columnCount = newColumnCount;
}

void ArrangementList::setColours (juce::uint32 number, juce::uint32 selectedNumber, juce::uint32 name, juce::uint32 selectedName)
{
    numberColour = juce::Colour (number);
    selectedNumberColour = juce::Colour (selectedNumber);
    nameColour = juce::Colour (name);
    selectedNameColour = juce::Colour (selectedName);
}

void ArrangementList::placeList (int height)
{
    setRowAreaWidth (pageRowAreaWidth);
    setBounds (20, 10, pageListWidth, height);
}

void ArrangementList::setRows (int count)
{
    // clearQuick keeps the array's allocation for the refill.
    rowMap.clearQuick();

    for (int i = 0; i < count; ++i)
        rowMap.add (i);

    setRowCount (count);
    resetScrolling();
    repaint();
}

void ArrangementList::appendRow()
{
    // The new row maps to the item index equal to the old row count. Scrolling and selection are
    // left as they are.
    rowMap.add (getRowCount());
    setRowCount (getRowCount() + 1);
    repaint();
}

void ArrangementList::updateRows (int count)
{
    // Taken before the row count changes and restored by scrollTo at the end, so the view does not
    // jump.
    const auto position = getScrollPosition();

    rowMap.clearQuick();

    for (int i = 0; i < count; ++i)
        rowMap.add (i);

    setRowCount (count);

    // A selection past the new end is dropped. For example, item 4 selected and updateRows (3)
    // gives -1.
    if (! juce::isPositiveAndBelow (selectedItem, count))
        selectedItem = -1;

    setSelectedRow (selectedItem);
    resetScrollRequest();
    scrollTo (position);
    repaint();
}

//==============================================================================
void ArrangementList::selectRow (int row)
{
    // A row outside the list is ignored and posts no event.
    if (! juce::isPositiveAndBelow (row, getRowCount()))
        return;

    setSelectedRow (row);
    selectedItem = rowMap[row];
    repaint();
    postListEvent (codeRowPicked);
}

void ArrangementList::rowPressed (int row, int x, bool rightButton)
{
    // A row inside the list posts codeRowPicked for either button. A right-button press then posts
    // a second event naming the column.
    if (juce::isPositiveAndBelow (row, getRowCount()))
    {
        selectedItem = rowMap[row];
        repaint();
        postListEvent (codeRowPicked);
    }

    repaint();

    if (! rightButton)
        return;

    // The column under the press: the name column (the third start) answers 88, the
    // rest 91. With the pages' widths that is 88 from x = 180 on.
    int i = 0, start = 0;

    for (; i < columnCount; ++i)
    {
        // juce::Array's operator[] yields 0 past the end, so a missing width gives a column that
        // no press can match. When nothing matches, i ends at columnCount.
        const auto width = columnWidths[i + 1];

        if (start < x && x < start + width)
            break;

        start += columnWidths[i];
    }

    postListEvent (i == 2 ? codeRightName : codeRightNumber);
}

void ArrangementList::postListEvent (int code)
{
    // The code takes bits 48 and above and the item index the low bits. For example, code 1 with
    // item 5 gives 0x0001000000000005.
    postWord (((juce::int64) code << 48) + (juce::int64) selectedItem);
}

//==============================================================================
juce::Image ArrangementList::makeRowImage (int row, bool selected) const
{
    // At least 1 pixel wide, so the image is never zero-sized.
    const auto w = juce::jmax (1, getRowAreaWidth() - 4);
    const auto h = getRowHeight();
    juce::Image image (juce::Image::RGB, w, h, false);
    juce::Graphics g (image);

    g.fillAll (background);

    // The bar is inset 4 pixels at top and bottom: a 34-pixel row gives a 26-pixel bar.
    const juce::Rectangle<float> bar (0.0f, 4.0f, (float) w, (float) (h - 8));
    g.setColour (juce::Colour (selected ? 0xff7b7f95 : 0xff3b3b43));
    g.fillRoundedRectangle (bar, 4.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (bar, 4.0f, 2.0f);

    const auto style = selected ? juce::Font::bold : juce::Font::plain;

    g.setColour (selected ? selectedNumberColour : numberColour);
    g.setFont (getArialFont (numberFont, style));
    // The number is 1-based, with its baseline at the number font size plus 4. The name starts at
    // x = 44, with its baseline 4 pixels lower than the number's.
    g.drawSingleLineText (juce::String (row + 1), 7, (int) numberFont + 4);

    g.setColour (selected ? selectedNameColour : nameColour);
    g.setFont (getArialFont (nameFont, style));
    g.drawSingleLineText (entryName (rowMap[row]), 44, (int) numberFont + 8);

    return image;
}

void ArrangementList::paint (juce::Graphics& g)
{
    g.fillAll (background);

    // Visible rows are capped by the row count. Rows past the end from a scrolled first row are
    // skipped below.
    const auto shown = juce::jmin (getVisibleRows(), getRowCount());

    for (int i = 0; i < shown; ++i)
    {
        const auto row = getFirstVisibleRow() + i;

        if (row < getRowCount())
            g.drawImageAt (makeRowImage (row, row == getSelectedRow()), 0, i * getRowHeight());
    }

    // The scroll bar is drawn only when the rows do not all fit.
    if (! allRowsFit())
        paintScrollBar (g);
}
