#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** One key of the on-screen keyboard. A press sends a note-on to the instrument on the
    engine's current channel; the release sends the note-off of exactly the note and channel
    that the press sent, whatever the octave or channel is by then. The key repaints a moment
    after each change.
*/
class PianoKey  : public juce::Component,
                  public juce::ChangeBroadcaster,
                  private juce::Timer
{
public:
    enum Kind { white = 0, black = 1 };

    /** Key sizes at scale 1. */
    static constexpr float whiteKeyWidth = 25.0f, whiteKeyHeight = 152.0f;
    static constexpr float blackKeyWidth = 16.0f, blackKeyHeight = 100.0f;

    PianoKey (MidiCntrState& engine, int kind, int keyNumber);
    ~PianoKey() override;

    /** y is the mouse's height in the pad; it gives the velocity while the engine's keyboard
        velocity is below 6. */
    void press (int y);
    void release();

    /** The velocity a press at height y plays when the keyboard velocity is below 6; -1 when
        the press is below the key. */
    static int velocityFromHeight (int kind, int y);

    int getKind() const noexcept                { return kind; }
    bool isPressed() const noexcept             { return pressed; }
    int getVelocity() const noexcept            { return velocity; }

    float getScale() const noexcept             { return scale; }
    void setScale (float s) noexcept            { scale = s; }

    float x = 0, y = 0, w = 0, h = 0;
    float hitLeft = 0, hitWidth = 0;

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;

    MidiCntrState& engine;
    const int kind, keyNumber;
    bool pressed = false, drawnPressed = false;
    int velocity = 0;
    int soundingNote = -1, soundingChannel = 1;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoKey)
};
