/*
 * Converts port names to the ports file's bytes and back. encode writes the first three names,
 * each followed by its own marker byte. decode takes the text before the last 0F as name 0 and the
 * text between it and the last 10 as name 1, and write saves only bytes that differ from the
 * file's.
 */
#include "midi/PortsFile.h"

namespace
{
    juce::String textFromBytes (const char* bytes, int size)
    {
        if (size <= 0)
            return {};

        if (juce::CharPointer_UTF8::isValidString (bytes, size))
            return juce::String::fromUTF8 (bytes, size);

        // Files written one byte per character still read back byte for byte.
        juce::String text;

        for (int i = 0; i < size; ++i)
            text += juce::String::charToString ((juce::juce_wchar) (juce::uint8) bytes[i]);

        return text;
    }

    // Searches from the end, so the last occurrence of the marker is the one used.
    int lastIndexOf (const juce::MemoryBlock& bytes, char marker)
    {
        for (auto i = (int) bytes.getSize() - 1; i >= 0; --i)
            if (bytes[i] == marker)
                return i;

        return -1;
    }
}

juce::MemoryBlock PortsFile::encode (const juce::StringArray& names)
{
    juce::MemoryOutputStream out;
    const char markers[] = { 0x0F, 0x10, 0x11 };

    for (int i = 0; i < 3; ++i)
    {
        const auto name = names[i].toUTF8();
        // sizeInBytes counts the terminating null, so subtracting one writes only the name: "MIDI"
        // gives four bytes, then 0F.
        out.write (name.getAddress(), name.sizeInBytes() - 1);
        out.writeByte (markers[i]);
    }

    return out.getMemoryBlock();
}

bool PortsFile::decode (const juce::MemoryBlock& bytes, juce::StringArray& names)
{
    if (bytes.getSize() < 3)
        return false;

    const auto p = lastIndexOf (bytes, 0x0F);
    const auto q = lastIndexOf (bytes, 0x10);

    // A marker missing or at index 0 leaves names unchanged, yet decode still returns true. For
    // example, "A 0F B 10 C 11" gives p=1, q=3, then "A" and "B".
    if (p > 0 && q > 0)
    {
        // Pads with noPort so that slots 0 and 1 exist before they are set.
        while (names.size() < 2)
            names.add (noPort);

        auto* data = static_cast<const char*> (bytes.getData());
        names.set (0, textFromBytes (data, p));

        // Markers in the wrong order give an empty output name.
        names.set (1, textFromBytes (data + p + 1, q - p - 1));
    }

    return true;
}

bool PortsFile::write (const juce::File& file, const juce::StringArray& names)
{
    return saveMemoryBlockToFileWhenDifferent (encode (names), file);
}
