#pragma once

#include "model/SysExPacking.h"

#include <juce_core/juce_core.h>

/** The instrument's system-exclusive frame: F0 07 46 03 <unit> <command> ... F7.

    A body is a message without its leading F0, so body[4] is the command.
*/
struct InstrumentSysEx
{
    static constexpr juce::uint8 manufacturer = 0x07;
    static constexpr juce::uint8 family = 0x46;
    static constexpr juce::uint8 model = 0x03;
    static constexpr int headerSize = 5;    // F0 07 46 03 unit

    /** F0 07 46 03 unit, the payload (command first), F7. */
    static juce::MemoryBlock frame (const juce::MemoryBlock& payload, juce::uint8 unit);

    /** The same frame written into dest, which has room for headerSize + numBytes + 1 bytes;
        returns the frame's size. */
    static int frameInto (juce::uint8* dest, const juce::uint8* payload, int numBytes, juce::uint8 unit) noexcept;

    /** F0 07 46 03 unit followed by the body from its byte 4 on; the body carries four
        placeholder bytes in front and its own F7. Empty when the body has no command. */
    static juce::MemoryBlock frameBody (const juce::MemoryBlock& body, juce::uint8 unit);
};
