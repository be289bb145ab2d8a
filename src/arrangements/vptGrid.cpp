/*
 * Draws and handles the six-column grid of one channel's virtual parameter table, reading every
 * cell on demand from the program edit object the engine returns for the current channel. Nothing
 * of the table is cached, so a missing edit object simply gives zero rows and empty cells.
 * setChannel and refreshRows set the row count from the table's entry count, then pull the scroll
 * position and the selection back into range. paint asks cellText for each visible row and column.
 * rowPressed maps a click's x onto a column and posts event numbers for the owner to act on.
 */
#include "arrangements/vptGrid.h"
#include "model/ControlListSet.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // The grid's geometry, in its own namespace: the sources are compiled in batches.
    namespace VptGridLayout
    {
        // Each start is the previous start plus the previous width: 0+45=45, 45+340=385,
        // 385+100=485, 485+160=645, 645+60=705, and the last column ends at 765, inside the
        // 775-pixel row area.
        constexpr int columnStarts[] = { 0, 45, 385, 485, 645, 705 };
        constexpr int columnWidths[] = { 45, 340, 100, 160, 60, 60 };
        // Picks the justification in paint: centred across the whole column, or left-aligned after
        // textInset.
        constexpr bool columnCentred[] = { true, false, true, false, true, true };

        // Left-aligned cells keep their text off the column rule.
        constexpr int textInset = 7;
        constexpr float cellFontHeight = 15.0f;
        // Two pixels taller than gridRowHeight (36), so a selected row's fill reaches past that
        // row's bottom edge.
        constexpr int selectionHeight = 38;

        // the background's opacity under the rows and over them
        constexpr juce::uint8 underAlpha = 0xE6, overAlpha = 0x40;
    }
}

// The background is loaded once here and reused by every paint.
vptGrid::vptGrid (MidiCntrState& e)
    : ScrollingList (gridRowAreaWidth, gridRowHeight), engine (e)
{
    background = EmbeddedPictures::load (PictureNames::gridBackground);
    initColumns();
}

vptGrid::~vptGrid() = default;

// Row height and width are set again, the view goes back to the top and column 0 is chosen before
// refreshRows takes the row count from the table.
void vptGrid::initColumns()
{
    setRowHeight (gridRowHeight);
    setRowAreaWidth (gridRowAreaWidth);
    resetScrolling();
    selectedColumn = 0;
    refreshRows();
}

int vptGrid::getColumnStart (int column) noexcept
{
    using namespace VptGridLayout;
    // A column outside 0-5 gives 0 rather than reading past the arrays; getColumnWidth does the
    // same.
    return juce::isPositiveAndBelow (column, (int) numColumns) ? columnStarts[column] : 0;
}

int vptGrid::getColumnWidth (int column) noexcept
{
    using namespace VptGridLayout;
    return juce::isPositiveAndBelow (column, (int) numColumns) ? columnWidths[column] : 0;
}

ObjProgramEditClass* vptGrid::edit() const
{
    // May be null; every caller checks the result before using it.
    return engine.getModel().getProgramEdit (channel);
}

int vptGrid::entryCount() const
{
    auto* e = edit();
    return e != nullptr ? e->getVptEntryCount() : 0;
}

void vptGrid::setChannel (int newChannel)
{
    // Out-of-range channels are clamped: 20 becomes 15 and -1 becomes 0.
    channel = juce::jlimit (0, 15, newChannel);
    refreshRows();
}

void vptGrid::refreshRows()
{
    // As many rows as the table has entries.
    setRowCount (entryCount());

    // A shorter table (another channel's) is not scrolled past its end.
    if (getScrollPosition() > getLastFirstRow() || getFirstVisibleRow() > getLastFirstRow())
    {
        // The selection is read before the reset and set back after the scroll, so the jump to the
        // last full page keeps the selected row.
        const auto selected = getSelectedRow();
        resetScrolling();
        scrollTo (getLastFirstRow());
        setSelectedRow (selected);
    }

    // A selection the shorter table no longer has is cleared. With 10 rows, a selected row 12
    // becomes -1.
    if (getSelectedRow() >= getRowCount())
        setSelectedRow (-1);

    repaint();
}

//==============================================================================
juce::String vptGrid::cellText (int row, int column) const
{
    auto* e = edit();

    // Same as row >= count; with an empty table every row is rejected.
    if (e == nullptr || row < 0 || row > e->getVptEntryCount() - 1)
        return {};

    const auto& lists = e->getControlLists();

    switch (column)
    {
        case 0:     return juce::String (lists.getEntryId (row));
        case 1:     return lists.getNameForEntry (row);
        case 2:     return lists.getEntrySlotName (row);
        case 3:     return lists.getAssignedSourceName (row);
        // The controller number gets a "# " prefix, so 7 shows as "# 7".
        case 4:     return "# " + juce::String (lists.getEntryController (row));
        case 5:
        {
            const auto value = lists.getEntryValue (row);
            // A negative entry value shows as "---" instead of a number.
            return value < 0 ? juce::String ("---") : juce::String (value);
        }
        default:    return {};
    }
}

bool vptGrid::isEditableCell (int row, int column) const
{
    auto* e = edit();

    if (e == nullptr || row < 0 || row > e->getVptEntryCount() - 1)
        return false;

    // Controller and value cells are editable on every row.
    if (column == 4 || column == 5)
        return true;

    // The description is editable only on rows below getVptWord (2); if that word is 3, rows 0-2
    // qualify.
    return column == 1 && row <= e->getVptWord (2) - 1;
}

juce::Rectangle<int> vptGrid::getCellBounds (int row, int column) const
{
    // Row index within the visible page. If the first visible row is 10, row 12 gives i=2 and a
    // cell top of 72.
    const auto i = row - getFirstVisibleRow();

    if (i < 0 || i >= getVisibleRows())
        return {};

    return { getColumnStart (column), i * gridRowHeight, getColumnWidth (column), gridRowHeight };
}

//==============================================================================
void vptGrid::rowPressed (int row, int x, bool rightButton)
{
    using namespace VptGridLayout;

    selectedColumn = 0;

    // Bounds are strict, so an x on a column rule matches no column and stays 0. For example, x=45
    // selects column 0, and so does any x past 765.
    for (int c = 0; c < numColumns; ++c)
        if (columnStarts[c] < x && x < columnStarts[c] + columnWidths[c])
            selectedColumn = c;

    // Only an editable cell posts 6. A right press on one posts 6 and then 91.
    if (isEditableCell (row, selectedColumn))
        postWord (eventEditCell);

    repaint();

    if (rightButton)
        postWord (eventRightButton);
}

void vptGrid::mouseDoubleClick (const juce::MouseEvent&)
{
    // Posted wherever the double click lands.
    postWord (eventDoubleClick);
}

//==============================================================================
void vptGrid::paint (juce::Graphics& g)
{
    using namespace VptGridLayout;

    const auto h = getHeight();

    // the background laid under the rows and again, faintly, over them
    stretchedBackground.lay (g, *this, background, underAlpha);

    // Column rules, and faint row rules across the row area.
    g.setColour (juce::Colour (0x30ffffff));

    // One rule under each visible row, across the row area only.
    for (int i = 1; i <= getVisibleRows(); ++i)
        g.drawHorizontalLine (i * gridRowHeight, 0.0f, (float) gridRowAreaWidth);

    g.setColour (juce::Colour (0xffffffff).withAlpha (0.55f));

    // One rule at each column start, full height; there is none at the last column's right edge
    // (765).
    for (auto x : columnStarts)
        g.drawVerticalLine (x, 0.0f, (float) h);

    g.setFont (getArialFont (cellFontHeight, juce::Font::bold));

    // If the first visible row plus i passes the row count, cellText returns empty and the row is
    // drawn blank.
    for (int i = 0; i < juce::jmin (getRowCount(), getVisibleRows()); ++i)
    {
        const auto row = getFirstVisibleRow() + i;
        const auto y = i * gridRowHeight;
        const auto selected = row == getSelectedRow();

        if (selected)
        {
            g.setColour (juce::Colour (EditorColours::selectionFill));
            g.fillRect (0, y, gridRowAreaWidth, selectionHeight);
        }

        g.setColour (juce::Colour (selected ? 0xFFFFFFFF : EditorColours::textDim));

        for (int c = 0; c < numColumns; ++c)
        {
            const auto text = cellText (row, c);

            if (columnCentred[c])
                g.drawText (text, columnStarts[c], y, columnWidths[c], gridRowHeight, juce::Justification::centred, true);
            else
                g.drawText (text, columnStarts[c] + textInset, y, columnWidths[c] - textInset, gridRowHeight, juce::Justification::centredLeft, true);
        }
    }

    paintScrollBar (g);

    // Laid last, so it faintly tints the text and the scroll bar as well as the rules.
    stretchedBackground.lay (g, *this, background, overAlpha);
}
