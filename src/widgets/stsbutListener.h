#pragma once

class StsBut;

/** Told of every press of a StsBut it is registered with. */
class stsbutListener
{
public:
    virtual ~stsbutListener() = default;

    /** The button went down; buttonId tells the owner's buttons apart. */
    virtual void stsButtonClicked (StsBut* button, int buttonId) = 0;
};
