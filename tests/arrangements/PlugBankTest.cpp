/*
 * Tests PlugBank's fixed-size records: the defaults in each slot, how names are encoded into 24
 * bytes, loading whole records from raw bytes, and applying and capturing records against a value
 * list or a HostParameterMap. The helpers read single bytes and big-endian 16-bit words from a
 * MemoryBlock and build blocks of identical records. As the asserts show, a bank holds 64 records
 * of 300 bytes each, 19200 bytes in all.
 */
#include "arrangements/PlugBank.h"
#include "plugin/HostParameterMap.h"

#include <gtest/gtest.h>

namespace
{
    // There is no bounds check; the caller keeps i inside the block.
    juce::uint8 byteAt (const juce::MemoryBlock& b, int i)  { return static_cast<const juce::uint8*> (b.getData())[i]; }

    // High byte first: bytes 0x1F then 0xFF give 31 * 256 + 255 = 8191.
    int wordAt (const juce::MemoryBlock& b, int i)          { return byteAt (b, i) * 256 + byteAt (b, i + 1); }

    // Names fill a 24-character field, padded with spaces on the right.
    juce::String padded (const juce::String& s)             { return s.paddedRight (' ', 24); }

    // Builds count records with every byte set to fill.
    juce::MemoryBlock makeRecords (int count, juce::uint8 fill)
    {
        juce::MemoryBlock b ((size_t) count * PlugBank::recordSize);
        b.fillWith (fill);
        return b;
    }
}

TEST (PlugBank, DefaultRecordsCarryTheirNamesProgramsAndGlobals)
{
    // globals holds the 11 bytes at offsets 56 to 66; firstProgram is the word at 24 and
    // lastProgram the word at 54, the last of 16 words.
    struct Case { int index; const char* name; int firstProgram, lastProgram; juce::uint8 globals[11]; };

    const Case cases[] =
    {
        { 0, "EDM",     42, 1346, { 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 1, "Hip Hop", 54, 993,  { 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 2, "Rock",    14, 606,  { 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 3, "------------------------", 1, 1, { 0, 0, 0, 0, 0, 0, 0, 0x7F, 0, 0, 0x40 } },
        { 63, "------------------------", 1, 1, { 0, 0, 0, 0, 0, 0, 0, 0x7F, 0, 0, 0x40 } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        auto r = PlugBank::makeDefaultRecord (c.index);
        ASSERT_EQ (r.getSize(), 300u);
        EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (r.getData()), 24), padded (c.name));
        EXPECT_EQ (wordAt (r, 24), c.firstProgram);
        EXPECT_EQ (wordAt (r, 54), c.lastProgram);

        for (int i = 0; i < 11; ++i)
            EXPECT_EQ (byteAt (r, 56 + i), c.globals[i]) << "byte " << 56 + i;

        // The pass-through tail of every default record.
        for (int i = 67; i < 300; ++i)
        {
            // Every byte from 67 to 299 is zero except the offsets listed in the switch.
            juce::uint8 expected = 0;

            switch (i)
            {
                case 69: expected = 0x40; break;
                case 78: expected = 0x6F; break;
                case 79: expected = 0x22; break;
                case 80: expected = 0x65; break;
                case 82: expected = 0x1F; break;
                case 84: expected = 0x14; break;
                case 191: expected = 0x7F; break;
                case 194: expected = 0x40; break;
                case 207: expected = 0x02; break;
                case 210: expected = 0x2D; break;
                case 212: expected = 0x31; break;
                default: break;
            }

            EXPECT_EQ (byteAt (r, i), expected) << "byte " << i;
        }
    }

    auto edm = PlugBank::makeDefaultRecord (0);
    // All 16 program words of record 0, at 24, 26 and so on up to 54.
    const int edmPrograms[] = { 42, 542, 631, 600, 521, 1373, 508, 507, 1267, 937, 1501, 1502, 1503, 1469, 1228, 1346 };

    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (wordAt (edm, 24 + 2 * k), edmPrograms[k]);
}

TEST (PlugBank, NamesAreEncodedAndDecodedByTheRecordRules)
{
    struct Case { juce::String name; juce::String stored; };

    // Names longer than 24 characters are cut, a two-byte UTF-8 character becomes one space, a tab
    // and character 160 become spaces, and characters 20 and 159 are kept as they are.
    const Case cases[] =
    {
        { "Bass", padded ("Bass") },
        { "", padded ("") },
        { "123456789012345678901234567890", "123456789012345678901234" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9"), padded ("Caf ") },
        { "a\tb", padded ("a b") },
        { juce::String::charToString (20) + "x", padded (juce::String::charToString (20) + "x") },
        { juce::String::charToString (159) + "y", padded (juce::String::charToString (159) + "y") },
        { juce::String::charToString (160) + "z", padded (" z") },
    };

    PlugBank bank;
    bank.fillDefaults();

    for (auto& c : cases)
    {
        // Slot 5 is reused, so each set replaces the previous case's name.
        bank.setRecordName (5, c.name);
        EXPECT_EQ (bank.getRecordName (5), c.stored) << c.name;
    }

    // Slots that were never set keep their defaults.
    EXPECT_EQ (bank.getRecordName (1), padded ("Hip Hop"));
    EXPECT_EQ (bank.getRecordName (40), "------------------------");
    // getNameBytes returns 23 bytes, one fewer than the 24-character name field.
    EXPECT_EQ (bank.getNameBytes (0).getSize(), 23u);
}

TEST (PlugBank, LoadingRecordsCopiesWholeRecordsOverTheBank)
{
    // copied is the count that loadRecords returns; slots below firstUntouched must hold the
    // loaded 'A' names.
    struct Case { size_t bytes; int copied; int firstUntouched; };

    // 299 bytes is less than one 300-byte record, so nothing is copied; 3050 is ten records plus
    // 50 spare bytes.
    const Case cases[] =
    {
        { 0, 0, 0 },
        { 299, 0, 0 },
        { 3000, 10, 10 },
        { 3050, 10, 10 },           // a partial record at the end is ignored
        { 19200, 64, 64 },
        { 19200 + 600, 64, 64 },    // bytes beyond 64 records are ignored
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.bytes);
        PlugBank bank;
        bank.fillDefaults();

        // Seventy records are made so that inputs longer than the bank's 64 records can be
        // offered.
        auto data = makeRecords (70, 'A');
        EXPECT_EQ (bank.loadRecords (data.getData(), c.bytes), c.copied);

        auto all = bank.getAllRecords();
        // The bank stays at 19200 bytes whatever length was loaded.
        ASSERT_EQ (all.getSize(), 19200u);

        for (int slot = 0; slot < 64; ++slot)
            EXPECT_EQ (bank.getRecordName (slot).startsWith ("AAAA"), slot < c.firstUntouched) << slot;
    }
}

TEST (PlugBank, LoadingIntoAnEmptyBankStillGivesSixtyFourRecords)
{
    // There is no fillDefaults here; slots the load does not reach still end up with default
    // records, as slot 2 reading "Rock" shows.
    PlugBank bank;
    auto data = makeRecords (2, 'B');
    bank.loadRecords (data.getData(), data.getSize());

    EXPECT_EQ (bank.getAllRecords().getSize(), 19200u);
    EXPECT_EQ (bank.getRecordName (1), "BBBBBBBBBBBBBBBBBBBBBBBB");
    EXPECT_EQ (bank.getRecordName (2), padded ("Rock"));
}

TEST (PlugBank, ApplyWritesTheTwentyFourValues)
{
    PlugBank bank;
    bank.fillDefaults();

    juce::Array<int> values;
    bank.applyRecord (PlugBank::makeDefaultRecord (0), values);

    // The 16 program words come first, so values[0] and values[15] match the first and last EDM
    // programs.
    ASSERT_EQ (values.size(), 24);
    EXPECT_EQ (values[0], 42);
    EXPECT_EQ (values[15], 1346);
    EXPECT_EQ (values[16], 1);     // 2304
    EXPECT_EQ (values[17], 1);     // 2305

    HostParameterMap map;
    bank.applyRecord (PlugBank::makeDefaultRecord (7), map);
    EXPECT_EQ (map.getValue (2305), 0);
    EXPECT_EQ (map.getValue (2309), 32512);
    EXPECT_EQ (map.getValue (2311), 64);
    EXPECT_EQ (map.getValue (11), 1);
    EXPECT_EQ (map.getValue (251), 1);
}

TEST (PlugBank, CaptureBuildsOnTheWorkingRecordAndRoundTrips)
{
    PlugBank bank;
    bank.fillDefaults();

    HostParameterMap map;
    // 8191 is captured as bytes 0x1F 0xFF at offset 24, the first program word.
    map.setValue (11, 8191);
    map.setValue (27, 300);
    map.setValue (2306, 1000);
    map.setValue (2307, 1);
    // 1000 is stored as 0x03 0xE8 at 59 and 60, and 1 and 200 (0xC8) as single bytes at 61 and 62.
    map.setValue (2308, 200);

    juce::MemoryBlock captured;
    // An empty name is stored as 24 spaces.
    bank.captureRecord (captured, map, "", 9);

    ASSERT_EQ (captured.getSize(), 300u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (captured.getData()), 24), padded (""));
    EXPECT_EQ (byteAt (captured, 24), 0x1F);
    EXPECT_EQ (byteAt (captured, 25), 0xFF);
    EXPECT_EQ (byteAt (captured, 59), 0x03);
    EXPECT_EQ (byteAt (captured, 60), 0xE8);
    EXPECT_EQ (byteAt (captured, 61), 0x01);
    EXPECT_EQ (byteAt (captured, 62), 0xC8);

    HostParameterMap restored;
    bank.applyRecord (captured, restored);

    for (auto index : { 11, 27, 2304, 2305, 2306, 2307, 2308, 2309, 2310, 2311 })
        EXPECT_EQ (restored.getValue (index), map.getValue (index)) << index;

    // After an apply, a capture carries the tail of the applied record, whatever the slot.
    auto source = PlugBank::makeDefaultRecord (5);
    // A byte in the tail that is zero in every default record is marked, so it can be traced into
    // the next capture.
    static_cast<juce::uint8*> (source.getData())[250] = 0x55;
    bank.applyRecord (source, map);
    // The capture is for slot 9, yet it keeps the marked byte from the record of slot 5 that was
    // applied.
    bank.captureRecord (captured, map, "x", 9);
    EXPECT_EQ (byteAt (captured, 250), 0x55);

    // The bank itself is not changed by a capture.
    EXPECT_EQ (bank.getRecordName (9), "------------------------");
}
