/*
 * Holds one channel's program record and extra data behind a single critical section. Every getter
 * returns a copy, or a value computed from the record, under that lock, and every setter changes
 * the record in place under it. The description list and virtual parameter table accessors hand
 * the locked record to VirtualParameterTable, so another thread cannot replace the record while it
 * is parsed or edited. notifyChange stores the code under the lock but broadcasts after releasing
 * it.
 */
#include "model/ObjProgramEditClass.h"
#include "model/ProgramRecord.h"
#include "model/VirtualParameterTable.h"

ObjProgramEditClass::ObjProgramEditClass (int midiChannel)
    : channel (midiChannel),
      common (std::make_unique<SubObjProgramCommClass>())
{
}

ObjProgramEditClass::~ObjProgramEditClass() = default;

void ObjProgramEditClass::setProgramRecord (const juce::MemoryBlock& record)
{
    const juce::ScopedLock sl (lock);
    // Copy assignment, so later changes to the caller's block do not reach this record.
    programRecord = record;
}

juce::MemoryBlock ObjProgramEditClass::getProgramRecord() const
{
    const juce::ScopedLock sl (lock);
    return programRecord;
}

juce::String ObjProgramEditClass::getProgramName() const
{
    const juce::ScopedLock sl (lock);
    return ProgramRecord::getName (programRecord);
}

juce::MemoryBlock ObjProgramEditClass::getCommonBytes() const
{
    const juce::ScopedLock sl (lock);
    return ProgramRecord::getCommonBytes (programRecord);
}

int ObjProgramEditClass::getRecordByte (int position) const
{
    const juce::ScopedLock sl (lock);
    return ProgramRecord::byteAt (programRecord, position);
}

void ObjProgramEditClass::setRecordByte (int position, int value)
{
    // With a full 0xff mask the whole byte is replaced and bits above it are dropped; for example,
    // value 0x1C3 stores 0xC3.
    setRecordBits (position, 0xff, value);
}

void ObjProgramEditClass::setRecordBits (int position, int mask, int value)
{
    const juce::ScopedLock sl (lock);

    // Negative positions and positions past the end are ignored without growing the record.
    if (position < 0 || (size_t) position >= programRecord.getSize())
        return;

    auto& b = static_cast<juce::uint8*> (programRecord.getData())[position];
    // Bits outside mask keep their old value; for example, b = 0xF0, mask = 0x0F and value = 0x05
    // give 0xF5.
    b = (juce::uint8) ((b & ~mask) | (value & mask));
}

void ObjProgramEditClass::setExtraData (const juce::MemoryBlock& data)
{
    const juce::ScopedLock sl (lock);
    extraData = data;
}

juce::MemoryBlock ObjProgramEditClass::getExtraData() const
{
    const juce::ScopedLock sl (lock);
    return extraData;
}

void ObjProgramEditClass::notifyChange (int code)
{
    {
        const juce::ScopedLock sl (lock);
        changeCode = code;
    }

    // JUCE delivers change messages asynchronously and merges pending ones. A listener may
    // therefore read a newer code through getChangeCode if notifyChange runs twice before
    // delivery.
    sendChangeMessage();
}

int ObjProgramEditClass::getChangeCode() const
{
    const juce::ScopedLock sl (lock);
    return changeCode;
}

//==============================================================================
int ObjProgramEditClass::getDescriptionListSize() const
{
    const juce::ScopedLock sl (lock);
    return VirtualParameterTable::getDescriptionListSize (programRecord);
}

int ObjProgramEditClass::getVptBlockSize() const
{
    const juce::ScopedLock sl (lock);
    return VirtualParameterTable::getVptBlockSize (programRecord);
}

int ObjProgramEditClass::getVptEntryCount() const
{
    const juce::ScopedLock sl (lock);
    return VirtualParameterTable::getVptEntryCount (programRecord);
}

int ObjProgramEditClass::getVptWord (int offset) const
{
    const juce::ScopedLock sl (lock);
    return VirtualParameterTable::getVptWord (programRecord, offset);
}

int ObjProgramEditClass::getDescriptionLength (int k) const
{
    const juce::ScopedLock sl (lock);
    return VirtualParameterTable::getDescriptionLength (programRecord, k);
}

int ObjProgramEditClass::getDescriptionOffset (int k) const
{
    const juce::ScopedLock sl (lock);
    return VirtualParameterTable::getDescriptionOffset (programRecord, k);
}

juce::String ObjProgramEditClass::getVptEntryText (int k) const
{
    const juce::ScopedLock sl (lock);
    return VirtualParameterTable::getVptEntryText (programRecord, k);
}

bool ObjProgramEditClass::cutVptText (int k, const juce::String& text)
{
    const juce::ScopedLock sl (lock);
    // The record is edited in place while the lock is held, and the result comes straight from
    // VirtualParameterTable.
    return VirtualParameterTable::cutVptText (programRecord, k, text);
}

bool ObjProgramEditClass::setVptByte (int offset, int value)
{
    const juce::ScopedLock sl (lock);
    return VirtualParameterTable::setVptByte (programRecord, offset, value);
}
