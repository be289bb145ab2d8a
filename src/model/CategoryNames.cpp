/*
 * Turns instrument category, subcategory and effect type numbers into display text from three
 * fixed tables. When a table has no entry, it falls back to the number's digits or to empty text.
 */
#include "model/CategoryNames.h"

namespace
{
// Copied from the instrument's tables; regenerate rather than edit by hand.
const char* const categoryNames[] =
{
    "-----------", // 0
    "PIANO", // 1
    "E. PIANO", // 2
    "CLAV", // 3
    "ORGAN", // 4
    "STRINGS/PAD", // 5
    "BRASS/WIND", // 6
    "SYNTH", // 7
    "GUITAR/BASS", // 8
    "DRUM/PERC", // 9
    "MISC", // 10
    "FM", // 11
};

const char* const effectTypeNames[] =
{
    "------", // 0
    "Reverb", // 1
    "Chorus", // 2
    "Flanger", // 3
    "Phaser", // 4
    "Tremolo", // 5
    "Panner", // 6
    "Organ", // 7
    "Delay", // 8
    "Echo", // 9
    "Distortion", // 10
    "Compressor", // 11
    "Enhancer", // 12
    "Filter", // 13
    "Drums", // 14
    "Pitcher", // 15
    "Guitar", // 16
    "EQ", // 17
};

struct SubcategoryName { int category, subcategory; const char* name; };

// Pairs not listed here, such as category 6 with any subcategory, have no name.
const SubcategoryName subcategoryNames[] =
{
    { 1, 1, "German" },
    { 1, 2, "Japanese" },
    { 1, 3, "Triple" },
    { 2, 1, "77 Rhodes" },
    { 2, 2, "73 Rhodes" },
    { 2, 3, "Wurly" },
    { 3, 1, "Clavier" },
    { 3, 2, "Harpsichord" },
    { 3, 3, "Celeste" },
    { 4, 1, "B3" },
    { 4, 2, "Farsifa" },
    { 4, 3, "Vox" },
    { 4, 4, "Pipe" },
    { 5, 1, "Strings" },
    { 5, 2, "Pad" },
    { 8, 1, "Acoustic" },
    { 8, 2, "Electric" },
    { 9, 1, "Drum" },
    { 9, 2, "Perc" },
};
}

juce::String getCategoryName (int number)
{
    // Indexes 0 to 11 read the table. Any other number, negative ones included, gives its digits,
    // so 12 gives "12".
    if (juce::isPositiveAndBelow (number, (int) std::size (categoryNames)))
        return categoryNames[number];

    return juce::String (number);
}

juce::String getSubcategoryName (int category, int subcategory)
{
    // Both numbers must match, so (1, 4) gives empty text although category 1 has subcategories 1
    // to 3.
    for (auto& s : subcategoryNames)
        if (s.category == category && s.subcategory == subcategory)
            return s.name;

    return {};
}

juce::String getEffectTypeName (int number)
{
    if (juce::isPositiveAndBelow (number, (int) std::size (effectTypeNames)))
        return effectTypeNames[number];

    // Numbers 18 to 20 give empty text, while 21 and above or negative numbers give their digits,
    // so 25 gives "25".
    if (number >= 18 && number <= 20)
        return {};

    return juce::String (number);
}
