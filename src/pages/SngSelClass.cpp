/*
 * Builds the song chooser by handing ObjectChooser the songs family settings.
 */
#include "pages/SngSelClass.h"
#include "pages/ObjectChooserFamily.h"

SngSelClass::SngSelClass (MidiCntrState& e)
    : ObjectChooser (e, getChooserFamily (ChooserKind::songs))
{
}

SngSelClass::~SngSelClass() = default;
