/*
 * Gives bounds-checked big-endian reads over a byte range that it only points at, so the bytes
 * must outlive the reader. Every read method checks its whole width with contains before it
 * touches data.
 */
#pragma once

#include <juce_core/juce_core.h>

/** Reads big-endian values from a byte range; every position outside the range reads as 0,
    and a value whose bytes are not all inside reads as 0 too.
*/
class BoundedByteReader
{
public:
    BoundedByteReader (const void* bytes, size_t numBytes) noexcept
        : data (static_cast<const juce::uint8*> (bytes)), size (numBytes)
    {
    }

    explicit BoundedByteReader (const juce::MemoryBlock& block) noexcept
        : BoundedByteReader (block.getData(), block.getSize())
    {
    }

    size_t getSize() const noexcept           { return size; }

    bool contains (juce::int64 position, juce::int64 length = 1) const noexcept
    {
        /* A zero length at position == size counts as inside, so contains (size, 0) is true while
           byte (size) reads 0. */
        return position >= 0 && length >= 0 && position + length <= (juce::int64) size;
    }

    int byte (juce::int64 position) const noexcept
    {
        return contains (position) ? (int) data[position] : 0;
    }

    int signedByte (juce::int64 position) const noexcept
    {
        return contains (position) ? (int) (juce::int8) data[position] : 0;
    }

    int word (juce::int64 position) const noexcept
    {
        return contains (position, 2) ? ((int) data[position] << 8) | (int) data[position + 1] : 0;
    }

    int signedWord (juce::int64 position) const noexcept
    {
        /* Reads the 16-bit word as two's complement, so bytes FF FE give 0xFFFE, which reads as
           -2. A word that lies past the end stays 0. */
        return (int) (juce::int16) (juce::uint16) word (position);
    }

    juce::uint32 longWord (juce::int64 position) const noexcept
    {
        if (! contains (position, 4))
            return 0;

        return ((juce::uint32) data[position] << 24) | ((juce::uint32) data[position + 1] << 16)
             | ((juce::uint32) data[position + 2] << 8) | (juce::uint32) data[position + 3];
    }

private:
    const juce::uint8* data;
    size_t size;
};
