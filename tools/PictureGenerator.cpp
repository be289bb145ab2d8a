// Draws the editor's pictures from the descriptions in resources/pictures/*.txt and writes
// each one in the embedded picture form (widgets/PictureFormat.h) and as a PNG file to look at,
// plus the assembler file that embeds them, the table that lists them and the header that names
// them (PictureNames.h, one constant per picture, so that a misspelt name does not compile).
// Run by the build; plain C++ so that it runs the same way in every build (Wine included).
//
// usage: nv8picgen <output folder> <description> [description...]
//
// A description line is: name width height style key=value... ('#' starts a comment); the name
// is a C++ identifier. cells=WxH cuts the picture into cells embedded one by one (cutIntoCells).
// Drawing styles live in tools/pictures/, one file per family, each registering its own.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pictures/PictureCore.h"
#include "widgets/PictureFormat.h"

namespace
{
    using namespace picgen;

    //==============================================================================
    // PNG writer: RGBA, 8 bits per channel, no filtering, zlib with fixed-code deflate.

    uint32_t crc32 (const uint8_t* data, size_t size, uint32_t crc = 0)
    {
        // The table is built once, on the first call, and then kept; each entry is the CRC of one
        // byte value run through eight shift steps. This is the table-driven CRC-32 that PNG
        // chunks carry.
        static const auto table = []
        {
            std::array<uint32_t, 256> t {};

            for (uint32_t i = 0; i < 256; ++i)
            {
                auto c = i;

                for (int k = 0; k < 8; ++k)
                    c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;

                t[i] = c;
            }

            return t;
        }();

        // The running value is inverted on the way in and on the way out. This lets a result be
        // passed back as crc to continue over more data, and makes an empty input give 0.
        crc = ~crc;

        for (size_t i = 0; i < size; ++i)
            crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);

        return ~crc;
    }

    uint32_t adler32 (const std::vector<uint8_t>& data)
    {
        // This is the zlib trailer checksum over the uncompressed bytes. a starts at 1, so an
        // empty input gives 1. Both sums are reduced on every byte, so neither can overflow.
        uint32_t a = 1, b = 0;

        for (auto byte : data)
        {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }

        return (b << 16) | a;
    }

    // Collects bits into bytes, least significant first, as deflate needs. bytes holds finished
    // bytes; buffer holds the pending bits, and count says how many of them are valid (always
    // below 8 between calls).
    struct BitWriter
    {
        std::vector<uint8_t> bytes;
        uint32_t buffer = 0;
        int count = 0;

        void put (uint32_t bits, int n)     // least significant bit first
        {
            // New bits go above the ones still pending. Because count is below 8 on entry, codes
            // of up to 13 bits fit in the 32-bit buffer.
            buffer |= bits << count;
            count += n;

            while (count >= 8)
            {
                bytes.push_back ((uint8_t) buffer);
                buffer >>= 8;
                count -= 8;
            }
        }

        // Huffman codes are defined most significant bit first while put() emits least significant
        // first, so the code is mirrored. For example, code 0b110 with n=3 becomes 0b011.
        void putReversed (uint32_t code, int n)     // Huffman codes go most significant bit first
        {
            uint32_t r = 0;

            for (int i = 0; i < n; ++i)
                r |= ((code >> i) & 1) << (n - 1 - i);

            put (r, n);
        }

        // Pads the last partial byte with zero bits. Call it only at the end of the stream, since
        // later bits would no longer line up.
        void flush()
        {
            if (count > 0)
                bytes.push_back ((uint8_t) buffer);

            buffer = 0;
            count = 0;
        }
    };

    // Writes a literal/length symbol with the fixed deflate codes. Symbols 0–143 use 8 bits from
    // 0x30, 144–255 use 9 bits from 0x190, 256–279 use 7 bits from 0, and 280–287 use 8 bits from
    // 0xc0. For example, byte 65 becomes code 0x71 in 8 bits.
    void putLiteralOrLength (BitWriter& out, int symbol)
    {
        if (symbol < 144)       out.putReversed (0x30 + (uint32_t) symbol, 8);
        else if (symbol < 256)  out.putReversed (0x190 + (uint32_t) (symbol - 144), 9);
        else if (symbol < 280)  out.putReversed ((uint32_t) (symbol - 256), 7);
        else                    out.putReversed (0xc0 + (uint32_t) (symbol - 280), 8);
    }

    // Encodes a back-reference as a length symbol with its extra bits, then a distance code with
    // its extra bits. The caller keeps length in 3..258 and distance in 1..32768.
    void putMatch (BitWriter& out, int length, int distance)
    {
        static const int lengthBase[] = { 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258 };
        static const int lengthExtra[] = { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0 };
        static const int distBase[] = { 1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577 };
        static const int distExtra[] = { 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11,
                                         12, 12, 13, 13 };

        // The search walks down from the last slot to the largest base not above length. For
        // length 12 it stops at index 8 (base 11), so it writes symbol 265 and one extra bit
        // holding 1. Length 258 stays at index 28, which has no extra bits.
        int li = 28;
        while (lengthBase[li] > length) --li;
        putLiteralOrLength (out, 257 + li);
        out.put ((uint32_t) (length - lengthBase[li]), lengthExtra[li]);

        // Distance codes are plain 5-bit numbers in fixed mode, written reversed like other codes,
        // while their extra bits go least significant first. For distance 100 this picks index 13
        // (base 97) and writes 5 extra bits holding 3.
        int di = 29;
        while (distBase[di] > distance) --di;
        out.putReversed ((uint32_t) di, 5);
        out.put ((uint32_t) (distance - distBase[di]), distExtra[di]);
    }

    /** The data as stored (uncompressed) deflate blocks of at most 65535 bytes. */
    std::vector<uint8_t> storeBlocks (const std::vector<uint8_t>& data)
    {
        std::vector<uint8_t> out;
        size_t pos = 0;

        // The do-while still emits one final empty block when data is empty. Each block header is
        // one byte (final flag, type 00), then LEN and its complement NLEN, both little-endian.
        // Because every block is byte-aligned, no bit packing is needed.
        do
        {
            auto length = std::min<size_t> (65535, data.size() - pos);
            auto last = pos + length == data.size();
            out.push_back (last ? 1 : 0);
            out.push_back ((uint8_t) (length & 0xff));
            out.push_back ((uint8_t) (length >> 8));
            out.push_back ((uint8_t) (~length & 0xff));
            out.push_back ((uint8_t) ((~length >> 8) & 0xff));
            out.insert (out.end(), data.begin() + (std::ptrdiff_t) pos, data.begin() + (std::ptrdiff_t) (pos + length));
            pos += length;
        }
        while (pos < data.size());

        return out;
    }

    /** One fixed-code deflate block with greedy matching through a hash of 3-byte prefixes. */
    std::vector<uint8_t> deflate (const std::vector<uint8_t>& data)
    {
        // head maps each 3-byte hash to the most recent position with that hash, and previous
        // links each position to the older one with the same hash. Together they form chains that
        // are walked newest first. The search gives up after chainLimit candidates or once a
        // candidate is more than window bytes back.
        constexpr int window = 32768, maxLength = 258, hashSize = 1 << 16, chainLimit = 32;
        std::vector<int> head (hashSize, -1), previous (data.size(), -1);
        // This reads data[i..i+2], so it is only called when i + 2 < data.size().
        auto hashAt = [&] (size_t i) { return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (hashSize - 1); };
        auto insert = [&] (size_t i)
        {
            if (i + 2 < data.size())
            {
                auto h = hashAt (i);
                // Only positions already passed are inserted, so every candidate lies before i and
                // each distance is at least 1.
                previous[i] = head[(size_t) h];
                head[(size_t) h] = (int) i;
            }
        };

        BitWriter out;
        out.put (1, 1);     // last block
        out.put (1, 2);     // fixed codes

        size_t i = 0;

        while (i < data.size())
        {
            int bestLength = 0, bestDistance = 0;

            if (i + 2 < data.size())
            {
                auto candidate = head[(size_t) hashAt (i)];

                // Candidates sharing a hash may still differ in content, so the bytes are compared
                // directly. A match may run past i into the bytes it is copying, which deflate
                // allows for overlapping copies.
                for (int tries = 0; candidate >= 0 && (int) i - candidate <= window && tries < chainLimit; ++tries)
                {
                    auto limit = (int) std::min<size_t> (maxLength, data.size() - i);
                    int length = 0;

                    while (length < limit && data[(size_t) candidate + (size_t) length] == data[i + (size_t) length])
                        ++length;

                    // The comparison is strict, so among equal lengths the first one found wins.
                    // That is the most recent candidate, which has the smallest distance.
                    if (length > bestLength)
                    {
                        bestLength = length;
                        bestDistance = (int) i - candidate;
                    }

                    candidate = previous[(size_t) candidate];
                }
            }

            // Matches shorter than 3 bytes cannot be coded, so those bytes go out as literals.
            if (bestLength >= 3)
            {
                putMatch (out, bestLength, bestDistance);

                // Every position covered by the match is hashed, so later data can refer back into
                // it.
                for (int k = 0; k < bestLength; ++k)
                    insert (i + (size_t) k);

                i += (size_t) bestLength;
            }
            else
            {
                putLiteralOrLength (out, data[i]);
                insert (i);
                ++i;
            }
        }

        // Symbol 256 ends the block. Because the header set the last-block flag, it also ends the
        // stream.
        putLiteralOrLength (out, 256);
        out.flush();
        return out.bytes;
    }

    void putBigEndian (std::vector<uint8_t>& out, uint32_t v)
    {
        out.push_back ((uint8_t) (v >> 24));
        out.push_back ((uint8_t) (v >> 16));
        out.push_back ((uint8_t) (v >> 8));
        out.push_back ((uint8_t) v);
    }

    void putChunk (std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& content)
    {
        // A chunk is its length, then the type and content, then a CRC over the type and content
        // together (not the length).
        putBigEndian (png, (uint32_t) content.size());
        std::vector<uint8_t> typed (type, type + 4);
        typed.insert (typed.end(), content.begin(), content.end());
        png.insert (png.end(), typed.begin(), typed.end());
        putBigEndian (png, crc32 (typed.data(), typed.size()));
    }

    std::vector<uint8_t> encodePng (const Picture& p)
    {
        // This is the fixed PNG signature.
        std::vector<uint8_t> png { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };

        std::vector<uint8_t> header;
        putBigEndian (header, (uint32_t) p.width);
        putBigEndian (header, (uint32_t) p.height);
        header.insert (header.end(), { 8, 6, 0, 0, 0 });   // 8 bits, RGBA, deflate, no filter, no interlace
        putChunk (png, "IHDR", header);

        std::vector<uint8_t> raw;
        auto rowBytes = (size_t) p.width * 4;
        raw.reserve ((rowBytes + 1) * (size_t) p.height);

        for (int y = 0; y < p.height; ++y)
        {
            // Each scanline starts with filter type 0 (none). For a 2×1 picture the raw data is 0
            // followed by 8 pixel bytes. The code assumes rgba holds width × height × 4 bytes.
            raw.push_back (0);
            raw.insert (raw.end(), p.rgba.begin() + (std::ptrdiff_t) (rowBytes * (size_t) y),
                        p.rgba.begin() + (std::ptrdiff_t) (rowBytes * (size_t) (y + 1)));
        }

        // The zlib header announces deflate data. The same compressed body follows whichever way
        // it was made, then the Adler-32 of the unfiltered rows.
        std::vector<uint8_t> zlib { 0x78, 0x01 };
        auto compressed = p.stored ? storeBlocks (raw) : deflate (raw);
        zlib.insert (zlib.end(), compressed.begin(), compressed.end());
        putBigEndian (zlib, adler32 (raw));
        putChunk (png, "IDAT", zlib);
        putChunk (png, "IEND", {});
        return png;
    }

    /** The picture in the embedded form: premultiplied pixels in the renderer's byte order,
        packed unless the description asks for it stored (drawn straight from the data). */
    std::vector<uint8_t> encodeEmbedded (const Picture& p)
    {
        // Each whole 4-byte pixel is converted into the same offset of bgra. Any bytes past the
        // last whole pixel stay zero.
        std::vector<uint8_t> bgra (p.rgba.size());

        for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
            PictureFormat::premultiplyRgba (p.rgba.data() + i, bgra.data() + i);

        return PictureFormat::encode (bgra, (uint32_t) p.width, (uint32_t) p.height,
                                      p.stored ? PictureFormat::stored : PictureFormat::lz77);
    }

    //==============================================================================
    std::string trim (const std::string& s)
    {
        auto first = s.find_first_not_of (" \t\r");
        auto last = s.find_last_not_of (" \t\r");
        // A line with nothing but spaces, tabs or carriage returns becomes empty. Otherwise the
        // substring runs from the first kept character to the last one inclusive.
        return first == std::string::npos ? std::string() : s.substr (first, last - first + 1);
    }

    /** Names become constants in PictureNames.h. */
    bool isIdentifier (const std::string& name)
    {
        auto isLetter = [] (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };

        // Only ASCII letters, digits and underscore are accepted, and a digit may not come first.
        // For example, "arrow2" passes and "2arrow" or "knob-big" fail.
        return ! name.empty() && isLetter (name[0])
                && std::all_of (name.begin(), name.end(), [&] (char c) { return isLetter (c) || (c >= '0' && c <= '9'); });
    }

    std::vector<Spec> readDescription (const std::string& path)
    {
        std::ifstream in (path);

        if (! in)
            throw std::runtime_error ("cannot read " + path);

        std::vector<Spec> specs;
        int lineNumber = 0;

        for (std::string text; std::getline (in, text);)
        {
            ++lineNumber;
            // Everything from the first '#' on is dropped before trimming. A '#' therefore cannot
            // appear inside a value.
            text = trim (text.substr (0, text.find ('#')));

            if (text.empty())
                continue;

            std::istringstream words (text);
            Spec s;

            // The four fields are read in order; a missing or non-numeric field, or a size of zero
            // or less, stops the whole run with the file name and line number.
            if (! (words >> s.name >> s.width >> s.height >> s.style) || s.width <= 0 || s.height <= 0)
                throw std::runtime_error (path + ":" + std::to_string (lineNumber) + ": expected name width height style");

            if (! isIdentifier (s.name))
                throw std::runtime_error (path + ":" + std::to_string (lineNumber) + ": the name " + s.name + " is not an identifier");

            for (std::string word; words >> word;)
            {
                auto eq = word.find ('=');

                if (eq == std::string::npos)
                    throw std::runtime_error (path + ":" + std::to_string (lineNumber) + ": expected key=value, got " + word);

                // The key is everything before the first '='; the value may be empty or hold more
                // '='. A key given twice on one line keeps its last value.
                s.params[word.substr (0, eq)] = word.substr (eq + 1);
            }

            specs.push_back (s);
        }

        return specs;
    }

    Picture draw (const Spec& s)
    {
        Picture p;
        p.name = s.name;
        p.width = s.width;
        p.height = s.height;
        // frames, frame and pitch default to a single frame as wide as the picture. Only
        // deflate=stored switches both the PNG and the embedded form to uncompressed data.
        p.frames = (int) s.number ("frames", 1);
        p.frameWidth = (int) s.number ("frame", s.width);
        p.pitch = (int) s.number ("pitch", p.frameWidth);
        p.stored = s.text ("deflate") == "stored";

        // The last frame must end inside the width. For example, frames=3, frame=16 and pitch=20
        // need (3−1)×20+16 = 56 pixels, so a width of 50 is rejected.
        if (p.frames < 1 || p.frameWidth < 1 || p.pitch < p.frameWidth
             || (p.frames - 1) * p.pitch + p.frameWidth > p.width)
            throw std::runtime_error (s.name + ": frames do not fit the width");

        const auto& styles = styleRegistry();

        auto style = styles.find (s.style);

        if (style == styles.end())
            throw std::runtime_error (s.name + ": unknown style " + s.style);

        // The registered style function fills in the picture's pixels from the spec's parameters.
        style->second (p, s);
        return p;
    }

    /** A sheet described with cells=WxH is embedded as one picture per cell, named
        <sheet>.<column>.<row>, so that a holder decodes only the cell it draws; cells at the
        right and bottom edges keep what is left of the sheet there. */
    std::vector<Picture> cutIntoCells (const Picture& sheet, const Spec& s)
    {
        // Without cells the sheet is returned as is, under its own name.
        const auto text = s.text ("cells");

        if (text.empty())
            return { sheet };

        const auto x = text.find ('x');
        // atoi reads the digits up to the 'x', and the height is read after it. For example,
        // "16x12" gives 16 and 12. A value without an 'x' yields 0, which the check below rejects.
        const auto cellWidth = x == std::string::npos ? 0 : std::atoi (text.c_str());
        const auto cellHeight = x == std::string::npos ? 0 : std::atoi (text.c_str() + x + 1);

        if (cellWidth <= 0 || cellHeight <= 0 || sheet.frames != 1)
            throw std::runtime_error (s.name + ": expected cells=WIDTHxHEIGHT on a picture without frames");

        std::vector<Picture> cells;

        // For a 50×30 sheet with cells=16x16, the columns are 16, 16, 16 and 2 pixels wide, and
        // the rows 16 and 14 high. This gives eight pictures, from name.0.0 to name.3.1.
        for (int top = 0, row = 0; top < sheet.height; top += cellHeight, ++row)
        {
            for (int left = 0, column = 0; left < sheet.width; left += cellWidth, ++column)
            {
                Picture cell;
                cell.name = sheet.name + "." + std::to_string (column) + "." + std::to_string (row);
                cell.width = std::min (cellWidth, sheet.width - left);
                cell.height = std::min (cellHeight, sheet.height - top);
                cell.frames = 1;
                cell.frameWidth = cell.pitch = cell.width;
                cell.stored = sheet.stored;

                for (int y = top; y < top + cell.height; ++y)
                {
                    // Each cell row is copied out of the sheet's full-width row at the cell's left
                    // edge.
                    const auto start = sheet.rgba.begin() + ((std::ptrdiff_t) y * sheet.width + left) * 4;
                    cell.rgba.insert (cell.rgba.end(), start, start + (std::ptrdiff_t) cell.width * 4);
                }

                cells.push_back (std::move (cell));
            }
        }

        return cells;
    }

    void writeFile (const std::string& path, const std::string& content)
    {
        // The stream state is checked only after writing, so a file that could not be opened and a
        // failed write both raise the same error.
        std::ofstream out (path, std::ios::binary | std::ios::trunc);
        out << content;

        if (! out)
            throw std::runtime_error ("cannot write " + path);
    }

    /** Leaves a file that already holds this content untouched, so that what includes it is
        not compiled again when only the look of a picture changed. */
    void writeFileIfChanged (const std::string& path, const std::string& content)
    {
        std::ifstream in (path, std::ios::binary);
        // A missing file reads as empty with is_open false, so it is always written.
        std::string old ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());

        if (! in.is_open() || old != content)
            writeFile (path, content);
    }
}

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: nv8picgen <output folder> <description> [description...]\n";
        // Too few arguments returns 2, while any error thrown later returns 1.
        return 2;
    }

    try
    {
        std::string folder = argv[1];
        std::vector<Spec> specs;
        std::set<std::string> names;

        // Names must be unique across all description files, not only within one file.
        for (int i = 2; i < argc; ++i)
            for (auto& s : readDescription (argv[i]))
            {
                if (! names.insert (s.name).second)
                    throw std::runtime_error ("picture " + s.name + " is described twice");

                specs.push_back (s);
            }

        // Sorting by name keeps the order of the generated files independent of the order of files
        // and lines.
        std::sort (specs.begin(), specs.end(), [] (const Spec& a, const Spec& b) { return a.name < b.name; });

        // The assembler file embeds each picture with a start symbol and a size; hidden so that
        // the plug-in exports nothing new. Pictures with the same embedded bytes (cells of a
        // sheet, mostly) share one copy, and so one decoded image.
        std::ostringstream assembly, table, header;
        // symbolOfData maps embedded bytes to their assembler symbol, so identical pictures share
        // one copy.
        std::map<std::string, std::string> rows;        // by picture name, as the table is searched
        std::map<std::string, std::string> symbolOfData;
        // The section holds read-only data on both Windows and other targets.
        assembly << "#ifdef _WIN32\n    .section .rdata,\"dr\"\n#else\n    .section .rodata.nv8pictures,\"a\"\n#endif\n";
        table << "// Generated by nv8picgen.\n#include \"widgets/EmbeddedPictures.h\"\n\n";
        header << "// Generated by nv8picgen: the name of every embedded picture (see widgets/EmbeddedPictures.h).\n"
              << "#pragma once\n\nnamespace PictureNames\n{\n";

        for (const auto& spec : specs)
        {
            auto drawn = draw (spec);
            auto pictures = cutIntoCells (drawn, spec);

            // When a spec was cut into cells, the whole sheet also gets a PNG under its own name.
            // Even a single cell counts, because it is renamed name.0.0.
            if (pictures.size() > 1 || pictures.front().name != drawn.name)
            {
                auto png = encodePng (drawn);       // the whole sheet, to look at
                writeFile (folder + "/" + drawn.name + ".png", std::string (png.begin(), png.end()));
            }

            for (const auto& picture : pictures)
            {
                auto png = encodePng (picture);
                writeFile (folder + "/" + picture.name + ".png", std::string (png.begin(), png.end()));

                auto embedded = encodeEmbedded (picture);
                std::string data (embedded.begin(), embedded.end());
                // operator[] inserts an empty symbol for bytes not seen before. The map's new size
                // then numbers it: the first distinct data becomes nv8Picture0, the second
                // nv8Picture1, and so on.
                auto& sym = symbolOfData[data];

                if (sym.empty())
                {
                    sym = "nv8Picture" + std::to_string (symbolOfData.size() - 1);
                    // The shared data file is named after the first picture that produced these
                    // bytes.
                    auto path = folder + "/" + picture.name + ".nv8p";
                    writeFile (path, data);

                    // Each blob is 16-byte aligned, with a start symbol and an End label, followed
                    // by an 8-byte Size word that holds their difference in bytes.
                    assembly << "    .global " << sym << "\n#ifndef _WIN32\n    .hidden " << sym << "\n#endif\n"
                             << "    .balign 16\n" << sym << ":\n    .incbin \"" << path << "\"\n" << sym << "End:\n"
                             << "    .global " << sym << "Size\n#ifndef _WIN32\n    .hidden " << sym << "Size\n#endif\n"
                             << "    .balign 8\n" << sym << "Size:\n    .quad " << sym << "End - " << sym << "\n";
                    // Each symbol is declared once in the table file, even when several rows share
                    // it.
                    table << "extern \"C\" const unsigned char " << sym << "[];\n"
                          << "extern \"C\" const unsigned long long " << sym << "Size;\n";
                }

                std::ostringstream row;
                row << "    { \"" << picture.name << "\", " << sym << ", &" << sym << "Size, " << picture.width << ", "
                    << picture.height << ", " << picture.frames << ", " << picture.frameWidth << ", " << picture.pitch << " },\n";
                // Every picture gets its own row with its own size and frame layout, even when it
                // shares data with others.
                rows[picture.name] = row.str();
            }

            // The header gets one constant per described picture, including sheets, but none for
            // the cells cut from them.
            header << "    inline constexpr const char* " << spec.name << " = \"" << spec.name << "\";\n";
        }

        // On non-Windows targets this note marks the object as not needing an executable stack.
        assembly << "#ifndef _WIN32\n    .section .note.GNU-stack,\"\",@progbits\n#endif\n";

        table << "\nconst EmbeddedPictures::Entry EmbeddedPictures::table[] =\n{\n";

        // rows is a map, so the table comes out ordered by picture name.
        for (const auto& row : rows)
            table << row.second;

        table << "};\n\nconst int EmbeddedPictures::tableSize = " << rows.size() << ";\n";

        // The data and table files are rewritten on every run. Only the names header is compared
        // first, so its includers are rebuilt only when the set of names changes.
        writeFile (folder + "/EmbeddedPictureData.S", assembly.str());
        writeFile (folder + "/EmbeddedPictureTable.cpp", table.str());
        writeFileIfChanged (folder + "/PictureNames.h", header.str() + "}\n");
    }
    catch (const std::exception& e)
    {
        std::cerr << "nv8picgen: " << e.what() << "\n";
        return 1;
    }

    return 0;
}
