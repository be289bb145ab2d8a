#pragma once

#include <juce_core/juce_core.h>

class StsCont;

/** Told by a value control what the user asked for: the control's EditorEvent word
    (codes 1 dragged, 2 mouse entered, 3 mouse left, 4 value box or FX box clicked, 6 toggled, 7 stepped).
*/
class StsContListener
{
public:
    virtual ~StsContListener() = default;

    virtual void stsContChanged (StsCont* source, juce::int64 word) = 0;
};
