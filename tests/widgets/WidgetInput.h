/*
 * Builds synthetic mouse and wheel events and counts change messages, so widget tests can call a
 * component's handlers directly without a window. mouseAt makes a plain press at a point in the
 * component's own coordinates. wheel fills in wheel details. ChangeCounter listens to one
 * broadcaster for its whole lifetime and hands over pending messages on demand.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events and change-message counting for widget tests; nothing here needs a window.
namespace WidgetInput
{
    inline juce::MouseEvent mouseAt (juce::Component& c, int x, int y)
    {
        const auto pos = juce::Point<float> ((float) x, (float) y);
        // Both the event component and the originator are c, and the press position equals the
        // position. The event has one click and no modifier keys.
        return { juce::Desktop::getInstance().getMainMouseSource(), pos, juce::ModifierKeys(),
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, 0.0f, 0.0f, &c, &c, juce::Time(),
                 pos, juce::Time(), 1, false };
    }

    inline juce::MouseWheelDetails wheel (float deltaX, float deltaY)
    {
        juce::MouseWheelDetails d;
        d.deltaX = deltaX;
        d.deltaY = deltaY;
        d.isReversed = false;
        d.isSmooth = false;
        d.isInertial = false;
        return d;
    }

    /** Counts the change messages of one broadcaster; deliver() hands over what is pending. */
    struct ChangeCounter  : public juce::ChangeListener
    {
        // The broadcaster must outlive the counter, because the destructor removes the listener
        // from it.
        explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b)   { broadcaster.addChangeListener (this); }
        ~ChangeCounter() override                                               { broadcaster.removeChangeListener (this); }

        int deliver()
        {
            // Change messages are asynchronous. Dispatching the pending ones here runs the
            // callback without a message loop, so count is current. The value returned is
            // cumulative.
            broadcaster.dispatchPendingMessages();
            return count;
        }

        void changeListenerCallback (juce::ChangeBroadcaster*) override         { ++count; if (onChange) onChange(); }

        juce::ChangeBroadcaster& broadcaster;
        int count = 0;
        // Optional hook that runs after each counted message.
        std::function<void()> onChange;
    };
}
