#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/FxChainEffectTypes.h"
#include "model/FxChainRecord.h"
#include "model/ObjBankClass.h"

/** The FX-chain bank (object type 156): its bank store, the effect parse of one chain, the
    chain's description list, and the chains sorted into the seventeen effect categories.

    The effect parse keeps its tables local to each call, and the category lists are built and
    read under a lock, so the chooser and a channel's control rebuild may run on different threads.
*/
class ObjFXChainClass : public ObjBankClass
{
public:
    ObjFXChainClass();
    ~ObjFXChainClass() override;

    /** The chain header of a slot's record, or -1 (record of 20 bytes or less, no header at 20..59). */
    int findChainStart (int slot) const;

    /** The effects of a slot's chain; no header gives no effects and a chain end of 0. */
    FxChainEffects parseEffects (int slot) const;

    /** Size of the description list after the slot's effects (4 for a chain without a list). */
    int getDescriptionListSize (int slot) const;

    /** The chain's description list, or an empty block when the chain has no header or its list
        does not lie wholly inside the record.
    */
    juce::MemoryBlock extractDescriptionList (int slot) const;

    /** A copy of the chain list of a category ("Reverb" ... "EQ"), built on first use; any other
        name answers an empty list.
    */
    juce::Array<int> getChainsOfCategory (const juce::String& name);

    /** Sorts slots 0..8119 into the category lists, once per object. */
    void buildCategoryLists();

    bool areCategoriesBuilt() const;

    static constexpr int lastCategorisedSlot = 8119;
    static constexpr int maximumCategorisedEffects = 15;

private:
    juce::CriticalSection categoryLock;
    bool categoriesBuilt = false;
    juce::Array<int> categoryLists[FxChainEffectTypes::numCategories];
    juce::MemoryBlock effectTypeAbbreviations;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjFXChainClass)
};
