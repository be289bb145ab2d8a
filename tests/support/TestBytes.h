#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Byte lists that read well in test tables and failure messages. */
namespace TestBytes
{
    using Bytes = std::vector<int>;

    inline Bytes bytesOf (const juce::MemoryBlock& m)
    {
        Bytes result;

        for (size_t i = 0; i < m.getSize(); ++i)
            result.push_back ((juce::uint8) m[i]);

        return result;
    }

    /** Every event's bytes of a MIDI buffer, one after the other. */
    inline Bytes bytesOf (const juce::MidiBuffer& buffer)
    {
        Bytes result;

        for (const auto metadata : buffer)
            for (int i = 0; i < metadata.numBytes; ++i)
                result.push_back (metadata.data[i]);

        return result;
    }
}
