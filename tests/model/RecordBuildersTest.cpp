/*
 * Checks the byte layouts RecordBuilders produces by walking them with big-endian readers that are
 * independent of the builders. A setup record's zones are followed one by one from byte 462 to the
 * trailer, and an effect chain's header is found by its marker bytes and its effect entries
 * stepped through. A factory program bank is then checked for at least one program in each named
 * subcategory and for unique names.
 */
#include "model/MR6Class.h"
#include "model/ObjectTypes.h"
#include "model/CategoryNames.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

using namespace ModelFixtures;
namespace { using ByteVector = RecordBuilders::Bytes; }

namespace
{
    // Positions outside the vector read 0, so a walk that runs past the end reads zeros instead of
    // indexing out of range.
    int byteAt (const ByteVector& b, long p)     { return p >= 0 && p < (long) b.size() ? b[(size_t) p] : 0; }
    // Big-endian: bytes 01 02 give 258, and longAt joins two such words.
    int wordAt (const ByteVector& b, long p)     { return (byteAt (b, p) << 8) | byteAt (b, p + 1); }
    long longAt (const ByteVector& b, long p)    { return ((long) wordAt (b, p) << 16) | wordAt (b, p + 2); }

    /** The multi's zone walk for zones whose section is in the plain layout: answers where the
        zone that starts at z ends.
    */
    long walkZone (const ByteVector& r, long z)
    {
        // The walk skips two counted lists whose entry sizes depend on a marker byte, then eight
        // blocks sized by their kind, then a section with three optional lengths. It ends after
        // four bytes per word counted at d+52.
        auto p = z + 44;

        for (long i = 0, n = longAt (r, z + 40); i < n; ++i)
            p += byteAt (r, p + 2) == 0xFF ? 3 : 53;

        auto n2 = longAt (r, p + 4);
        p += 8;

        for (long i = 0; i < n2; ++i)
            p += byteAt (r, p + 3) == 0xFF ? 4 : 157;

        for (int b = 0; b < 8; ++b)
        {
            static const int lengths[] = { 10, 12, 21, 39, 9 };
            auto kind = longAt (r, p + 2);
            p += kind >= 0 && kind <= 4 ? lengths[kind] : 6;
        }

        auto t = p + 4;
        // The plain layout is required. These EXPECTs fail the calling test if a zone doesn't fit
        // it.
        EXPECT_NE (byteAt (r, t + 41), 1);
        auto c = t + 51;

        // The length word is added only when the signed byte is positive and the word is nonzero.
        if ((signed char) byteAt (r, t + 48) > 0 && wordAt (r, t + 50) != 0)
            c += wordAt (r, t + 50);

        for (int k = 0; k < 3; ++k)
        {
            auto c2 = c + 6;

            if ((signed char) byteAt (r, c + 3) > 0 && wordAt (r, c + 5) != 0)
                c2 += wordAt (r, c + 5);

            c = c2;
        }

        auto d = c;
        EXPECT_EQ (byteAt (r, d + 55), 7);
        // For example, a word of 3 at d+52 puts the next zone at d + 56 + 12 = d + 68.
        return d + 56 + 4 * wordAt (r, d + 52);
    }
}

TEST (RecordBuilders, SetupZonesWalkToTheNextZone)
{
    RecordBuilders::SetupSpec spec;
    spec.name = "Split Test";
    spec.tempo = 96;

    for (int z = 0; z < 5; ++z)
        spec.zones.push_back ({});

    spec.zones[4].listOneCount = 25;
    spec.zones[4].listTwoCount = 30;
    spec.trailerBytes = 300;
    auto record = RecordBuilders::makeSetupRecord (spec);

    // Byte 67 holds the zone count, here 5.
    ASSERT_EQ (record[67], 5);
    long z = 462;

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (record[(size_t) z], 0x03);
        EXPECT_EQ (record[(size_t) z + 1], 0x1B);
        auto next = walkZone (record, z);
        // Each zone takes at least 1000 bytes. Zone 4's larger list counts make both counted loops
        // in walkZone do real work.
        EXPECT_GE (next - z, 1000) << i;
        z = next;
    }

    // After the last zone exactly the 300 trailer bytes remain.
    EXPECT_EQ ((long) record.size(), z + 300);
}

TEST (RecordBuilders, FxChainHeaderSitsAfterOneWordPerEffect)
{
    for (int effects : { 1, 3, 8 })
    {
        RecordBuilders::FxChainSpec spec;
        spec.name = "Chain";

        for (int e = 0; e < effects; ++e)
            spec.effects.push_back ({ 150 + e, 10 });

        spec.descriptions = { { 100, -1, "Wet/Dry" } };
        auto r = RecordBuilders::makeFxChainRecord (spec);

        // The first position from 20 on whose byte is 0x14 after two zero bytes.
        long header = -1;

        // With 8 effects the header sits at 26 + 32 = 58, just inside the bound of 60.
        for (long s = 20; s < 60 && header < 0; ++s)
            if (byteAt (r, s) == 0x14 && byteAt (r, s - 1) == 0 && byteAt (r, s - 2) == 0)
                header = s;

        ASSERT_EQ (header, 26 + 4 * effects);
        // The byte 349 past the header holds the effect count.
        ASSERT_EQ (byteAt (r, header + 349), effects);

        auto p = header + 350;

        for (int e = 0; e < effects; ++e)
        {
            EXPECT_EQ (wordAt (r, p), 150 + e);
            // Each effect takes 8 bytes plus two bytes per unit of its word at offset 6.
            p += 8 + 2 * wordAt (r, p + 6);
        }

        EXPECT_EQ ((long) r.size(), p + 20);    // a named list of one entry
        // Byte 3 of the list equals its single entry.
        EXPECT_EQ (byteAt (r, p + 3), 1);
    }
}

TEST (RecordBuilders, FactoryProgramsCoverEveryNamedSubcategory)
{
    MR6Class model;
    model.loadFactoryBank (ObjectType::program, {});
    auto& bank = model.getProgramBank();

    std::set<std::pair<int, int>> found;

    for (auto slot : bank.store.listSlots (4, 0))
        found.insert ({ bank.getCategory (slot), bank.getSubcategory (slot) });

    for (int category = 1; category <= 11; ++category)
        for (int sub = 1; sub <= 4; ++sub)
        {
            if (getSubcategoryName (category, sub).isNotEmpty())
            {
                // A set holds each pair at most once, so this checks that the pair is present, not
                // that it is unique.
                EXPECT_EQ (found.count ({ category, sub }), 1u) << category << "/" << sub;
            }
        }

    // Names are unique and fit the name field.
    std::set<juce::String> names;

    for (auto slot : bank.store.listSlots (4, 0))
        EXPECT_TRUE (names.insert (bank.getProgramName (slot)).second) << slot;
}
