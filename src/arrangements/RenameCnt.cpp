#include "arrangements/RenameCnt.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

RenameCnt::RenameCnt (const juce::String& text)
{
    field.setMultiLine (false);
    field.setScrollbarsShown (false);
    field.setCaretVisible (true);
    field.setPopupMenuEnabled (true);
    field.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x40ffffff));
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colour (EditorColours::textFieldBackground));
    field.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff6a5a5a));
    field.setColour (juce::TextEditor::textColourId, juce::Colour (EditorColours::textBright));
    field.setFont (getArialFont (14.0f));
    field.setInputRestrictions (maxLength);
    field.setText (text.substring (0, maxLength), false);
    field.setBounds (0, 0, boxWidth, 24);
    addAndMakeVisible (field);

    cancelButton = std::make_unique<StsBut> ("Cancel", cancelId, 0, false, 12.0f, 16);
    cancelButton->placeButton (0, 26, 50, 18);
    addAndMakeVisible (*cancelButton);

    okButton = std::make_unique<StsBut> ("OK", okId, 0, false, 12.0f, 16);
    okButton->placeButton (166, 26, 50, 18);
    addAndMakeVisible (*okButton);

    setSize (boxWidth, boxHeight);
}

RenameCnt::~RenameCnt() = default;

void RenameCnt::addListener (stsbutListener* listener)
{
    cancelButton->addListener (listener);
    okButton->addListener (listener);
}

void RenameCnt::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff221414));
}
