/*
 * Sends note-on and note-off to the instrument through the engine for one on-screen key. The
 * velocity comes from the engine, or from the click height while the engine's value is below 6.
 * Each press or release starts a short timer, and its callback repaints only when the drawn state
 * lags the pressed state.
 */
#include "pages/PianoKey.h"
#include "plugin/MidiCntrState.h"

PianoKey::PianoKey (MidiCntrState& e, int keyKind, int number)
    : engine (e), kind (keyKind), keyNumber (number)
{
    setOpaque (true);
}

PianoKey::~PianoKey()
{
    stopTimer();

    // A key held while the editor closes would sound on.
    if (pressed)
        engine.sendNoteOffToInstrument (soundingChannel, soundingNote);
}

int PianoKey::velocityFromHeight (int keyKind, int clickY)
{
    if (clickY > 152)
        return -1;

    int c = 100;

    if (keyKind == black)
    {
        c = clickY <= 100 ? clickY : 127;
    }
    else if (keyKind == white)
    {
        c = juce::jmax (clickY - 52, 0);

        if (c > 127)
            c = 254 - c;
    }

    // A white key clicked at y = 100 gives c = 48 and v = 60; at y = 0, v is 0 and is clamped to
    // 5.
    const auto v = (int) ((double) c * 1.27);
    return juce::jlimit (5, 127, v);
}

void PianoKey::press (int clickY)
{
    // A second press before the release sends no second note-on.
    if (pressed)
        return;

    auto v = engine.getKeyboardVelocity();

    if (v < 6)
    {
        v = velocityFromHeight (kind, clickY);

        if (v < 0)
            return;
    }

    const auto note = keyNumber + 12 * engine.getKeyboardOctave();

    // Notes above 127 sound nothing: key 120 in octave 1 would be note 132.
    if (note > 127)
        return;

    velocity = v;
    soundingNote = note;
    soundingChannel = engine.getCurrentMidiChannel();
    engine.sendNoteOnToInstrument (soundingChannel, note, v);
    pressed = true;
    startTimer (20);
}

void PianoKey::release()
{
    if (! pressed)
        return;

    velocity = 0;
    engine.sendNoteOffToInstrument (soundingChannel, soundingNote);
    soundingNote = -1;
    pressed = false;
    startTimer (30);
}

void PianoKey::timerCallback()
{
    stopTimer();

    if (drawnPressed != pressed)
        repaint();
}

void PianoKey::paint (juce::Graphics& g)
{
    auto& pictures = engine.getPictures();

    if (kind == black)
        pictures.drawKey (g, true, pressed, 0, 0, (int) (blackKeyWidth * scale), (int) (blackKeyHeight * scale));
    else
        pictures.drawKey (g, false, pressed, 0, 0, (int) (whiteKeyWidth * scale), (int) (whiteKeyHeight * scale));

    drawnPressed = pressed;
}
