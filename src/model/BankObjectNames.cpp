/*
 * Maps type codes to bank stores held by raw pointer, and answers name queries by asking the
 * matching store for a record name.
 */
#include "model/BankObjectNames.h"

#include "model/ObjectBankStore.h"

#include <algorithm>

void BankObjectNames::setBank (int typeCode, const ObjectBankStore* store)
{
    // Any earlier entry for the code is dropped first, so there is at most one store per type code
    // and a second call replaces the first.
    banks.erase (std::remove_if (banks.begin(), banks.end(),
                                 [typeCode] (const auto& bank) { return bank.first == typeCode; }),
                 banks.end());

    if (store != nullptr)
        banks.emplace_back (typeCode, store);
}

juce::String BankObjectNames::getObjectName (int typeCode, int number) const
{
    for (auto& bank : banks)
        if (bank.first == typeCode)
            return bank.second->getRecordName (number);

    return {};
}
