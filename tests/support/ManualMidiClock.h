#pragma once

#include "midi/MidiClock.h"

#include <vector>

/** A clock that stands still until the test moves it; its timers fire inside advance(). */
class ManualMidiClock  : public MidiClock
{
public:
    explicit ManualMidiClock (double startMs = 1000.0) : now (startMs) {}
    ~ManualMidiClock() override;

    juce::uint32 getMillisecondCounter() override    { return (juce::uint32) now; }
    double getMillisecondCounterHiRes() override     { return now; }
    std::unique_ptr<Timer> createTimer (std::function<void()> callback) override;

    /** Moves time forward, firing each due timer at its own time, in time order. */
    void advance (double ms);
    double getTime() const noexcept                  { return now; }

private:
    class ManualTimer;
    double now;
    std::vector<ManualTimer*> timers;
};
