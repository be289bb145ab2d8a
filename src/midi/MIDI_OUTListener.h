#pragma once

#include <juce_core/juce_core.h>

/** Implemented by the engine: opens a device of the port controller's lists. */
class MIDI_OUTListener
{
public:
    virtual ~MIDI_OUTListener() = default;

    virtual bool openPort (bool isInput, int index) = 0;
    virtual void midiOutText (const juce::String& text) = 0;
};
