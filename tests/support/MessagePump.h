#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
    // The framework's own step of its message loop (declared only in its sources).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

/** Delivers the waiting messages, timers and window events for the given time, as the host's
    message loop would: the program itself runs no loop of its own. Message thread only. */
inline void runMessagesFor (int milliseconds)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto end = juce::Time::currentTimeMillis() + milliseconds;

    for (;;)
    {
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);

        if (juce::Time::currentTimeMillis() >= end)
            break;
    }
}
