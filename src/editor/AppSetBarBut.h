#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The settings button at the top bar's left: three grey bars; reports 128 on release. */
class AppSetBarBut  : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    /** Its width and height; the top bar places it by them. */
    static constexpr int size = 36;

    AppSetBarBut();
    ~AppSetBarBut() override;

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;

    int reportedValue = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppSetBarBut)
};
