#include "arrangements/LibPreview.h"

#include "model/ObjProgramBankClass.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // The preview's geometry, in its own namespace: the sources are compiled in batches.
    namespace LibPreviewLayout
    {
        constexpr float titleFontHeight = 16.0f;
        constexpr int titleX = 12, titleY = 2, titleHeight = 30;

        // One row per channel, 30 px apart from the first at 30; each framed below its top.
        constexpr int rowsY = 30, rowPitch = 30, rowHeight = 30;
        constexpr int frameDY = 2, frameHeight = 26, frameThickness = 1;

        // The category icon: a piece of its cell, a pixel below the frame's top.
        constexpr int iconX = 36, iconDY = 3, iconWidth = 49, iconHeight = 24;

        constexpr int channelX = 6, channelWidth = 20;
        constexpr int numberX = 96, numberWidth = 240;
        // The name runs to just inside the row's frame.
        constexpr int nameX = 138, nameMaxWidth = 300, nameRightMargin = 3;
    }
}

int categoryIconCell (int category, int subcategory)
{
    auto cell = [] (int column, int row) { return column * 128 + row; };
    const auto s = subcategory;

    switch (category)
    {
        case 0:  return cell (0, 0);
        case 1:  return s >= 2 && s <= 4 ? cell (1, s - 1) : cell (1, 0);
        case 2:  return s >= 1 && s <= 3 ? cell (2, s) : cell (2, 0);
        case 3:  return s == 2 ? cell (3, 1) : cell (3, 0);
        case 4:  return s >= 2 && s <= 4 ? cell (4, s - 1) : cell (4, 0);
        case 5:  return s == 2 ? cell (6, 0) : cell (9, 0);
        case 6:  return s == 2 ? cell (11, 0) : cell (10, 0);
        case 7:  return s == 2 ? cell (5, 0) : (s == 3 ? cell (8, 0) : cell (7, 0));
        case 8:  return s == 1 ? cell (13, 1) : (s == 2 ? cell (14, 1) : cell (13, 0));
        case 9:  return s == 2 ? cell (16, 0) : cell (15, 0);
        case 10: return cell (20, 0);
        default: break;
    }

    // Category 11 and above: the category's column and the subcategory's row. A row that
    // would spill into the next column is kept outside the strip instead.
    return category * 128 + juce::jlimit (0, 127, s);
}

LibPreview::LibPreview()
{
    for (int k = 0; k < numRows; ++k)
    {
        channelLabels.add (juce::String (k + 1) + ".");
        programNumbers.add ({});
        programNames.add ({});
        categories.add (0);
        subcategories.add (0);
    }

    hidden = true;
}

LibPreview::~LibPreview() = default;

juce::String LibPreview::formatProgramNumber (int program)
{
    return program >= 0 ? juce::String (program).paddedLeft ('0', 4) : juce::String (program);
}

void LibPreview::setPrograms (const juce::Array<int>& programs, const ObjProgramBankClass& programBank)
{
    for (int k = 0; k < numRows; ++k)
    {
        const auto p = programs[k];

        programNumbers.set (k, formatProgramNumber (p));

        // Numbers come from files: only a program the bank can hold is looked up.
        const auto known = juce::isPositiveAndBelow (p, 8192);
        programNames.set (k, known ? programBank.getProgramName (p) : juce::String());
        categories.set (k, known ? programBank.getStore().getRecordByte (p, 30) : 0);
        subcategories.set (k, known ? programBank.getStore().getRecordByte (p, 31) : 0);
    }
}

void LibPreview::showArrangement (const juce::String& newTitle, bool shouldBeHidden)
{
    hidden = shouldBeHidden;

    if (hidden)
    {
        setVisible (false);
        return;
    }

    title = newTitle;

    if (isVisible())
        repaint();
    else
        setVisible (true);
}

void LibPreview::paint (juce::Graphics& g)
{
    using namespace LibPreviewLayout;

    const auto w = getWidth();

    g.fillAll (juce::Colour (EditorColours::libraryBackground));

    if (hidden)
        return;

    // decoded when the preview is first shown, not when the library window opens
    if (categoryIconStrip.isNull())
        categoryIconStrip = EmbeddedPictures::load (PictureNames::categoryIconStrip);

    g.setColour (juce::Colours::white);
    g.setFont (getArialFont (titleFontHeight));
    g.drawText (title, titleX, titleY, w, titleHeight, juce::Justification::centredLeft, true);

    for (int k = 0; k < numRows; ++k)
    {
        g.setColour (juce::Colour (0xff7b7f94));
        g.drawRect (0, rowsY + frameDY + rowPitch * k, w, frameHeight, frameThickness);

        const auto c = categoryIconCell (categories[k], subcategories[k]);
        const auto column = c / 128, row = c % 128;

        // Negative bytes or cells past the strip draw no icon.
        if (c >= 0 && column < stripColumns && row < stripRows && categoryIconStrip.isValid())
            g.drawImage (categoryIconStrip, iconX, rowsY + iconDY + rowPitch * k, iconWidth, iconHeight,
                         cellWidth * column, cellHeight * row, iconWidth, iconHeight);
    }

    g.setColour (juce::Colour (EditorColours::textBright));

    for (int k = 0; k < numRows; ++k)
        g.drawText (channelLabels[k], channelX, rowsY + rowPitch * k, channelWidth, rowHeight, juce::Justification::centredRight, true);

    g.setColour (juce::Colour (0xddeeeeee));

    for (int k = 0; k < numRows; ++k)
        g.drawText (programNumbers[k], numberX, rowsY + rowPitch * k, numberWidth, rowHeight, juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (EditorColours::textBright));

    // Names are filled with blanks to their field's length: only the letters must fit.
    const auto nameWidth = juce::jmin (nameMaxWidth, w - nameX - nameRightMargin);

    for (int k = 0; k < numRows; ++k)
        g.drawText (programNames[k].trimEnd(), nameX, rowsY + rowPitch * k, nameWidth, rowHeight, juce::Justification::centredLeft, true);
}
