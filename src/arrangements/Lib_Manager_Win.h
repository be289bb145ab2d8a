#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The library window: borderless, without a title bar or native frame, not resizable by
    the user; it owns its content, which keeps the bounds it is given. */
class Lib_Manager_Win  : public juce::DocumentWindow
{
public:
    Lib_Manager_Win();
    ~Lib_Manager_Win() override;

    void paint (juce::Graphics&) override {}
    void resized() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Win)
};
