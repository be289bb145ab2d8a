/*
 * Supplies MidiClock's counters and timers from the framework: both counters pass straight to
 * juce::Time, and createTimer wraps the callback in a juce::Timer, whose callbacks run on the
 * message thread. The caller owns each timer and stops it by destroying it.
 */
#include "midi/SystemMidiClock.h"

#include <juce_events/juce_events.h>

namespace
{
    class MessageThreadTimer  : public MidiClock::Timer,
                                private juce::Timer
    {
    public:
        explicit MessageThreadTimer (std::function<void()> cb) : callback (std::move (cb)) {}
        // Stopping in the body halts the timer before the callback member is destroyed, since
        // members are destroyed before the juce::Timer base.
        ~MessageThreadTimer() override     { juce::Timer::stopTimer(); }

        void startTimer (int intervalMs) override      { juce::Timer::startTimer (intervalMs); }
        void stopTimer() override                      { juce::Timer::stopTimer(); }
        bool isTimerRunning() const override           { return juce::Timer::isTimerRunning(); }

    private:
        void timerCallback() override
        {
            if (callback != nullptr)
                callback();
        }

        std::function<void()> callback;
    };
}

juce::uint32 SystemMidiClock::getMillisecondCounter()
{
    return juce::Time::getMillisecondCounter();
}

double SystemMidiClock::getMillisecondCounterHiRes()
{
    return juce::Time::getMillisecondCounterHiRes();
}

std::unique_ptr<MidiClock::Timer> SystemMidiClock::createTimer (std::function<void()> callback)
{
    return std::make_unique<MessageThreadTimer> (std::move (callback));
}
