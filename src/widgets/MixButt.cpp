/*
 * Builds the mixer's channel row: the constructor creates one large NameSlot per channel, 61
 * pixels apart, and paint draws the frame lines and a caption above each slot.
 */
#include "widgets/MixButt.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

MixButt::MixButt()
{
    for (int i = 0; i < numSlots; ++i)
    {
        auto* slot = slots.add (new NameSlot (NameSlot::largeSlot, i));
        addAndMakeVisible (slot);
        // Slot i starts at x = 61 * i, so slot 15 ends at 915 + 58 = 973, inside the 976-pixel
        // row; the 18 pixels above hold the caption.
        slot->setBounds (slotPitch * i, 18, 58, 44);
    }

    setSize (slotPitch * numSlots, rowHeight);
}

MixButt::~MixButt()
{
    // The slots go before the component's child list does.
    removeAllChildren();
    slots.clear();
}

void MixButt::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (EditorColours::mixerLines));
    g.fillRect (0, 0, getWidth(), 1);

    // One-pixel lines on whole pixels.
    for (int k = 0; k < numSlots; ++k)
        g.fillRect (slotPitch * k - 1, 0, 1, rowHeight);

    g.setColour (juce::Colour (EditorColours::textSoft));
    g.setFont (getArialFont (11.0f));

    // Caption n spans the same 58 pixels as slot n - 1, shifted one pixel left.
    for (int n = 1; n <= numSlots; ++n)
        g.drawText ("Chn. " + juce::String (n), slotPitch * (n - 1) - 1, 2, 58, 14, juce::Justification::centred, true);
}

void MixButt::resized()
{
}
