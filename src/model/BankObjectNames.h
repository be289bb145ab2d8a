#pragma once

#include "model/ObjectNameSource.h"

#include <utility>
#include <vector>

class ObjectBankStore;

/** Object names read from the banks that the object model registers by type code. */
class BankObjectNames  : public ObjectNameSource
{
public:
    BankObjectNames() = default;

    /** Makes `store` the bank of `typeCode`; nullptr forgets it. The store must outlive this. */
    void setBank (int typeCode, const ObjectBankStore* store);

    /** The store's record name (empty for an empty slot); empty for a type with no bank. */
    juce::String getObjectName (int typeCode, int number) const override;

private:
    std::vector<std::pair<int, const ObjectBankStore*>> banks;

    JUCE_DECLARE_NON_COPYABLE (BankObjectNames)
};
