/*
 * Reads and edits the block that follows a program record's layers. The block holds a description
 * list and then a table block. The list has a 4-byte header whose byte 3 is the entry count, then
 * entries made of an 8-byte header and a name whose length is header byte 7. The table block's
 * entry count is the word at its byte 2. Every position is recomputed from the record on each
 * call, so once cutVptText changes a name's length, the later entries and the table block are
 * found at their new places.
 */
#include "model/VirtualParameterTable.h"

#include "model/BoundedByteReader.h"

namespace
{
    constexpr int entryHeaderSize = 8;

    // Both ends are clamped, so the copy holds only the requested bytes that lie inside the
    // record.
    juce::MemoryBlock copyInside (const juce::MemoryBlock& record, juce::int64 start, juce::int64 size)
    {
        const auto end = juce::jmin (start + size, (juce::int64) record.getSize());
        start = juce::jmax ((juce::int64) 0, start);

        if (end <= start)
            return {};

        return { static_cast<const char*> (record.getData()) + start, (size_t) (end - start) };
    }
}

int VirtualParameterTable::getListStart (const juce::MemoryBlock& record)
{
    const auto layers = BoundedByteReader (record).signedByte (60);
    // For example, 2 layers give 886 and 32 layers give 10425. Unlike ProgramRecord::getListBase,
    // no layer count is rejected here.
    return layers == 32 ? 249 + 318 * 32 : 250 + 318 * layers;
}

int VirtualParameterTable::getDescriptionCount (const juce::MemoryBlock& record)
{
    // Only the low byte of the count is used: the instrument never stores more than 255 names.
    return BoundedByteReader (record).byte ((juce::int64) getListStart (record) + 3);
}

int VirtualParameterTable::getDescriptionListSize (const juce::MemoryBlock& record)
{
    const BoundedByteReader r (record);
    const juce::int64 start = getListStart (record);
    const auto count = getDescriptionCount (record);
    auto position = start + 4;

    // The walk stops once an 8-byte entry header would no longer fit, so a truncated record yields
    // a size that ends near the record's end. For example, 2 entries with names of 5 and 3 bytes
    // give 4 + 13 + 11 = 28.
    for (int i = 0; i < count && r.contains (position, entryHeaderSize); ++i)
        position += entryHeaderSize + r.byte (position + 7);

    return (int) (position - start);
}

int VirtualParameterTable::getDescriptionOffset (const juce::MemoryBlock& record, int k)
{
    const BoundedByteReader r (record);
    const juce::int64 first = (juce::int64) getListStart (record) + 4;
    auto position = first;

    // The offset is measured from the first entry: k = 0 gives 0, and k = 1 after a 5-byte name
    // gives 13.
    for (int i = 0; i < k && r.contains (position, entryHeaderSize); ++i)
        position += entryHeaderSize + r.byte (position + 7);

    return (int) (position - first);
}

int VirtualParameterTable::getDescriptionLength (const juce::MemoryBlock& record, int k)
{
    if (k < 0)
        return 0;

    // Only byte 7 of the header is read as the length, although cutVptText writes the length into
    // both bytes 6 and 7.
    return BoundedByteReader (record).byte ((juce::int64) getListStart (record) + 4 + getDescriptionOffset (record, k) + 7);
}

int VirtualParameterTable::getVptWord (const juce::MemoryBlock& record, int offset)
{
    // offset is measured from the list start, not from the table block.
    if (getDescriptionListSize (record) < minimumBlockSize)
        return 0;

    return BoundedByteReader (record).word ((juce::int64) getListStart (record) + offset);
}

int VirtualParameterTable::getVptBlockStart (const juce::MemoryBlock& record)
{
    return getListStart (record) + getDescriptionListSize (record);
}

int VirtualParameterTable::getVptBlockSize (const juce::MemoryBlock& record)
{
    // The size is 4 plus 4 bytes per entry; for example, a count of 3 gives 16.
    return 4 + 4 * BoundedByteReader (record).word ((juce::int64) getVptBlockStart (record) + 2);
}

int VirtualParameterTable::getVptEntryCount (const juce::MemoryBlock& record)
{
    const auto size = getVptBlockSize (record);

    // A count is reported only when the whole table block lies inside the record.
    if (size < minimumBlockSize || ! BoundedByteReader (record).contains (getVptBlockStart (record), size))
        return 0;

    return (size - 4) / 4;
}

bool VirtualParameterTable::isExistingEntry (const juce::MemoryBlock& record, int k)
{
    if (k < 0 || k >= getDescriptionCount (record) || getDescriptionListSize (record) < minimumBlockSize)
        return false;

    const BoundedByteReader r (record);
    const juce::int64 entry = (juce::int64) getListStart (record) + 4 + getDescriptionOffset (record, k);

    // An entry counts as existing only when both its header and its whole name lie inside the
    // record, so later reads and the cut below stay inside it.
    return r.contains (entry, entryHeaderSize) && r.contains (entry + entryHeaderSize, r.byte (entry + 7));
}

juce::String VirtualParameterTable::getVptEntryText (const juce::MemoryBlock& record, int k)
{
    if (! isExistingEntry (record, k))
        return {};

    const BoundedByteReader r (record);
    // The name starts 12 bytes past the offset: 4 bytes of list header plus 8 bytes of entry
    // header.
    const juce::int64 name = (juce::int64) getListStart (record) + 12 + getDescriptionOffset (record, k);
    const auto length = getDescriptionLength (record, k);
    juce::String text;

    for (int i = 0; i < length; ++i)
        if (const auto b = r.byte (name + i); b != 0)
            text += juce::String::charToString ((juce::juce_wchar) b);

    return text;
}

bool VirtualParameterTable::cutVptText (juce::MemoryBlock& record, int k, const juce::String& text)
{
    if (! isExistingEntry (record, k))
        return false;

    juce::MemoryBlock newName;

    // At most maximumNameLength characters are kept; any character outside 20..159 becomes a space
    // (32).
    for (auto p = text.getCharPointer(); ! p.isEmpty() && (int) newName.getSize() < maximumNameLength;)
    {
        const auto c = p.getAndAdvance();
        const auto b = (c >= 20 && c <= 159) ? (juce::uint8) c : (juce::uint8) 32;
        newName.append (&b, 1);
    }

    const auto entry = (size_t) (getListStart (record) + 4 + getDescriptionOffset (record, k));
    const auto oldLength = (size_t) getDescriptionLength (record, k);
    const auto newLength = newName.getSize();

    // The name length goes with the name, so the list stays readable.
    auto* bytes = static_cast<juce::uint8*> (record.getData());
    // The length bytes lie before nameStart, so removing and inserting the name afterwards leaves
    // them where they were written.
    bytes[entry + 6] = (juce::uint8) (newLength >> 8);
    bytes[entry + 7] = (juce::uint8) (newLength & 0xff);

    const auto nameStart = entry + entryHeaderSize;
    // The record grows or shrinks by the difference between the new and old name lengths, which
    // moves the table block and everything after it.
    record.removeSection (nameStart, oldLength);
    record.insert (newName.getData(), newLength, nameStart);
    return true;
}

bool VirtualParameterTable::setVptByte (juce::MemoryBlock& record, int offset, int value)
{
    const auto size = getVptBlockSize (record);
    const juce::int64 position = (juce::int64) getVptBlockStart (record) + offset;

    // offset is measured from the table block's start and must fall inside both the block and the
    // record.
    if (size < minimumBlockSize || offset < 0 || offset >= size || ! BoundedByteReader (record).contains (position))
        return false;

    // Only the low 8 bits are stored; for example, 300 is stored as 44.
    static_cast<juce::uint8*> (record.getData())[position] = (juce::uint8) (value & 0xff);
    return true;
}

juce::MemoryBlock VirtualParameterTable::extractDescriptionList (const juce::MemoryBlock& record)
{
    // The description list is returned as it lies in the record, clamped to the record's end.
    return copyInside (record, getListStart (record), getDescriptionListSize (record));
}

juce::MemoryBlock VirtualParameterTable::extractVptBlock (const juce::MemoryBlock& record)
{
    // The table block is found after the list and clamped to the record in the same way.
    return copyInside (record, getVptBlockStart (record), getVptBlockSize (record));
}
