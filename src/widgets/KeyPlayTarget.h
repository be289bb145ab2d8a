#pragma once

/** Where a KeyPlayClass sends the notes it plays: the engine, or a fake in tests. */
class KeyPlayTarget
{
public:
    virtual ~KeyPlayTarget() = default;

    /** The channel (1-16) the next note is played on. */
    virtual int getCurrentMidiChannel() const noexcept = 0;
    virtual void sendNoteOnToInstrument (int channel, int note, int velocity) = 0;
    virtual void sendNoteOffToInstrument (int channel, int note) = 0;
};
