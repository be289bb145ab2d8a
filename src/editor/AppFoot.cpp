#include "editor/AppFoot.h"
#include "widgets/ArialFont.h"

AppFoot::AppFoot (MidiCntrState& e)
    : engine (e)
{
    // The computer-keyboard player (400, 0, 200, 20) joins here when the keyboard pages exist.
    setInterceptsMouseClicks (false, true);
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
