#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

/** The form in which the editor's pictures are embedded: premultiplied 32-bit pixels in the
    renderer's own byte order (B, G, R, A), so that a decoded picture is ready to draw, packed
    with a short LZ77 scheme that unpacks at memory speed. Plain C++: the picture generator
    writes it at build time and the plug-in reads it.

    Layout (little-endian): "NV8P", version (1), filter, packing, a zero byte, width, height and
    the packed size as 32-bit numbers, then the packed pixels. Filter 1 stores each byte as its
    difference from the same byte of the pixel to its left (the first pixel of a row as it
    is), which turns gradients into repeats. Packing 1 stores the pixels as they are (filter 0
    only), so that they can be drawn straight from the embedded data.

    Packed pixels are sequences of: a token (high nibble the literal count, low nibble the
    match length minus 4; 15 in either is continued by bytes that add up until one is below
    255), the literal bytes, then, unless the data ends after the literals, the match's
    distance back as two bytes.
*/
struct PictureFormat
{
    static constexpr size_t headerSize = 20;
    static constexpr uint8_t version = 1;
    static constexpr uint32_t maxSide = 16384;

    enum Filter : uint8_t { plain = 0, leftDifference = 1 };
    enum Packing : uint8_t { lz77 = 0, stored = 1 };

    struct Header
    {
        uint32_t width = 0, height = 0, packedSize = 0;
        uint8_t filter = plain, packing = lz77;
    };

    //==============================================================================
    /** Reads and checks the header: false for anything that is not a whole picture of this
        form (wrong mark or version, a side of 0 or above maxSide, packed data beyond size). */
    static bool readHeader (const void* data, size_t size, Header& header) noexcept
    {
        const auto* d = static_cast<const uint8_t*> (data);

        if (d == nullptr || size < headerSize || std::memcmp (d, "NV8P", 4) != 0 || d[4] != version
             || d[5] > leftDifference || d[6] > stored || (d[6] == stored && d[5] != plain))
            return false;

        header.filter = d[5];
        header.packing = d[6];
        header.width = read32 (d + 8);
        header.height = read32 (d + 12);
        header.packedSize = read32 (d + 16);

        return header.width > 0 && header.height > 0 && header.width <= maxSide && header.height <= maxSide
                 && header.packedSize <= size - headerSize
                 && (header.packing != stored || header.packedSize == header.width * header.height * 4);
    }

    /** The pixels of a stored picture, rows width * 4 bytes apart; null for a packed one. */
    static const uint8_t* getStoredPixels (const void* data, size_t size) noexcept
    {
        Header header;

        if (! readHeader (data, size, header) || header.packing != stored)
            return nullptr;

        return static_cast<const uint8_t*> (data) + headerSize;
    }

    /** Unpacks the pixels into dest, which holds width * height * 4 bytes, rows lineStride
        bytes apart. False (dest partly written) when the data is damaged. */
    static bool decode (const void* data, size_t size, uint8_t* dest, size_t lineStride) noexcept
    {
        Header header;

        if (! readHeader (data, size, header) || lineStride < (size_t) header.width * 4)
            return false;

        const auto rowBytes = (size_t) header.width * 4;
        const auto* packed = static_cast<const uint8_t*> (data) + headerSize;

        if (header.packing == stored)
        {
            for (uint32_t y = 0; y < header.height; ++y)
                std::memcpy (dest + y * lineStride, packed + y * rowBytes, rowBytes);

            return true;
        }

        if (lineStride == rowBytes)
        {
            if (! unpack (packed, header.packedSize, dest, rowBytes * header.height))
                return false;
        }
        else
        {
            std::vector<uint8_t> pixels (rowBytes * header.height);

            if (! unpack (packed, header.packedSize, pixels.data(), pixels.size()))
                return false;

            for (uint32_t y = 0; y < header.height; ++y)
                std::memcpy (dest + y * lineStride, pixels.data() + y * rowBytes, rowBytes);
        }

        if (header.filter == leftDifference)
            for (uint32_t y = 0; y < header.height; ++y)
                for (size_t i = 4, row = y * lineStride; i < rowBytes; ++i)
                    dest[row + i] = (uint8_t) (dest[row + i] + dest[row + i - 4]);

        return true;
    }

    //==============================================================================
    /** A straight (not premultiplied) RGBA pixel premultiplied as the renderer does it,
        written as B, G, R, A. */
    static void premultiplyRgba (const uint8_t* rgba, uint8_t* bgra) noexcept
    {
        const uint32_t a = rgba[3];
        auto scale = [a] (uint32_t c) { return a == 255 ? c : a == 0 ? 0u : (c * a + 0x7f) >> 8; };

        bgra[0] = (uint8_t) scale (rgba[2]);
        bgra[1] = (uint8_t) scale (rgba[1]);
        bgra[2] = (uint8_t) scale (rgba[0]);
        bgra[3] = (uint8_t) a;
    }

    /** The picture of width x height premultiplied B, G, R, A pixels in this form: stored as
        they are, or packed with the filter that packs them smaller. */
    static std::vector<uint8_t> encode (const std::vector<uint8_t>& bgra, uint32_t width, uint32_t height,
                                        Packing packing = lz77)
    {
        if (packing == stored)
        {
            std::vector<uint8_t> out { 'N', 'V', '8', 'P', version, plain, stored, 0 };
            write32 (out, width);
            write32 (out, height);
            write32 (out, (uint32_t) bgra.size());
            out.insert (out.end(), bgra.begin(), bgra.end());
            return out;
        }

        const auto rowBytes = (size_t) width * 4;
        std::vector<uint8_t> differences (bgra);

        for (uint32_t y = 0; y < height; ++y)
            for (size_t i = rowBytes; i-- > 4;)
                differences[y * rowBytes + i] = (uint8_t) (bgra[y * rowBytes + i] - bgra[y * rowBytes + i - 4]);

        auto plainPacked = pack (bgra);
        auto differencePacked = pack (differences);
        const bool useDifferences = differencePacked.size() < plainPacked.size();
        const auto& packed = useDifferences ? differencePacked : plainPacked;

        std::vector<uint8_t> out { 'N', 'V', '8', 'P', version, useDifferences ? leftDifference : plain, lz77, 0 };
        write32 (out, width);
        write32 (out, height);
        write32 (out, (uint32_t) packed.size());
        out.insert (out.end(), packed.begin(), packed.end());
        return out;
    }

    //==============================================================================
    /** Unpacks exactly destSize bytes; false when the data does not make exactly that. */
    static bool unpack (const uint8_t* in, size_t inSize, uint8_t* dest, size_t destSize) noexcept
    {
        size_t ip = 0, op = 0;

        auto readLength = [&] (size_t base, size_t& length)
        {
            length = base;

            if (base != 15)
                return true;

            for (;;)
            {
                if (ip >= inSize)
                    return false;

                const auto b = in[ip++];
                length += b;

                if (length > destSize)
                    return false;

                if (b != 255)
                    return true;
            }
        };

        while (ip < inSize)
        {
            const auto token = in[ip++];
            size_t literals = 0, match = 0;

            if (! readLength ((size_t) (token >> 4), literals) || literals > inSize - ip || literals > destSize - op)
                return false;

            std::memcpy (dest + op, in + ip, literals);
            ip += literals;
            op += literals;

            if (ip == inSize)
                break;

            if (inSize - ip < 2)
                return false;

            const size_t distance = (size_t) in[ip] | ((size_t) in[ip + 1] << 8);
            ip += 2;

            if (! readLength ((size_t) (token & 15), match))
                return false;

            match += minMatch;

            if (distance == 0 || distance > op || match > destSize - op)
                return false;

            // An overlapping match repeats its last `distance` bytes: it is copied in steps
            // that double, each from the repeat's start and never overlapping itself.
            for (size_t copied = 0; copied < match;)
            {
                const auto step = std::min (copied + distance, match - copied);
                std::memcpy (dest + op + copied, dest + op - distance, step);
                copied += step;
            }

            op += match;
        }

        return op == destSize;
    }

    /** Greedy LZ77 through a hash of 4-byte prefixes. */
    static std::vector<uint8_t> pack (const std::vector<uint8_t>& data)
    {
        constexpr size_t window = 65535, maxChain = 48;
        constexpr uint32_t hashBits = 16;
        std::vector<int32_t> head ((size_t) 1 << hashBits, -1), previous (data.size(), -1);

        auto hashAt = [&] (size_t i)
        {
            return (size_t) ((read32 (data.data() + i) * 2654435761u) >> (32 - hashBits));
        };

        auto insert = [&] (size_t i)
        {
            if (i + 4 <= data.size())
            {
                const auto h = hashAt (i);
                previous[i] = head[h];
                head[h] = (int32_t) i;
            }
        };

        std::vector<uint8_t> out;
        size_t literalStart = 0, i = 0;

        auto putLength = [&out] (size_t length)
        {
            for (; length >= 255; length -= 255)
                out.push_back (255);

            out.push_back ((uint8_t) length);
        };

        auto putSequence = [&] (size_t literalEnd, size_t distance, size_t match)
        {
            const auto literals = literalEnd - literalStart;
            const auto matchCode = match >= minMatch ? match - minMatch : 0;
            out.push_back ((uint8_t) ((std::min<size_t> (literals, 15) << 4) | std::min<size_t> (matchCode, 15)));

            if (literals >= 15)
                putLength (literals - 15);

            out.insert (out.end(), data.begin() + (std::ptrdiff_t) literalStart, data.begin() + (std::ptrdiff_t) literalEnd);

            if (match >= minMatch)
            {
                out.push_back ((uint8_t) (distance & 0xff));
                out.push_back ((uint8_t) (distance >> 8));

                if (matchCode >= 15)
                    putLength (matchCode - 15);
            }
        };

        while (i + minMatch <= data.size())
        {
            size_t bestLength = 0, bestDistance = 0;
            auto candidate = head[hashAt (i)];

            for (size_t tries = 0; candidate >= 0 && i - (size_t) candidate <= window && tries < maxChain; ++tries)
            {
                const auto c = (size_t) candidate;
                size_t length = 0;

                while (i + length < data.size() && data[c + length] == data[i + length])
                    ++length;

                if (length > bestLength)
                {
                    bestLength = length;
                    bestDistance = i - c;
                }

                candidate = previous[c];
            }

            if (bestLength >= minMatch)
            {
                putSequence (i, bestDistance, bestLength);

                for (size_t k = 0; k < bestLength; ++k)
                    insert (i + k);

                i += bestLength;
                literalStart = i;
            }
            else
            {
                insert (i);
                ++i;
            }
        }

        if (literalStart < data.size() || out.empty())
            putSequence (data.size(), 0, 0);

        return out;
    }

private:
    static constexpr size_t minMatch = 4;

    static uint32_t read32 (const uint8_t* p) noexcept
    {
        return (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24);
    }

    static void write32 (std::vector<uint8_t>& out, uint32_t v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back ((uint8_t) (v >> shift));
    }
};
