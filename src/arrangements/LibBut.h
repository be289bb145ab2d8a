#pragma once

#include "arrangements/LibButListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The library window's push button: a 24-pixel high body and end picture with a centred
    label; a press reports the button's id to its listeners, the last added first. */
class LibBut  : public juce::Component
{
public:
    LibBut (const juce::String& label, int id, float fontHeight);
    ~LibBut() override;

    /** Adds the listener (not owned) unless it is already there. */
    void addListener (LibButListener* listener);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    /** What a press does, for callers that have no mouse event. */
    void click();

    juce::String label;
    const int id;

private:
    float fontHeight;
    juce::Array<LibButListener*> listeners;
    juce::CriticalSection listenerLock;
    juce::Image body, end;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibBut)
};
