#pragma once

#include <juce_core/juce_core.h>

/** The 8-to-7-bit packing of the data in the instrument's system-exclusive messages. */

/** Replaces output with the input packed 8 to 7 bits, least significant bit first, and F7. */
void packSysExData (const void* input, size_t numBytes, juce::MemoryBlock& output);
void packSysExData (const juce::MemoryBlock& input, juce::MemoryBlock& output);

/** The bytes that packed data stands for; a trailing F7 is not counted. */
juce::MemoryBlock unpackSysExData (const void* packed, size_t numBytes);
juce::MemoryBlock unpackSysExData (const juce::MemoryBlock& packed);
