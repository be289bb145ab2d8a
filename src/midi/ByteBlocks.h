#pragma once

#include <juce_core/juce_core.h>

/** Byte-block operations with which the protocol code cuts messages apart.
    Ranges are clamped to the source, so a short message never reads past its end. */

/** Bytes [from, to) of the block. */
juce::MemoryBlock sliceBlock (const juce::MemoryBlock& block, size_t from, size_t to);

/** Bytes [from, to) of the block; the block is emptied. */
juce::MemoryBlock takeBlockSlice (juce::MemoryBlock& block, size_t from, size_t to);

/** The bytes from index from to the end. */
juce::MemoryBlock tailOfBlock (size_t from, const juce::MemoryBlock& block);

/** The block becomes size bytes of source starting at index. */
void copyBytesToBlock (const juce::MemoryBlock& source, juce::MemoryBlock& block, size_t index, size_t size);
