#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pictures that the value controls and the pages share: the knob filmstrips, the value
    box and the four keys of the on-screen keyboard. Never shown; one lives in the engine object
    and every page and widget draws from it. Each picture is decoded when it is first drawn or
    asked for. Message thread only.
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

    static constexpr int whiteKeyWidth = 25, whiteKeyHeight = 152;
    static constexpr int blackKeyWidth = 16, blackKeyHeight = 100;

    /** The key pictures of the on-screen keyboard, up or pressed down. */
    const juce::Image& getWhiteKey (bool down) const            { return get (down ? whiteKeyDown : whiteKeyUp); }
    const juce::Image& getBlackKey (bool down) const            { return get (down ? blackKeyDown : blackKeyUp); }

    /** True once the picture has been decoded. */
    bool isWhiteKeyDecoded (bool down) const noexcept           { return pictures[down ? whiteKeyDown : whiteKeyUp].isValid(); }

    /** A key's whole picture scaled into (x, y, w, h). */
    void drawKey (juce::Graphics& g, bool black, bool down, int x, int y, int w, int h) const;

private:
    enum Slot { knobShadow, knobStrip, knobStripAlt, valueBox, whiteKeyUp, whiteKeyDown, blackKeyUp, blackKeyDown, numSlots };

    const juce::Image& get (Slot slot) const;

    mutable juce::Image pictures[numSlots];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsResor)
};
