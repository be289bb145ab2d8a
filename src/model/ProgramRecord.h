#pragma once

#include <juce_core/juce_core.h>

/** Reads a program record's bytes. Every read stays inside the record: a byte past its end
    reads as 0, and a layer count outside 1..32 gives no description list and no table.
*/
struct ProgramRecord
{
    static constexpr int nameSize = 20;
    static constexpr int commonStart = 25;
    static constexpr int commonSize = 133;
    static constexpr int categoryByte = 30;
    static constexpr int subcategoryByte = 31;
    static constexpr int layerCountByte = 60;
    static constexpr int engineByte = 157;
    static constexpr int layerSize = 318;

    static int byteAt (const juce::MemoryBlock& record, juce::int64 position) noexcept;

    /** The layer count read as a signed byte. */
    static int getLayerCount (const juce::MemoryBlock& record) noexcept;

    /** Start of the block after the layers, or -1 when the layer count is outside 1..32. */
    static int getListBase (const juce::MemoryBlock& record) noexcept;
    static int getListBaseForLayers (int layers) noexcept;

    /** The name bytes as text, every byte that is 0 or above 127 skipped. */
    static juce::String getName (const juce::MemoryBlock& record);

    /** Record bytes 25..157 (0 past the record's end). */
    static juce::MemoryBlock getCommonBytes (const juce::MemoryBlock& record);

    static bool isOrgan (const juce::MemoryBlock& record) noexcept;
    static juce::String getEngineText (const juce::MemoryBlock& record);

    /** 4 + each entry's 8 bytes and name; 0 without a list. */
    static int getDescriptionListSize (const juce::MemoryBlock& record) noexcept;
    /** 4 + 4 x the table's entry count; 0 without a list. */
    static int getVptBlockSize (const juce::MemoryBlock& record) noexcept;

    /** The list's (or table block's) bytes that lie inside the record. */
    static juce::MemoryBlock getDescriptionList (const juce::MemoryBlock& record);
    static juce::MemoryBlock getVptBlock (const juce::MemoryBlock& record);
};
