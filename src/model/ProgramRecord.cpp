/*
 * Reads a program record held in a MemoryBlock: its name, its common bytes, its engine kind, and
 * the two blocks that follow the layers, which are a description list and a table block. Every
 * read goes through byteAt, so a truncated record yields zeros instead of reads past its end. The
 * list base comes from the layer count. The table block starts right after the description list,
 * so finding it means walking the list first.
 */
#include "model/ProgramRecord.h"

int ProgramRecord::byteAt (const juce::MemoryBlock& record, juce::int64 position) noexcept
{
    // The size is cast to 64 bits so the comparison stays signed, which makes a negative position
    // read 0 as well.
    if (position < 0 || position >= (juce::int64) record.getSize())
        return 0;

    return (int) static_cast<const juce::uint8*> (record.getData())[position];
}

int ProgramRecord::getLayerCount (const juce::MemoryBlock& record) noexcept
{
    // Reading the byte as signed turns 0x80..0xFF into negative counts; for example, 0xFF gives
    // -1, which getListBaseForLayers rejects.
    return (int) (juce::int8) byteAt (record, layerCountByte);
}

int ProgramRecord::getListBaseForLayers (int layers) noexcept
{
    if (layers < 1 || layers > 32)
        return -1;

    // For example, 2 layers give 250 + 636 = 886, while 32 layers give 249 + 10176 = 10425, one
    // byte less than the general formula would give.
    return layers == 32 ? 249 + layerSize * 32 : 250 + layerSize * layers;
}

int ProgramRecord::getListBase (const juce::MemoryBlock& record) noexcept
{
    return getListBaseForLayers (getLayerCount (record));
}

juce::String ProgramRecord::getName (const juce::MemoryBlock& record)
{
    juce::String name;

    for (int i = 0; i < nameSize; ++i)
    {
        auto b = byteAt (record, i);

        // A skipped byte leaves no placeholder, so the characters on either side of it join up.
        if (b != 0 && b <= 127)
            name += (juce::juce_wchar) b;
    }

    return name;
}

juce::MemoryBlock ProgramRecord::getCommonBytes (const juce::MemoryBlock& record)
{
    juce::MemoryBlock common ((size_t) commonSize, true);

    for (int i = 0; i < commonSize; ++i)
        common[(size_t) i] = (char) byteAt (record, commonStart + i);

    return common;
}

bool ProgramRecord::isOrgan (const juce::MemoryBlock& record) noexcept
{
    return byteAt (record, engineByte) == 'x';
}

juce::String ProgramRecord::getEngineText (const juce::MemoryBlock& record)
{
    return isOrgan (record) ? "OG5" : "ZYLT";
}

int ProgramRecord::getDescriptionListSize (const juce::MemoryBlock& record) noexcept
{
    auto base = getListBase (record);

    if (base < 0)
        return 0;

    // The entry count is byte 3 of the list, and the entries start at byte 4. For example, 2
    // entries with names of 5 and 3 bytes give 4 + 13 + 11 = 28.
    auto count = byteAt (record, base + 3);
    juce::int64 size = 4;

    // At most 255 entries of at most 8 + 255 bytes: the walk always ends.
    for (int i = 0; i < count; ++i)
        size += 8 + byteAt (record, base + size + 7);

    return (int) size;
}

int ProgramRecord::getVptBlockSize (const juce::MemoryBlock& record) noexcept
{
    auto base = getListBase (record);

    if (base < 0)
        return 0;

    auto at = (juce::int64) base + getDescriptionListSize (record) + 2;
    // The table's entry count is bytes 2..3 of the table block, high byte first. For example, 0x01
    // 0x02 means 258 entries, giving a size of 4 * 258 + 4 = 1036.
    return 4 * ((byteAt (record, at) << 8) | byteAt (record, at + 1)) + 4;
}

static juce::MemoryBlock bytesInside (const juce::MemoryBlock& record, juce::int64 from, juce::int64 size)
{
    // The end is clamped to the record, so the copy can be shorter than `size`, or empty.
    auto end = juce::jmin ((juce::int64) record.getSize(), from + size);

    if (from < 0 || end <= from)
        return {};

    return juce::MemoryBlock (static_cast<const char*> (record.getData()) + from, (size_t) (end - from));
}

juce::MemoryBlock ProgramRecord::getDescriptionList (const juce::MemoryBlock& record)
{
    auto base = getListBase (record);
    return base < 0 ? juce::MemoryBlock() : bytesInside (record, base, getDescriptionListSize (record));
}

juce::MemoryBlock ProgramRecord::getVptBlock (const juce::MemoryBlock& record)
{
    auto base = getListBase (record);

    if (base < 0)
        return {};

    // The table block sits directly after the description list.
    return bytesInside (record, (juce::int64) base + getDescriptionListSize (record), getVptBlockSize (record));
}
