/*
 * Holds a fixed table of chooser families, one per ChooserKind and in that enum's order, and
 * answers lookups into it by kind, by object type or by page code. The two finders scan the table
 * from the start and return the index of the first matching entry, or -1 when none matches.
 */
#include "pages/ObjectChooserFamily.h"

#include "model/ObjectTypes.h"
#include "plugin/PageCodes.h"

namespace
{
    // The song chooser waits out of sight like its siblings, at a place of its own.
    const ObjectChooserFamily families[numChooserKinds] = {
        //  type  bank                              page code                    parking   display     hidden 100-120
        { 164, ObjectType::velocityPattern, PageCode::velocityPatterns, -3500, 160, 44, true },
        { 163, ObjectType::shiftPattern,    PageCode::shiftPatterns,    -3900, 160, 44, false },
        { 103, ObjectType::intonationTable, PageCode::intonationTables, -3400, 160, 44, false },
        { 133, ObjectType::keyMap,          PageCode::keyMaps,          -3300, 160, 44, true },
        { 112, ObjectType::song,            PageCode::songs,            -3700, 116, 30, false },
        { 787, 0,                           PageCode::algorithms,       -3100, 160, 44, false }
    };
}

const ObjectChooserFamily& getChooserFamily (ChooserKind kind) noexcept
{
    // An out-of-range kind is clamped to the nearest end, so a kind cast from 9 reads the last
    // entry.
    return families[juce::jlimit (0, numChooserKinds - 1, (int) kind)];
}

int findChooserKind (int objectType) noexcept
{
    for (int i = 0; i < numChooserKinds; ++i)
        if (families[i].objectType == objectType)
            return i;

    return -1;
}

int findChooserKindOfPage (int pageCode) noexcept
{
    for (int i = 0; i < numChooserKinds; ++i)
        if (families[i].pageCode == pageCode)
            return i;

    return -1;
}
