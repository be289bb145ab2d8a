#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

/** The MIDI devices the system offers: lists, and opened inputs and outputs.

    The port controller reaches every device through this layer, so that the plug-in runs on
    the framework's devices while tests run on devices kept in memory.
*/
class MidiPortLayer
{
public:
    virtual ~MidiPortLayer() = default;

    /** An opened input; it calls its callback on its own thread once started. */
    class Input
    {
    public:
        virtual ~Input() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    /** An opened output with a background thread that sends time-stamped messages. */
    class Output
    {
    public:
        virtual ~Output() = default;

        virtual void sendMessageNow (const juce::MidiMessage&) = 0;

        /** Queues the buffer for the background thread; a message at sample position s is due
            at millisecondCounterToStartAt + s * 1000 / samplesPerSecondForBuffer. */
        virtual void sendBlockOfMessages (const juce::MidiBuffer&,
                                          double millisecondCounterToStartAt,
                                          double samplesPerSecondForBuffer) = 0;

        /** Writes the pieces of one long system-exclusive message at once, in order. The
            pieces are raw bytes: only the first starts with a status byte. */
        virtual void sendPiecesNow (const juce::Array<juce::MemoryBlock>& pieces) = 0;

        /** Writes, at once and in time order, every queued message the background thread has
            not yet sent, and empties the queue. Called with the thread stopped. */
        virtual void sendPendingNow() = 0;

        virtual void clearAllPendingMessages() = 0;
        virtual void startBackgroundThread() = 0;
        virtual void stopBackgroundThread() = 0;
    };

    virtual juce::Array<juce::MidiDeviceInfo> getDevices (bool isInput) = 0;

    /** Opens an input; nullptr when it cannot be opened. */
    virtual std::unique_ptr<Input> openInput (const juce::String& identifier,
                                              juce::MidiInputCallback* callback) = 0;

    /** Opens an output; nullptr when it cannot be opened. */
    virtual std::unique_ptr<Output> openOutput (const juce::String& identifier) = 0;
};
