#include "editor/AppFoot.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"

AppFoot::AppFoot (MidiCntrState& e)
    : engine (e), keyPlayer (e)
{
    setInterceptsMouseClicks (false, true);

    keyPlayer.setColours (juce::Colour (0x000a0a0a), juce::Colours::white);
    keyPlayer.setWantsKeyboardFocus (true);
    keyPlayer.setBounds (400, 0, 200, 20);
    addAndMakeVisible (keyPlayer);
}

AppFoot::~AppFoot() = default;

void AppFoot::setStatusText (const juce::String& text)
{
    statusText = text;
    repaint (10, 0, 800, getHeight() - 10);
}

void AppFoot::paint (juce::Graphics& g)
{
    if (statusText.isEmpty())
        return;

    g.setColour (juce::Colour (0xffffffff));
    g.setFont (getArialFont ((float) (fontHeight + 1)));
    // Cut at the box, no ellipsis.
    g.drawText (statusText, textX, textY - 2, 500, fontHeight + 4, juce::Justification::centredLeft, false);
}
