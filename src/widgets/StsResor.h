#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The knob and value-box pictures that every value control shares. Never shown; one lives in
    the engine object. All pictures are loaded when it is constructed. Message thread only.
*/
class StsResor : public juce::Component
{
public:
    StsResor();
    ~StsResor() override;

    static constexpr int numKnobFrames = 55;
    static constexpr int knobFrameSize = 46;
    static constexpr int knobFramePitch = 47;

    /** The knob's shadow at (x+10, y) and knob frame `frame` (0-54) at (x, y-14), from the
        alternate filmstrip when `alternate` is set. */
    void drawKnob (juce::Graphics& g, int x, int y, int frame, bool alternate);

    /** The value box with its translucent backing at (x, y), the backing a pixel further right
        when highlighted. */
    void drawValueBox (juce::Graphics& g, int x, int y, bool highlighted);

private:
    juce::Image knobShadow, knobStrip, knobStripAlt, valueBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsResor)
};
