#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A transparent layer over a whole component that takes every click except those over the
    one child it lets through: a panel stays the only thing the user can reach, as with a modal
    panel, but nothing enters the framework's modal state, so a host that closes the editor
    finds nothing to wait for. Keys are kept by the panel taking the keyboard focus. Message
    thread only.
*/
class InputVeil  : public juce::Component,
                   private juce::ComponentListener
{
public:
    InputVeil();
    ~InputVeil() override;

    /** Lays the veil over area (on top of its other children) and lets clicks through to
        passThrough, which lies inside area. */
    void cover (juce::Component& area, juce::Component& passThrough);

    /** Takes the veil away. */
    void uncover();

    bool isCovering() const noexcept        { return coveredArea != nullptr; }

    bool hitTest (int x, int y) override;

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    juce::Component::SafePointer<juce::Component> coveredArea, open;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputVeil)
};
