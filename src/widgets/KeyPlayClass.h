#pragma once

#include "widgets/EditorColours.h"
#include "widgets/KeyPlayTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Plays the instrument from the computer keyboard while it has the keyboard focus (a click
    on it gives it the focus).

    Z S X D C V G B H N J M play the twelve semitones above the base note on the engine's
    current MIDI channel, the space bar sends a note-off for every note, O and P move the base
    note an octave down and up, U and I the velocity by 5. Each action shows a status line for
    750 ms. A held note is stopped, with the note and channel it started with, when its key
    goes up or the player loses the focus.

    Owners (the editor's footer, the library window) construct it with the engine and then
    set its place, its colours (setColours) and setWantsKeyboardFocus (true); that is all it
    needs.
*/
class KeyPlayClass  : public juce::Component,
                      private juce::Timer
{
public:
    static constexpr int statusMs = 750;

    explicit KeyPlayClass (KeyPlayTarget& engine);
    ~KeyPlayClass() override;

    void setColours (juce::Colour background, juce::Colour text);

    /** Performs the action of a key-map character (any case); false for any other. */
    bool playKey (juce::juce_wchar character);
    void noteOn (int semitone);
    void allNotesOff();
    /** Stops every held note (focus lost, owner closing). */
    void releaseHeldNotes();

    int getBaseNote() const noexcept                { return baseNote; }
    int getVelocity() const noexcept                { return velocity; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    bool isNotePlaying (int note) const noexcept    { return juce::isPositiveAndBelow (note, 128) && playing[note] != 0; }

    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusLost (FocusChangeType) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override   {}
    void mouseDown (const juce::MouseEvent&) override               {}
    void mouseDrag (const juce::MouseEvent&) override               {}
    void paint (juce::Graphics&) override;
    void resized() override                                         {}

    /** Test hook: whether a note key's letter is held down; the system keyboard by default. */
    std::function<bool (int upperCaseLetter)> isLetterDown;

private:
    void timerCallback() override;
    void showStatus (const juce::String& text);
    void stopKey (int semitone);

    KeyPlayTarget& engine;
    int velocity = 100, baseNote = 36;
    juce::String statusText;
    juce::Colour backgroundColour { EditorColours::keyPlayerBackground }, textColour { 0xffffffff };
    juce::uint8 playing[128] {};

    // The note and channel each note key started, -1 while its key is up.
    int heldNote[12], heldChannel[12];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyPlayClass)
};
