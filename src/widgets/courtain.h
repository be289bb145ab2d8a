#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A dimming overlay over part of a page; a click on it sends a change message. */
class courtain  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    courtain();
    ~courtain() override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (courtain)
};
