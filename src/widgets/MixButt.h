#pragma once

#include "widgets/NameSlot.h"

/** The mixer's row of 16 channel buttons: frame lines, the captions "Chn. 1" to "Chn. 16" and
    one large NameSlot per channel, which it owns. The mixer page listens to the slots.
*/
class MixButt  : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    enum
    {
        numSlots = 16,
        slotPitch = 61,
        rowHeight = 62
    };

    MixButt();
    ~MixButt() override;

    int getNumSlots() const noexcept                { return slots.size(); }
    NameSlot* getSlot (int channel) const noexcept  { return slots[channel]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::OwnedArray<NameSlot> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixButt)
};
