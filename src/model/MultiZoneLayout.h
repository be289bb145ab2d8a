#pragma once

#include <juce_core/juce_core.h>

/** Positions found by walking one zone of a setup record, all on the same base as the zone
    start given to the walk.
*/
struct ZonePositions
{
    int zoneStart = 0;
    int listOneCount = 0;   // list-1 entries that start inside the bytes
    int listTwoStart = 0;   // one before the first list-2 entry
    int listTwoCount = 0;   // list-2 entries that start inside the bytes
    int sectionStart = 0;   // T
    int sectionEnd = 0;     // D
    int trailerStart = 0;   // R = D + 45
    int zoneEnd = 0;        // where the next zone starts
};

/** The zone walk of a setup record. Reads outside the bytes count as 0, and the entry lists stop
    at the end of the bytes whatever their counts say.
*/
class MultiZoneLayout
{
public:
    static ZonePositions walkZone (const void* data, size_t size, int zoneStart);

    /** A zone whose byte D + 55 is 1 carries its 12 tail bytes (D + 54 .. D + 65) in the older
        order; rotates them left by four. Only done when all twelve lie inside both the bytes and
        the zone. Returns true when the bytes were changed.
    */
    static bool convertTail (void* data, size_t size, const ZonePositions& zone);

    /** Start of list-1 entry index, or -1 when there is no such entry. */
    static juce::int64 findListOneEntry (const void* data, size_t size, const ZonePositions& zone, int index);

    /** Start of list-2 entry index, or -1 when there is no such entry. */
    static juce::int64 findListTwoEntry (const void* data, size_t size, const ZonePositions& zone, int index);

    static constexpr int commonPartSize = 462;
    static constexpr int zoneCountPosition = 67;
    static constexpr int maximumZones = 16;
    static constexpr int minimumWalkSize = 1000;
};
