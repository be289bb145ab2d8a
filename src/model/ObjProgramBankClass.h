#pragma once

#include "model/ObjBankClass.h"

/** The program bank (type 138) and the readers of its records. Each reader works on one copy
    of the record taken under the store's lock, so a record replaced meanwhile is never mixed.
*/
class ObjProgramBankClass  : public ObjBankClass
{
public:
    ObjProgramBankClass();
    ~ObjProgramBankClass() override;

    /** The whole record of a slot (any length above 0), or an empty block. */
    juce::MemoryBlock getProgramRecord (int slot) const;

    juce::String getProgramName (int slot) const;
    juce::MemoryBlock extractNameField (int slot) const;
    juce::MemoryBlock extractCommonBlock (int slot) const;
    int getDescriptionListSize (int slot) const;
    void extractDescriptionList (int slot, juce::MemoryBlock& out) const;
    int getVptBlockSize (int slot) const;
    void extractVptBlock (int slot, juce::MemoryBlock& out) const;

    bool isSlotUsed (int slot) const;
    int getCategory (int slot) const;
    int getSubcategory (int slot) const;
    int getLayerCount (int slot) const;
    bool isOrganProgram (int slot) const;
    juce::String getEngineText (int slot) const;

private:
    int byteInRecord (int slot, int position) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjProgramBankClass)
};
