#pragma once

#include <juce_core/juce_core.h>

/** One arrangement library entry: a 256-byte name area (one byte per character, zero
    filled), 44 unused zero bytes, then the arrangement as a SettingsChunk. Items read
    from a file are kept as stored, whatever their length.
*/
namespace LibraryItem
{
    enum
    {
        nameAreaSize = 256,
        headerSize   = 300
    };
}

/** A new item: the name's first 256 characters (low 8 bits of each code), then the chunk. */
juce::MemoryBlock makeLibraryItem (const juce::MemoryBlock& chunk, const juce::String& name);

/** The item's name: bytes of code 14-127 in order, others skipped, trailing white space
    removed; empty for an item shorter than 300 bytes. */
juce::String libraryItemName (const juce::MemoryBlock& item);

/** The item's bytes from 300 on; empty for an item of 300 bytes or fewer. */
juce::MemoryBlock libraryItemChunk (const juce::MemoryBlock& item);

/** Rewrites the name area; does nothing to an item shorter than 300 bytes. */
void setLibraryItemName (juce::MemoryBlock& item, const juce::String& name);

/** The 16 channel programs of a SettingsChunk's record, or an empty array when the data
    is not a whole SettingsChunk. */
juce::Array<int> programsOfSettingsChunk (const void* chunk, int size);
