#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Deletes components that are closed from inside their own callbacks. A component handed over
    is taken off the screen and out of its parent at once and deleted on a later turn of the
    message loop, after the callback that closed it has returned. Whatever is still waiting
    goes with the owner of this object. Message thread only.
*/
class DeferredDeletion  : private juce::AsyncUpdater
{
public:
    DeferredDeletion() = default;
    ~DeferredDeletion() override;

    template <typename ComponentType>
    void deleteLater (std::unique_ptr<ComponentType> component)
    {
        deleteLater (static_cast<juce::Component*> (component.release()));
    }

    /** Takes ownership of a component (nullptr is ignored). */
    void deleteLater (juce::Component* component);

    /** Deletes everything waiting now; owners call it where no child callback can be running. */
    void deleteWaiting();

    int getNumWaiting() const noexcept          { return waiting.size(); }

private:
    void handleAsyncUpdate() override           { deleteWaiting(); }

    juce::OwnedArray<juce::Component> waiting;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeferredDeletion)
};
