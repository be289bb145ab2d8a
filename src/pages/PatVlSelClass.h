/*
 * Declares the velocity-pattern chooser, an ObjectChooser with only a constructor and a
 * destructor.
 */
#pragma once

#include "pages/ObjectChooser.h"

/** The chooser of velocity patterns. */
class PatVlSelClass  : public ObjectChooser
{
public:
    explicit PatVlSelClass (MidiCntrState& engine);
    ~PatVlSelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatVlSelClass)
};
