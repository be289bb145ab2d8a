/*
 * Binds the base bank to the shift pattern object type and adds no members of its own.
 */
#pragma once

#include "model/ObjBankClass.h"
#include "model/ObjectTypes.h"

/** The bank of shift patterns. */
class ObjPatShiftClass  : public ObjBankClass
{
public:
    ObjPatShiftClass() : ObjBankClass (ObjectType::shiftPattern) {}
    ~ObjPatShiftClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjPatShiftClass)
};
