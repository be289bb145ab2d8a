/*
 * Serves the FX-chain bank. Each per-slot query extracts the slot's record from the store afresh
 * and hands it to FxChainRecord, so nothing per slot is cached. The category lists are the one
 * shared state: they are built once under categoryLock and copied out under the same lock.
 */
#include "model/ObjFXChainClass.h"

#include "model/BoundedByteReader.h"
#include "model/ObjectTypes.h"


ObjFXChainClass::ObjFXChainClass()
    : ObjBankClass (ObjectType::fxChain)
{
}

ObjFXChainClass::~ObjFXChainClass() = default;

int ObjFXChainClass::findChainStart (int slot) const
{
    return FxChainRecord::findChainStart (store.extractRecord (slot));
}

FxChainEffects ObjFXChainClass::parseEffects (int slot) const
{
    return FxChainRecord::parseEffects (store.extractRecord (slot));
}

// The description list starts where the effect parse says the chain ends, so the record is parsed
// first.
int ObjFXChainClass::getDescriptionListSize (int slot) const
{
    const auto record = store.extractRecord (slot);
    return FxChainRecord::getDescriptionListSize (record, FxChainRecord::parseEffects (record).chainEnd);
}

juce::MemoryBlock ObjFXChainClass::extractDescriptionList (int slot) const
{
    return FxChainRecord::extractDescriptionList (store.extractRecord (slot));
}

juce::Array<int> ObjFXChainClass::getChainsOfCategory (const juce::String& name)
{
    const auto category = FxChainEffectTypes::findCategory (name);

    if (category < 0)
        return {};

    // Builds on the first call only; later calls return at once.
    buildCategoryLists();

    const juce::ScopedLock sl (categoryLock);
    return categoryLists[category];
}

bool ObjFXChainClass::areCategoriesBuilt() const
{
    const juce::ScopedLock sl (categoryLock);
    return categoriesBuilt;
}

void ObjFXChainClass::buildCategoryLists()
{
    const juce::ScopedLock sl (categoryLock);

    if (categoriesBuilt)
        return;

    // The flag is set before the work, and the work runs under the lock, so a concurrent caller
    // waits and then finds the lists built.
    categoriesBuilt = true;
    effectTypeAbbreviations.replaceAll (FxChainEffectTypes::getAbbreviationTable(),
                                        (size_t) FxChainEffectTypes::abbreviationTableSize);

    for (auto& list : categoryLists)
        list.clear();

    const auto* table = static_cast<const char*> (effectTypeAbbreviations.getData());

    for (int slot = 0; slot <= lastCategorisedSlot; ++slot)
    {
        if (store.getRecordLength (slot) < 21)
            continue;

        const auto record = store.extractRecord (slot);
        const auto start = FxChainRecord::findChainStart (record);

        if (start < 0)
            continue;

        // The declared effect count sits at header+349; chains declaring 0 or more than 15 effects
        // stay out of every list.
        const auto declared = BoundedByteReader (record).signedByte (start + 349);

        if (declared < 1 || declared > maximumCategorisedEffects)
            continue;

        const auto effects = FxChainRecord::parseEffects (record);

        for (int k = 0; k < effects.count; ++k)
        {
            const auto type = effects.types[k];

            if (type < 0 || type >= FxChainEffectTypes::numTypeIds)
                continue;

            int categories[3] = {};
            int count = 0;
            // The table holds 4 bytes per type id, so type 5 is looked up at byte 20. A slot is
            // added once per matching effect and category, so it can repeat in a list.
            FxChainEffectTypes::getCategoriesOfAbbreviation (table + type * 4, categories, count);

            for (int i = 0; i < count; ++i)
                categoryLists[categories[i]].add (slot);
        }
    }
}
