#pragma once

#include "pages/ObjectChooser.h"

/** The chooser of algorithms. It has no list: the plug-in keeps no algorithms to list, so its
    list buttons, pad keys and knob have nothing to act on. */
class AlgSelClass  : public ObjectChooser
{
public:
    explicit AlgSelClass (MidiCntrState& engine);
    ~AlgSelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlgSelClass)
};
