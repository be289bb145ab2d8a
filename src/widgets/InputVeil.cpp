/*
 * Covering makes the veil the top child of the area and listens to the area so the veil follows
 * its size. uncover undoes both, and the destructor calls it so that a deleted veil leaves no
 * listener behind.
 */
#include "widgets/InputVeil.h"

InputVeil::InputVeil()
{
    setOpaque (false);
    setAlwaysOnTop (true);
}

InputVeil::~InputVeil()
{
    uncover();
}

void InputVeil::cover (juce::Component& area, juce::Component& passThrough)
{
    // Covering a second area first detaches the veil from the first.
    uncover();
    coveredArea = &area;
    open = &passThrough;

    area.addAndMakeVisible (this);
    area.addComponentListener (this);
    setBounds (area.getLocalBounds());
    toFront (false);
}

void InputVeil::uncover()
{
    if (coveredArea != nullptr)
    {
        coveredArea->removeComponentListener (this);
        coveredArea->removeChildComponent (this);
    }

    coveredArea = nullptr;
    open = nullptr;
}

bool InputVeil::hitTest (int x, int y)
{
    // With no visible panel, every click is taken.
    if (open == nullptr || ! open->isVisible())
        return true;

    // Over the open panel the click goes to whatever lies below the veil there.
    const auto point = open->getLocalPoint (this, juce::Point<int> (x, y));
    return ! open->getLocalBounds().contains (point);
}

void InputVeil::componentMovedOrResized (juce::Component& c, bool, bool wasResized)
{
    if (wasResized && &c == coveredArea.getComponent())
        setBounds (c.getLocalBounds());
}
