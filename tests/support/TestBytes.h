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

    inline juce::MemoryBlock blockOf (const Bytes& bytes)
    {
        juce::MemoryBlock m;

        for (auto b : bytes)
        {
            const auto byte = (juce::uint8) b;
            m.append (&byte, 1);
        }

        return m;
    }

    /** The data of a test object: size bytes of a pattern that takes every byte value and
        differs from object to object by the seed. */
    inline juce::MemoryBlock objectData (int size, int seed = 0)
    {
        juce::MemoryBlock data ((size_t) juce::jmax (0, size));

        for (int i = 0; i < size; ++i)
            data[i] = (char) ((i * 7 + i / 256 + seed) & 0xFF);

        return data;
    }

    /** The bytes of a block, to read fields at offsets. */
    inline const juce::uint8* dataOf (const juce::MemoryBlock& m)
    {
        return static_cast<const juce::uint8*> (m.getData());
    }

    /** An object record as the instrument sends it: the name padded to 20 bytes, then the data. */
    inline juce::MemoryBlock nameThenData (const juce::String& name, const juce::MemoryBlock& data)
    {
        juce::MemoryBlock record (name.paddedRight (' ', 20).toRawUTF8(), 20);
        record.append (data.getData(), data.getSize());
        return record;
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
