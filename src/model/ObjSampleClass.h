/*
 * Binds the base bank to the sample object type and adds no members of its own.
 */
#pragma once

#include "model/ObjBankClass.h"
#include "model/ObjectTypes.h"

/** The bank of samples. */
class ObjSampleClass  : public ObjBankClass
{
public:
    ObjSampleClass() : ObjBankClass (ObjectType::sample) {}
    ~ObjSampleClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjSampleClass)
};
