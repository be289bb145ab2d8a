#include "model/ObjProgramEditClass.h"
#include "model/ProgramRecord.h"

ObjProgramEditClass::ObjProgramEditClass (int midiChannel)
    : channel (midiChannel),
      common (std::make_unique<SubObjProgramCommClass>())
{
}

ObjProgramEditClass::~ObjProgramEditClass() = default;

void ObjProgramEditClass::setProgramRecord (const juce::MemoryBlock& record)
{
    const juce::ScopedLock sl (lock);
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
    setRecordBits (position, 0xff, value);
}

void ObjProgramEditClass::setRecordBits (int position, int mask, int value)
{
    const juce::ScopedLock sl (lock);

    if (position < 0 || (size_t) position >= programRecord.getSize())
        return;

    auto& b = static_cast<juce::uint8*> (programRecord.getData())[position];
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

    sendChangeMessage();
}

int ObjProgramEditClass::getChangeCode() const
{
    const juce::ScopedLock sl (lock);
    return changeCode;
}
