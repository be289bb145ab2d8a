/*
 * Walks one zone of a setup record, a run of variable-length parts, to find where its two lists,
 * section, trailer and end lie. walkZone reads each list's count and entries, skips eight typed
 * blocks, then measures the section from T to D. The ZonePositions it returns are the input to
 * findListOneEntry, findListTwoEntry and convertTail, so a zone must be walked before any of them
 * is called.
 */
#include "model/MultiZoneLayout.h"

#include "model/BoundedByteReader.h"

#include <algorithm>

namespace
{
    // A count with its top bit set reads as 0, so 0x80000001 gives no entries instead of a
    // negative loop bound.
    int readCount (const BoundedByteReader& r, juce::int64 position)
    {
        const auto value = r.longWord (position);
        return (value & 0x80000000u) != 0 ? 0 : (int) value;
    }

    // An entry whose third byte is 0xff is a 3-byte stub; every other entry is 53 bytes.
    int listOneEntrySize (const BoundedByteReader& r, juce::int64 entry)
    {
        return r.byte (entry + 2) == 0xff ? 3 : 53;
    }

    int listTwoEntrySize (const BoundedByteReader& r, juce::int64 entry)
    {
        return r.byte (entry + 3) == 0xff ? 4 : 157;
    }

    int blockSize (juce::uint32 kind)
    {
        switch (kind)
        {
            case 0:  return 10;
            case 1:  return 12;
            case 2:  return 21;
            case 3:  return 39;
            case 4:  return 9;
            default: return 6;
        }
    }

    // When byte T+41 is 1, the section ends after four length-prefixed hops. Otherwise there is an
    // optional skip by the word at T+50, then three 6-byte headers, each followed by a payload
    // when header+3 is positive. With every flag 0, D = T+51+18 = T+69.
    juce::int64 findSectionEnd (const BoundedByteReader& r, juce::int64 t)
    {
        auto c = t + 51;

        if (r.byte (t + 41) == 1)
        {
            c += r.byte (c);
            c += 12 + r.byte (c + 6);
            c += r.byte (c);
            return c + 6 + r.byte (c + 10);
        }

        if (r.signedByte (t + 48) > 0)
            if (const auto v = r.word (t + 50); v != 0)
                c += v;

        for (int i = 0; i < 3; ++i)
        {
            auto next = c + 6;

            if (r.signedByte (c + 3) > 0)
                if (const auto v = r.word (c + 5); v != 0)
                    next += v;

            c = next;
        }

        return c;
    }
}

ZonePositions MultiZoneLayout::walkZone (const void* data, size_t size, int zoneStart)
{
    const BoundedByteReader r (data, size);
    ZonePositions z;
    z.zoneStart = zoneStart;

    const auto declaredOne = readCount (r, (juce::int64) zoneStart + 40);
    juce::int64 p = (juce::int64) zoneStart + 44;

    // The loop stops at the end of the bytes, so listOneCount can be less than the declared count.
    for (int i = 0; i < declaredOne && r.contains (p); ++i, ++z.listOneCount)
        p += listOneEntrySize (r, p);

    const auto listOneEnd = p;
    const auto declaredTwo = readCount (r, listOneEnd + 4);
    z.listTwoStart = (int) (listOneEnd + 7);
    p = listOneEnd + 8;

    for (int i = 0; i < declaredTwo && r.contains (p); ++i, ++z.listTwoCount)
        p += listTwoEntrySize (r, p);

    // These blocks are skipped without a bounds check; past the bytes each kind reads 0 and adds
    // 10.
    for (int i = 0; i < 8; ++i)
        p += blockSize (r.longWord (p + 2));

    const auto t = p + 4;
    const auto d = findSectionEnd (r, t);

    z.sectionStart = (int) t;
    z.sectionEnd = (int) d;
    z.trailerStart = (int) (d + 45);
    // The trailer count at D+52 gives 4-byte entries: a count of 3 puts the zone end at D+68.
    z.zoneEnd = (int) (d + 56 + 4 * (juce::int64) r.word (d + 52));
    return z;
}

bool MultiZoneLayout::convertTail (void* data, size_t size, const ZonePositions& zone)
{
    const BoundedByteReader r (data, size);
    const juce::int64 first = (juce::int64) zone.sectionEnd + 54;
    const auto end = first + 12;

    // Byte D+55 is the second tail byte. The rotation moves D+54..D+57 to the end, so ABCD EFGH
    // IJKL becomes EFGH IJKL ABCD.
    if (r.byte (zone.sectionEnd + 55) != 1 || ! r.contains (first, 12) || end > zone.zoneEnd)
        return false;

    auto* bytes = static_cast<juce::uint8*> (data);
    std::rotate (bytes + first, bytes + first + 4, bytes + end);
    return true;
}

juce::int64 MultiZoneLayout::findListOneEntry (const void* data, size_t size, const ZonePositions& zone, int index)
{
    if (index < 0 || index >= zone.listOneCount)
        return -1;

    const BoundedByteReader r (data, size);
    juce::int64 p = (juce::int64) zone.zoneStart + 44;

    // Entries vary in size, so the list is walked again from its start: a 3-byte entry followed by
    // a 53-byte entry puts index 2 at zoneStart+100.
    for (int i = 0; i < index; ++i)
        p += listOneEntrySize (r, p);

    return p;
}

juce::int64 MultiZoneLayout::findListTwoEntry (const void* data, size_t size, const ZonePositions& zone, int index)
{
    if (index < 0 || index >= zone.listTwoCount)
        return -1;

    const BoundedByteReader r (data, size);
    juce::int64 p = (juce::int64) zone.listTwoStart + 1;

    for (int i = 0; i < index; ++i)
        p += listTwoEntrySize (r, p);

    return p;
}
