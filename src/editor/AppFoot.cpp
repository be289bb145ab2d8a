#include "editor/AppFoot.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

AppFoot::AppFoot (MidiCntrState& e)
    : engine (e), keyPlayer (e)
{
    setInterceptsMouseClicks (false, true);

    keyPlayer.setColours (juce::Colour (EditorColours::keyPlayerBackground), juce::Colours::white);
    keyPlayer.setWantsKeyboardFocus (true);
    keyPlayer.setBounds (400, 0, 200, 20);
    addAndMakeVisible (keyPlayer);
}

AppFoot::~AppFoot() = default;

void AppFoot::setStatusText (const juce::String& text)
{
    statusText = text;
    // The whole line the text is drawn in, so nothing of the old glyphs stays.
    repaint (getTextArea());
}

juce::Rectangle<int> AppFoot::getTextArea() const
{
    return { textX, textY - 2, 500, fontHeight + 4 };
}

void AppFoot::paint (juce::Graphics& g)
{
    if (statusText.isEmpty())
        return;

    g.setColour (juce::Colour (0xffffffff));
    g.setFont (getArialFont ((float) (fontHeight + 1)));
    // Cut at the box, no ellipsis.
    g.drawText (statusText, getTextArea(), juce::Justification::centredLeft, false);
}
