#pragma once

/** A page with level meters: told of every note-on from the instrument (channel 0-15,
    velocity 0-127). */
class NoteLevelView
{
public:
    virtual ~NoteLevelView() = default;
    virtual void showNoteLevel (int channel, int velocity) = 0;
};
