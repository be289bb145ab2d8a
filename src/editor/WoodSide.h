#pragma once

#include "widgets/PictureStretch.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A side strip of the window: its picture stretched over the whole strip. */
class WoodSide  : public juce::Component
{
public:
    WoodSide();
    ~WoodSide() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    juce::Image picture;
    PictureStretch::Kept stretched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WoodSide)
};
