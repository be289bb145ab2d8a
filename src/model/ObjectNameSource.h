#pragma once

#include <juce_core/juce_core.h>

/** Where object-reference texts take their names from: the object model's banks.
    Kept as a small interface so that value texts need neither the banks nor their owner.
*/
class ObjectNameSource
{
public:
    virtual ~ObjectNameSource() = default;

    /** The name of object `number` in the bank of the given object type code;
        empty for an empty or missing slot and for a type without a bank.
    */
    virtual juce::String getObjectName (int typeCode, int number) const = 0;
};
