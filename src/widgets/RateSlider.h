#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The latency panel's horizontal bar with arrow buttons (0 to 1000 ms). Every value the user asks
    for is announced with a change message, after which the owner reads getLevel().
*/
class RateSlider  : public juce::Component,
                    public juce::ChangeBroadcaster,
                    public juce::Timer
{
public:
    static constexpr int arrowWidth = 18;
    static constexpr int barLength = 164;
    static constexpr int repeatIntervalMs = 100;

    RateSlider();
    ~RateSlider() override;

    /** Shows a value, limited to 0 .. maximum, without a change message. */
    void setLevel (int newLevel);
    float getLevel() const noexcept                { return level; }
    float getMaximum() const noexcept              { return maximum; }

    bool isLeftArrowPressed() const noexcept       { return leftPressed; }
    bool isRightArrowPressed() const noexcept      { return rightPressed; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void timerCallback() override;

private:
    void request (float r);

    float level = 0.0f;
    float maximum = 1000.0f;
    float scale = (float) barLength / 1000.0f;
    bool leftPressed = false, rightPressed = false, dragging = false;
    int direction = 1;
    int pressX = 0;
    juce::Image bar, pressedArrows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateSlider)
};
