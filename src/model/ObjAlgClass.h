/*
 * Bank of algorithms: an ObjBankClass fixed to the algorithm object type, adding nothing else.
 */
#pragma once

#include "model/ObjBankClass.h"
#include "model/ObjectTypes.h"

/** The bank of algorithms. */
class ObjAlgClass  : public ObjBankClass
{
public:
    ObjAlgClass() : ObjBankClass (ObjectType::algorithm) {}
    ~ObjAlgClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjAlgClass)
};
