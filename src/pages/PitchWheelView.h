#pragma once

/** A page with a pitch wheel display: told of pitch bend from the instrument or the editor
    (channel 0-15, the bend's upper 7 bits 0-127). */
class PitchWheelView
{
public:
    virtual ~PitchWheelView() = default;
    virtual void showPitchWheel (int channel, int value) = 0;
};
