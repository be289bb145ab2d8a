/*
 * An object chooser whose family record is the key maps one; it adds nothing else.
 */
#pragma once

#include "pages/ObjectChooser.h"

/** The chooser of key maps. */
class KmpSelClass  : public ObjectChooser
{
public:
    explicit KmpSelClass (MidiCntrState& engine);
    ~KmpSelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KmpSelClass)
};
