/*
 * Hides and unparents components at once, then deletes them on an async update, when deleteWaiting
 * is called, or along with this object.
 */
#include "widgets/DeferredDeletion.h"

DeferredDeletion::~DeferredDeletion()
{
    cancelPendingUpdate();
    waiting.clear();
}

void DeferredDeletion::deleteLater (juce::Component* component)
{
    if (component == nullptr)
        return;

    component->setVisible (false);

    if (auto* parent = component->getParentComponent())
        parent->removeChildComponent (component);

    // A component handed over twice keeps one entry, so it is deleted once.
    if (! waiting.contains (component))
        waiting.add (component);
    triggerAsyncUpdate();
}

void DeferredDeletion::deleteWaiting()
{
    // Deleting one may hand over another: take the list first.
    juce::OwnedArray<juce::Component> now;
    now.swapWith (waiting);
    now.clear();
}
