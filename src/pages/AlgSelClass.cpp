/*
 * Builds the algorithm chooser on the shared chooser base, using the algorithms family.
 */
#include "pages/AlgSelClass.h"
#include "pages/ObjectChooserFamily.h"

AlgSelClass::AlgSelClass (MidiCntrState& e)
    : ObjectChooser (e, getChooserFamily (ChooserKind::algorithms))
{
}

AlgSelClass::~AlgSelClass() = default;
