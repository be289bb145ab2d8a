/*
 * Binds the base bank to the intonation table object type and adds no members of its own.
 */
#pragma once

#include "model/ObjBankClass.h"
#include "model/ObjectTypes.h"

/** The bank of intonation tables. */
class ObjPatIntClass  : public ObjBankClass
{
public:
    ObjPatIntClass() : ObjBankClass (ObjectType::intonationTable) {}
    ~ObjPatIntClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjPatIntClass)
};
