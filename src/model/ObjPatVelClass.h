/*
 * Binds the base bank to the velocity pattern object type and adds no members of its own.
 */
#pragma once

#include "model/ObjBankClass.h"
#include "model/ObjectTypes.h"

/** The bank of velocity patterns. */
class ObjPatVelClass  : public ObjBankClass
{
public:
    ObjPatVelClass() : ObjBankClass (ObjectType::velocityPattern) {}
    ~ObjPatVelClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjPatVelClass)
};
