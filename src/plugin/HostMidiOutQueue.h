#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <vector>

/** The engine's buffer of MIDI messages for the host.

    Other threads append messages (thru from the instrument, the editor's wheels), each stamped
    with the millisecond counter; once per audio block the queue is drained into the host's MIDI
    buffer, spreading the messages over the block by their stamps.

    Storage is reserved once, so appending and draining never allocate. The queue takes no lock
    of its own: the engine holds its lock around every call.
*/
class HostMidiOutQueue
{
public:
    using MillisecondClock = std::function<juce::uint32()>;

    static constexpr int defaultCapacity = 2048;
    static constexpr int maxAgeMs = 500;
    static constexpr int maxMessageBytes = 3;

    /** The clock defaults to the framework's millisecond counter. */
    explicit HostMidiOutQueue (int capacity = defaultCapacity, MillisecondClock clock = {});

    /** Stamps the message with the clock, adds it and drops every queued message stamped more
        than 500 ms before the new stamp. When the queue is full the oldest message makes room.
        Returns false for messages that are empty or longer than three bytes, which are not queued.
    */
    bool append (const juce::uint8* data, int numBytes);
    bool append (const juce::MidiMessage&);

    /** Pitch bend for the host; channel 1-16 with 0 meaning 1, above 16 nothing. */
    bool appendPitchBend (int channel, int value14Bit);

    /** Modulation wheel (controller 1) for the host; channel as for pitch bend, nothing when the
        value has bit 7 set.
    */
    bool appendModWheel (int channel, int value);

    /** Moves every queued message into the host buffer: with t0 the first stamp, t1 the last and
        n the samples in the block, a message stamped t lands at round ((t - t0) * n / (t1 - t0 + 1)),
        halves to even, within 0..n - 1. A block of no samples leaves the queue as it is.
    */
    void drainInto (juce::MidiBuffer& hostBuffer, int numSamples);

    void clear() noexcept;

    int size() const noexcept               { return count; }
    bool isEmpty() const noexcept           { return count == 0; }
    int getCapacity() const noexcept        { return static_cast<int> (entries.size()); }

    /** Age in ms of a stamp as seen at "now"; correct across the counter's wrap. */
    static int ageOf (juce::uint32 stamp, juce::uint32 now) noexcept
    {
        return static_cast<int> (static_cast<juce::int32> (now - stamp));
    }

    /** Sample of the block a message stamped t lands on. */
    static int samplePositionFor (juce::uint32 stamp, juce::uint32 firstStamp, juce::uint32 lastStamp, int numSamples) noexcept;

private:
    struct Entry
    {
        juce::uint32 stamp = 0;
        juce::uint8 bytes[maxMessageBytes] {};
        juce::uint8 size = 0;
    };

    const Entry& at (int index) const noexcept  { return entries[(size_t) ((head + index) % getCapacity())]; }
    void dropOldest() noexcept;

    std::vector<Entry> entries;
    int head = 0, count = 0;
    MillisecondClock clock;
};
