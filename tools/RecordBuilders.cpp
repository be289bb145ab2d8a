/*
 * Serialises program, FX-chain and setup records into big-endian byte vectors, and wraps records
 * into a bank image by surrounding each slot with marker text from BankMarkers. BankImageWriter
 * writes the bank open marker when it is constructed and numbers slots from 1 as addSlot is
 * called. finish appends the close marker and moves the image out, so it comes last. The put
 * helpers zero-fill the buffer up to whatever offset they write, so fixed fields can be set in any
 * order. Program and FX-chain records end with a description list (and for programs, a table
 * block), and setup records end with one makeZone block per zone.
 */
#include "tools/RecordBuilders.h"
#include "model/ObjectTypes.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace RecordBuilders
{
    //==============================================================================
    BankImageWriter::BankImageWriter (int type) : typeCode (type)
    {
        // An unknown type code throws here, which covers the unchecked dereferences of the same
        // lookup in addSlot and finish.
        auto* info = findObjectTypeInfo (typeCode);

        if (info == nullptr)
            throw std::invalid_argument ("no bank for this object type");

        append (BankMarkers::bankOpen (*info));
    }

    void BankImageWriter::append (const std::string& text)
    {
        image.insert (image.end(), text.begin(), text.end());
    }

    void BankImageWriter::addSlot (const Bytes& record)
    {
        auto& info = *findObjectTypeInfo (typeCode);
        // The pre-increment makes the first slot number 1, and slotsWritten then equals the last
        // slot number used.
        auto slot = ++slotsWritten;

        append (BankMarkers::slotOpen (info, slot));

        // Inner markers are copied as exactly ten characters each, not up to a terminator.
        if (info.innerOpen != nullptr)
            append (std::string (info.innerOpen, 10));

        // An empty record leaves nothing between the markers, which is how addEmptySlots makes
        // empty slots.
        image.insert (image.end(), record.begin(), record.end());

        if (info.innerClose != nullptr)
            append (std::string (info.innerClose, 10));

        append (BankMarkers::slotClose (info, slot));
    }

    void BankImageWriter::addEmptySlots (int count)
    {
        for (int i = 0; i < count; ++i)
            addSlot ({});
    }

    Bytes BankImageWriter::finish()
    {
        append (BankMarkers::bankClose (*findObjectTypeInfo (typeCode)));
        // The image is moved out, so the writer no longer holds the bytes after this call.
        return std::move (image);
    }

    Bytes makeBankImage (int typeCode, const std::vector<Bytes>& records)
    {
        BankImageWriter writer (typeCode);

        for (auto& r : records)
            writer.addSlot (r);

        return writer.finish();
    }

    long findText (const Bytes& bytes, const std::string& text, std::size_t from)
    {
        // An empty needle, or a start at or past the end, returns -1 without searching.
        if (text.empty() || from >= bytes.size())
            return -1;

        auto it = std::search (bytes.begin() + (long) from, bytes.end(), text.begin(), text.end());
        // The offset is counted from the start of bytes, not from `from`.
        return it == bytes.end() ? -1 : (long) (it - bytes.begin());
    }

    //==============================================================================
    static void ensureSize (Bytes& b, std::size_t size)
    {
        if (b.size() < size)
            b.resize (size, 0);
    }

    void putText (Bytes& b, std::size_t position, const std::string& text)
    {
        // The gap is zero-filled, so writing "ab" at 10 into an empty buffer gives ten zero bytes,
        // then 'a' and 'b'.
        ensureSize (b, position + text.size());
        std::memcpy (b.data() + position, text.data(), text.size());
    }

    void putWord (Bytes& b, std::size_t position, int value)
    {
        ensureSize (b, position + 2);
        // Big-endian low 16 bits: 258 becomes 0x01 0x02, and -1 becomes 0xff 0xff.
        b[position]     = (std::uint8_t) ((value >> 8) & 0xff);
        b[position + 1] = (std::uint8_t) (value & 0xff);
    }

    void putLong (Bytes& b, std::size_t position, std::uint32_t value)
    {
        ensureSize (b, position + 4);

        // Byte i takes bits 31-24, 23-16, 15-8, then 7-0, so 0x01020304 is written as 01 02 03 04.
        for (int i = 0; i < 4; ++i)
            b[position + (std::size_t) i] = (std::uint8_t) (value >> (24 - 8 * i));
    }

    std::string padName (const std::string& name, std::size_t length)
    {
        // The name is cut to length, then padded with spaces, so "Pad" at 20 becomes "Pad"
        // followed by 17 spaces.
        auto padded = name.substr (0, length);
        padded.resize (length, ' ');
        return padded;
    }

    //==============================================================================
    Bytes makeDescriptionList (const std::vector<Description>& entries)
    {
        Bytes list;
        putWord (list, 0, 258);
        putWord (list, 2, (int) entries.size());

        for (auto& e : entries)
        {
            auto at = list.size();
            // The name is cut to 127 characters, so the length word, which counts the terminator,
            // is at most 128.
            auto name = e.name.substr (0, 127);
            putWord (list, at, 0);
            putWord (list, at + 2, e.id);
            // No default (any negative value) is written as 65535.
            putWord (list, at + 4, e.defaultValue < 0 ? 65535 : e.defaultValue);
            putWord (list, at + 6, (int) name.size() + 1);
            putText (list, at + 8, name);
            list.push_back (0);
        }

        return list;
    }

    Bytes makeVptBlock (const std::vector<TableEntry>& entries)
    {
        Bytes block;
        putWord (block, 0, 3);
        putWord (block, 2, (int) entries.size());

        for (auto& e : entries)
        {
            // Each field keeps only its low byte, so the default value -1 is stored as 0xff.
            block.push_back ((std::uint8_t) e.subSystem);
            block.push_back ((std::uint8_t) e.id);
            block.push_back ((std::uint8_t) e.value);
            block.push_back ((std::uint8_t) e.controller);
        }

        return block;
    }

    //==============================================================================
    int programListBase (int layers)
    {
        // One layer gives 250 + 318 = 568. At 32 layers or more the base is 249 + 318 × 32 =
        // 10425, one less than the general formula.
        return layers >= 32 ? 249 + 318 * 32 : 250 + 318 * layers;
    }

    Bytes makeProgramRecord (const ProgramSpec& spec)
    {
        // The layer count is clamped, so 0 becomes 1 and 40 becomes 32.
        auto layers = std::clamp (spec.layers, 1, 32);
        auto base = (std::size_t) programListBase (layers);

        // The record is pre-sized to the base, so every fixed field and layer head lands in zeros,
        // and the lists are appended after it.
        Bytes r (base, 0);
        putText (r, 0, padName (spec.name));
        putText (r, 20, "MR6");
        r[23] = 4;
        r[24] = 9;
        putText (r, 25, "MR6");
        r[28] = 3;
        r[29] = 3;
        r[30] = (std::uint8_t) spec.category;
        r[31] = (std::uint8_t) spec.subcategory;

        auto keywords = spec.keywords.substr (0, 22);
        // The length byte counts a terminator. The byte after the keywords is still zero from the
        // pre-sizing, and 37 + 22 stays below offset 60.
        r[36] = (std::uint8_t) (keywords.size() + 1);
        putText (r, 37, keywords);

        r[60] = (std::uint8_t) layers;
        r[61] = 0x01;
        // The value passes through int8 so that a negative level keeps its two's complement byte:
        // -3 is stored as 0xfd.
        r[80] = (std::uint8_t) (std::int8_t) spec.level;
        r[83] = (std::uint8_t) spec.pan;
        r[108] = spec.insertChain > 0 ? 1 : 0;
        putWord (r, 109, spec.insertChain);
        // The send level uses the low seven bits, and the top bit flags that an aux chain is set.
        r[111] = (std::uint8_t) ((spec.aux1Send & 0x7f) | (spec.aux1Chain > 0 ? 0x80 : 0));
        r[112] = (std::uint8_t) ((spec.aux2Send & 0x7f) | (spec.aux2Chain > 0 ? 0x80 : 0));
        putWord (r, 121, spec.aux1Chain);
        putWord (r, 133, spec.aux2Chain);
        r[157] = spec.organ ? (std::uint8_t) 'x' : (std::uint8_t) 'z';

        // Layer data is carried, not interpreted: give each layer a recognisable head.
        for (int l = 0; l < layers; ++l)
        {
            // Layer l starts 318 bytes after layer l − 1, and the first starts at 158.
            auto at = 158 + 318 * (std::size_t) l;

            if (at + 4 <= r.size())
            {
                r[at] = (std::uint8_t) (l + 1);
                r[at + 1] = 0x40;
            }
        }

        auto list = makeDescriptionList (spec.descriptions);
        auto table = makeVptBlock (spec.table);
        r.insert (r.end(), list.begin(), list.end());
        r.insert (r.end(), table.begin(), table.end());
        // Trailer bytes are appended as zeros, and a negative count adds nothing.
        r.resize (r.size() + (std::size_t) std::max (0, spec.trailerBytes), 0);
        return r;
    }

    //==============================================================================
    Bytes makeFxChainRecord (const FxChainSpec& spec)
    {
        auto count = (int) spec.effects.size();
        // Two effects put the header at 26 + 8 = 34.
        auto header = (std::size_t) (26 + 4 * count);

        Bytes r;
        putText (r, 0, padName (spec.name));
        putText (r, 20, "MR6");
        // Zero-filling to header + 350 keeps the count byte at header + 349 inside the buffer.
        ensureSize (r, header + 350);

        // The preamble holds one four-byte word per effect; no 0x14 after two zeros before the header.
        for (std::size_t i = 23; i + 2 < header; ++i)
            r[i] = (std::uint8_t) (1 + (i % 7));

        // With no effects the header is at 26, so the preamble fill touched only byte 23 before
        // these two zeros.
        r[header - 2] = 0;
        r[header - 1] = 0;
        r[header] = 0x14;
        r[header + 349] = (std::uint8_t) count;

        for (auto& e : spec.effects)
        {
            // Effects are appended after the 350-byte header window: type, a zero word, 0x7f00,
            // the word count, then the data words.
            auto at = r.size();
            putWord (r, at, e.typeId);
            putWord (r, at + 2, 0);
            putWord (r, at + 4, 0x7f00);
            putWord (r, at + 6, e.words);

            for (int w = 0; w < e.words; ++w)
                putWord (r, at + 8 + 2 * (std::size_t) w, (w * 37 + e.typeId) & 0x7f);
        }

        auto list = makeDescriptionList (spec.descriptions);
        r.insert (r.end(), list.begin(), list.end());
        return r;
    }

    //==============================================================================
    Bytes makeZone (const ZoneSpec& spec)
    {
        Bytes z;
        // This is a 44-byte zone head, with the list-one count as a long at 40.
        ensureSize (z, 44);
        z[0] = 0x03;
        z[1] = 0x1B;
        z[2] = (std::uint8_t) spec.status;
        z[3] = 1;
        z[13] = (std::uint8_t) spec.level;
        z[18] = (std::uint8_t) spec.lowKey;
        z[19] = (std::uint8_t) spec.highKey;
        putLong (z, 40, (std::uint32_t) spec.listOneCount);

        // List 1: every third entry a full 53-byte one, the others 3-byte empty ones.
        for (int i = 0; i < spec.listOneCount; ++i)
        {
            auto at = z.size();

            // With the default count of 28, the ten entries 0, 3, …, 27 are full and the eighteen
            // others are 3 bytes, giving 10 × 53 + 18 × 3 = 584 bytes.
            if (i % 3 != 0)
            {
                ensureSize (z, at + 3);
                z[at + 2] = 0xFF;
            }
            else
            {
                ensureSize (z, at + 53);
                z[at] = (std::uint8_t) i;
                z[at + 2] = (std::uint8_t) (i + 1);
                putWord (z, at + 3, i * 3);
                putWord (z, at + 13, 0);
                putWord (z, at + 15, 127);
                z[at + 17] = 64;
            }
        }

        auto listOneEnd = z.size();
        // Writing at listOneEnd + 4 leaves four zero bytes before the list-two count.
        putLong (z, listOneEnd + 4, (std::uint32_t) spec.listTwoCount);

        // List 2: the first two entries full (157 bytes), the rest 4-byte empty ones.
        for (int i = 0; i < spec.listTwoCount; ++i)
        {
            auto at = z.size();

            // The default of 46 entries gives 2 × 157 + 44 × 4 = 490 bytes.
            if (i >= 2)
            {
                ensureSize (z, at + 4);
                z[at + 3] = 0xFF;
            }
            else
            {
                ensureSize (z, at + 157);
                z[at + 2] = (std::uint8_t) i;
                z[at + 3] = (std::uint8_t) (i + 1);
                putWord (z, at + 4, 100 + i);
            }
        }

        static const int kinds[8]   = { 0, 1, 2, 3, 4, 0, 1, 7 };
        static const int lengths[8] = { 10, 12, 21, 39, 9, 10, 12, 6 };

        // Each of the eight blocks holds its kind as a long at offset 2, which fits even the
        // shortest 6-byte block.
        for (int b = 0; b < 8; ++b)
        {
            auto at = z.size();
            ensureSize (z, at + (std::size_t) lengths[b]);
            putLong (z, at + 2, (std::uint32_t) kinds[b]);
        }

        // The zone section: plain layout (T + 41 not 1), one body of 40 bytes, three sub-blocks.
        auto t = z.size() + 4;
        // The section starts four bytes past the blocks. It is 51 bytes, ending in the body length
        // word 40 at t + 50.
        ensureSize (z, t + 51);
        z[t + 4] = 1;
        z[t + 5] = (std::uint8_t) spec.channel;
        // Tempo is stored in hundredths, so 120 becomes 12000. Anything above 655 overflows the
        // 16-bit word.
        putWord (z, t + 16, spec.tempo * 100);
        z[t + 18] = (std::uint8_t) spec.lowKey;
        z[t + 19] = (std::uint8_t) spec.highKey;
        z[t + 48] = 1;
        putWord (z, t + 50, 40);

        // The three sub-blocks follow the 40-byte body, each 14 bytes on from the last, with its
        // length word 8 at offset 5.
        auto c = t + 51 + 40;

        for (int k = 0; k < 3; ++k)
        {
            ensureSize (z, c + 7);
            z[c + 3] = 1;
            putWord (z, c + 5, 8);
            c = c + 6 + 8;
        }

        auto d = c;
        auto tailCount = 8;
        // The tail is 56 bytes plus 4 per entry: 56 + 32 = 88 bytes.
        ensureSize (z, d + 56 + 4 * (std::size_t) tailCount);
        z[d + 2] = (std::uint8_t) spec.channel;
        putWord (z, d + 19, spec.tempo * 100);
        putWord (z, d + 45, spec.program);
        putWord (z, d + 52, tailCount);
        z[d + 55] = 7;
        return z;
    }

    Bytes makeSetupRecord (const SetupSpec& spec)
    {
        // The fixed 462-byte setup head comes first, with zones appended after it.
        Bytes r (462, 0);
        putText (r, 0, padName (spec.name));
        putText (r, 20, "MR6");

        // At most 15 zones are written, even though the table below has 16 rows.
        auto zones = std::min<std::size_t> (spec.zones.size(), 15);
        r[67] = (std::uint8_t) zones;

        // All 16 rows are written. Rows past the zone count get a zero enable flag and program 0.
        for (std::size_t k = 0; k < 16; ++k)
        {
            auto program = k < zones ? spec.zones[k].program : 0;
            putWord (r, 102 + 2 * k, 0);
            r[70 + k] = (std::uint8_t) (k < zones ? 1 : 0);
            // Only the program's low seven bits are kept.
            r[199 + 2 * k] = (std::uint8_t) (program & 0x7f);
        }

        for (std::size_t k = 0; k < zones; ++k)
        {
            auto zoneSpec = spec.zones[k];
            // The setup tempo overrides the zone's own tempo on a copy, so the caller's spec is
            // left unchanged.
            zoneSpec.tempo = spec.tempo;
            auto zone = makeZone (zoneSpec);
            // This rewrites the first two bytes with 0x03 0x1B, the same values makeZone already
            // set.
            putWord (zone, 0, 0x031B);
            r.insert (r.end(), zone.begin(), zone.end());
        }

        // Setup trailer bytes are zeros, as in program records.
        r.resize (r.size() + (std::size_t) std::max (0, spec.trailerBytes), 0);
        return r;
    }
}
