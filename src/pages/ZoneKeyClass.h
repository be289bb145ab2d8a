#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A zone's key range on a small keyboard strip (341 x 14 at scale 1.0): the keys outside the
    range are dimmed. Dragging along the strip moves the whole range by whole keys, keeping its
    width and staying within 0-127; every move and the release send a change message, after
    which the owner reads the range.
*/
class ZoneKeyClass  : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    static constexpr int stripWidth = 341, stripHeight = 14;
    static constexpr int highestKey = 127;

    ZoneKeyClass();
    ~ZoneKeyClass() override;

    void setRange (int low, int high);
    int getLowKey() const noexcept              { return lowKey; }
    int getHighKey() const noexcept             { return highKey; }

    /** Scale and the bounds (206, y, 341 * scale, 14 * scale). */
    void setScaleAndPlace (float newScale, int y);
    float getScale() const noexcept             { return scale; }

    /** A key's left edge on the strip at scale 1.0: 35 pixels an octave. */
    static int keyPosition (int key) noexcept;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override     {}

private:
    int lowKey = 0, highKey = 0;
    float scale = 1.0f;
    bool dragging = false;
    int pressX = 0, highAtPress = 0;
    juce::Image strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoneKeyClass)
};
