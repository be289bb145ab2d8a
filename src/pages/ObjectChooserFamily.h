#pragma once

#include "pages/ObjectChooser.h"

/** The six object choosers, in the order of their family table. */
enum class ChooserKind
{
    velocityPatterns,
    shiftPatterns,
    intonationTables,
    keyMaps,
    songs,
    algorithms
};

constexpr int numChooserKinds = 6;

/** The family entry of a chooser kind. */
const ObjectChooserFamily& getChooserFamily (ChooserKind kind) noexcept;

/** The chooser kind whose object type this is (164, 163, 103, 133, 112, 787), or -1. */
int findChooserKind (int objectType) noexcept;

/** The chooser kind whose page code this is, or -1. */
int findChooserKindOfPage (int pageCode) noexcept;
