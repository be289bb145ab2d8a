/*
 * Builds the instrument's system-exclusive messages three ways: as a new block around a payload,
 * into a caller's buffer, or around a body that already ends in F7.
 */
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

int InstrumentSysEx::frameInto (juce::uint8* dest, const juce::uint8* payload, int numBytes, juce::uint8 unit) noexcept
{
    const juce::uint8 header[] = { 0xF0, manufacturer, family, model, unit };
    std::copy (header, header + headerSize, dest);

    if (numBytes > 0)
        std::copy (payload, payload + numBytes, dest + headerSize);

    // A negative count is written as an empty payload. With four payload bytes, F7 goes at index 9
    // and the size is 10.
    dest[headerSize + juce::jmax (0, numBytes)] = 0xF7;
    return headerSize + juce::jmax (0, numBytes) + 1;
}

juce::MemoryBlock InstrumentSysEx::frameBody (const juce::MemoryBlock& body, juce::uint8 unit)
{
    // Body bytes 0 to 3 are dropped and no F7 is added, so an 8-byte body gives a 9-byte message.
    if (body.getSize() <= 4)
        return {};

    const juce::uint8 header[] = { 0xF0, manufacturer, family, model, unit };
    juce::MemoryBlock message (header, sizeof (header));
    message.append (static_cast<const char*> (body.getData()) + 4, body.getSize() - 4);
    return message;
}
