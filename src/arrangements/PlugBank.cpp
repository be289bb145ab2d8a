/*
 * Keeps the 64 records of the bank in one block and converts between a record and parameter
 * values. Records are read and written in place at slot * 300. The members that touch the records
 * take the bank's CriticalSection, which the same thread may take again, so they can call one
 * another while holding it. applyRecord decodes a record into parameter values and remembers it as
 * the working copy. captureRecord writes values and a name over that copy, so bytes past the
 * globals pass through from the last applied record, or from the slot's own record when there is
 * no full working copy.
 */
#include "arrangements/PlugBank.h"
#include "model/EngineParameter.h"
#include "model/ParameterValues.h"

#include <cstring>

namespace
{
    // One default slot: its name, the 16 channel programs and the 11 bytes of globals that are
    // stored from offset 56.
    struct DefaultRecord
    {
        const char* name;
        int programs[16];
        juce::uint8 globals[11];
    };

    // Slots 0-2 of a new bank; makeDefaultRecord uses the blank record for every other index.
    const DefaultRecord namedDefaults[] =
    {
        { "EDM",     { 42, 542, 631, 600, 521, 1373, 508, 507, 1267, 937, 1501, 1502, 1503, 1469, 1228, 1346 },
                     { 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 } },
        { "Hip Hop", { 54, 878, 631, 628, 523, 306, 676, 840, 571, 894, 883, 930, 31, 126, 294, 993 },
                     { 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 } },
        { "Rock",    { 14, 59, 867, 841, 845, 161, 681, 112, 53, 884, 883, 952, 966, 429, 277, 606 },
                     { 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 } },
    };

    // Its name is 24 dashes, which fill the name field; the bank page offers names that start with
    // "---" as "Untitled".
    const DefaultRecord blankDefault =
    {
        "------------------------",
        { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 },
        { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x40 }
    };

    // The pass-through bytes every default record carries.
    void writeDefaultTail (juce::uint8* r)
    {
        // Fixed bytes beyond the globals, written into the zeroed record; applyRecord never reads
        // them and captureRecord passes them through.
        r[69] = 0x40;
        const juce::uint8 run[] = { 0x6F, 0x22, 0x65, 0x00, 0x1F, 0x00, 0x14 };
        std::memcpy (r + 78, run, sizeof (run));
        r[191] = 0x7F;
        r[194] = 0x40;
        r[207] = 0x02;
        r[210] = 0x2D;
        r[212] = 0x31;
    }

    // Big-endian 16-bit read: the bytes 0x05 0x5D give 5 * 256 + 93 = 1373.
    int readWord (const juce::uint8* r, int offset)    { return r[offset] * 256 + r[offset + 1]; }

    void writeWord (juce::uint8* r, int offset, int value)
    {
        // Big-endian write of the low 16 bits: 1373 becomes 0x05 followed by 0x5D.
        r[offset] = (juce::uint8) ((value / 256) & 0xFF);
        r[offset + 1] = (juce::uint8) (value % 256);
    }

    // Where each global parameter lives in the record: offset and width.
    struct GlobalField { int parameter, offset, width; };

    // Eight globals in 11 bytes: three 2-byte fields and five 1-byte fields cover offsets 56-66
    // without gaps, the same bytes the defaults' globals fill.
    const GlobalField globalFields[] =
    {
        { EngineParameter::multiParameter, 56, 2 },
        { EngineParameter::playModeParameter, 58, 1 },
        { EngineParameter::aux1OverrideParameter, 59, 2 },
        { EngineParameter::aux1OverrideOnParameter, 61, 1 },
        { EngineParameter::aux1OverrideModParameter, 62, 1 },
        { EngineParameter::aux2OverrideParameter, 63, 2 },
        { EngineParameter::aux2OverrideOnParameter, 65, 1 },
        { EngineParameter::aux2OverrideModParameter, 66, 1 },
    };

    // One past the last global byte (66); a record must reach it for applyRecord to read anything.
    const int minimumApplySize = 67;
}

PlugBank::PlugBank() = default;
PlugBank::~PlugBank() = default;

juce::MemoryBlock PlugBank::makeDefaultRecord (int index)
{
    // Zero-filled, so every byte not written below stays 0.
    juce::MemoryBlock block (recordSize, true);
    auto* r = static_cast<juce::uint8*> (block.getData());
    // Indices 0-2 pick the named records; negative or larger indices pick the blank one.
    const auto& d = juce::isPositiveAndBelow (index, 3) ? namedDefaults[index] : blankDefault;

    // Spaces pad the name field, and the name is copied over its start without a terminating zero,
    // so a name shorter than 24 characters ends in spaces.
    std::memset (r, ' ', nameLength);
    std::memcpy (r, d.name, std::strlen (d.name));

    // Channel k's program goes at bytes 24 + 2k: channel 0 at 24-25, channel 15 at 54-55.
    for (int k = 0; k < 16; ++k)
        writeWord (r, 24 + 2 * k, d.programs[k]);

    std::memcpy (r + 56, d.globals, sizeof (d.globals));
    writeDefaultTail (r);
    return block;
}

void PlugBank::fillDefaults()
{
    const juce::ScopedLock sl (lock);
    // Emptied first, so the 64 appends give exactly bankSize bytes.
    records.reset();

    for (int i = 0; i < numSlots; ++i)
        records.append (makeDefaultRecord (i).getData(), recordSize);
}

int PlugBank::loadRecords (const void* data, size_t numBytes)
{
    if (data == nullptr)
        return 0;

    // Only whole records count, and at most 64: 1000 bytes give 3 records, and the last 100 bytes
    // are ignored.
    const auto count = (int) juce::jmin ((size_t) numSlots, numBytes / (size_t) recordSize);

    const juce::ScopedLock sl (lock);

    // A bank not yet at full size gets defaults first, so slots the data does not reach hold
    // default records; a full bank keeps its own records there.
    if (records.getSize() != (size_t) bankSize)
        fillDefaults();

    records.copyFrom (data, 0, (size_t) count * recordSize);
    return count;
}

juce::MemoryBlock PlugBank::getAllRecords() const
{
    const juce::ScopedLock sl (lock);
    return records;
}

const juce::uint8* PlugBank::slotData (int slot) const noexcept
{
    // nullptr for a slot outside 0-63 or past the end of a block not yet filled, and callers then
    // skip their work. Slot 5, for example, starts at byte 1500.
    if (! isValidSlot (slot) || records.getSize() < (size_t) (slot + 1) * recordSize)
        return nullptr;

    return static_cast<const juce::uint8*> (records.getData()) + slot * recordSize;
}

juce::uint8* PlugBank::slotData (int slot) noexcept
{
    // Shares the const version's bounds check; the block itself is not const, so dropping const
    // here is allowed.
    return const_cast<juce::uint8*> (static_cast<const PlugBank&> (*this).slotData (slot));
}

void PlugBank::storeRecord (int slot, const juce::MemoryBlock& record)
{
    const juce::ScopedLock sl (lock);

    // Records shorter than 300 bytes are ignored, and longer ones give only their first 300.
    if (auto* r = slotData (slot))
        if (record.getSize() >= (size_t) recordSize)
            std::memcpy (r, record.getData(), recordSize);
}

void PlugBank::copyRecord (int slot, juce::MemoryBlock& out) const
{
    const juce::ScopedLock sl (lock);

    // out is resized, with zero fill, only when it is not already 300 bytes; for a slot without a
    // record its bytes are left as they were.
    if (out.getSize() != (size_t) recordSize)
        out.setSize (recordSize, true);

    if (auto* r = slotData (slot))
        out.copyFrom (r, 0, recordSize);
}

juce::String PlugBank::getRecordName (int slot) const
{
    const juce::ScopedLock sl (lock);
    juce::String name;

    if (auto* r = slotData (slot))
        for (int i = 0; i < nameLength; ++i)
            if (r[i] != 0)
                name += juce::String::charToString ((juce::juce_wchar) r[i]);

    return name;
}

void PlugBank::encodeName (const juce::String& name, juce::uint8* dest)
{
    auto p = name.getCharPointer();

    for (int i = 0; i < nameLength; ++i)
    {
        // Past the end of the string the field is padded with spaces, and names longer than 24
        // characters are cut.
        const auto c = p.isEmpty() ? (juce::juce_wchar) ' ' : p.getAndAdvance();
        dest[i] = (c >= 20 && c <= 159) ? (juce::uint8) c : (juce::uint8) ' ';
    }
}

void PlugBank::setRecordName (int slot, const juce::String& name)
{
    const juce::ScopedLock sl (lock);

    if (auto* r = slotData (slot))
        encodeName (name, r);
}

juce::MemoryBlock PlugBank::getNameBytes (int slot) const
{
    const juce::ScopedLock sl (lock);
    // 23 bytes, left as zeros when the slot has no record.
    juce::MemoryBlock out (nameLength - 1, true);

    if (auto* r = slotData (slot))
        out.copyFrom (r, 0, nameLength - 1);

    return out;
}

juce::MemoryBlock PlugBank::getWorkingRecord() const
{
    const juce::ScopedLock sl (lock);
    return workingRecord;
}

void PlugBank::applyRecordWith (const juce::MemoryBlock& record, const std::function<void (int, int)>& set)
{
    // A record too short to hold every global is ignored whole: no value is set and the working
    // copy stays as it was.
    if (record.getSize() < (size_t) minimumApplySize)
        return;

    {
        // The lock covers only the working copy, so the set callbacks run without holding it.
        const juce::ScopedLock sl (lock);
        workingRecord = record;
    }

    auto* r = static_cast<const juce::uint8*> (record.getData());

    // Channel k's program, read from bytes 24 + 2k, goes to that channel's program parameter.
    for (int k = 0; k < EngineParameter::numChannels; ++k)
        set (EngineParameter::channelParameter (k, EngineParameter::programSlot), readWord (r, 24 + 2 * k));

    // Two-byte globals are read big-endian, one-byte globals as they are.
    for (auto& f : globalFields)
        set (f.parameter, f.width == 2 ? readWord (r, f.offset) : r[f.offset]);
}

void PlugBank::applyRecord (const juce::MemoryBlock& record, juce::Array<int>& values)
{
    applyRecordWith (record, [&values] (int index, int value) { values.set (index, value); });
}

void PlugBank::applyRecord (const juce::MemoryBlock& record, ParameterValues& map)
{
    applyRecordWith (record, [&map] (int index, int value) { map.setValue (index, value); });
}

void PlugBank::captureRecordWith (juce::MemoryBlock& out, const std::function<int (int)>& get,
                                  const juce::String& name, int slot)
{
    const juce::ScopedLock sl (lock);

    // Without a full working copy, the slot's stored record seeds it; copyRecord takes the lock
    // again, which the same thread may do.
    if (workingRecord.getSize() != (size_t) recordSize)
        copyRecord (slot, workingRecord);

    auto* r = static_cast<juce::uint8*> (workingRecord.getData());
    encodeName (name, r);

    for (int k = 0; k < EngineParameter::numChannels; ++k)
        writeWord (r, 24 + 2 * k, get (EngineParameter::channelParameter (k, EngineParameter::programSlot)));

    for (auto& f : globalFields)
    {
        const auto v = get (f.parameter);

        // One-byte globals keep only their low 8 bits: 300 is stored as 44.
        if (f.width == 2)
            writeWord (r, f.offset, v);
        else
            r[f.offset] = (juce::uint8) (v & 0xFF);
    }

    // out gets a copy of the working copy, which stays in place for the next capture.
    out = workingRecord;
}

void PlugBank::captureRecord (juce::MemoryBlock& out, const juce::Array<int>& values, const juce::String& name, int slot)
{
    captureRecordWith (out, [&values] (int index) { return values[index]; }, name, slot);
}

void PlugBank::captureRecord (juce::MemoryBlock& out, const ParameterValues& map, const juce::String& name, int slot)
{
    captureRecordWith (out, [&map] (int index) { return map.getValue (index); }, name, slot);
}
