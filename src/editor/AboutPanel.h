#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The about panel, also the splash of the first opening: a translucent black layer over the
    whole window with the picture, the version and the credits. A click, or the end of the
    splash time, sends a change message; its owner closes it. It covers its owner and keeps
    every click from what lies behind it, without entering a modal state (a host closing the
    editor would wait for a modal panel).
*/
class AboutPanel  : public juce::Component,
                    public juce::ChangeBroadcaster,
                    public juce::Timer
{
public:
    /** With a splash time above 0 the panel reports once that time has passed. */
    AboutPanel (MidiCntrState& engine, int splashTimeMs);
    ~AboutPanel() override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    /** Escape closes the panel as a click does. */
    bool keyPressed (const juce::KeyPress& key) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    void timerCallback() override;

    bool timerRunning = false;


private:
    MidiCntrState& engine;
    juce::Image picture;
    juce::Label versionLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
