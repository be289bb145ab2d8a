/*
 * Declares the intonation-table chooser, an ObjectChooser with only a constructor and a
 * destructor.
 */
#pragma once

#include "pages/ObjectChooser.h"

/** The chooser of intonation tables. */
class PatInSelClass  : public ObjectChooser
{
public:
    explicit PatInSelClass (MidiCntrState& engine);
    ~PatInSelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatInSelClass)
};
