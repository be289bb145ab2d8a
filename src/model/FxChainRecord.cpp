/*
 * Walks the byte layout of one FX-chain record. findChainStart locates the header marker, and
 * parseEffects steps from it through the effect entries, using each entry's own size bytes.
 * extractDescriptionList then copies the list that begins where the last effect ends. All reads go
 * through BoundedByteReader.
 */
#include "model/FxChainRecord.h"

#include "model/BoundedByteReader.h"

namespace
{
    constexpr int firstHeaderPosition = 20;
    constexpr int lastHeaderPosition = 59;
    constexpr int effectCountOffset = 349;
    constexpr int firstEffectOffset = 350;
    constexpr int effectHeaderSize = 8;
    constexpr int listEntryHeaderSize = 8;
}

int FxChainRecord::findChainStart (const juce::MemoryBlock& record)
{
    if (record.getSize() <= 20)
        return -1;

    const BoundedByteReader r (record);

    for (int s = firstHeaderPosition; s <= lastHeaderPosition; ++s)
        if (r.byte (s) == 0x14 && r.byte (s - 1) == 0 && r.byte (s - 2) == 0)
            return s;

    return -1;
}

FxChainEffects FxChainRecord::parseEffects (const juce::MemoryBlock& record)
{
    FxChainEffects result;
    const auto start = findChainStart (record);

    if (start < 0)
        return result;

    const BoundedByteReader r (record);
    // The count byte is read as signed, so a byte of 0x80 or more runs the loop zero times. That
    // yields no effects and a chain end of start + 350.
    const auto declared = r.signedByte (start + effectCountOffset);
    juce::int64 position = start + firstEffectOffset;

    for (int k = 0; k < declared; ++k)
    {
        if (! r.contains (position, effectHeaderSize))
            break;

        // Bytes 6 and 7 count the body in 512-byte and 2-byte units. For example, values 1 and 3
        // give 8 + 512 + 6 = 526.
        const auto size = effectHeaderSize + 512 * r.byte (position + 6) + 2 * r.byte (position + 7);

        result.starts.add ((int) position);
        result.types.add (r.word (position));
        result.sizes.add (size);
        position += size;
    }

    result.count = result.starts.size();
    result.chainEnd = (int) position;
    return result;
}

int FxChainRecord::getDescriptionListSize (const juce::MemoryBlock& record, int listStart)
{
    const BoundedByteReader r (record);
    const auto entries = r.byte ((juce::int64) listStart + 3);
    juce::int64 position = (juce::int64) listStart + 4;

    for (int i = 0; i < entries && r.contains (position, listEntryHeaderSize); ++i)
        position += listEntryHeaderSize + r.byte (position + 7);

    // Example: 2 entries with name lengths 5 and 3 give 4 + 13 + 11 = 28. The walk stops early
    // once an entry's 8-byte header would leave the record.
    return (int) (position - listStart);
}

juce::MemoryBlock FxChainRecord::extractDescriptionList (const juce::MemoryBlock& record)
{
    const auto effects = parseEffects (record);

    if (effects.chainEnd <= 0)
        return {};

    const auto size = getDescriptionListSize (record, effects.chainEnd);

    // The walk checks only each entry's header, not its name bytes, so the whole span is checked
    // here before it is copied.
    if (! BoundedByteReader (record).contains (effects.chainEnd, size))
        return {};

    return { static_cast<const char*> (record.getData()) + effects.chainEnd, (size_t) size };
}
