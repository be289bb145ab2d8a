/*
 * Implements the manual clock's timers. Each timer registers with the clock when created and
 * unregisters when destroyed. advance repeatedly fires the running timer with the earliest due
 * time until none is due by the target.
 */
#include "support/ManualMidiClock.h"

#include <algorithm>

class ManualMidiClock::ManualTimer  : public MidiClock::Timer
{
public:
    ManualTimer (ManualMidiClock& c, std::function<void()> cb) : clock (c), callback (std::move (cb))
    {
        clock.timers.push_back (this);
    }

    ~ManualTimer() override
    {
        auto& list = clock.timers;
        list.erase (std::remove (list.begin(), list.end(), this), list.end());
    }

    void startTimer (int intervalMs) override
    {
        // The interval is at least 1 ms so each firing moves the timer's due time forward and
        // advance always ends.
        interval = juce::jmax (1, intervalMs);
        due = clock.now + interval;
        running = true;
    }

    void stopTimer() override                  { running = false; }
    bool isTimerRunning() const override       { return running; }

    ManualMidiClock& clock;
    std::function<void()> callback;
    double due = 0.0;
    int interval = 0;
    bool running = false;
};

ManualMidiClock::~ManualMidiClock()
{
    jassert (timers.empty());
}

std::unique_ptr<MidiClock::Timer> ManualMidiClock::createTimer (std::function<void()> callback)
{
    return std::make_unique<ManualTimer> (*this, std::move (callback));
}

// With a 10 ms timer started at 1000, advance (25) fires it at 1010 and 1020, then leaves now at
// 1025.
void ManualMidiClock::advance (double ms)
{
    const auto target = now + ms;

    for (;;)
    {
        ManualTimer* next = nullptr;

        for (auto* t : timers)
            if (t->running && t->due <= target && (next == nullptr || t->due < next->due))
                next = t;

        if (next == nullptr)
            break;

        // Now is set to the timer's own due time before its callback, and ties go to the
        // earlier-registered timer because of the strict less-than.
        now = next->due;
        next->due += next->interval;

        if (next->callback != nullptr)
            next->callback();
    }

    now = target;
}
