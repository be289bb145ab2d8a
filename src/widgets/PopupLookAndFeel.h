#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The black look of the value pop-up menus. */
class PopupLookAndFeel  : public juce::LookAndFeel_V2
{
public:
    PopupLookAndFeel();
    ~PopupLookAndFeel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupLookAndFeel)
};

/** A new look-and-feel object for one value menu. */
std::unique_ptr<juce::LookAndFeel> createPopupLookAndFeel();
