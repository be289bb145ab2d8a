#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ObjProgramBankClass;

/** The cell of the category icon strip for a program's category and subcategory bytes, as
    column * 128 + row. Cells outside the 21 x 5 strip draw nothing. */
int categoryIconCell (int category, int subcategory);

/** The side panel of the library window's pages: the title of an arrangement and, for each
    of the 16 channels, the channel, the category icon, the program number and its name.
    The pages fill the row arrays, then call showArrangement.
*/
class LibPreview  : public juce::Component
{
public:
    enum
    {
        numRows = 16,
        cellWidth = 50,
        cellHeight = 25,
        stripColumns = 21,
        stripRows = 5
    };

    LibPreview();
    ~LibPreview() override;

    /** Fills the 16 rows from channel programs (a missing one counts as 0): the number
        as four digits, the program's name and its category icon from the program bank. */
    void setPrograms (const juce::Array<int>& programs, const ObjProgramBankClass& programBank);

    /** The number as the preview shows it: zero padded to four digits. */
    static juce::String formatProgramNumber (int program);

    /** Hidden: hides the preview. Otherwise takes the title and shows or repaints it. */
    void showArrangement (const juce::String& newTitle, bool shouldBeHidden);

    void paint (juce::Graphics& g) override;
    void resized() override {}

    juce::String title;
    bool hidden = true;
    juce::StringArray channelLabels, programNumbers, programNames;
    juce::Array<int> categories, subcategories;

private:
    juce::Image categoryIconStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibPreview)
};
