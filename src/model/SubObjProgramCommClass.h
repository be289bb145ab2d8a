#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program-common companion of a program-edit object; it carries no data of its own. */
class SubObjProgramCommClass  : public juce::Component,
                                public juce::ChangeBroadcaster
{
public:
    SubObjProgramCommClass() = default;
    ~SubObjProgramCommClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SubObjProgramCommClass)
};
