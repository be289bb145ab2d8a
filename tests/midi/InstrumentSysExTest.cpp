/*
 * Checks the 7-bit SysEx packing against fixed vectors, its length rule and round trips, and
 * checks how instrument payloads and bodies get their SysEx frame. Packing reads the input as one
 * bit stream, low bits first, and emits seven bits per output byte, closing with 0xF7. Unpacking
 * reverses this and drops bits that do not fill a whole byte.
 */
#include "support/TestBytes.h"
#include "midi/InstrumentSysEx.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
    using Bytes = TestBytes::Bytes;

    juce::MemoryBlock block (const Bytes& bytes)
    {
        return TestBytes::blockOf (bytes);
    }

    using TestBytes::bytesOf;

    // Packs into a fresh block, so the output starts empty.
    Bytes pack (const Bytes& input)
    {
        juce::MemoryBlock out;
        packSysExData (block (input), out);
        return bytesOf (out);
    }

    Bytes unpack (const Bytes& packed)
    {
        return bytesOf (unpackSysExData (block (packed)));
    }
}

TEST (SysExPacking, KnownVectors)
{
    struct Case { Bytes input, packed; };

    // Traced from the last case: { 0x00, 0xFF } gives 0x00, then (0xFF << 1) & 0x7F = 0x7E, then
    // the two bits left over, 0xFF >> 6 = 0x03, then the closing 0xF7.
    const Case cases[] =
    {
        { {}, { 0xF7 } },
        { { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, { 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0xF7 } },
        { { 0x80 }, { 0x00, 0x01, 0xF7 } },
        { { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x81 },
          { 0x01, 0x04, 0x0C, 0x20, 0x50, 0x40, 0x41, 0x03, 0x01, 0x01, 0xF7 } },
        { { 0x00, 0xFF }, { 0x00, 0x7E, 0x03, 0xF7 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (pack (c.input), c.packed);
}

TEST (SysExPacking, OutputLengthFollowsTheGroups)
{
    for (size_t n = 0; n <= 30; ++n)
    {
        const auto rest = n % 7;
        // A full group of 7 bytes takes 8 packed bytes, a partial group of r bytes takes r + 1,
        // and the 0xF7 adds one; for n = 10 that is 8 + 4 + 1 = 13.
        EXPECT_EQ (pack (Bytes (n, 0x55)).size(), 8 * (n / 7) + (rest > 0 ? rest + 1 : 0) + 1) << n;
    }
}

TEST (SysExPacking, EightBytesEndWithTheHighBitOfTheLast)
{
    // The eighth byte starts a new group, so it comes out as its low seven bits and then its top
    // bit alone, before the 0xF7.
    const auto packed = pack ({ 1, 2, 3, 4, 5, 6, 7, 0xC5 });
    ASSERT_EQ (packed.size(), 11u);
    EXPECT_EQ (packed[8], 0xC5 & 0x7F);
    EXPECT_EQ (packed[9], 0xC5 >> 7);
}

TEST (SysExUnpacking, KnownVectors)
{
    struct Case { Bytes packed, output; };

    // A missing 0xF7 unpacks the same, and a lone 7-bit byte cannot fill a whole byte, so it
    // yields nothing.
    const Case cases[] =
    {
        { { 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0xF7 }, Bytes (7, 0xFF) },
        { { 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F }, Bytes (7, 0xFF) },
        { { 0x10, 0x20, 0x30 }, { 0x10 | (0x20 & 1) << 7, (0x20 >> 1 | 0x30 << 6) & 0xFF } },
        { { 0x10 }, {} },
        { { 0xF7 }, {} },
        { {}, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (unpack (c.packed), c.output);
}

TEST (SysExPacking, RoundTripOfEveryShortLengthAndRandomData)
{
    juce::Random random (1234);

    for (int n = 0; n <= 30; ++n)
    {
        for (int pattern = 0; pattern < 4; ++pattern)
        {
            Bytes input;
            for (int i = 0; i < n; ++i)
                input.push_back (pattern == 0 ? 0x00 : pattern == 1 ? 0xFF : pattern == 2 ? (i * 37) & 0xFF : random.nextInt (256));

            const auto packed = pack (input);
            // Every byte but the closing 0xF7 must stay below 0x80 to be valid SysEx data.
            for (size_t i = 0; i + 1 < packed.size(); ++i)
                ASSERT_LT (packed[i], 0x80) << "length " << n;

            EXPECT_EQ (unpack (packed), input) << "length " << n;
        }
    }

    for (int trial = 0; trial < 20; ++trial)
    {
        Bytes input ((size_t) random.nextInt (5000));
        for (auto& b : input)
            b = random.nextInt (256);

        EXPECT_EQ (unpack (pack (input)), input);
    }
}

// Source and destination are the same block: { 0xFF, 0x01 } gives 0x7F, then (0x01 << 1 | 1) =
// 0x03, then the leftover 0x00 and 0xF7.
TEST (SysExPacking, PackingIntoItsOwnInput)
{
    auto m = block ({ 0xFF, 0x01 });
    packSysExData (m, m);
    EXPECT_EQ (bytesOf (m), (Bytes { 0x7F, 0x03, 0x00, 0xF7 }));
}

TEST (InstrumentFrame, PayloadAndBodyAreFramed)
{
    // frame puts 0xF0 and a fixed four-byte header before the payload and appends 0xF7.
    EXPECT_EQ (bytesOf (InstrumentSysEx::frame (block ({ 0x20, 0x02, 0x01, 0x05 }), 0)),
               (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x20, 0x02, 0x01, 0x05, 0xF7 }));

    // The four placeholders are replaced; the body keeps its own F7.
    EXPECT_EQ (bytesOf (InstrumentSysEx::frameBody (block ({ 9, 9, 9, 9, 0x5A, 0x20, 0x00, 0xF7 }), 0)),
               (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x20, 0x00, 0xF7 }));

    // A body holding only the four placeholders yields an empty block.
    EXPECT_TRUE (InstrumentSysEx::frameBody (block ({ 9, 9, 9, 9 }), 0).isEmpty());
}
