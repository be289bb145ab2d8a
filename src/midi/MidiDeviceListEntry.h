#pragma once

#include "midi/MidiPortLayer.h"

/** One device of a device list; it holds the device while it is open. Releasing the last
    reference closes the device. */
class MidiDeviceListEntry  : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry (const juce::MidiDeviceInfo& info)
        : name (info.name), identifier (info.identifier) {}

    juce::String name, identifier;
    std::unique_ptr<MidiPortLayer::Input> input;
    std::unique_ptr<MidiPortLayer::Output> output;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiDeviceListEntry)
};
