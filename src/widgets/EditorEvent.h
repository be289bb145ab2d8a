#pragma once

#include <juce_core/juce_core.h>

/** The 64-bit word through which widgets tell their owners what happened.

    Layout: code in bits 48-63, id in bits 32-47, type (kind) in bits 20-31, channel in bits
    16-19 and the value in bits 0-15, read back as a signed 16-bit number.
*/
namespace EditorEvent
{
    /** Builds a word; type and channel share bits 16-31 as type * 16 + channel. */
    inline juce::int64 make (int code, int id, int type, int channel, int value) noexcept
    {
        const auto typeAndChannel = (juce::uint64) (juce::uint16) (type * 16 + channel);

        return (juce::int64) (((juce::uint64) (juce::uint16) code << 48)
                              | ((juce::uint64) (juce::uint16) id << 32)
                              | (typeAndChannel << 16)
                              | (juce::uint64) (juce::uint16) value);
    }

    inline int getCode (juce::int64 word) noexcept      { return (int) (((juce::uint64) word >> 48) & 0xFFFF); }
    inline int getId (juce::int64 word) noexcept        { return (int) (((juce::uint64) word >> 32) & 0xFFFF); }
    inline int getType (juce::int64 word) noexcept      { return (int) (((juce::uint64) word >> 20) & 0xFFF); }
    inline int getChannel (juce::int64 word) noexcept   { return (int) (((juce::uint64) word >> 16) & 0xF); }
    inline int getValue (juce::int64 word) noexcept     { return (int) (juce::int16) (juce::uint16) ((juce::uint64) word & 0xFFFF); }
}
