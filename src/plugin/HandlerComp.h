#pragma once

#include <juce_events/juce_events.h>

/** The engine's broadcaster for pending host-parameter changes and for values the host must
    re-read: each trigger sends an asynchronous change message, and triggers before its
    delivery give one delivery. */
class HandlerComp  : public juce::ChangeBroadcaster
{
public:
    HandlerComp() = default;
    ~HandlerComp() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HandlerComp)
};
