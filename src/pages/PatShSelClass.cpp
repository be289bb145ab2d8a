/*
 * Builds an ObjectChooser from the shift patterns' entry in the family table.
 */
#include "pages/PatShSelClass.h"
#include "pages/ObjectChooserFamily.h"

PatShSelClass::PatShSelClass (MidiCntrState& e)
    : ObjectChooser (e, getChooserFamily (ChooserKind::shiftPatterns))
{
}

PatShSelClass::~PatShSelClass() = default;
