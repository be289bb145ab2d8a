#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A few short MIDI messages with their sample positions, kept in fixed storage: a send built
    on the audio thread needs no heap. Messages are kept in position order; equal positions keep
    the order in which they were added (as in a MidiBuffer).
*/
class MidiMessageList
{
public:
    static constexpr int maxMessages = 16;
    static constexpr int maxBytes = 64;

    /** False (and nothing added) when the message is empty or there is no room. */
    bool add (const juce::uint8* data, int numBytes, int samplePosition) noexcept
    {
        if (data == nullptr || numBytes <= 0 || numMessages == maxMessages || usedBytes + numBytes > maxBytes)
            return false;

        auto index = numMessages;

        while (index > 0 && entries[index - 1].position > samplePosition)
        {
            entries[index] = entries[index - 1];
            --index;
        }

        entries[index] = { usedBytes, numBytes, samplePosition };
        std::copy (data, data + numBytes, bytes + usedBytes);
        usedBytes += numBytes;
        ++numMessages;
        return true;
    }

    bool add (juce::uint8 status, juce::uint8 data1, juce::uint8 data2, int samplePosition) noexcept
    {
        const juce::uint8 message[] { status, data1, data2 };
        return add (message, 3, samplePosition);
    }

    int size() const noexcept                           { return numMessages; }
    bool isEmpty() const noexcept                       { return numMessages == 0; }
    const juce::uint8* getData (int index) const noexcept    { return bytes + entries[index].offset; }
    int getNumBytes (int index) const noexcept          { return entries[index].numBytes; }
    int getSamplePosition (int index) const noexcept    { return entries[index].position; }

    /** The same messages in a framework buffer (allocates). */
    juce::MidiBuffer toMidiBuffer() const
    {
        juce::MidiBuffer buffer;

        for (int i = 0; i < numMessages; ++i)
            buffer.addEvent (getData (i), getNumBytes (i), getSamplePosition (i));

        return buffer;
    }

private:
    struct Entry
    {
        int offset, numBytes, position;
    };

    Entry entries[maxMessages] {};
    juce::uint8 bytes[maxBytes] {};
    int numMessages = 0, usedBytes = 0;
};
