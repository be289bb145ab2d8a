/*
 * Builds the rename box: a single-line text field with Cancel and OK buttons under it. The box
 * handles no clicks itself. addListener registers one listener on both buttons, and Return and
 * Escape in the field notify those same listeners, just as a click on OK or Cancel would.
 */
#include "arrangements/RenameCnt.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

namespace
{
    // The box's geometry, in its own namespace: the sources are compiled in batches.
    namespace RenameCntLayout
    {
        constexpr float fieldFontHeight = 14.0f;
        constexpr int fieldHeight = 24;

        // Cancel at the left, OK at the right, under the field.
        constexpr float buttonFontHeight = 12.0f;
        constexpr int buttonBodyHeight = 16;
        // okX 166 plus buttonWidth 50 ends at 216, the box's width, so OK sits flush with the
        // right edge.
        constexpr int cancelX = 0, okX = 166, buttonY = 26, buttonWidth = 50, buttonHeight = 18;
    }
}

RenameCnt::RenameCnt (const juce::String& text)
{
    using namespace RenameCntLayout;

    field.setMultiLine (false);
    field.setScrollbarsShown (false);
    field.setCaretVisible (true);
    field.setPopupMenuEnabled (true);
    field.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x40ffffff));
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colour (EditorColours::textFieldBackground));
    field.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff6a5a5a));
    field.setColour (juce::TextEditor::textColourId, juce::Colour (EditorColours::textBright));
    field.setFont (getArialFont (fieldFontHeight));
    field.setInputRestrictions (maxLength);
    // With everything selected on focus, the first keystroke replaces the old name instead of
    // adding to it.
    field.setSelectAllWhenFocused (true);
    // Input restrictions limit only what is typed, not setText, so the start text is cut here as
    // well: a 20-character name keeps its first 16 characters.
    field.setText (text.substring (0, maxLength), false);
    field.setBounds (0, 0, boxWidth, fieldHeight);
    addAndMakeVisible (field);

    cancelButton = std::make_unique<StsBut> ("Cancel", cancelId, 0, false, buttonFontHeight, buttonBodyHeight);
    cancelButton->placeButton (cancelX, buttonY, buttonWidth, buttonHeight);
    addAndMakeVisible (*cancelButton);

    okButton = std::make_unique<StsBut> ("OK", okId, 0, false, buttonFontHeight, buttonBodyHeight);
    okButton->placeButton (okX, buttonY, buttonWidth, buttonHeight);
    addAndMakeVisible (*okButton);

    // Return is OK and Escape is Cancel, told to the buttons' listeners as a click would be.
    field.onReturnKey = [this] { okButton->notifyListeners(); };
    field.onEscapeKey = [this] { cancelButton->notifyListeners(); };

    setSize (boxWidth, boxHeight);
}

RenameCnt::~RenameCnt() = default;

void RenameCnt::addListener (stsbutListener* listener)
{
    // The listener tells the two buttons apart by button or by id (okId, cancelId).
    cancelButton->addListener (listener);
    okButton->addListener (listener);
}

void RenameCnt::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff221414));
}
