#include "midi/InstrumentSysEx.h"

juce::MemoryBlock InstrumentSysEx::frame (const juce::MemoryBlock& payload, juce::uint8 unit)
{
    const juce::uint8 header[] = { 0xF0, manufacturer, family, model, unit };
    const juce::uint8 end = 0xF7;

    juce::MemoryBlock message (header, sizeof (header));
    message.append (payload.getData(), payload.getSize());
    message.append (&end, 1);
    return message;
}

juce::MemoryBlock InstrumentSysEx::frameBody (const juce::MemoryBlock& body, juce::uint8 unit)
{
    if (body.getSize() <= 4)
        return {};

    const juce::uint8 header[] = { 0xF0, manufacturer, family, model, unit };
    juce::MemoryBlock message (header, sizeof (header));
    message.append (static_cast<const char*> (body.getData()) + 4, body.getSize() - 4);
    return message;
}
