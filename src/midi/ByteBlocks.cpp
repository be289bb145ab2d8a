/*
 * Copies byte ranges out of memory blocks. Every function goes through sliceBlock, whose clamp
 * turns an out-of-range or reversed range into an empty block.
 */
#include "midi/ByteBlocks.h"

juce::MemoryBlock sliceBlock (const juce::MemoryBlock& block, size_t from, size_t to)
{
    // Example: a 10-byte block with from 8 and to 20 gives bytes 8 and 9; from 12 gives an empty
    // block.
    to = juce::jmin (to, block.getSize());

    if (from >= to)
        return {};

    return { static_cast<const char*> (block.getData()) + from, to - from };
}

juce::MemoryBlock takeBlockSlice (juce::MemoryBlock& block, size_t from, size_t to)
{
    auto slice = sliceBlock (block, from, to);
    block.reset();
    return slice;
}

juce::MemoryBlock tailOfBlock (size_t from, const juce::MemoryBlock& block)
{
    return sliceBlock (block, from, block.getSize());
}

void copyBytesToBlock (const juce::MemoryBlock& source, juce::MemoryBlock& block, size_t index, size_t size)
{
    auto slice = sliceBlock (source, index, index + juce::jmin (size, source.getSize()));
    block.swapWith (slice);
}
