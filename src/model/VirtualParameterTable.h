#pragma once

#include <juce_core/juce_core.h>

/** The description list and the virtual parameter table block that follow the layers of a
    program record, read and edited in place on the record's bytes.

    Reads past the record's end give 0; nothing is ever written outside the record, and a
    list or table block of fewer than 20 bytes counts as empty.
*/
class VirtualParameterTable
{
public:
    /** Where the block after the layers begins (the description list). May lie outside the
        record, or be negative for a damaged layer count.
    */
    static int getListStart (const juce::MemoryBlock& record);

    static int getDescriptionListSize (const juce::MemoryBlock& record);
    static int getDescriptionCount (const juce::MemoryBlock& record);

    /** Offset of description entry k from the first entry. */
    static int getDescriptionOffset (const juce::MemoryBlock& record, int k);

    /** Name length (low byte) of description entry k. */
    static int getDescriptionLength (const juce::MemoryBlock& record, int k);

    /** The 16-bit value at the list start + offset; 0 while the list is smaller than 20 bytes. */
    static int getVptWord (const juce::MemoryBlock& record, int offset);

    static int getVptBlockStart (const juce::MemoryBlock& record);
    static int getVptBlockSize (const juce::MemoryBlock& record);

    /** The table's entry count; 0 when the block is smaller than 20 bytes or does not lie
        wholly inside the record.
    */
    static int getVptEntryCount (const juce::MemoryBlock& record);

    /** True when k names a description entry whose header and name lie inside the record. */
    static bool isExistingEntry (const juce::MemoryBlock& record, int k);

    /** The name of description entry k (zero bytes left out); empty for an entry that does
        not exist.
    */
    static juce::String getVptEntryText (const juce::MemoryBlock& record, int k);

    /** Renames description entry k: at most 128 characters, each stored as one byte (codes
        20..159 as they are, any other as a blank). The record grows or shrinks by the
        difference and everything after the name moves with it. Returns false and changes
        nothing unless k names an existing entry.
    */
    static bool cutVptText (juce::MemoryBlock& record, int k, const juce::String& text);

    /** Writes the low byte of value at (table block start + offset). Returns false and changes
        nothing when the block is smaller than 20 bytes or the position lies outside the block
        or the record.
    */
    static bool setVptByte (juce::MemoryBlock& record, int offset, int value);

    /** The bytes of the description list, or of the table block, that lie inside the record. */
    static juce::MemoryBlock extractDescriptionList (const juce::MemoryBlock& record);
    static juce::MemoryBlock extractVptBlock (const juce::MemoryBlock& record);

    static constexpr int minimumBlockSize = 20;
    static constexpr int maximumNameLength = 128;
};
