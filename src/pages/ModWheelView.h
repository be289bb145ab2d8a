#pragma once

/** A page with a modulation wheel display: told of controller 1 from the instrument or the
    editor (channel 0-15, value 0-127). */
class ModWheelView
{
public:
    virtual ~ModWheelView() = default;
    virtual void showModWheel (int channel, int value) = 0;
};
