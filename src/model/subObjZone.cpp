/*
 * Keeps one zone's bytes in its own copy and walks them once on load to find its section, list and
 * trailer offsets. Position-based reads use only that copy.
 */
#include "model/subObjZone.h"

#include "model/BoundedByteReader.h"

void subObjZone::load (const juce::MemoryBlock& bytes, juce::uint8 newFormatFlag)
{
    zoneBytes.replaceAll (bytes.getData(), bytes.getSize());
    formatFlag = newFormatFlag;
    // Clearing the positions before the size check keeps a short zone from answering with the
    // previous zone's offsets.
    positions = {};
    positionsFound = false;

    if (zoneBytes.getSize() < (size_t) MultiZoneLayout::minimumWalkSize)
        return;

    positions = MultiZoneLayout::walkZone (zoneBytes.getData(), zoneBytes.getSize(), 0);
    // Tail conversion works on the copy, so the caller's block is left as it was.
    MultiZoneLayout::convertTail (zoneBytes.getData(), zoneBytes.getSize(), positions);
    positionsFound = true;
}

void subObjZone::setHeaderByte (int position, juce::uint8 value)
{
    if (position >= 0 && position < 40 && (size_t) position < zoneBytes.getSize())
        static_cast<juce::uint8*> (zoneBytes.getData())[position] = value;
}

int subObjZone::getProgramAssignment() const
{
    return positionsFound ? BoundedByteReader (zoneBytes).word (positions.trailerStart) : 0;
}
