/*
 * Declares the song chooser, an ObjectChooser that adds only its own constructor and destructor.
 */
#pragma once

#include "pages/ObjectChooser.h"

/** The chooser of songs. */
class SngSelClass  : public ObjectChooser
{
public:
    explicit SngSelClass (MidiCntrState& engine);
    ~SngSelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SngSelClass)
};
