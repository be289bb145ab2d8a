#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PianoKey;

/** A transparent layer over the keys that takes every mouse event and decides which key is
    meant: in the upper part black keys win, lower down only white keys are hit. Hidden keys
    are never hit.
*/
class KeyOverlay  : public juce::Component
{
public:
    KeyOverlay();
    ~KeyOverlay() override;

    void setKeys (const juce::Array<PianoKey*>& keysInOrder);
    void setKeyCount (int count) noexcept       { keyCount = count; }

    /** The key under (x, y) in the pad, or -1. */
    int findKey (int x, int y) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    juce::Array<PianoKey*> keys;
    int keyCount = 127;
    int heldIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyOverlay)
};
