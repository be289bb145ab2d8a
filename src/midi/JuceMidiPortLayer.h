/*
 * Lists and opens MIDI devices through the framework, wrapping opened devices in the layer's Input
 * and Output; a null pointer means opening failed.
 */
#pragma once

#include "midi/MidiPortLayer.h"

/** The framework's MIDI devices (juce::MidiInput and juce::MidiOutput). */
class JuceMidiPortLayer  : public MidiPortLayer
{
public:
    juce::Array<juce::MidiDeviceInfo> getDevices (bool isInput) override;
    std::unique_ptr<Input> openInput (const juce::String& identifier,
                                      juce::MidiInputCallback* callback) override;
    std::unique_ptr<Output> openOutput (const juce::String& identifier) override;
};
