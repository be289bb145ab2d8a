/*
 * Paints translucent black over its bounds and sends a change message on each mouse press.
 */
#include "widgets/courtain.h"

courtain::courtain() = default;
courtain::~courtain() = default;

void courtain::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x99000000));
}

void courtain::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}
