/*
 * Turns key presses into notes on a KeyPlayTarget. keyPressed filters key codes, playKey
 * dispatches the character, and noteOn records each sounding note in playing and in its key's
 * heldNote and heldChannel. keyStateChanged asks isLetterDown which note keys are up and has
 * stopKey send their note-offs. showStatus sets the text and restarts the timer, whose callback
 * clears it.
 */
#include "widgets/KeyPlayClass.h"
#include "model/ValueTexts.h"
#include "widgets/ArialFont.h"

namespace
{
    // The note keys in semitone order.
    const char noteKeys[12] = { 'z', 's', 'x', 'd', 'c', 'v', 'g', 'b', 'h', 'n', 'j', 'm' };

    // The status line's geometry, in its own namespace: the sources are compiled in batches.
    namespace KeyPlayLayout
    {
        constexpr int firstSize = 10;
        constexpr float statusFontHeight = 12.0f;
        const juce::Rectangle<int> statusBounds { 0, 0, 400, 20 };
    }
}

KeyPlayClass::KeyPlayClass (KeyPlayTarget& e)
    : engine (e)
{
    // -1 marks a key that is up; the channel is meaningful only while a note is held.
    std::fill (std::begin (heldNote), std::end (heldNote), -1);
    std::fill (std::begin (heldChannel), std::end (heldChannel), 1);

    // The default hook asks the system keyboard; tests can replace it.
    isLetterDown = [] (int letter) { return juce::KeyPress::isKeyCurrentlyDown (letter); };

    setSize (KeyPlayLayout::firstSize, KeyPlayLayout::firstSize);
    setWantsKeyboardFocus (true);
}

KeyPlayClass::~KeyPlayClass()
{
    // Stopping the timer first means no status clear runs after destruction begins.
    stopTimer();

    // A note still held when the owner closes would sound on.
    releaseHeldNotes();
}

void KeyPlayClass::setColours (juce::Colour background, juce::Colour text)
{
    backgroundColour = background;
    textColour = text;
    repaint();
}

//==============================================================================
bool KeyPlayClass::keyPressed (const juce::KeyPress& key)
{
    const auto c = key.getKeyCode();

    // Arrow, F5 and F6 keys are reported as handled without doing anything here.
    if (c == juce::KeyPress::leftKey || c == juce::KeyPress::upKey || c == juce::KeyPress::rightKey
         || c == juce::KeyPress::downKey || c == juce::KeyPress::F5Key || c == juce::KeyPress::F6Key)
        return true;

    // Codes outside 0-255 cannot be characters of the key map.
    if (c < 0 || c >= 256)
        return false;

    return playKey ((juce::juce_wchar) c);
}

bool KeyPlayClass::playKey (juce::juce_wchar character)
{
    const auto c = juce::CharacterFunctions::toLowerCase (character);

    for (int i = 0; i < 12; ++i)
    {
        if (c == (juce::juce_wchar) noteKeys[i])
        {
            noteOn (i);
            return true;
        }
    }

    switch (c)
    {
        case ' ':
            allNotesOff();
            return true;

        case 'o':
            // Starting at 36, steps of 12 keep the base note between 0 and 120; the shown octave
            // is baseNote / 12 - 2, so 36 shows 1, 0 shows -2 and 120 shows 8.
            if (baseNote > 0)
                baseNote -= 12;

            showStatus ("Octave " + juce::String (baseNote / 12 - 2));
            return true;

        case 'p':
            if (baseNote < 115)
                baseNote += 12;

            showStatus ("Octave " + juce::String (baseNote / 12 - 2));
            return true;

        // A note-on of velocity 0 would be a note-off: the velocity stays at 5 or more.
        case 'u':
            // From 100, steps of 5 keep the velocity between 5 and 125.
            if (velocity > 5)
                velocity -= 5;

            showStatus ("Note Velocity: " + juce::String (velocity));
            return true;

        case 'i':
            if (velocity < 122)
                velocity += 5;

            showStatus ("Note Velocity: " + juce::String (velocity));
            return true;

        default:
            return false;
    }
}

void KeyPlayClass::noteOn (int semitone)
{
    if (! juce::isPositiveAndBelow (semitone, 12))
        return;

    // The key's auto-repeat neither restarts nor stops its note.
    if (heldNote[semitone] >= 0)
        return;

    // The note can pass 127, e.g. base 120 + semitone 11 = 131; then nothing is sent, but the
    // status is still shown.
    const auto note = baseNote + semitone;
    const auto channel = engine.getCurrentMidiChannel();

    if (note <= 127)
    {
        // A note already sounding is not started a second time.
        if (playing[note] != 0)
            return;

        playing[note] = 1;
        heldNote[semitone] = note;
        heldChannel[semitone] = channel;
        engine.sendNoteOnToInstrument (channel, note, velocity);
    }

    showStatus ("Play Chn: " + juce::String (channel) + " Key: " + keyNoteName (note) + " Vel: " + juce::String (velocity));
}

bool KeyPlayClass::keyStateChanged (bool)
{
    auto stopped = false;

    // Every note key that is up stops the note it started, with that note's own channel.
    for (int i = 0; i < 12; ++i)
    {
        // The hook is given the letter's upper-case form.
        if (heldNote[i] >= 0 && ! isLetterDown (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) noteKeys[i])))
        {
            stopKey (i);
            stopped = true;
        }
    }

    return stopped;
}

void KeyPlayClass::stopKey (int semitone)
{
    const auto note = heldNote[semitone];
    // Cleared before the check, so calling this again for a key that is up sends nothing; the
    // note-off uses the channel saved at note-on, even if the current channel has changed since.
    heldNote[semitone] = -1;

    if (note < 0)
        return;

    playing[note] = 0;
    engine.sendNoteOffToInstrument (heldChannel[semitone], note);
}

void KeyPlayClass::allNotesOff()
{
    const auto channel = engine.getCurrentMidiChannel();

    // Every note on the current channel gets a note-off, whether or not this player started it.
    for (int note = 0; note < 128; ++note)
    {
        playing[note] = 0;
        engine.sendNoteOffToInstrument (channel, note);
    }

    // Held keys started on another channel are stopped there too.
    for (int i = 0; i < 12; ++i)
    {
        if (heldNote[i] >= 0 && heldChannel[i] != channel)
            engine.sendNoteOffToInstrument (heldChannel[i], heldNote[i]);

        // Cleared so that the key's later release sends no second note-off.
        heldNote[i] = -1;
    }

    showStatus ("All Notes OFF");
}

void KeyPlayClass::releaseHeldNotes()
{
    for (int i = 0; i < 12; ++i)
        stopKey (i);
}

void KeyPlayClass::focusLost (FocusChangeType)
{
    releaseHeldNotes();
}

//==============================================================================
void KeyPlayClass::showStatus (const juce::String& text)
{
    statusText = text;
    repaint();
    // Restarting the timer gives each new status its full statusMs.
    startTimer (statusMs);
}

void KeyPlayClass::timerCallback()
{
    stopTimer();
    statusText.clear();
    repaint();
}

void KeyPlayClass::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.setFont (getArialFont (KeyPlayLayout::statusFontHeight));
    g.drawText (statusText, KeyPlayLayout::statusBounds, juce::Justification::centredLeft, true);
}
