/*
 * Maps a category and subcategory to display text and to a cell of the sheet picture, and a click
 * position to a click code. LCD_Comp keeps an id, category, name and three detail lines. Most
 * setters leave number mode, so the id is shown again; setNumber enters it. paint scales to the
 * component's size and paints by display type, decoding a sheet cell only when it changes. Mouse
 * presses and releases set clickCode and broadcast a change for listeners to read.
 */
#include "widgets/LCD_Comp.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/FeelAndLook.h"

namespace
{
    const juce::Colour nameBandFill (0xe51f1c26);
    const juce::Colour nameBandOutline (0x991f1c26);
    const juce::Colour amberText (0xffd0a304);
    const juce::Colour nameText (EditorColours::textBright);
    const juce::Colour numberTextColour (0xffe0e0e0);
    const juce::Colour edgeLine (0xff1d1d1d);

    // The name starts this far into the picture and ends inside it.
    constexpr int lcdNameX = 50;

    juce::String idToText (int id)
    {
        // Ids below 1 show as blank.
        return id >= 1 ? juce::String (id) : juce::String();
    }
}

juce::String lcdCategoryName (int category)
{
    static const char* const categoryNames[] = { "-----------", "PIANO", "E. PIANO", "CLAV", "ORGAN", "STRINGS", "PAD", "SYNTH", "BRASS / WIND", "ENSEMBLE", "HYBRID", "GUITAR / BASS", "DRUM / PERC", "MISC" };

    // Index 0 is the placeholder; an out-of-range category shows as its number, e.g. 20 gives
    // "20".
    if (category >= 0 && category < (int) std::size (categoryNames))
        return categoryNames[category];

    return juce::String (category);
}

juce::String lcdSubcategoryName (int category, int subcategory)
{
    struct Row
    {
        int category;
        const char* names[4];
    };

    // Only these categories have subcategory names, at most four each; an empty slot means no
    // name.
    static const Row rows[] =
    {
        { 1, { "German", "Japanese", "Triple", "" } },
        { 2, { "77 Rhodes", "73 Rhodes", "Wurly", "" } },
        { 3, { "Clavier", "Harpsichord", "Celeste", "" } },
        { 4, { "B3", "Farsifa", "Vox", "Pipe" } },
        { 13, { "Acoustic", "Electric", "", "" } },
        { 14, { "Acoustic", "Electric", "", "" } },
    };

    // Subcategories count from 1, e.g. (4, 4) gives "Pipe" and (1, 4) gives an empty string.
    if (subcategory < 1 || subcategory > 4)
        return {};

    for (const auto& row : rows)
        if (row.category == category)
            return row.names[subcategory - 1];

    return {};
}

juce::String lcdCategoryLine (int category, int subcategory)
{
    // For example, (2, 3) gives "E. PIANO: Wurly", and (5, 1) gives just "STRINGS".
    auto line = lcdCategoryName (category);
    auto sub = lcdSubcategoryName (category, subcategory);

    if (sub.isNotEmpty())
        line << ": " << sub;

    return line;
}

juce::Point<int> lcdPictureCell (int c, int s)
{
    // Gives the sheet's column and row. For example, (7, 3) gives (8, 0) and (1, 1) gives (1, 0);
    // a category not listed passes through unchanged as (c, s).
    switch (c)
    {
        case 0:  return { 0, 0 };
        case 1:  return { 1, s == 2 ? 1 : s == 3 ? 2 : s == 4 ? 3 : 0 };
        case 2:  return { 2, (s >= 1 && s <= 3) ? s : 0 };
        case 3:  return { 3, s == 2 ? 1 : 0 };
        case 4:  return { 4, s == 2 ? 1 : s == 3 ? 2 : s == 4 ? 3 : 0 };
        case 5:  return { s == 2 ? 6 : 9, 0 };
        case 6:  return { s == 2 ? 11 : 10, 0 };
        case 7:  return { s == 2 ? 5 : s == 3 ? 8 : 7, 0 };
        case 8:  return s == 1 ? juce::Point<int> { 13, 1 } : s == 2 ? juce::Point<int> { 14, 1 } : juce::Point<int> { 13, 0 };
        case 9:  return { s == 2 ? 16 : 15, 0 };
        case 10: return { 20, 0 };
        default: return { c, s };
    }
}

int lcdClickCode (int x, int y)
{
    // Below y 32 is the lower area; above it, x past 62 is the detail area, e.g. (70, 10) gives
    // clickDetail and (70, 40) gives clickLower.
    if (y > 32)
        return LCD_Comp::clickLower;

    return x > 62 ? LCD_Comp::clickDetail : LCD_Comp::clickName;
}

//==============================================================================
LCD_Comp::LCD_Comp (int type, int width, int height)
    : displayType (type), baseWidth (width), baseHeight (height)
{
    // The small display ignores the width and height it is given.
    if (displayType == smallDisplay)
    {
        baseWidth = smallWidth;
        baseHeight = smallHeight;
        smallPanel = EmbeddedPictures::load (PictureNames::lcdSmallPanel);
    }
    else
    {
        // Other displays centre the picture cell in their base size.
        pictureX = (baseWidth - cellWidth) / 2;
        pictureY = (baseHeight - cellHeight) / 2;
    }

    // The program and multi displays paint every pixel, starting with black.
    setOpaque (displayType == programDisplay || displayType == multiDisplay);
    setSize (baseWidth, baseHeight);
}

LCD_Comp::~LCD_Comp() = default;

// Leaving number mode makes getShownNumberText show the id text again.
void LCD_Comp::clearNumberMode()
{
    numberMode = false;
    number = 0;
}

void LCD_Comp::setObjectInfo (int newId, int newCategory, int newSubcategory, const juce::String& newName,
                              const juce::String& d1, const juce::String& d2, const juce::String& d3)
{
    clearNumberMode();
    id = newId;
    idText = idToText (newId);
    category = newCategory;
    subcategory = newSubcategory;
    name = newName;
    detail1 = d1;
    detail2 = d2;
    detail3 = d3;
    repaint();
}

void LCD_Comp::setIdNumber (int newId)
{
    clearNumberMode();
    id = newId;
    idText = idToText (newId);
    repaint();
}

void LCD_Comp::setNumber (int n)
{
    numberMode = true;
    number = n;
    numberText = juce::String (n);
    repaint();
}

void LCD_Comp::setName (const juce::String& text)
{
    clearNumberMode();
    name = text;
    repaint();
}

void LCD_Comp::setCategoryText (int newCategory, const juce::String& text)
{
    clearNumberMode();
    category = newCategory;
    detail1 = text;
    repaint();
}

void LCD_Comp::setSubcategory (int n)
{
    // Unlike the other setters, this one keeps number mode.
    subcategory = n;
    repaint();
}

void LCD_Comp::setPositionAndScale (int x, int y, float newScale)
{
    positionX = x;
    positionY = y;
    // The base size stays unscaled so that placeAt and paint can rescale it, e.g. 200 x 100 at
    // scale 1.5 becomes 300 x 150.
    setBounds (x, y, (int) ((float) baseWidth * newScale), (int) ((float) baseHeight * newScale));
    scale = newScale;
    repaint();
}

void LCD_Comp::setPosition (int x, int y)
{
    // An unchanged position moves nothing.
    if (x == positionX && y == positionY)
        return;

    positionX = x;
    positionY = y;
    setTopLeftPosition (x, y);
}

void LCD_Comp::placeAt (int dx, int dy)
{
    // The offset is not stored, so repeated calls do not add up.
    setBounds (positionX + dx, positionY + dy, (int) ((float) baseWidth * scale), (int) ((float) baseHeight * scale));
}

juce::String LCD_Comp::getShownNumberText() const
{
    return numberMode ? numberText : idText;
}

juce::String LCD_Comp::getDetailText (int line) const
{
    switch (line)
    {
        case 1:  return detail1;
        case 2:  return detail2;
        case 3:  return detail3;
        default: return {};
    }
}

void LCD_Comp::mouseDown (const juce::MouseEvent& e)
{
    repaint();
    // Listeners read clickCode and pressCount in their change callback.
    clickCode = lcdClickCode (e.x, e.y);
    ++pressCount;
    sendChangeMessage();
}

void LCD_Comp::mouseUp (const juce::MouseEvent&)
{
    // A release always gets its own code, wherever the mouse is.
    clickCode = clickReleased;
    sendChangeMessage();
}

void LCD_Comp::resized()
{
}

//==============================================================================
void LCD_Comp::paint (juce::Graphics& g)
{
    // Everything below is drawn in base coordinates and scaled to the component's size.
    g.addTransform (juce::AffineTransform::scale (scale));

    switch (displayType)
    {
        case programDisplay:  paintProgramDisplay (g); break;
        case multiDisplay:    paintSheetDisplay (g, true); break;
        case fxChainDisplay:  paintSheetDisplay (g, false); break;
        case smallDisplay:    paintSmallDisplay (g); break;
        default: break;
    }
}

void LCD_Comp::drawSheetCell (juce::Graphics& g, juce::Point<int> cell) const
{
    // Only the cell shown is decoded; a cell off the sheet draws nothing, and one at its
    // right or bottom edge draws what the sheet has there.
    if (! cellPictureLoaded || cell != cellPictureCell)
    {
        // Only a new cell is decoded; the result is cached even though paint is const.
        cellPicture = EmbeddedPictures::loadCell (PictureNames::lcdSheet, cell.x, cell.y);
        cellPictureCell = cell;
        cellPictureLoaded = true;
    }

    g.setOpacity (1.0f);

    // A cell that cannot be loaded leaves the background as it is.
    if (cellPicture.isValid())
        g.drawImage (cellPicture, pictureX, pictureY, cellPicture.getWidth(), cellPicture.getHeight(),
                     0, 0, cellPicture.getWidth(), cellPicture.getHeight());
}

void LCD_Comp::paintNameBand (juce::Graphics& g) const
{
    g.setColour (nameBandFill);
    // The fill covers rows 27-50 below the picture's top, and the outline frames rows 26-51.
    g.fillRect (pictureX, pictureY + 27, cellWidth, 24);
    g.setColour (nameBandOutline);
    g.drawRect (pictureX, pictureY + 26, cellWidth, 26, 1);
}

void LCD_Comp::paintProgramDisplay (juce::Graphics& g) const
{
    const auto px = pictureX;
    const auto py = pictureY;

    g.fillAll (juce::Colours::black);
    // The picture follows the category and subcategory through lcdPictureCell.
    drawSheetCell (g, lcdPictureCell (category, subcategory));
    paintNameBand (g);

    g.setColour (amberText);
    g.setFont (getArialFont (12.0f, juce::Font::plain));
    g.drawText (lcdCategoryLine (category, subcategory), px + 4, py + 104, 108, 13, juce::Justification::centredLeft, true);
    g.drawText (detail2, px + 4, py - 14, 130, 14, juce::Justification::centredLeft, true);
    g.drawText (detail3, px, py + 104, 204, 14, juce::Justification::centredRight, true);

    g.setColour (nameText);
    g.setFont (getArialFont (17.0f, juce::Font::bold));
    // The name starts lcdNameX into the picture and stops 4 pixels before its right edge, narrowed
    // or cut to fit.
    drawFittedLine (g, name, { px + lcdNameX, py + 32, cellWidth - lcdNameX - 4, 12 }, juce::Justification::centredLeft);

    // The number keeps the name's font.
    g.setColour (numberTextColour);
    // The id or number is drawn over the band's left end in the name's bold 17-point font.
    g.drawText (getShownNumberText(), px + 4, py + 32, 130, 12, juce::Justification::centredLeft, true);
}

void LCD_Comp::paintSheetDisplay (juce::Graphics& g, bool fillBlack) const
{
    if (fillBlack)
        g.fillAll (juce::Colours::black);

    // Both sheet displays always show cell (0, 1), whatever the category.
    drawSheetCell (g, { 0, 1 });
    paintNameBand (g);

    g.setColour (nameText);
    g.setFont (getArialFont (17.0f, juce::Font::bold));
    drawFittedLine (g, name, { pictureX + lcdNameX, pictureY + 32, cellWidth - lcdNameX - 4, 12 }, juce::Justification::centredLeft);

    g.setColour (numberTextColour);
    g.drawText (getShownNumberText(), pictureX + 4, pictureY + 32, 130, 12, juce::Justification::centredLeft, true);

    // The chain display also names the channel and slot above the band, the chain's category below it.
    if (displayType == fxChainDisplay)
    {
        g.setColour (amberText);
        g.setFont (getArialFont (12.0f, juce::Font::plain));
        drawFittedLine (g, detail2, { pictureX + 4, pictureY + 6, cellWidth - 8, 14 }, juce::Justification::centredLeft);
        drawFittedLine (g, detail1, { pictureX + 4, pictureY + 58, cellWidth - 8, 14 }, juce::Justification::centredLeft);
    }
}

void LCD_Comp::paintSmallDisplay (juce::Graphics& g) const
{
    // The small display paints white and then its panel picture at its base size.
    g.fillAll (juce::Colours::white);
    g.setOpacity (1.0f);
    g.drawImageAt (smallPanel, 0, 0);

    g.setColour (numberTextColour);
    g.setFont (getArialFont (14.0f, numberMode ? juce::Font::bold : juce::Font::plain));
    g.drawText (getShownNumberText(), 10, 3, 130, 14, juce::Justification::centredLeft, true);

    g.setFont (getArialFont (12.0f, juce::Font::plain));
    g.drawText (detail1, 62, 3, 108, 13, juce::Justification::centredLeft, true);
    g.drawText (detail2, detailColumn, 2, 130, 14, juce::Justification::centredLeft, true);
    g.drawText (detail3, 0, 30, 200, 14, juce::Justification::centredRight, true);

    g.setColour (nameText);
    g.setFont (getArialFont (17.0f, juce::Font::bold));
    g.drawText (name, 10, 32, 200, 12, juce::Justification::centredLeft, true);

    g.setColour (edgeLine);
    // Dark lines are drawn along the bottom and right edges of the base size.
    g.drawLine ((float) 0, (float) baseHeight, (float) baseWidth, (float) baseHeight);
    g.drawLine ((float) baseWidth, (float) 0, (float) baseWidth, (float) baseHeight);
}
