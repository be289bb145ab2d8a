#pragma once

/** Told of every choice made in the MIDI setup panel, as a (code, value) pair. */
class MIDI_SetupListener
{
public:
    virtual ~MIDI_SetupListener() = default;

    virtual void midiSetupChanged (int code, int value) = 0;
};
