#pragma once

#include <juce_core/juce_core.h>

/** The effects of one FX chain, as found by a parse: start, type id and size of each effect,
    and the position just after the last one, where the chain's description list begins.
*/
struct FxChainEffects
{
    int count = 0;
    juce::Array<int> starts, types, sizes;
    int chainEnd = 0;
};

/** Reads the layout of an FX-chain record: the chain header, the effects and the description
    list after them. Nothing here reads outside the record it is given.
*/
class FxChainRecord
{
public:
    /** The first position 20..59 holding 0x14 after two zero bytes, or -1. */
    static int findChainStart (const juce::MemoryBlock& record);

    /** The chain's effects; a record without a header has none and a chain end of 0.
        The walk stops at the record's end whatever the effect count says.
    */
    static FxChainEffects parseEffects (const juce::MemoryBlock& record);

    /** The size of the description list starting at listStart: 4 plus 8 and the name length
        of each entry.
    */
    static int getDescriptionListSize (const juce::MemoryBlock& record, int listStart);

    /** The chain's description list, or an empty block when the chain has no header or the
        list does not lie wholly inside the record.
    */
    static juce::MemoryBlock extractDescriptionList (const juce::MemoryBlock& record);
};
