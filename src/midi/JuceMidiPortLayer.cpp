#include "midi/JuceMidiPortLayer.h"

#include <algorithm>
#include <vector>

#if JUCE_LINUX || JUCE_BSD
 #include <alsa/asoundlib.h>
 #include <cstdarg>
 #include <cstdio>
 #include <mutex>
 #include <set>
 #include <string>
 #include <utility>
#endif

namespace
{
   #if JUCE_LINUX || JUCE_BSD
    // ALSA prints an error each time the framework opens a sequencer that is not there, and
    // hosts log every line: a message from a place that has already spoken is not repeated.
    std::mutex alsaErrorLock;
    std::set<std::pair<std::string, int>> alsaErrorsPrinted;
    int alsaFilterUsers = 0;
    snd_lib_error_handler_t alsaPreviousHandler = nullptr;

    void printAlsaErrorOnce (const char* file, int line, const char* function, int err, const char* format, ...)
    {
        {
            const std::lock_guard<std::mutex> sl (alsaErrorLock);

            if (! alsaErrorsPrinted.insert ({ file != nullptr ? file : "", line }).second)
                return;
        }

        // ALSA's own layout of the line.
        std::fprintf (stderr, "ALSA lib %s:%i:(%s) ", file, line, function);

        va_list args;
        va_start (args, format);
        std::vfprintf (stderr, format, args);
        va_end (args);

        if (err != 0)
            std::fprintf (stderr, ": %s", snd_strerror (err));

        std::fputc ('\n', stderr);
    }

    /** Routes ALSA's errors through printAlsaErrorOnce while the framework lists or opens
        devices; the handler before it comes back when the last user leaves. */
    struct ScopedAlsaErrorFilter
    {
        ScopedAlsaErrorFilter()
        {
            const std::lock_guard<std::mutex> sl (alsaErrorLock);

            if (alsaFilterUsers++ == 0)
            {
                alsaPreviousHandler = snd_lib_error;
                snd_lib_error_set_handler (printAlsaErrorOnce);
            }
        }

        ~ScopedAlsaErrorFilter()
        {
            const std::lock_guard<std::mutex> sl (alsaErrorLock);

            if (--alsaFilterUsers == 0)
                snd_lib_error_set_handler (alsaPreviousHandler);
        }
    };
   #else
    // nothing to filter; the constructor keeps the unused-variable warning quiet
    struct ScopedAlsaErrorFilter
    {
        ScopedAlsaErrorFilter() noexcept {}
    };
   #endif

    class JuceInput  : public MidiPortLayer::Input
    {
    public:
        explicit JuceInput (std::unique_ptr<juce::MidiInput> d) : device (std::move (d)) {}
        ~JuceInput() override     { device->stop(); }

        void start() override     { device->start(); }
        void stop() override      { device->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> device;
    };

    class JuceOutput  : public MidiPortLayer::Output
    {
    public:
        explicit JuceOutput (std::unique_ptr<juce::MidiOutput> d) : device (std::move (d)) {}

        void sendMessageNow (const juce::MidiMessage& m) override
        {
            device->sendMessageNow (m);
        }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double start, double rate) override
        {
            device->sendBlockOfMessages (buffer, start, rate);

            // The device's queue cannot be read back, so keep a copy of what it has not sent
            // yet: a long message then writes it first instead of losing it.
            const juce::ScopedLock sl (lock);
            const auto now = juce::Time::getMillisecondCounterHiRes();

            queued.erase (std::remove_if (queued.begin(), queued.end(),
                                          [now] (const Queued& q) { return q.time <= now; }),
                          queued.end());

            for (const auto metadata : buffer)
                queued.push_back ({ start + metadata.samplePosition * 1000.0 / rate, metadata.getMessage() });
        }

        void sendPiecesNow (const juce::Array<juce::MemoryBlock>& pieces) override
        {
            // The ALSA encoder starts afresh after every message, so the pieces of one
            // message must reach it as one message.
            juce::MemoryBlock whole;

            for (const auto& piece : pieces)
                whole.append (piece.getData(), piece.getSize());

            if (whole.getSize() > 0)
                device->sendMessageNow (juce::MidiMessage (whole.getData(), (int) whole.getSize()));
        }

        void sendPendingNow() override
        {
            const juce::ScopedLock sl (lock);

            std::stable_sort (queued.begin(), queued.end(),
                              [] (const Queued& a, const Queued& b) { return a.time < b.time; });

            for (const auto& q : queued)
                if (q.time > stoppedAt)
                    device->sendMessageNow (q.message);

            queued.clear();
        }

        void clearAllPendingMessages() override
        {
            device->clearAllPendingMessages();
            const juce::ScopedLock sl (lock);
            queued.clear();
        }

        void startBackgroundThread() override   { device->startBackgroundThread(); }

        void stopBackgroundThread() override
        {
            // A message due after this moment is not sent by the stopping thread: it drops
            // the one it is waiting for when told to exit.
            {
                const juce::ScopedLock sl (lock);
                stoppedAt = juce::Time::getMillisecondCounterHiRes();
            }

            device->stopBackgroundThread();
        }

    private:
        struct Queued
        {
            double time;
            juce::MidiMessage message;
        };

        std::unique_ptr<juce::MidiOutput> device;
        juce::CriticalSection lock;
        std::vector<Queued> queued;
        double stoppedAt = 0.0;
    };
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPortLayer::getDevices (bool isInput)
{
    const ScopedAlsaErrorFilter filter;

    return isInput ? juce::MidiInput::getAvailableDevices()
                   : juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<MidiPortLayer::Input> JuceMidiPortLayer::openInput (const juce::String& identifier,
                                                                   juce::MidiInputCallback* callback)
{
    const ScopedAlsaErrorFilter filter;

    if (auto device = juce::MidiInput::openDevice (identifier, callback))
        return std::make_unique<JuceInput> (std::move (device));

    return {};
}

std::unique_ptr<MidiPortLayer::Output> JuceMidiPortLayer::openOutput (const juce::String& identifier)
{
    const ScopedAlsaErrorFilter filter;

    if (auto device = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<JuceOutput> (std::move (device));

    return {};
}
