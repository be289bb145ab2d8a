/*
 * Builds an ObjectChooser from the velocity patterns' entry in the family table.
 */
#include "pages/PatVlSelClass.h"
#include "pages/ObjectChooserFamily.h"

PatVlSelClass::PatVlSelClass (MidiCntrState& e)
    : ObjectChooser (e, getChooserFamily (ChooserKind::velocityPatterns))
{
}

PatVlSelClass::~PatVlSelClass() = default;
