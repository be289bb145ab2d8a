/*
 * Holds one setup record and splits it into a common part and up to sixteen zones for reading.
 * loadMulti copies the record, loads the common part, walks the zones with MultiZoneLayout to fill
 * the offset and size tables, and loads each counted zone with its own slice. getParameterValue
 * then maps a section and id onto common codes or zone fields. setZoneKeyLimits changes both the
 * zone object and the copied record, using the tables loadMulti built.
 */
#include "model/ObjMultiClass.h"

#include "model/BoundedByteReader.h"

// The sixteen zone objects and zeroed tables exist from the start, so zone indexes 0..15 are valid
// before any record is loaded.
ObjMultiClass::ObjMultiClass()
    : multiCommon (std::make_unique<subObjMltCommon>())
{
    for (int i = 0; i < MultiZoneLayout::maximumZones; ++i)
        multiZones.add (new subObjZone());

    zoneOffsets.insertMultiple (0, 0, MultiZoneLayout::maximumZones);
    zoneSizes.insertMultiple (0, 0, MultiZoneLayout::maximumZones);
}

ObjMultiClass::~ObjMultiClass() = default;

void ObjMultiClass::buildZoneTables()
{
    // The tables describe the current record only.
    zoneOffsets.fill (0);
    zoneSizes.fill (0);

    const auto size = multiRecord.getSize();

    // A record under 1000 bytes is not walked, which leaves every zone size at 0.
    if (size < (size_t) MultiZoneLayout::minimumWalkSize)
        return;

    const auto count = juce::jmin ((int) static_cast<const juce::uint8*> (multiRecord.getData())[MultiZoneLayout::zoneCountPosition],
                                   MultiZoneLayout::maximumZones);
    // Zones follow one another from byte 462, each starting at the previous zone's end.
    auto start = MultiZoneLayout::commonPartSize;

    // A zone that would start past the record end stops the loop, and the later table entries stay
    // 0.
    for (int i = 0; i < count && (size_t) start < size; ++i)
    {
        const auto zone = MultiZoneLayout::walkZone (multiRecord.getData(), size, start);
        // Sizes are clipped to the record. With count 2, a first zone ending at 900 and a
        // 1200-byte record, the offsets are 462 and 900, and the sizes are 438 and min(second end,
        // 1200) - 900.
        const auto end = (int) juce::jmin ((juce::int64) zone.zoneEnd, (juce::int64) size);

        zoneOffsets.set (i, start);
        zoneSizes.set (i, end - start);
        start = zone.zoneEnd;
    }
}

void ObjMultiClass::loadMulti (const juce::MemoryBlock& record)
{
    multiRecord.replaceAll (record.getData(), record.getSize());
    sentEdits = false;
    // The common part loads first because getZoneCount reads the count from the common bytes.
    multiCommon->load (multiRecord, longFormat);

    const auto count = juce::jmin (getZoneCount(), MultiZoneLayout::maximumZones);
    buildZoneTables();

    const auto walked = multiRecord.getSize() >= (size_t) MultiZoneLayout::minimumWalkSize;

    // Only counted zones are reloaded, and zones past the count keep their earlier contents. A
    // record too short to walk gives each counted zone empty bytes.
    for (int i = 0; i < count; ++i)
    {
        juce::MemoryBlock zoneBytes;

        if (walked && zoneSizes[i] > 0)
            zoneBytes.append (static_cast<const char*> (multiRecord.getData()) + zoneOffsets[i], (size_t) zoneSizes[i]);

        multiZones[i]->load (zoneBytes, longFormat);
    }
}

bool ObjMultiClass::loadZone (const juce::MemoryBlock& bytes, int n)
{
    // Accepts n up to the zone count plus one and below 16, so count 3 allows zones 0..4. The
    // record copy and the zone tables are not touched.
    if (n < 0 || n >= MultiZoneLayout::maximumZones || n > getZoneCount() + 1)
        return false;

    multiZones[n]->load (bytes, longFormat);
    notifyChange (n);
    return true;
}

void ObjMultiClass::setZoneKeyLimits (int n, int lowKey, int highKey)
{
    // Only zones within the count are edited, so a zone loadZone filled past the count is left as
    // it is.
    if (n < 0 || n >= juce::jmin (getZoneCount(), MultiZoneLayout::maximumZones))
        return;

    // Keys are clamped to 0..127: 130 becomes 127 and -5 becomes 0.
    const auto low = (juce::uint8) juce::jlimit (0, 127, lowKey);
    const auto high = (juce::uint8) juce::jlimit (0, 127, highKey);

    sentEdits = true;
    multiZones[n]->setHeaderByte (lowKeyPosition, low);
    multiZones[n]->setHeaderByte (highKeyPosition, high);

    const auto start = (size_t) zoneOffsets[n];

    // The record copy is written only when the zone table says the zone holds the high-key byte
    // and that byte lies inside the record.
    if (zoneSizes[n] > highKeyPosition && start + highKeyPosition < multiRecord.getSize())
    {
        auto* bytes = static_cast<juce::uint8*> (multiRecord.getData());
        bytes[start + lowKeyPosition] = low;
        bytes[start + highKeyPosition] = high;
    }
}

// The change code is set first, so a listener can read which part changed.
void ObjMultiClass::notifyChange (int code)
{
    changeCode = code;
    sendChangeMessage();
}

int ObjMultiClass::getZoneCount() const
{
    // A common part too short to hold byte 67 gives a count of 0.
    return BoundedByteReader (multiCommon->getCommonBytes()).byte (MultiZoneLayout::zoneCountPosition);
}

int ObjMultiClass::getCommonCode (juce::int64 code) const
{
    const BoundedByteReader r (multiCommon->getCommonBytes());

    // Codes 3000..3015 add byte 86+k to byte 70+k, unless byte 70+k is 0. For code 3002, byte 72 =
    // 5 and byte 88 = 3 give 8.
    if (code >= 3000 && code <= 3015)
    {
        const auto k = code - 3000;
        const auto v = r.byte (70 + k);
        return v != 0 ? v + r.byte (86 + k) : 0;
    }

    // Each range steps by two bytes: 3105 reads byte 209, and 3301 reads the signed word at 104.
    if (code >= 3100 && code <= 3115)  return r.byte (199 + 2 * (code - 3100));
    if (code >= 3200 && code <= 3215)  return r.byte (231 + 2 * (code - 3200));
    if (code >= 3300 && code <= 3315)  return r.signedWord (102 + 2 * (code - 3300));
    if (code >= 3400 && code <= 3415)  return r.signedWord (134 + 2 * (code - 3400));

    switch (code)
    {
        case 3162: return r.signedWord (294);
        case 3164: return r.signedWord (296);
        case 3167: return r.byte (301);
        case 3171: return r.byte (307);
        case 3173: return r.byte (309);
        case 3174: return r.byte (312);
        case 3175: return r.byte (313);
        // Codes outside the ranges and cases answer 0.
        default:   return 0;
    }
}

int ObjMultiClass::getParameterValue (int section, int zone, int id) const
{
    const BoundedByteReader common (multiCommon->getCommonBytes());
    const juce::int64 code = id;

    switch (section)
    {
        // Section 3 reads common bytes directly, and ids 26..36 in the list read the byte at their
        // own position.
        case 3:
            switch (id)
            {
                case 15: return common.byte (38);
                case 16: return common.byte (39);
                case 22: return common.byte (46);
                case 24: return common.byte (48);
                case 26: case 27: case 28: case 30: case 31: case 32: case 34: case 35: case 36:
                    return common.byte (id);
                default: return 0;
            }

        // Sections 13, 17, 19, 23 and 25 offset the id into a code range: section 19 with id 5
        // becomes code 3105.
        case 13:  return getCommonCode (code + 3000);
        case 15:
        case 21:
        // These sections pass the id on unchanged, so it answers only when it is itself a code
        // that getCommonCode knows.
        case 46:  return getCommonCode (code);
        case 17:  return getCommonCode (code + 3300);
        case 19:  return getCommonCode (code + 3100);
        case 23:  return getCommonCode (code + 3400);
        case 25:  return getCommonCode (code + 3200);
        case 27:  return getCommonCode (3167);
        case 29:  return getCommonCode (3171);
        case 31:  return common.byte (303);
        case 33:  return getCommonCode (3173);
        case 271: return getCommonCode (3174);
        case 272: return getCommonCode (3162);
        case 311: return getCommonCode (3175);
        case 312: return getCommonCode (3164);
        default:  break;
    }

    // Section 4 always reads zone 0, whatever zone is passed.
    if (section == 4)
        return getZoneValue (section, *multiZones[0], id);

    // Other sections need a zone from 0 to 15; a zone past the count answers from whatever it last
    // loaded.
    if (zone < 0 || zone >= MultiZoneLayout::maximumZones)
        return 0;

    return getZoneValue (section, *multiZones[zone], id);
}

int ObjMultiClass::getZoneValue (int section, const subObjZone& zone, int id) const
{
    // Positions T, D and the trailer come from the zone object's own walk; without one, every
    // position-based field answers 0.
    const auto& bytes = zone.getZoneBytes();
    const BoundedByteReader r (bytes);
    const auto walked = zone.hasPositions();
    const juce::int64 t = zone.getSectionStart();
    const juce::int64 d = zone.getSectionEnd();
    const juce::int64 rt = zone.getTrailerStart();

    switch (section)
    {
        case 4:
        {
            // A zone too short to walk reads as v = 0, which answers 19 and 1.
            const auto v = walked ? r.word (t + 16) : 0;

            switch (id)
            {
                // With v = 12050, ids 100..102 give 120, 0 and 50; with v = 1500 they give 19, 1
                // and 0.
                case 100: return v / 100 > 19 ? v / 100 : 19;
                case 101: return v / 100 < 20 ? 1 : 0;
                case 102: return v % 100;
                default:  return 0;
            }
        }

        case 7: case 37: case 70: case 441:
        {
            if (! walked || id < 0)
                return 0;

            // List-1 ids pack the entry and the field: id 23 is field 3 of entry 2, the signed
            // word at entry+15.
            const auto e = MultiZoneLayout::findListOneEntry (bytes.getData(), bytes.getSize(), zone.getPositions(), id / 10);

            if (e < 0)
                return 0;

            switch (id % 10)
            {
                case 0:  return r.signedWord (e + 3);
                case 2:  return r.signedWord (e + 13);
                case 3:  return r.signedWord (e + 15);
                case 4:  return r.signedByte (e + 20);
                case 5:  return r.signedByte (e + 22);
                case 6:  return r.signedByte (e + 17);
                case 7:  return r.signedByte (e + 2);
                default: return 0;
            }
        }

        case 39: case 41: case 111:
        {
            if (! walked || id < 0)
                return 0;

            // List-2 ids use hundreds: id 112 is field 12 of entry 1, the signed byte at entry+47.
            const auto f = MultiZoneLayout::findListTwoEntry (bytes.getData(), bytes.getSize(), zone.getPositions(), id / 100);

            if (f < 0)
                return 0;

            const auto field = id % 100;

            if (field >= 10 && field <= 17)
                return r.signedByte (f + 45 + (field - 10));

            switch (field)
            {
                case 0:  return r.signedWord (f + 4);
                case 2:  return r.signedWord (f + 24);
                case 3:  return r.signedWord (f + 26);
                case 4:  return r.signedByte (f + 32);
                case 5:  return r.signedByte (f + 34);
                case 6:  return r.signedByte (f + 2);
                case 7:  return r.signedByte (f + 3);
                case 8:  return r.signedByte (f + 53);
                case 9:  return r.signedByte (f + 54);
                case 18: return r.signedByte (f + 44);
                case 19: return r.signedByte (f + 53);
                default: return 0;
            }
        }

        case 43:
            // Fields at fixed offsets from the zone start need no walk; only the trailer fields
            // 26, 28, 93 and 95 do.
            switch (id)
            {
                case 2:  return r.signedByte (2);
                case 3:  return r.byte (3);
                case 4:  return r.signedByte (5);
                case 5:  return r.signedByte (6);
                case 11: return r.signedWord (11);
                case 12: return r.byte (13);
                case 13: return r.signedByte (14);
                case 14: return r.signedByte (15);
                case 17: return r.byte (18);
                case 18: return r.byte (19);
                case 19: return r.signedByte (20);
                case 21: return r.signedWord (21);
                case 22: return r.signedByte (23);
                case 31: return r.signedWord (27);
                case 33: return r.signedWord (29);
                case 34: case 35: case 36: case 37: case 38:
                    return r.byte (31 + (id - 34));
                case 26: return walked ? r.signedByte (rt + 11) : 0;
                case 28: return walked ? r.signedByte (rt + 15) : 0;
                case 93: return walked ? r.signedWord (rt) : 0;
                case 95: return walked ? r.signedByte (rt + 2) : 0;
                default: return 0;
            }

        case 35:
        {
            if (! walked)
                return 0;

            // Ids 262..273 read the signed bytes D+7..D+18, so ids 272 and 273 read the same bytes
            // as 274 and 275.
            if (id >= 262 && id <= 273)
                return r.signedByte (d + (id - 255));

            switch (id)
            {
                case 257: return r.signedByte (d + 2);
                case 260: return (int) r.longWord (d + 3);
                case 281: return (int) r.longWord (d + 27);
                case 285: return (int) r.longWord (d + 31);
                case 274: return r.signedByte (d + 17);
                case 275: return r.signedByte (d + 18);
                case 276: return r.signedWord (d + 19);
                case 290: return r.signedWord (d + 34);
                case 291: return r.signedWord (d + 36);
                case 278: return r.signedByte (d + 23);
                case 288: return r.signedByte (d + 33);
                case 292:
                {
                    const auto v = r.signedWord (d + 19);
                    // A signed word of 13050 gives 130; any value under 20, negatives included,
                    // gives 120.
                    return v < 20 ? 120 : v / 100;
                }
                default:  return 0;
            }
        }

        case 470:
        {
            if (! walked)
                return 0;

            switch (id)
            {
                case 1:  return r.byte (t + 13);
                case 2:  return r.byte (t + 15);
                case 3:  return r.byte (t + 37);
                case 4:  return r.byte (t + 39);
                case 5:  return r.byte (t + 5);
                case 6:  return r.byte (t + 4);
                case 7:  return r.byte (t + 7);
                case 8:  return r.byte (t + 23);
                case 9:  return r.signedByte (t + 41);
                case 12: return r.signedByte (t + 21);
                case 11: return r.byte (t + 8);
                case 13: return r.byte (t + 22);
                case 14: return r.byte (t + 26);
                case 15: return r.byte (t + 45);
                case 16: return r.byte (t + 6);
                case 17: return r.word (t + 16);
                // This is the word at T+16 taken as signed, modulo 100 with C++ truncation: bytes
                // 0xFF 0xCE give -50, where id 17 reads 65486.
                case 18: return (256 * r.signedByte (t + 16) + r.byte (t + 17)) % 100;
                case 19: return r.byte (t + 18);
                case 20: return r.byte (t + 19);
                case 21: return r.byte (t + 11);
                default: return 0;
            }
        }

        // Unknown sections answer 0.
        default:
            return 0;
    }
}
