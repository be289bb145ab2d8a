#pragma once

/** Told whenever the engine posts to its status or event queue. Called on the posting
    thread with the engine lock held: an implementation only schedules its own update. */
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void stateChanged() = 0;
};
