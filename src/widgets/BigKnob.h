#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The knob position (0-35) asked for by the mouse at (x, y) in the knob's coordinates: the angle
    round the centre (50, 50), 0 straight below and growing clockwise on the screen. */
int bigKnobPositionAt (int x, int y);

//==============================================================================
/** The large 36-position knob beside the object choosers' lists. It has no meaning of its own:
    each change of position is announced with a change message, and the owner reads getStep()
    (+1 up, -1 down) to walk its list by one.
*/
class BigKnob  : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int highestPosition = 35;

    BigKnob();
    ~BigKnob() override;

    void setDefaultBounds();
    void placeAt (int dx, int dy);

    /** +1 when the last change raised the position, -1 when it lowered it, 0 before any change. */
    int getStep() const noexcept               { return step; }
    int getPosition() const noexcept           { return position; }

    /** The filmstrip frame drawn for the current position. */
    int getFrameIndex() const noexcept;

    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void askForPosition (int newPosition);

    int step = 0;
    int frameIndex = 0;
    int position = 0;
    juce::Rectangle<int> baseBounds;
    juce::Image strips[4];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BigKnob)
};
