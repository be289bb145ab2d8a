/*
 * Binds the base bank to the multi object type and adds no members of its own.
 */
#pragma once

#include "model/ObjBankClass.h"
#include "model/ObjectTypes.h"

/** The bank of setups (multis). */
class ObjSetupBankClass  : public ObjBankClass
{
public:
    ObjSetupBankClass() : ObjBankClass (ObjectType::multi) {}
    ~ObjSetupBankClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjSetupBankClass)
};
