#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The controls page's miniature of one channel: its nine fader controllers (the last five
    shown as sliders with level strips) and its pitch and mod wheels. A click selects the
    channel: it sends a change message, and the page reads which miniature it came from.
*/
class ChannelCntrClass  : public juce::Component,
                          public juce::ChangeBroadcaster
{
public:
    enum
    {
        numSliders = 9,
        baseWidth = 460,
        baseHeight = 160
    };

    explicit ChannelCntrClass (int channel);
    ~ChannelCntrClass() override;

    /** Scale s = scale * 0.5; bounds (x, y, int (s * 460), int (s * 160)). */
    void setScale (float scale, int x, int y);

    /** Stores the slider's value (0-8) and repaints its strip; other sliders are ignored. */
    void setIndicatorValue (int slider, int value);
    void setPitchValue (int value);
    void setModValue (int value);

    int getChannel() const noexcept                 { return channel; }
    float getScale() const noexcept                 { return scale; }
    int getIndicatorValue (int slider) const noexcept;
    int getPitchValue() const noexcept              { return pitchValue; }
    int getModValue() const noexcept                { return modValue; }

    /** The slider's x in the miniature; sliders 1-4 lie outside it. */
    static int sliderX (int slider) noexcept;
    /** How many of the level strip's thresholds a value exceeds (0-10). */
    static int levelFor (int value) noexcept;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void repaintSlider (int slider);
    void repaintWheels();

    const int channel;
    float scale = 1.0f;
    std::array<juce::int8, numSliders> sliders {};
    juce::int8 pitchValue = 64, modValue = 0;
    juce::Image background, sliderCap, levelStrip, wheelCap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelCntrClass)
};
