/*
 * Bank of arpeggiator patterns: an ObjBankClass fixed to the arpeggiator object type, adding
 * nothing else.
 */
#pragma once

#include "model/ObjBankClass.h"
#include "model/ObjectTypes.h"

/** The bank of arpeggiator patterns. */
class ObjArpClass  : public ObjBankClass
{
public:
    ObjArpClass() : ObjBankClass (ObjectType::arpeggiator) {}
    ~ObjArpClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjArpClass)
};
