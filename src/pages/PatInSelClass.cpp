/*
 * Builds an ObjectChooser from the intonation tables' entry in the family table.
 */
#include "pages/PatInSelClass.h"
#include "pages/ObjectChooserFamily.h"

PatInSelClass::PatInSelClass (MidiCntrState& e)
    : ObjectChooser (e, getChooserFamily (ChooserKind::intonationTables))
{
}

PatInSelClass::~PatInSelClass() = default;
