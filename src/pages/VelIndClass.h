#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The keyboard's velocity strip: a bar and a value window showing the engine's keyboard
    velocity, set by dragging on the bar. Below 5 it shows "KBD": the keys then take their
    velocity from the height at which they are clicked.
*/
class VelIndClass  : public juce::Component
{
public:
    explicit VelIndClass (MidiCntrState& engine);
    ~VelIndClass() override;

    /** Clamps to 0-127; a new value becomes the engine's keyboard velocity and is shown. */
    void setVelocity (int v);

    void setScale (float s) noexcept            { scale = s; }
    float getScale() const noexcept             { return scale; }

    /** The value window's text. */
    juce::String getValueText() const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    MidiCntrState& engine;
    float scale = 1.0f;
    int shownVelocity = -1;
    bool dragging = false;
    juce::Image valueWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelIndClass)
};
