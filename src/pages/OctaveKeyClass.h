#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The keyboard's octave strip: a miniature of the whole keyboard on which a click picks the
    octave of the lowest key; the 61 notes from there up stay bright. A click sends a change
    message, after which the owner reads getOctave().
*/
class OctaveKeyClass  : public juce::Component,
                        public juce::ChangeBroadcaster
{
public:
    OctaveKeyClass();
    ~OctaveKeyClass() override;

    /** Rounds down to a whole octave, 0-72. */
    void setBaseNote (int note);
    int getBaseNote() const noexcept            { return baseNote; }
    int getOctave() const noexcept              { return octave; }

    void setScale (float t) noexcept            { scale = t; }
    float getScale() const noexcept             { return scale; }

    static int noteFromStripX (double a);
    static int stripXOfNote (int note);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent& e) override     { mouseDown (e); }
    void mouseUp (const juce::MouseEvent&) override         {}
    void paint (juce::Graphics&) override;
    void resized() override                                 {}

private:
    float scale = 0.7f;
    int baseNote = 36, octave = 3;
    juce::Image miniature;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctaveKeyClass)
};
