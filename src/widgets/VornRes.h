#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A component with no behaviour of its own; the CONTROLS page holds one. */
class VornRes : public juce::Component
{
public:
    VornRes() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VornRes)
};
