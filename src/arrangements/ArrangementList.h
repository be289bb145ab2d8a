#pragma once

#include "arrangements/ScrollingList.h"
#include "widgets/EditorColours.h"

/** The list of the library window's pages: one row per entry, drawn as a rounded bar with
    the row number and the entry's name; a press picks the row and posts code 7 with the
    entry (item or slot) as value.

    The row map turns a row into the entry it shows; the selected item is the entry of the
    row picked last (-1 for none) and is what the pages act on.
*/
class ArrangementList  : public ScrollingList
{
public:
    ArrangementList();
    ~ArrangementList() override;

    enum
    {
        codeRowPicked   = 7,
        codeRightName   = 88,
        codeRightNumber = 91,
        pageRowAreaWidth = 302,
        pageListWidth    = 334
    };

    //==============================================================================
    // Set-up by the page, in this order.
    void setColumnWidths (const juce::Array<int>& widths);
    void setRowMetrics (int newRowHeight, float numberFontSize, float nameFontSize, int newColumnCount);
    void setColours (juce::uint32 number, juce::uint32 selectedNumber, juce::uint32 name, juce::uint32 selectedName);
    void setBackgroundColour (juce::Colour colour)      { background = colour; repaint(); }

    /** Bounds (20, 10, 334, height) with the pages' row area. */
    void placeList (int height);

    //==============================================================================
    /** Selects a row and posts code 7; rows outside the list are ignored. */
    void selectRow (int row);

    int getSelectedItem() const noexcept                { return selectedItem; }
    void setSelectedItem (int item) noexcept            { selectedItem = item; }
    const juce::Array<int>& getRowMap() const noexcept  { return rowMap; }

    /** The picture of one row, as the list draws it. */
    juce::Image makeRowImage (int row, bool selected) const;

    void paint (juce::Graphics& g) override;

protected:
    /** The name shown for an entry of the row map. */
    virtual juce::String entryName (int entry) const = 0;

    /** Row map 0 .. count - 1, nothing highlighted, the first rows shown. */
    void setRows (int count);

    /** One more row, for the entry after the last; the view and selection stay. */
    void appendRow();

    /** Row map 0 .. count - 1 for the same entries in the same order, more or fewer: the
        view stays, and so does the selection while its entry is still there. */
    void updateRows (int count);

    void rowPressed (int row, int x, bool rightButton) override;

private:
    void postListEvent (int code);

    juce::Array<int> rowMap;
    int selectedItem = -1;
    juce::Array<int> columnWidths;
    int columnCount = 0;
    float numberFont = 14.0f, nameFont = 15.0f;
    juce::Colour numberColour { EditorColours::textDim }, selectedNumberColour { EditorColours::textBright };
    juce::Colour nameColour { EditorColours::textSoft }, selectedNameColour { 0xffffffff };
    juce::Colour background { EditorColours::libraryBackground };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrangementList)
};
