#pragma once

#include "pages/ModWheelView.h"
#include "pages/OctaveKeyClass.h"
#include "pages/PianoPad.h"
#include "pages/PitchWheelView.h"
#include "pages/VelIndClass.h"
#include "widgets/WheelCnt.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The on-screen keyboard strip along the bottom of the editor: pitch and modulation wheels,
    the velocity strip, the octave strip and the keys. The owner places it, listens to the
    wheels and the octave strip, and sends what they say; the keys send their notes
    themselves. Its top bar is a handle that drags the strip up and down.
*/
class KeyBrd  : public juce::Component,
                public juce::ChangeBroadcaster,
                public ModWheelView,
                public PitchWheelView
{
public:
    explicit KeyBrd (MidiCntrState& engine);
    ~KeyBrd() override;

    /** The strip at (16, y), width x height; the octave strip centred and the keys laid out
        for the width. */
    void setKeyboardBounds (int y, int width, int height);
    void setScale (float s);

    /** The instrument's wheels on the engine's current channel move the strip's wheels,
        without a change message. */
    void showModWheel (int channel, int value) override;
    void showPitchWheel (int channel, int value) override;

    /** Takes the engine's current MIDI channel, the one the keys play on, and names it in
        the top bar. */
    void showChannel();
    int getShownChannel() const noexcept        { return shownChannel; }
    juce::String getChannelText() const         { return "MIDI CH " + juce::String (shownChannel); }

    WheelCnt& getPitchWheel() noexcept          { return *pitchWheel; }
    WheelCnt& getModWheel() noexcept            { return *modWheel; }
    VelIndClass& getVelocityStrip() noexcept    { return *velocityStrip; }
    OctaveKeyClass& getOctaveStrip() noexcept   { return *octaveStrip; }
    PianoPad& getPad() noexcept                 { return *pad; }
    float getScale() const noexcept             { return scale; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override     {}

private:
    MidiCntrState& engine;
    float scale = 1.0f;
    float baseX = 16, baseY = 0, baseWidth = 0, baseHeight = 0;
    bool dragging = false;
    int pressY = 0, xAtPress = 0;
    int shownChannel = 1;
    juce::Image topBar, wheelWell;

    std::unique_ptr<VelIndClass> velocityStrip;
    std::unique_ptr<PianoPad> pad;
    std::unique_ptr<OctaveKeyClass> octaveStrip;
    std::unique_ptr<WheelCnt> pitchWheel, modWheel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyBrd)
};
