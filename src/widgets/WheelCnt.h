#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The on-screen pitch or modulation wheel (value 0-127). User changes are announced with a change
    message, after which the owner reads getValue(); a spring wheel returns to 64 when released.
*/
class WheelCnt  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    static constexpr int restValue = 64;

    /** The first two arguments are not used. */
    WheelCnt (juce::Component* owner, int id, int initialValue, bool spring);
    ~WheelCnt() override;

    /** Limits the value to 0-127; a changed value repaints, and announces itself when notify is set. */
    void setValue (int newValue, bool notify);
    int getValue() const noexcept              { return (int) value; }
    int getFrameIndex() const noexcept         { return frameIndex; }
    bool springsBack() const noexcept          { return spring; }

    void setBaseBounds (int x, int y, int width, int height);
    void setScale (float newScale);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void storeValue (float newValue);

    float scale = 1.0f;
    float value = 0.0f;
    const float frameFactor = 0.26771653f;
    int frameIndex = 0;
    const float minimum = 0.0f, maximum = 127.0f;
    const bool spring;
    float baseX = 0.0f, baseY = 0.0f, baseWidth = 0.0f, baseHeight = 0.0f;
    int drawnWidth = 0, drawnHeight = 0;
    int pressY = 0, valueAtPress = 0;
    juce::Image strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelCnt)
};
