#pragma once

#include "model/ObjBankClass.h"
#include "model/ObjectTypes.h"

/** The bank of key maps. */
class ObjKeyMapClass  : public ObjBankClass
{
public:
    ObjKeyMapClass() : ObjBankClass (ObjectType::keyMap) {}
    ~ObjKeyMapClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjKeyMapClass)
};
