/*
 * Declares the shift-pattern chooser, an ObjectChooser with only a constructor and a destructor.
 */
#pragma once

#include "pages/ObjectChooser.h"

/** The chooser of shift patterns. */
class PatShSelClass  : public ObjectChooser
{
public:
    explicit PatShSelClass (MidiCntrState& engine);
    ~PatShSelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatShSelClass)
};
