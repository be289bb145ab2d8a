/*
 * Converts between 8-bit data and the 7-bit payload of system-exclusive messages. Each group of up
 * to 7 input bytes becomes one more output byte than it had, every output byte below 0x80, and the
 * packed stream ends with F7. Unpacking reverses this: it drops a trailing F7 and rebuilds 7 bytes
 * from each group of 8.
 */
#include "model/SysExPacking.h"

void packSysExData (const void* input, size_t numBytes, juce::MemoryBlock& output)
{
    auto* in = static_cast<const juce::uint8*> (input);
    const auto fullGroups = numBytes / 7;
    const auto rest = numBytes % 7;

    // For example, 10 bytes make one full group (8 bytes), plus 3 remaining bytes packed into 4,
    // plus F7, for 13 bytes in all.
    output.setSize (8 * fullGroups + (rest > 0 ? rest + 1 : 0) + 1);
    auto* out = static_cast<juce::uint8*> (output.getData());
    size_t o = 0;

    // Byte k of a group takes its low 7 - k bits shifted up by k and the high k bits of the
    // byte before it; the byte after the group keeps what is left of its last byte.
    for (size_t start = 0; start < numBytes; start += 7)
    {
        const auto count = juce::jmin ((size_t) 7, numBytes - start);

        for (size_t k = 0; k < count; ++k)
        {
            auto value = (in[start + k] << k) & 0x7F;

            if (k > 0)
                value |= in[start + k - 1] >> (8 - k);

            out[o++] = (juce::uint8) value;
        }

        // In a full group this byte holds the top seven bits of the group's last byte.
        out[o++] = (juce::uint8) (in[start + count - 1] >> (8 - count));
    }

    out[o] = 0xF7;
}

void packSysExData (const juce::MemoryBlock& input, juce::MemoryBlock& output)
{
    // The output is resized before the input is read, which could disturb input that is the same
    // block, so a copy is packed instead.
    if (&input == &output)
    {
        const juce::MemoryBlock copy (input);
        packSysExData (copy.getData(), copy.getSize(), output);
        return;
    }

    packSysExData (input.getData(), input.getSize(), output);
}

juce::MemoryBlock unpackSysExData (const void* packed, size_t numBytes)
{
    auto* in = static_cast<const juce::uint8*> (packed);

    if (numBytes > 0 && in[numBytes - 1] == 0xF7)
        --numBytes;

    const auto rest = numBytes % 8;
    // For example, 13 packed bytes lose the F7 to leave 12: one group of 8 gives 7 bytes and the
    // remaining 4 give 3, so 10 bytes in all, matching the packing example.
    juce::MemoryBlock result (7 * (numBytes / 8) + (rest > 1 ? rest - 1 : 0));
    auto* out = static_cast<juce::uint8*> (result.getData());
    size_t o = 0;

    // A lone final byte (a remainder of 1) carries no whole byte and is skipped.
    for (size_t start = 0; start + 1 < numBytes; start += 8)
    {
        const auto count = juce::jmin ((size_t) 8, numBytes - start);

        for (size_t k = 0; k + 1 < count; ++k)
            out[o++] = (juce::uint8) ((in[start + k] >> k) | (in[start + k + 1] << (7 - k)));
    }

    return result;
}

juce::MemoryBlock unpackSysExData (const juce::MemoryBlock& packed)
{
    return unpackSysExData (packed.getData(), packed.getSize());
}
