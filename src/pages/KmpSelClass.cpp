/*
 * Builds the key map chooser from the key-map chooser family record.
 */
#include "pages/KmpSelClass.h"
#include "pages/ObjectChooserFamily.h"

KmpSelClass::KmpSelClass (MidiCntrState& e)
    : ObjectChooser (e, getChooserFamily (ChooserKind::keyMaps))
{
}

KmpSelClass::~KmpSelClass() = default;
