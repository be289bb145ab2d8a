#pragma once

#include "arrangements/ScrollingList.h"
#include "widgets/PictureStretch.h"

class MidiCntrState;
class ObjProgramEditClass;

/** The six-column grid of the virtual parameter table window: one row per table entry of the
    channel's program (unique id, description, sub system, assigned controller, MIDI CC, entry
    value). It posts bare numbers: 6 when an editable cell is pressed, 13 on a double click,
    91 on a right-button press.
*/
class vptGrid  : public ScrollingList
{
public:
    enum
    {
        eventEditCell = 6,
        eventDoubleClick = 13,
        eventRightButton = 91,
        gridRowHeight = 36,
        gridRowAreaWidth = 775,
        numColumns = 6
    };

    explicit vptGrid (MidiCntrState& engine);
    ~vptGrid() override;

    /** Columns, starts and alignments, rows of 36 pixels, nothing selected, the top shown. */
    void initColumns();

    /** The channel (0-15) whose program is shown; the rows follow its table. */
    void setChannel (int newChannel);
    int getChannel() const noexcept                 { return channel; }

    /** Rows again from the channel's table, keeping the selection and scroll position. */
    void refreshRows();

    int getSelectedColumn() const noexcept          { return selectedColumn; }

    juce::String cellText (int row, int column) const;
    bool isEditableCell (int row, int column) const;

    /** The rectangle of a cell as drawn now (empty when the row is not visible). */
    juce::Rectangle<int> getCellBounds (int row, int column) const;

    static int getColumnStart (int column) noexcept;
    static int getColumnWidth (int column) noexcept;

    void paint (juce::Graphics& g) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

protected:
    void rowPressed (int row, int x, bool rightButton) override;
    bool scrollsWhenAllRowsFit() const override     { return true; }
    int scrollBarBoundary() const override          { return gridRowAreaWidth; }

private:
    ObjProgramEditClass* edit() const;
    int entryCount() const;

    MidiCntrState& engine;
    int channel = 0;
    int selectedColumn = 0;
    juce::Image background;

    PictureStretch::Kept stretchedBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vptGrid)
};
