#pragma once

#include <juce_core/juce_core.h>

/** The effect-type abbreviations an FX chain's effects are sorted by, and the seventeen
    effect categories each abbreviation falls into.
*/
struct FxChainEffectTypes
{
    static constexpr int numTypeIds = 1501;
    static constexpr int abbreviationTableSize = numTypeIds * 4;
    static constexpr int numCategories = 17;

    /** "Reverb", "Chorus", ... in the order of the category lists. */
    static const char* const categoryNames[numCategories];

    /** The 6,004-byte table: four characters per effect type id 0..1500. */
    static const char* getAbbreviationTable() noexcept;

    /** The four characters of an effect type id, or an empty string for ids without an entry. */
    static juce::String getAbbreviation (int typeId)
    {
        if (typeId < 0 || typeId >= numTypeIds)
            return {};

        return juce::String (getAbbreviationTable() + typeId * 4, 4);
    }

    /** Writes the category indexes (0..16) that a four-character abbreviation adds its chain to,
        in the order the chain is listed; at most three.
    */
    static void getCategoriesOfAbbreviation (const char* abbreviation, int* categories, int& count) noexcept;

    /** The category index of a name, or -1. */
    static int findCategory (const juce::String& name) noexcept
    {
        for (int i = 0; i < numCategories; ++i)
            if (name == categoryNames[i])
                return i;

        return -1;
    }
};
