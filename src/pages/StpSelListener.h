#pragma once

#include <juce_core/juce_core.h>

/** Told of the multi chooser's events (EditorEvent words). */
class StpSelListener
{
public:
    virtual ~StpSelListener() = default;
    virtual void stpSelEvent (juce::int64 word) = 0;
};
