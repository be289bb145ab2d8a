/*
 * Builds and reads arrangement library items: a zeroed 300-byte header whose first 256 bytes hold
 * the name, followed by the chunk. It also reads the 16 channel programs from a settings chunk.
 */
#include "arrangements/LibraryItem.h"
#include "arrangements/StateChunks.h"

namespace
{
    void writeNameArea (juce::uint8* dest, const juce::String& name)
    {
        auto p = name.getCharPointer();

        // Writes exactly 256 bytes. Each character gives its low 8 bits until the name runs out,
        // then zeros fill the rest; longer names are cut. For example, "Pad" gives 'P', 'a', 'd'
        // and then 253 zeros.
        for (int j = 0; j < LibraryItem::nameAreaSize; ++j)
            dest[j] = p.isEmpty() ? 0 : (juce::uint8) (p.getAndAdvance() & 0xFF);
    }
}

juce::MemoryBlock makeLibraryItem (const juce::MemoryBlock& chunk, const juce::String& name)
{
    // The header starts zero filled, so the 44 bytes after the name area stay zero.
    juce::MemoryBlock item ((size_t) LibraryItem::headerSize, true);
    writeNameArea (static_cast<juce::uint8*> (item.getData()), name);
    item.append (chunk.getData(), chunk.getSize());
    return item;
}

juce::String libraryItemName (const juce::MemoryBlock& item)
{
    if (item.getSize() < (size_t) LibraryItem::headerSize)
        return {};

    const auto* b = static_cast<const juce::uint8*> (item.getData());
    juce::String name;

    // Control bytes and codes above 127 are skipped, so a zero inside the name does not end it.
    for (int j = 0; j < LibraryItem::nameAreaSize; ++j)
        if (b[j] >= 14 && b[j] <= 127)
            name += juce::String::charToString ((juce::juce_wchar) b[j]);

    return name.trimEnd();
}

juce::MemoryBlock libraryItemChunk (const juce::MemoryBlock& item)
{
    // An item of exactly 300 bytes has a header but no chunk, so it yields empty.
    if (item.getSize() <= (size_t) LibraryItem::headerSize)
        return {};

    return { static_cast<const char*> (item.getData()) + LibraryItem::headerSize,
             item.getSize() - (size_t) LibraryItem::headerSize };
}

void setLibraryItemName (juce::MemoryBlock& item, const juce::String& name)
{
    if (item.getSize() >= (size_t) LibraryItem::headerSize)
        writeNameArea (static_cast<juce::uint8*> (item.getData()), name);
}

juce::Array<int> programsOfSettingsChunk (const void* chunk, int size)
{
    juce::Array<int> programs;

    if (! StateChunks::isSettingsChunk (chunk, size))
        return programs;

    const auto* record = static_cast<const juce::uint8*> (chunk) + StateChunks::settingsHeaderSize;

    for (int k = 0; k < 16; ++k)
        programs.add (record[24 + 2 * k] * 256 + record[25 + 2 * k]);

    return programs;
}
