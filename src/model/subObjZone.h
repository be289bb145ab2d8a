#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/MultiZoneLayout.h"

/** One zone of the current multi: its own copy of the zone's bytes and the positions found by
    walking them (relative to the zone's first byte).
*/
class subObjZone : public juce::Component
{
public:
    subObjZone() = default;
    ~subObjZone() override = default;

    /** Stores the bytes and walks them when they are at least 1000 bytes long, converting an
        older tail once in this copy. Shorter bytes leave no positions, so every position-based
        read answers 0 instead of using the previous zone's positions.
    */
    void load (const juce::MemoryBlock& bytes, juce::uint8 newFormatFlag);

    const juce::MemoryBlock& getZoneBytes() const noexcept   { return zoneBytes; }
    juce::uint8 getFormatFlag() const noexcept               { return formatFlag; }
    bool hasPositions() const noexcept                       { return positionsFound; }

    int getSectionStart() const noexcept    { return positions.sectionStart; }
    int getSectionEnd() const noexcept      { return positions.sectionEnd; }
    int getTrailerStart() const noexcept    { return positions.trailerStart; }
    int getListOneCount() const noexcept    { return positions.listOneCount; }
    int getListTwoStart() const noexcept    { return positions.listTwoStart; }
    int getListTwoCount() const noexcept    { return positions.listTwoCount; }
    const ZonePositions& getPositions() const noexcept { return positions; }

    /** The zone's program assignment: the 16-bit value at the trailer, 0 when it is not there. */
    int getProgramAssignment() const;

    /** Sets one byte of the zone's header (positions below the first list); others are ignored. */
    void setHeaderByte (int position, juce::uint8 value);

private:
    juce::uint8 formatFlag = 0;
    juce::MemoryBlock zoneBytes;
    ZonePositions positions;
    bool positionsFound = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (subObjZone)
};
