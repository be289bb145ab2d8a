/*
 * Gives the value menus their black look: the constructor sets the pop-up menu colours on a
 * LookAndFeel_V2 base, and the factory makes new instances.
 */
#include "widgets/PopupLookAndFeel.h"

PopupLookAndFeel::PopupLookAndFeel()
{
    using Menu = juce::PopupMenu;

    setColour (Menu::backgroundColourId, juce::Colour (0xff000000));
    setColour (Menu::textColourId, juce::Colour (0xffffffff));
    setColour (Menu::headerTextColourId, juce::Colour (0xffffffff));
    setColour (Menu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    setColour (Menu::highlightedTextColourId, juce::Colour (0xffffffff));
}

PopupLookAndFeel::~PopupLookAndFeel() = default;

// Each call returns a separate object the caller owns, so no two menus share one look.
std::unique_ptr<juce::LookAndFeel> createPopupLookAndFeel()
{
    return std::make_unique<PopupLookAndFeel>();
}
