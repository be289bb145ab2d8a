/*
 * Builds the identity request, recognises general-information messages and names the model a reply
 * describes by scanning a table grouped by test byte and value. The status goes off-line when a
 * request is sent and on-line only when a reply is handled. The name is stored and read under
 * nameLock.
 */
#include "midi/DeviceDetection.h"

namespace
{
    // Tested in this order: a family MSB row first, then a family LSB row replaces its text.
    struct ModelRow
    {
        // testByte and testValue pick a group; keyByte and key pick a row in it. Rows of one group
        // must stay next to each other, since a change in either test field starts a new group.
        int testByte, testValue, keyByte, key;   // key -1: any other
        const char* text;
    };

    const ModelRow modelTable[] =
    {
        { 7, 0x40, 9, 0x0A, "TRAVENOR MR6LE" },
        { 7, 0x40, 9, 0x0B, "TRAVENOR GV7" },
        { 7, 0x40, 9, 0x0F, "TRAVENOR MR6K" },
        { 7, 0x40, 9, 0x10, "TRAVENOR GV8" },
        { 7, 0x40, 9, 0x13, "TRAVENOR VELIS" },
        { 7, 0x40, 9, 0x40, "TRAVENOR MR6" },
        { 7, 0x40, 9, -1, "Connected - Device Unknown" },
        { 6, 0x41, 8, 1, "TRAVENOR TALVO" },
        { 6, 0x41, 8, 3, "NV8 SE" },
        { 6, 0x41, 8, -1, "Connected - Device Unknown" },
        { 6, 0x42, 8, 1, "TRAVENOR TALVO SE" },
        { 6, 0x42, 8, -1, "Connected - Device Unknown" },
        { 6, 0x44, 8, 3, "TRAVENOR GV9" },
        { 6, 0x44, 8, -1, "Connected - Device Unknown" },
        { 6, 0x46, 8, 1, "TRAVENOR NV8" },
        { 6, 0x46, 8, 2, "TRAVENOR Q5311" },
        { 6, 0x46, 8, 3, "TRAVENOR NV8 SE" },
        { 6, 0x46, 8, -1, "Connected - Device Unknown" },
    };

    int byteAt (const juce::uint8* message, size_t size, int index)
    {
        // Reads past the end give 0, and no test value or key in the table is 0, so a short reply
        // matches no row.
        return (size_t) index < size ? message[index] : 0;
    }
}

DeviceDetection::DeviceDetection (Listener& l) : listener (l) {}

juce::MemoryBlock DeviceDetection::identityRequest()
{
    // The universal non-real-time identity request, addressed to every device.
    const juce::uint8 request[] = { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
    return { request, sizeof (request) };
}

void DeviceDetection::sendIdentityRequest (MIDI_PORTS_Control* ports)
{
    listener.postStatusWord (offlineWord);

    if (ports != nullptr)
        ports->sendSysEx (identityRequest());
}

bool DeviceDetection::isGeneralInformation (const juce::MemoryBlock& message)
{
    // The size check keeps index 3 inside the block.
    return message.getSize() > 3 && message[1] == 0x7E && message[3] == 0x06;
}

// Within a group only the first matching row counts, and a key of -1 catches every other key. A
// later matching group overwrites an earlier group's text. Example: byte 6 = 0x46 with byte 8 = 2
// gives the second 0x46 row, byte 8 = 9 gives that group's last row, and byte 6 = 0x43 matches
// nothing and keeps previous.
juce::String DeviceDetection::lookUpModelName (const juce::uint8* message, size_t size, const juce::String& previous)
{
    auto name = previous;
    const ModelRow* last = nullptr;
    auto groupMatched = false;

    for (const auto& row : modelTable)
    {
        if (last == nullptr || last->testByte != row.testByte || last->testValue != row.testValue)
            groupMatched = false;

        last = &row;

        if (groupMatched || byteAt (message, size, row.testByte) != row.testValue)
            continue;

        if (row.key < 0 || byteAt (message, size, row.keyByte) == row.key)
        {
            name = row.text;
            groupMatched = true;
        }
    }

    return name;
}

void DeviceDetection::handleIdentityReply (juce::MemoryBlock& message)
{
    auto* bytes = static_cast<const juce::uint8*> (message.getData());
    const auto size = message.getSize();

    // Byte 4 = 02 marks a reply, not a request. Only the name update holds nameLock, so the
    // listener is called without it.
    if (byteAt (bytes, size, 4) == 0x02)
    {
        {
            const juce::ScopedLock sl (nameLock);
            connectedModelName = lookUpModelName (bytes, size, connectedModelName);
        }

        listener.sendParameterToInstrument (probeParameter, probeValue);
        listener.postStatusWord (onlineWord);
    }

    message.reset();
}

juce::String DeviceDetection::getConnectedModelName() const
{
    const juce::ScopedLock sl (nameLock);
    return connectedModelName;
}
