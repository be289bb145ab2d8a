#include "editor/AppFoot.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

namespace
{
    // The footer's geometry, in its own namespace: the sources are compiled in batches.
    namespace AppFootLayout
    {
        const juce::Rectangle<int> keyPlayerBounds { 400, 0, 200, 20 };

        // The status line: the box its text is drawn and cut in, the text's height.
        const juce::Rectangle<int> textArea { 10, 3, 500, 14 };
        constexpr float textFontHeight = 11.0f;
    }
}

AppFoot::AppFoot (MidiCntrState& e)
    : engine (e), keyPlayer (e)
{
    setInterceptsMouseClicks (false, true);

    keyPlayer.setColours (juce::Colour (EditorColours::keyPlayerBackground), juce::Colours::white);
    keyPlayer.setWantsKeyboardFocus (true);
    keyPlayer.setBounds (AppFootLayout::keyPlayerBounds);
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
    return AppFootLayout::textArea;
}

void AppFoot::paint (juce::Graphics& g)
{
    if (statusText.isEmpty())
        return;

    g.setColour (juce::Colours::white);
    g.setFont (getArialFont (AppFootLayout::textFontHeight));
    // Cut at the box, no ellipsis.
    g.drawText (statusText, getTextArea(), juce::Justification::centredLeft, false);
}
