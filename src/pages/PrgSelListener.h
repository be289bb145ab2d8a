#pragma once

#include <juce_core/juce_core.h>

/** Told of the program page's events (EditorEvent words). */
class PrgSelListener
{
public:
    virtual ~PrgSelListener() = default;
    virtual void prgSelEvent (juce::int64 word) = 0;
};
