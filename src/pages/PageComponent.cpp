#include "pages/PageComponent.h"

PageComponent::PageComponent (juce::Point<int> parkingPosition) noexcept
    : parking (parkingPosition)
{
}

PageComponent::~PageComponent() = default;

void PageComponent::park()
{
    remembered = getBounds();
    shown = false;
    setVisible (false);
    setBounds (getParkingBounds());
}

void PageComponent::bringForward()
{
    shown = true;

    // A page kept on top would cover the dialogs raised before a resize laid it out again.
    setAlwaysOnTop (false);
    toFront (false);
    setVisible (true);
}

void PageComponent::showInPlace()
{
    shown = true;
    setVisible (true);
}

void PageComponent::showInBounds (juce::Rectangle<int> area)
{
    bringForward();
    setBounds (area);
}
