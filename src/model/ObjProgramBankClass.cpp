/*
 * Reads program records out of the bank store by slot. The whole-record readers take one copy
 * through getProgramRecord and pass it to the ProgramRecord parsers. Single header bytes come
 * straight from the store through byteInRecord, which gives 0 for any position at or past the
 * record's length. getEngineText follows from isOrganProgram.
 */
#include "model/ObjProgramBankClass.h"
#include "model/ObjectTypes.h"
#include "model/ProgramRecord.h"

ObjProgramBankClass::ObjProgramBankClass()
    : ObjBankClass (ObjectType::program)
{
}

ObjProgramBankClass::~ObjProgramBankClass() = default;

int ObjProgramBankClass::byteInRecord (int slot, int position) const
{
    // Single header bytes need no copy of the record, only to stay inside it.
    return position < store.getRecordLength (slot) ? store.getRecordByte (slot, position) : 0;
}

juce::MemoryBlock ObjProgramBankClass::getProgramRecord (int slot) const
{
    auto length = store.getRecordLength (slot);
    // A length of 0 means the slot has no record, so an empty block is returned without reading
    // the store.
    return length > 0 ? store.extractBytes (slot, 0, length) : juce::MemoryBlock();
}

juce::String ObjProgramBankClass::getProgramName (int slot) const
{
    return ProgramRecord::getName (getProgramRecord (slot));
}

juce::MemoryBlock ObjProgramBankClass::extractNameField (int slot) const
{
    auto record = getProgramRecord (slot);
    // The field is created zero-filled at nameSize bytes and filled byte by byte from the copy, so
    // it keeps its full size whatever the record's length.
    juce::MemoryBlock name ((size_t) ProgramRecord::nameSize, true);

    for (int i = 0; i < ProgramRecord::nameSize; ++i)
        name[(size_t) i] = (char) ProgramRecord::byteAt (record, i);

    return name;
}

juce::MemoryBlock ObjProgramBankClass::extractCommonBlock (int slot) const
{
    return ProgramRecord::getCommonBytes (getProgramRecord (slot));
}

int ObjProgramBankClass::getDescriptionListSize (int slot) const
{
    return ProgramRecord::getDescriptionListSize (getProgramRecord (slot));
}

void ObjProgramBankClass::extractDescriptionList (int slot, juce::MemoryBlock& out) const
{
    out = ProgramRecord::getDescriptionList (getProgramRecord (slot));
}

int ObjProgramBankClass::getVptBlockSize (int slot) const
{
    return ProgramRecord::getVptBlockSize (getProgramRecord (slot));
}

void ObjProgramBankClass::extractVptBlock (int slot, juce::MemoryBlock& out) const
{
    out = ProgramRecord::getVptBlock (getProgramRecord (slot));
}

bool ObjProgramBankClass::isSlotUsed (int slot) const
{
    return store.isSlotUsed (slot);
}

int ObjProgramBankClass::getCategory (int slot) const
{
    return byteInRecord (slot, ProgramRecord::categoryByte);
}

int ObjProgramBankClass::getSubcategory (int slot) const
{
    return byteInRecord (slot, ProgramRecord::subcategoryByte);
}

int ObjProgramBankClass::getLayerCount (int slot) const
{
    // The byte is read as signed, so stored values 128..255 come back as -128..-1; for example
    // 0xFF gives -1.
    return (int) (juce::int8) byteInRecord (slot, ProgramRecord::layerCountByte);
}

bool ObjProgramBankClass::isOrganProgram (int slot) const
{
    // A record shorter than engineByte reads 0 here and so never counts as organ.
    return byteInRecord (slot, ProgramRecord::engineByte) == 'x';
}

juce::String ObjProgramBankClass::getEngineText (int slot) const
{
    return isOrganProgram (slot) ? "OG5" : "ZYLT";
}
