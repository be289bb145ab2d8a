#pragma once

#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

/** The time base and the timers of the MIDI link.

    Sends are stamped with this clock and the program throttle runs on one of its timers, so a
    test can replace both with a clock that it moves forward itself.
*/
class MidiClock
{
public:
    virtual ~MidiClock() = default;

    /** A restartable one-shot-or-periodic timer that calls its callback on the clock's thread. */
    class Timer
    {
    public:
        virtual ~Timer() = default;

        /** (Re)starts the timer: the callback comes intervalMs from now, and every intervalMs
            after that until it is stopped. */
        virtual void startTimer (int intervalMs) = 0;
        virtual void stopTimer() = 0;
        virtual bool isTimerRunning() const = 0;
    };

    /** The millisecond counter used for sends at once. */
    virtual juce::uint32 getMillisecondCounter() = 0;

    /** The high-resolution millisecond counter used for latency-timed sends. */
    virtual double getMillisecondCounterHiRes() = 0;

    virtual std::unique_ptr<Timer> createTimer (std::function<void()> callback) = 0;
};
