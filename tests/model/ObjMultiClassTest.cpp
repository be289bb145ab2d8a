/*
 * Tests ObjMultiClass against setup records built byte by byte: a 462-byte patterned common part
 * whose byte 67 gives the zone count, the zones back to back, then filler. makeZone lays out one
 * zone and reports its section start T and section end D. loadMulti must find these positions by
 * walking each zone's two lists, its eight variable-length blocks and a section whose length
 * depends on a rule byte. getParameterValue is then read by section, zone and id against values
 * planted at known offsets. Other tests feed short, oversized, random and shared-builder records.
 */
#include "model/ObjMultiClass.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using ByteVector = std::vector<juce::uint8>;

    // Writes value as a big-endian 16-bit word; a negative value keeps its low 16 bits, so -100 is
    // stored as 0xff 0x9c.
    void putWord (ByteVector& b, size_t at, int value)
    {
        b[at] = (juce::uint8) ((value >> 8) & 0xff);
        b[at + 1] = (juce::uint8) (value & 0xff);
    }

    // Writes value as a big-endian 32-bit long, most significant byte first.
    void putLong (ByteVector& b, size_t at, juce::uint32 value)
    {
        for (int i = 0; i < 4; ++i)
            b[at + (size_t) i] = (juce::uint8) (value >> (24 - 8 * i));
    }

    enum class SectionRule
    {
        countedSteps,     // byte T + 41 is 1
        jumps,            // T + 41 is not 1, with the optional jumps taken
        plain             // T + 41 is not 1, no jumps
    };

    struct ZoneShape
    {
        // true marks a short entry; the default gives long, short, long, short, long in both
        // lists.
        std::vector<bool> listOneShort { false, true, false, true, false };
        std::vector<bool> listTwoShort { false, true, false, true, false };
        // makeZone writes each kind at offset 2 of its block, and the kind also sets the block's
        // length.
        std::array<juce::uint32, 8> blockKinds { 0, 1, 2, 3, 4, 5, 0, 9 };
        SectionRule rule = SectionRule::countedSteps;
        int tailCount = 20;
        int tailFlag = 7;      // byte D + 55
        int marker = 0;        // makes zones tell apart
    };

    struct BuiltZone
    {
        ByteVector bytes;
        int t = 0, d = 0;
    };

    // Fills the 52 bytes starting at D; marker shifts the pattern, so zones built with different
    // markers differ there.
    int trailerPattern (int k, int marker)  { return (k * 11 + 5 + marker) & 0xff; }

    /** One zone as the instrument stores it; T and D are relative to the zone's first byte. */
    BuiltZone makeZone (const ZoneShape& shape)
    {
        BuiltZone z;
        auto& b = z.bytes;
        // Builds the 40-byte zone header. Bytes stored unsigned here are read back signed, so 0xfe
        // at 5 reads as -2, 0x80 at 14 as -128 and 0xf0 at 20 as -16. Byte 23 reads 9 + 1 = 10 for
        // the zone with marker 1.
        b.assign (40, 0);
        b[0] = 0x03; b[1] = 0x1b; b[2] = 2; b[3] = 200; b[5] = 0xfe; b[6] = 7;
        putWord (b, 11, -100); b[13] = 150; b[14] = 0x80; b[15] = 5;
        b[18] = 36; b[19] = 96; b[20] = 0xf0; putWord (b, 21, 258); b[23] = (juce::uint8) (9 + shape.marker);
        putWord (b, 27, -32768); putWord (b, 29, 64);
        for (int i = 31; i <= 35; ++i) b[(size_t) i] = (juce::uint8) i;

        b.resize (44, 0);
        // List one's entry count is the long at 40, and its entries follow directly: 3 bytes
        // ending in 0xff for a short entry, 53 for a long one.
        putLong (b, 40, (juce::uint32) shape.listOneShort.size());

        for (size_t i = 0; i < shape.listOneShort.size(); ++i)
        {
            const auto e = b.size();

            if (shape.listOneShort[i])
            {
                b.insert (b.end(), { 0, 0, 0xff });
                continue;
            }

            b.resize (e + 53, 0);
            b[e + 2] = (juce::uint8) i;
            putWord (b, e + 3, 1000 + (int) i + shape.marker);
            putWord (b, e + 13, -(int) i - 1);
            putWord (b, e + 15, 300 + (int) i);
            b[e + 17] = 0xfa; b[e + 20] = 20; b[e + 22] = 0x81;
        }

        const auto listOneEnd = b.size();
        // Eight bytes separate the lists, and list two's count is the long in the last four of
        // them; its short entries take 4 bytes and its long ones 157.
        b.resize (listOneEnd + 8, 0);
        putLong (b, listOneEnd + 4, (juce::uint32) shape.listTwoShort.size());

        for (size_t i = 0; i < shape.listTwoShort.size(); ++i)
        {
            const auto f = b.size();

            if (shape.listTwoShort[i])
            {
                b.insert (b.end(), { 0, 0, 0, 0xff });
                continue;
            }

            b.resize (f + 157, 0);
            b[f + 2] = (juce::uint8) i; b[f + 3] = (juce::uint8) (10 + i);
            putWord (b, f + 4, 2000 + (int) i + shape.marker);
            putWord (b, f + 24, -2); putWord (b, f + 26, 77);
            b[f + 32] = 32; b[f + 34] = 0xde; b[f + 44] = 0xfd;
            for (int k = 45; k <= 54; ++k) b[f + (size_t) k] = (juce::uint8) k;
        }

        for (auto kind : shape.blockKinds)
        {
            // Kinds 0 to 4 have their own lengths and any other kind takes 6, so the default kinds
            // add 10 + 12 + 21 + 39 + 9 + 6 + 10 + 6 = 113 bytes.
            static const std::map<juce::uint32, size_t> lengths { { 0, 10 }, { 1, 12 }, { 2, 21 }, { 3, 39 }, { 4, 9 } };
            const auto length = lengths.count (kind) ? lengths.at (kind) : (size_t) 6;
            const auto at = b.size();
            b.resize (at + length, 0);
            putLong (b, at + 2, kind);
        }

        b.resize (b.size() + 4, 0);
        // T follows four more bytes; for the default shape it is 44 + 165 + 8 + 479 + 113 + 4 =
        // 813.
        const auto t = b.size();
        z.t = (int) t;

        // The section is taken from a 100-byte template and cut to the rule's length, so D - T is
        // 91, 97 or 69. The word 12345 at T + 16 reads back as 470/17, byte T + 41 as 470/9, and
        // 0xec at T + 21 as 470/12 = -20.
        ByteVector s (100, 0);
        s[4] = 4; s[5] = 5; s[6] = 6; s[7] = 7; s[8] = 8; s[11] = 11; s[13] = 13; s[15] = 15;
        putWord (s, 16, 12345); s[18] = 18; s[19] = 19; s[21] = 0xec; s[22] = 22; s[23] = 23;
        s[26] = 26; s[37] = 37; s[39] = 39; s[45] = 45;
        int sectionLength = 0;

        switch (shape.rule)
        {
            case SectionRule::countedSteps:
                s[41] = 1; s[51] = 5; s[62] = 3; s[71] = 4; s[85] = 10;
                sectionLength = 91;
                break;

            case SectionRule::jumps:
                s[41] = 2; s[48] = 1; putWord (s, 50, 16);
                s[70] = 1; putWord (s, 72, 8);
                s[90] = 1; putWord (s, 92, 4);
                sectionLength = 97;
                break;

            case SectionRule::plain:
                s[41] = 0xfe;
                sectionLength = 69;
                break;
        }

        s.resize ((size_t) sectionLength);
        b.insert (b.end(), s.begin(), s.end());

        const auto d = b.size();
        z.d = (int) d;
        // The trailer holds 56 bytes plus four per tail entry, so the default 20 entries end the
        // zone at D + 136, which is 904 + 136 = 1040 bytes for the default shape.
        b.resize (d + 56 + 4 * (size_t) shape.tailCount, 0);

        for (int k = 0; k < 52; ++k)
            b[d + (size_t) k] = (juce::uint8) trailerPattern (k, shape.marker);

        putWord (b, d + 52, shape.tailCount);

        // Every byte from D + 54 on holds its distance from D, so D + 56 reads 56 and D + 60 reads
        // 60. D + 55 is then overwritten with the tail flag, and a flag of 1 makes loading rotate
        // the tail.
        for (size_t k = d + 54; k < b.size(); ++k)
            b[k] = (juce::uint8) (k - d);

        b[d + 55] = (juce::uint8) shape.tailFlag;
        return z;
    }

    int commonPattern (int i)                      { return (i * 37 + 11) & 0xff; }

    /** A setup record: a patterned common part with the zone count, the zones, then further data. */
    juce::MemoryBlock makeMultiRecord (const std::vector<BuiltZone>& zones, size_t furtherBytes = 4042, int zoneCount = -1)
    {
        // The common part is patterned so each expected value can be computed from its offset;
        // only bytes 20 to 22 and the count at 67 break the pattern.
        ByteVector b (462);

        for (int i = 0; i < 462; ++i)
            b[(size_t) i] = (juce::uint8) commonPattern (i);

        b[20] = 'M'; b[21] = 'R'; b[22] = '6';
        // zoneCount lets a record claim more zones than it holds; the cast to one byte makes 255
        // the largest claim.
        b[67] = (juce::uint8) (zoneCount >= 0 ? zoneCount : (int) zones.size());

        for (auto& z : zones)
            b.insert (b.end(), z.bytes.begin(), z.bytes.end());

        // The filler of 0xaa follows the last zone; 4042 bytes is also the trailer size given to
        // the shared builder in the last test.
        b.insert (b.end(), furtherBytes, (juce::uint8) 0xaa);
        return ModelFixtures::toBlock (b);
    }

    ZoneShape shapeWith (SectionRule rule, int marker)
    {
        ZoneShape shape;
        shape.rule = rule;
        shape.marker = marker;
        return shape;
    }

    struct MultiFixture : public ::testing::Test
    {
        MultiFixture()
        {
            // Makes one zone for each section rule, with markers 0 to 2, so their header byte 23,
            // list words and trailers differ.
            zones = { makeZone (shapeWith (SectionRule::countedSteps, 0)),
                      makeZone (shapeWith (SectionRule::jumps, 1)),
                      makeZone (shapeWith (SectionRule::plain, 2)) };
            record = makeMultiRecord (zones);
        }

        std::vector<BuiltZone> zones;
        juce::MemoryBlock record;
        ObjMultiClass multi;
    };
}

TEST_F (MultiFixture, ZoneTablesFollowBothSectionRules)
{
    ASSERT_GE (zones[0].bytes.size(), 1000u);
    EXPECT_EQ (zones[0].d - zones[0].t, 91);
    EXPECT_EQ (zones[1].d - zones[1].t, 97);
    EXPECT_EQ (zones[2].d - zones[2].t, 69);

    multi.loadMulti (record);

    int start = 462;

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (multi.getZoneOffset (i), start) << i;
        EXPECT_EQ (multi.getZoneSize (i), (int) zones[(size_t) i].bytes.size()) << i;
        start += (int) zones[(size_t) i].bytes.size();

        auto* zone = multi.getZone (i);
        ASSERT_TRUE (zone->hasPositions());
        EXPECT_EQ (zone->getSectionStart(), zones[(size_t) i].t) << i;
        EXPECT_EQ (zone->getSectionEnd(), zones[(size_t) i].d) << i;
        EXPECT_EQ (zone->getTrailerStart(), zones[(size_t) i].d + 45) << i;
        EXPECT_EQ (zone->getListOneCount(), 5);
        EXPECT_EQ (zone->getListTwoCount(), 5);
        EXPECT_EQ (zone->getZoneBytes(), ModelFixtures::toBlock (zones[(size_t) i].bytes));
    }

    // Index 3 lies past the three loaded zones and gives offset 0, while index 16 is outside 0 to
    // 15 and gives nullptr.
    EXPECT_EQ (multi.getZoneOffset (3), 0);
    EXPECT_EQ (multi.getZoneCount(), 3);
    EXPECT_EQ (multi.getMultiRecord(), record);
    EXPECT_EQ (multi.getZone (16), nullptr);
}

TEST_F (MultiFixture, CommonSectionsReadTheCommonPart)
{
    multi.loadMulti (record);

    // byteAt and wordAt recompute the common pattern, wordAt as a signed big-endian pair, so each
    // case names the offset its section and id should read.
    const auto byteAt = [] (int p) { return commonPattern (p); };
    const auto wordAt = [] (int p) { return (int) (juce::int16) (juce::uint16) ((commonPattern (p) << 8) | commonPattern (p + 1)); };

    struct Case { int section, id, expected; };
    // Several sections read the same place, such as 21/3162 and 272/0, which both read the word at
    // 294. Some cases add two bytes, and an unknown id or section such as 99 answers 0.
    const Case cases[] = {
        { 3, 15, byteAt (38) }, { 3, 16, byteAt (39) }, { 3, 22, byteAt (46) }, { 3, 24, byteAt (48) },
        { 3, 27, byteAt (27) }, { 3, 36, byteAt (36) }, { 3, 29, 0 },
        { 13, 5, byteAt (75) + byteAt (91) }, { 13, 16, 0 },
        { 15, 3002, byteAt (72) + byteAt (88) }, { 21, 3162, wordAt (294) }, { 46, 3175, byteAt (313) },
        { 15, 3016, 0 },
        { 17, 2, wordAt (106) }, { 19, 3, byteAt (205) }, { 23, 15, wordAt (164) }, { 25, 0, byteAt (231) },
        { 27, 99, byteAt (301) }, { 29, 0, byteAt (307) }, { 31, 0, byteAt (303) }, { 33, 0, byteAt (309) },
        { 271, 0, byteAt (312) }, { 272, 0, wordAt (294) }, { 311, 0, byteAt (313) }, { 312, 0, wordAt (296) },
        { 99, 1, 0 },
    };

    for (auto& c : cases)
        EXPECT_EQ (multi.getParameterValue (c.section, 0, c.id), c.expected) << c.section << "/" << c.id;

    // A zero first byte of a 3000 code answers 0.
    auto zeroed = record;
    // Byte 75 is the first byte of the 13/5 sum, so zeroing it makes the whole value 0 rather than
    // byteAt (91).
    static_cast<juce::uint8*> (zeroed.getData())[75] = 0;
    multi.loadMulti (zeroed);
    EXPECT_EQ (multi.getParameterValue (13, 0, 5), 0);
}

TEST_F (MultiFixture, ZoneSectionsReadTheZoneObjects)
{
    multi.loadMulti (record);

    const auto d1 = zones[1].d;
    const auto trailer = [&] (int k) { return trailerPattern (k, 1); };
    // These helpers mirror trailerPattern with marker 1, because every case below reads zone 1.
    const auto signedTrailer = [&] (int k) { return (int) (juce::int8) trailer (k); };
    const auto trailerWord = [&] (int k) { return (int) (juce::int16) (juce::uint16) ((trailer (k) << 8) | trailer (k + 1)); };
    const auto trailerLong = [&] (int k) { return (int) (((juce::uint32) trailer (k) << 24) | ((juce::uint32) trailer (k + 1) << 16)
                                                         | ((juce::uint32) trailer (k + 2) << 8) | (juce::uint32) trailer (k + 3)); };
    juce::ignoreUnused (d1);

    struct Case { int section, id, expected; };
    // Zone 1 uses the jumps rule with marker 1. So list one's word 1000 + i + marker reads 1001
    // for entry 0, and list two's word 2000 + i + marker reads 2003 for entry 2. The bytes 0xfa,
    // 0x81 and 0xde come back as -6, -127 and -34.
    const Case cases[] = {
        // Fixed positions of the zone header.
        { 43, 2, 2 }, { 43, 3, 200 }, { 43, 4, -2 }, { 43, 5, 7 }, { 43, 11, -100 }, { 43, 12, 150 },
        { 43, 13, -128 }, { 43, 14, 5 }, { 43, 17, 36 }, { 43, 18, 96 }, { 43, 19, -16 }, { 43, 21, 258 },
        { 43, 22, 10 }, { 43, 31, -32768 }, { 43, 33, 64 }, { 43, 34, 31 }, { 43, 38, 35 }, { 43, 1, 0 },
        // The trailer at R = D + 45 and the tail after it.
        { 43, 93, trailerWord (45) }, { 43, 95, signedTrailer (47) }, { 43, 26, 56 }, { 43, 28, 60 },
        // List 1: entry 0 long, entry 1 short, entry 2 long.
        { 7, 0, 1001 }, { 37, 2, -1 }, { 70, 23, 302 }, { 441, 24, 20 }, { 7, 25, -127 }, { 7, 26, -6 },
        { 7, 27, 2 }, { 7, 21, 0 }, { 7, 10, 0 }, { 7, 50, 0 }, { 7, -1, 0 },
        // List 2: entry 0 long, entry 1 short, entry 2 long.
        { 39, 200, 2003 }, { 41, 202, -2 }, { 111, 203, 77 }, { 39, 204, 32 }, { 39, 205, -34 },
        { 39, 206, 2 }, { 39, 207, 12 }, { 39, 208, 53 }, { 39, 209, 54 }, { 39, 210, 45 }, { 39, 217, 52 },
        { 39, 218, -3 }, { 39, 219, 53 }, { 39, 220, 0 }, { 39, 100, 0 }, { 39, 500, 0 },
        // The section end D.
        { 35, 257, signedTrailer (2) }, { 35, 260, trailerLong (3) }, { 35, 281, trailerLong (27) },
        { 35, 285, trailerLong (31) }, { 35, 262, signedTrailer (7) }, { 35, 273, signedTrailer (18) },
        { 35, 274, signedTrailer (17) }, { 35, 275, signedTrailer (18) }, { 35, 276, trailerWord (19) },
        { 35, 290, trailerWord (34) }, { 35, 291, trailerWord (36) }, { 35, 278, signedTrailer (23) },
        { 35, 288, signedTrailer (33) }, { 35, 261, 0 },
        { 35, 292, trailerWord (19) < 20 ? 120 : trailerWord (19) / 100 },
        // The section start T.
        { 470, 1, 13 }, { 470, 2, 15 }, { 470, 3, 37 }, { 470, 4, 39 }, { 470, 5, 5 }, { 470, 6, 4 },
        { 470, 7, 7 }, { 470, 8, 23 }, { 470, 9, 2 }, { 470, 12, -20 }, { 470, 11, 8 }, { 470, 13, 22 },
        { 470, 14, 26 }, { 470, 15, 45 }, { 470, 16, 6 }, { 470, 17, 12345 }, { 470, 18, 45 },
        { 470, 19, 18 }, { 470, 20, 19 }, { 470, 21, 11 }, { 470, 10, 0 },
    };

    for (auto& c : cases)
        EXPECT_EQ (multi.getParameterValue (c.section, 1, c.id), c.expected) << c.section << "/" << c.id;

    // Section 4 always reads zone 0: v = 12345 there.
    EXPECT_EQ (multi.getParameterValue (4, 2, 100), 123);
    EXPECT_EQ (multi.getParameterValue (4, 2, 101), 0);
    EXPECT_EQ (multi.getParameterValue (4, 2, 102), 45);

    // Zones outside 0..15 answer 0.
    EXPECT_EQ (multi.getParameterValue (43, 16, 2), 0);
    EXPECT_EQ (multi.getParameterValue (43, -1, 2), 0);
}

TEST_F (MultiFixture, SectionEndOfEachRuleGivesItsTempo)
{
    // The trailer's signed word at D + 19: 120 below 20, else a hundredth of it.
    for (auto word : { 0, 19, 20, 12000, -5 })
    {
        // Only the word at D + 19 differs per pass: 19 and -5 give 120, 20 gives 20 / 100 = 0 and
        // 12000 gives 120.
        auto shape = shapeWith (SectionRule::jumps, 0);
        auto zone = makeZone (shape);
        putWord (zone.bytes, (size_t) zone.d + 19, word);
        multi.loadMulti (makeMultiRecord ({ zone }));
        EXPECT_EQ (multi.getParameterValue (35, 0, 292), word < 20 ? 120 : word / 100) << word;
    }
}

TEST_F (MultiFixture, TailIsConvertedOnceInsideTheZone)
{
    auto shape = shapeWith (SectionRule::countedSteps, 0);
    shape.tailFlag = 1;
    auto zone = makeZone (shape);
    zone.bytes[(size_t) zone.d + 59] = 1;    // would ask for a second rotation
    const auto original = makeMultiRecord ({ zone, zones[1] });

    multi.loadMulti (original);
    // The rotation happens in the zone's own bytes only; the stored record stays exactly as
    // loaded.
    EXPECT_EQ (multi.getMultiRecord(), original);

    const auto& loaded = multi.getZone (0)->getZoneBytes();
    const auto* bytes = static_cast<const juce::uint8*> (loaded.getData());
    const auto d = (size_t) zone.d;

    // Loaded byte D + 54 + k equals original byte D + 54 + (k + 4) % 12, a rotation of twelve
    // bytes by four. So loaded D + 54 holds original D + 58, and original D + 60 now sits at D +
    // 56, where id 26 reads.
    for (size_t k = 0; k < 12; ++k)
        EXPECT_EQ (bytes[d + 54 + k], zone.bytes[d + 54 + (k + 4) % 12]) << k;

    // Reads of the rotated tail, and no change from walking again.
    EXPECT_EQ (multi.getParameterValue (43, 0, 26), (int) (juce::int8) zone.bytes[d + 60]);
    const auto copy = loaded;
    // Walking the zone tables again must not rotate the tail a second time, nor touch the record
    // or zone 1.
    multi.buildZoneTables();
    EXPECT_EQ (multi.getZone (0)->getZoneBytes(), copy);
    EXPECT_EQ (multi.getMultiRecord(), original);
    EXPECT_EQ (multi.getZone (1)->getZoneBytes(), ModelFixtures::toBlock (zones[1].bytes));
}

TEST_F (MultiFixture, TailConversionNeverReachesIntoTheNextZone)
{
    auto shape = shapeWith (SectionRule::plain, 0);
    shape.tailFlag = 1;
    shape.tailCount = 2;    // the zone ends at D + 64: twelve tail bytes do not fit
    shape.listTwoShort = { false, false, false, false, false };
    auto zone = makeZone (shape);
    ASSERT_GE (zone.bytes.size(), 1000u);

    multi.loadMulti (makeMultiRecord ({ zone, zones[1] }));
    // With every list two entry long, the zone grows by 2 × 153 = 306 bytes, giving T = 1119 and D
    // = 1188. It then ends at D + 64, short of the D + 66 that a twelve-byte tail from D + 54
    // needs, so both zones must load unchanged.
    EXPECT_EQ (multi.getZone (0)->getZoneBytes(), ModelFixtures::toBlock (zone.bytes));
    EXPECT_EQ (multi.getZone (1)->getZoneBytes(), ModelFixtures::toBlock (zones[1].bytes));
}

TEST_F (MultiFixture, LoadZoneAcceptsOnlyIndexesOfZoneObjects)
{
    multi.loadMulti (record);
    const auto replacement = ModelFixtures::toBlock (zones[2].bytes);

    struct Case { int n; bool accepted; };
    // Cases run in order against the three-zone record. Each accepted load sets the change code to
    // its index, and 470/9 then reads -2 from the plain zone's 0xfe at T + 41.
    const Case cases[] = { { -1, false }, { 16, false }, { 5, false }, { 4, true }, { 0, true } };

    for (auto& c : cases)
    {
        EXPECT_EQ (multi.loadZone (replacement, c.n), c.accepted) << c.n;

        if (c.accepted)
        {
            EXPECT_EQ (multi.getChangeCode(), c.n);
            EXPECT_EQ (multi.getZone (c.n)->getZoneBytes(), replacement);
            EXPECT_EQ (multi.getParameterValue (470, c.n, 9), -2);
        }
    }

    // A zone of 16 or more in the record cannot open indexes past 15.
    auto many = makeMultiRecord (zones, 100, 255);
    multi.loadMulti (many);
    EXPECT_FALSE (multi.loadZone (replacement, 16));
    EXPECT_TRUE (multi.loadZone (replacement, 15));
}

TEST_F (MultiFixture, ShortZonesReadAsZeroInsteadOfOldPositions)
{
    multi.loadMulti (record);
    ASSERT_NE (multi.getParameterValue (470, 1, 17), 0);

    // Zone data shorter than a walk needs.
    juce::MemoryBlock shortZone (ModelFixtures::toBlock (zones[0].bytes));
    // 999 bytes is below the 1040 a default zone needs, so the walk finds no positions. Every
    // position-based read falls back to 0, while fixed header bytes still read.
    shortZone.setSize (999);
    ASSERT_TRUE (multi.loadZone (shortZone, 1));
    EXPECT_FALSE (multi.getZone (1)->hasPositions());
    EXPECT_EQ (multi.getParameterValue (470, 1, 17), 0);
    EXPECT_EQ (multi.getParameterValue (35, 1, 276), 0);
    EXPECT_EQ (multi.getParameterValue (7, 1, 0), 0);
    EXPECT_EQ (multi.getParameterValue (43, 1, 93), 0);
    EXPECT_EQ (multi.getParameterValue (43, 1, 2), 2);      // the header is still there

    // A record too short for zones leaves the zones it names with no bytes and no positions.
    auto shortRecord = record;
    // A 999-byte record ends 537 bytes into zone 0, so zone 0 gets no bytes, while 13/5 is still
    // the sum of common bytes 75 and 91.
    shortRecord.setSize (999);
    multi.loadMulti (shortRecord);
    EXPECT_EQ (multi.getZone (0)->getZoneBytes().getSize(), 0u);
    EXPECT_EQ (multi.getParameterValue (4, 0, 100), 19);
    EXPECT_EQ (multi.getParameterValue (4, 0, 101), 1);
    EXPECT_EQ (multi.getParameterValue (13, 0, 5), commonPattern (75) + commonPattern (91));
}

TEST_F (MultiFixture, FewerZonesLeaveLaterZoneObjectsAndEmptySlotsHaveNoZones)
{
    multi.loadMulti (record);
    // The second load names one zone; zone 1 keeps its bytes from the first load even though
    // getZoneCount drops to 1.
    multi.loadMulti (makeMultiRecord ({ zones[2] }));

    EXPECT_EQ (multi.getZoneCount(), 1);
    EXPECT_EQ (multi.getZone (0)->getZoneBytes(), ModelFixtures::toBlock (zones[2].bytes));
    EXPECT_EQ (multi.getZone (1)->getZoneBytes(), ModelFixtures::toBlock (zones[1].bytes));

    // An empty record still leaves a 462-byte common part, and 13/5 then reads 0.
    multi.loadMulti ({});
    EXPECT_EQ (multi.getZoneCount(), 0);
    EXPECT_EQ (multi.getCommon().getCommonBytes().getSize(), 462u);
    EXPECT_EQ (multi.getParameterValue (13, 0, 5), 0);
    EXPECT_EQ (multi.getCommon().getFormatFlag(), 1);
}

TEST_F (MultiFixture, ZoneWalkStopsAtTheEndOfTheRecord)
{
    // The count says five zones, the record holds two and nothing after them.
    multi.loadMulti (makeMultiRecord ({ zones[0], zones[1] }, 0, 5));
    EXPECT_EQ (multi.getZoneSize (1), (int) zones[1].bytes.size());
    EXPECT_EQ (multi.getZoneOffset (2), 0);
    EXPECT_EQ (multi.getZoneSize (2), 0);
    EXPECT_FALSE (multi.getZone (2)->hasPositions());

    // A list count of 2^31 - 1 still ends at the record's end.
    auto huge = zones[0];
    // A list one count of 0x7fffffff would run far past the record. The walk stops at the record's
    // end, leaving a count no larger than the zone's bytes, and ids at 2147483647 read 0.
    putLong (huge.bytes, 40, 0x7fffffff);
    multi.loadMulti (makeMultiRecord ({ huge }, 0));
    EXPECT_LE (multi.getZone (0)->getListOneCount(), (int) huge.bytes.size());
    EXPECT_EQ (multi.getParameterValue (7, 0, 2147483647), 0);
    EXPECT_EQ (multi.getParameterValue (39, 0, 2147483647), 0);
}

// This test asserts nothing itself: it exists for the AddressSanitizer run, which fails it on
// any read outside a record's bytes.
TEST (ObjMultiClass, RandomRecordsNeverReadOutsideTheirBytes)
{
    ObjMultiClass multi;
    juce::Random random (20261212);
    const int sections[] = { 3, 4, 7, 13, 15, 17, 19, 23, 25, 35, 39, 43, 111, 272, 470 };

    for (int round = 0; round < 200; ++round)
    {
        // Record sizes range from 0 to 5999 bytes, and byte 67 gets a count of 0 to 39, so many
        // rounds claim more zones than 16 or than the bytes hold. loadZone indexes run from -2 to
        // 17, and the last id may be any int.
        juce::MemoryBlock record ((size_t) random.nextInt (6000), false);
        random.fillBitsRandomly (record.getData(), record.getSize());

        if (record.getSize() > 67)
            static_cast<juce::uint8*> (record.getData())[67] = (juce::uint8) random.nextInt (40);

        multi.loadMulti (record);
        multi.loadZone (record, random.nextInt (20) - 2);

        for (auto section : sections)
            for (int zone = 0; zone < 3; ++zone)
                for (auto id : { 0, 2, 13, 93, 102, 205, 262, 292, 3005, random.nextInt() })
                    multi.getParameterValue (section, zone, id);
    }
}

TEST (ObjMultiClass, ReadsSetupsOfTheSharedRecordBuilder)
{
    RecordBuilders::SetupSpec setup;
    setup.name = "Piano/AC Bass";
    setup.tempo = 96;
    setup.trailerBytes = 4042;

    for (int i = 0; i < 5; ++i)
    {
        RecordBuilders::ZoneSpec zone;
        zone.program = 10 + i;
        zone.lowKey = 12 * i;
        zone.highKey = 12 * i + 11;
        zone.listOneCount = i == 2 ? 25 : 28;
        zone.listTwoCount = i == 2 ? 30 : 46;
        setup.zones.push_back (zone);
    }

    // Zones from the shared builder must lie back to back from 462, with the last ending 4042
    // bytes before the record's end. The tempo 96 reads as 9600 at 470/17, as 96 at 35/292, and as
    // 96 through section 4 whatever zone is passed.
    const auto record = ModelFixtures::toBlock (RecordBuilders::makeSetupRecord (setup));
    ObjMultiClass multi;
    multi.loadMulti (record);

    ASSERT_EQ (multi.getZoneCount(), 5);
    EXPECT_EQ (multi.getZoneOffset (0), 462);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (multi.getZoneOffset (i) + multi.getZoneSize (i), i < 4 ? multi.getZoneOffset (i + 1) : (int) record.getSize() - 4042);
        EXPECT_EQ (multi.getZone (i)->getListOneCount(), i == 2 ? 25 : 28);
        EXPECT_EQ (multi.getZone (i)->getListTwoCount(), i == 2 ? 30 : 46);
        EXPECT_EQ (multi.getParameterValue (43, i, 93), 10 + i);
        EXPECT_EQ (multi.getParameterValue (43, i, 2), 2);
        EXPECT_EQ (multi.getParameterValue (43, i, 17), 12 * i);
        EXPECT_EQ (multi.getParameterValue (43, i, 18), 12 * i + 11);
        EXPECT_EQ (multi.getParameterValue (470, i, 17), 9600);
        EXPECT_EQ (multi.getParameterValue (35, i, 292), 96);
        // Section 19 with zone 0 and id i gives zone i's program in its low seven bits.
        EXPECT_EQ (multi.getParameterValue (19, 0, i), (10 + i) & 0x7f);
    }

    EXPECT_EQ (multi.getParameterValue (4, 3, 100), 96);
}
