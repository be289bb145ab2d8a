#pragma once

#include "midi/MidiClock.h"

/** The framework's millisecond counters and message-thread timers. */
class SystemMidiClock  : public MidiClock
{
public:
    juce::uint32 getMillisecondCounter() override;
    double getMillisecondCounterHiRes() override;
    std::unique_ptr<Timer> createTimer (std::function<void()> callback) override;
};
