#pragma once

#include "pages/KeyOverlay.h"
#include "pages/PianoKey.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The keys of the on-screen keyboard: 127 keys, of which as many are shown as fit the pad's
    width, under an overlay that turns the mouse into key presses.
*/
class PianoPad  : public juce::Component
{
public:
    static constexpr int numKeys = 127;

    explicit PianoPad (MidiCntrState& engine);
    ~PianoPad() override;

    /** The pad at (180, y), (width - 30) x height; shows the keys that fit. */
    void setLayout (int y, int width, int height);
    void setScale (float s);

    PianoKey& getKey (int k) const              { return *keys.getUnchecked (k); }
    KeyOverlay& getOverlay() noexcept           { return overlay; }
    float getScale() const noexcept             { return scale; }

    static int kindOf (int key) noexcept;
    static int blackOffsetOf (int key) noexcept;

    void paint (juce::Graphics&) override;

private:
    MidiCntrState& engine;
    float scale = 1.0f;
    float baseX = 180, baseY = 0, baseWidth = 0, baseHeight = 0;
    int kinds[144], blackOffsets[144];

    KeyOverlay overlay;
    juce::OwnedArray<PianoKey> keys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoPad)
};
