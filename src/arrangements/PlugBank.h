#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class ParameterValues;

/** The 64 arrangements the host sees as its programs, each a 300-byte record:
    name (24 bytes), the 16 channel programs (big-endian 16-bit) and the globals
    2304-2311 at bytes 56-66; bytes 67-299 pass through unchanged.

    Every operation takes the bank's lock, so that host program and chunk calls
    on one thread cannot race the editor's use of the bank on another.
*/
class PlugBank
{
public:
    enum
    {
        recordSize = 300,
        numSlots   = 64,
        bankSize   = recordSize * numSlots,
        nameLength = 24
    };

    PlugBank();
    ~PlugBank();

    /** The record of a default slot: "EDM", "Hip Hop", "Rock", else the blank record. */
    static juce::MemoryBlock makeDefaultRecord (int index);

    /** The 64 default records. */
    void fillDefaults();

    /** Copies the whole records of data over the bank from slot 0 on; at most 64, any
        partial record at the end is ignored. Returns the number of records copied. */
    int loadRecords (const void* data, size_t numBytes);

    /** All 64 records in slot order. */
    juce::MemoryBlock getAllRecords() const;

    void storeRecord (int slot, const juce::MemoryBlock& record);
    void copyRecord (int slot, juce::MemoryBlock& out) const;

    juce::String getRecordName (int slot) const;
    void setRecordName (int slot, const juce::String& name);

    /** Bytes 0-22 of the slot's record. */
    juce::MemoryBlock getNameBytes (int slot) const;

    /** Makes the record the working copy and writes its 24 values: parameters 11 + 16k
        and 2304-2311. An index at or past the array's size appends the value. */
    void applyRecord (const juce::MemoryBlock& record, juce::Array<int>& values);
    void applyRecord (const juce::MemoryBlock& record, ParameterValues& map);

    /** Builds a record from the name and values on top of the working copy. */
    void captureRecord (juce::MemoryBlock& out, const juce::Array<int>& values, const juce::String& name, int slot);
    void captureRecord (juce::MemoryBlock& out, const ParameterValues& map, const juce::String& name, int slot);

    /** The record's name as 24 bytes: characters of code 20-159 kept, others a space. */
    static void encodeName (const juce::String& name, juce::uint8* dest);

    juce::CriticalSection& getLock() const noexcept     { return lock; }

    juce::MemoryBlock getWorkingRecord() const;

private:
    static bool isValidSlot (int slot) noexcept         { return juce::isPositiveAndBelow (slot, (int) numSlots); }
    juce::uint8* slotData (int slot) noexcept;
    const juce::uint8* slotData (int slot) const noexcept;

    void applyRecordWith (const juce::MemoryBlock& record, const std::function<void (int, int)>& set);
    void captureRecordWith (juce::MemoryBlock& out, const std::function<int (int)>& get, const juce::String& name, int slot);

    mutable juce::CriticalSection lock;
    juce::MemoryBlock records, workingRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlugBank)
};
