/*
 * Builds program records with a chosen layer count, description list and virtual parameter table,
 * followed by a fixed trailer. It then checks VirtualParameterTable's reads, its in-place renames
 * and byte writes, and its refusals on damaged input. The list's start moves with the layer count.
 * Each description is its name plus 8 bytes, the list and the table each begin with 4 bytes, and a
 * table row is 4 bytes. A rename resizes the record and shifts the table and the trailer, so tests
 * read both again after each edit. ControlListSet parses the extracted list and table to confirm
 * what the editor would read.
 */
#include "model/ControlListSet.h"
#include "model/VirtualParameterTable.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using RecordBuilders::Description;
    using RecordBuilders::TableEntry;

    // Appended after each record so a test can confirm that bytes past the table survive a resize
    // and end up at the record's new end.
    const std::string trailer = "AFTER-TABLE";

    /** A program record: the layers, the description list, the table and a trailer. */
    juce::MemoryBlock makeProgramRecord (int layers, const std::vector<Description>& list, const std::vector<TableEntry>& table)
    {
        RecordBuilders::ProgramSpec spec;
        spec.name = "Test Program";
        spec.layers = layers;
        spec.descriptions = list;
        spec.table = table;

        auto bytes = RecordBuilders::makeProgramRecord (spec);
        // The trailer goes straight after the builder's bytes, so it sits right behind the table.
        bytes.insert (bytes.end(), trailer.begin(), trailer.end());
        return ModelFixtures::toBlock (bytes);
    }

    // Names are stored with their terminator: 7, 10 and 6 bytes.
    const std::vector<Description> threeNames { { 10, 64, "Cutoff" }, { 11, -1, "Resonance" }, { 12, 0, "Drive" } };

    // The third field is the entry value (-1 on row 1) and the fourth the controller. Five rows
    // give a 4 + 5 × 4 = 24-byte block.
    const std::vector<TableEntry> fiveEntries { { 1, 10, 64, 74 }, { 4, 11, -1, 71 }, { 2, 12, 0, 127 },
                                                { 3, 10, 5, 1 }, { 0, 99, 7, 75 } };

    // Returns the last count bytes as a string, so the record must hold at least count bytes.
    juce::String tail (const juce::MemoryBlock& record, size_t count)
    {
        return juce::String (static_cast<const char*> (record.getData()) + record.getSize() - count, count);
    }
}

TEST (VirtualParameterTable, ListStartFollowsTheLayerCount)
{
    struct Case { int layers; int start; };
    // Each layer from 1 to 31 adds 318 bytes: 568 + 4 × 318 = 1840 and 568 + 30 × 318 = 10108,
    // while 32 layers give 10425. The word and count checks show the list and table are still
    // found at each start.
    const Case cases[] = { { 1, 568 }, { 5, 1840 }, { 31, 10108 }, { 32, 10425 } };

    for (auto& c : cases)
    {
        const auto record = makeProgramRecord (c.layers, threeNames, fiveEntries);
        EXPECT_EQ (VirtualParameterTable::getListStart (record), c.start) << c.layers;
        EXPECT_EQ (VirtualParameterTable::getVptWord (record, 2), 3) << c.layers;
        EXPECT_EQ (VirtualParameterTable::getVptEntryCount (record), 5) << c.layers;
    }
}

TEST (VirtualParameterTable, ReadsSizesEntriesAndNames)
{
    const auto record = makeProgramRecord (2, threeNames, fiveEntries);

    // Header 4, then 7 + 8, 10 + 8 and 6 + 8 bytes for the three descriptions: 51 in all, and
    // description 2 starts 15 + 18 = 33 bytes into the list.
    EXPECT_EQ (VirtualParameterTable::getDescriptionListSize (record), 4 + 15 + 18 + 14);
    // A 4-byte header plus five 4-byte rows.
    EXPECT_EQ (VirtualParameterTable::getVptBlockSize (record), 24);
    EXPECT_EQ (VirtualParameterTable::getDescriptionOffset (record, 0), 0);
    EXPECT_EQ (VirtualParameterTable::getDescriptionOffset (record, 2), 15 + 18);
    EXPECT_EQ (VirtualParameterTable::getDescriptionLength (record, 1), 10);
    EXPECT_EQ (VirtualParameterTable::getVptEntryText (record, 1), "Resonance");
    // Row 3 exists in the table but has no description, so it reads as empty, as does a negative
    // row.
    EXPECT_EQ (VirtualParameterTable::getVptEntryText (record, 3), "");
    EXPECT_EQ (VirtualParameterTable::getVptEntryText (record, -1), "");
}

TEST (VirtualParameterTable, RoundTripThroughRenameAndValueEdits)
{
    auto record = makeProgramRecord (3, threeNames, fiveEntries);
    const auto originalSize = record.getSize();
    // Kept to show that later renames move the table without altering any of its bytes.
    const auto originalTable = VirtualParameterTable::extractVptBlock (record);

    ControlListSet lists;
    // Fed the extracted pieces, the list set shows what the editor would read from this record.
    lists.parseNamedListSecond (VirtualParameterTable::extractDescriptionList (record));
    lists.parseByteQuadList (VirtualParameterTable::extractVptBlock (record));
    EXPECT_EQ (lists.getNameForEntry (1), "Resonance");
    EXPECT_EQ (lists.getDescriptionList (ControlListSet::programSource).getValue (1), -1);

    // Longer name: the record grows by the difference, the table moves unchanged.
    ASSERT_TRUE (VirtualParameterTable::cutVptText (record, 1, "Filter Resonance"));
    // Resonance took 10 bytes and the new name takes 16, so the record grows by 6.
    EXPECT_EQ (record.getSize(), originalSize + 16 - 10);
    EXPECT_EQ (VirtualParameterTable::getDescriptionLength (record, 1), 16);
    EXPECT_EQ (VirtualParameterTable::getVptEntryText (record, 0), "Cutoff");
    EXPECT_EQ (VirtualParameterTable::getVptEntryText (record, 1), "Filter Resonance");
    EXPECT_EQ (VirtualParameterTable::getVptEntryText (record, 2), "Drive");
    EXPECT_EQ (VirtualParameterTable::extractVptBlock (record), originalTable);
    EXPECT_EQ (VirtualParameterTable::getVptEntryCount (record), 5);
    // The trailer is still last, so everything after the renamed description moved along with the
    // table.
    EXPECT_EQ (tail (record, trailer.size()), juce::String (trailer));

    // Shorter name: the record shrinks.
    ASSERT_TRUE (VirtualParameterTable::cutVptText (record, 2, "Dr"));
    // Drive took 6 bytes and "Dr" takes 2, so the record's growth since the start falls from 6 to
    // 2.
    EXPECT_EQ (record.getSize(), originalSize + 6 - 4);
    EXPECT_EQ (VirtualParameterTable::getVptEntryText (record, 2), "Dr");
    EXPECT_EQ (VirtualParameterTable::extractVptBlock (record), originalTable);

    // A new entry value and controller for row 3 land in the moved table.
    ASSERT_TRUE (VirtualParameterTable::setVptByte (record, 3 * 4 + 6, 100));
    ASSERT_TRUE (VirtualParameterTable::setVptByte (record, 3 * 4 + 7, 21));
    EXPECT_EQ (tail (record, trailer.size()), juce::String (trailer));

    // Parsed again so the checks below reflect the edited record.
    lists.parseNamedListSecond (VirtualParameterTable::extractDescriptionList (record));
    lists.parseByteQuadList (VirtualParameterTable::extractVptBlock (record));
    EXPECT_EQ (lists.getTableCount(), 5);
    EXPECT_EQ (lists.getEntryValue (3), 100);
    EXPECT_EQ (lists.getEntryController (3), 21);
    // Row 1 keeps its -1: writing row 3 touched no other row.
    EXPECT_EQ (lists.getEntryValue (1), -1);
    EXPECT_EQ (lists.getNameForEntry (1), "Filter Resonance");
    EXPECT_EQ (lists.getNameForEntry (2), "Dr");
}

TEST (VirtualParameterTable, RenameStoresAtMost128BytesAndBlanksForeignCharacters)
{
    auto record = makeProgramRecord (1, threeNames, fiveEntries);
    const auto size = record.getSize();

    // A 200-character name is cut to 128 bytes; Cutoff's 7 bytes are replaced, so the record grows
    // by 121.
    ASSERT_TRUE (VirtualParameterTable::cutVptText (record, 0, juce::String::repeatedString ("x", 200)));
    EXPECT_EQ (VirtualParameterTable::getDescriptionLength (record, 0), 128);
    EXPECT_EQ (record.getSize(), size + 128 - 7);

    // The euro sign and the 0x13 control character each become one space, between "5" and "A".
    ASSERT_TRUE (VirtualParameterTable::cutVptText (record, 0, juce::String (juce::CharPointer_UTF8 ("5\xe2\x82\xac\x13" "A"))));
    EXPECT_EQ (VirtualParameterTable::getVptEntryText (record, 0), "5  A");
}

TEST (VirtualParameterTable, RenameChangesNothingUnlessTheEntryExists)
{
    const auto original = makeProgramRecord (1, threeNames, fiveEntries);

    // A row of the table past the description list, a negative row.
    for (auto k : { 3, 4, 40, -1 })
    {
        // Each attempt starts from a fresh copy, so each refusal is shown to change no byte.
        auto record = original;
        EXPECT_FALSE (VirtualParameterTable::cutVptText (record, k, "Name")) << k;
        EXPECT_EQ (record, original) << k;
    }

    // A list smaller than 20 bytes counts as empty.
    auto shortList = makeProgramRecord (1, { { 1, 0, "ab" } }, fiveEntries);
    const auto before = shortList;
    // The single description takes 3 + 8 bytes after the 4-byte header: 15, under the 20 needed.
    // So no entry is renamed, and the word at position 2 reads 0 where the three-name list gives
    // 3.
    EXPECT_EQ (VirtualParameterTable::getDescriptionListSize (shortList), 15);
    EXPECT_FALSE (VirtualParameterTable::cutVptText (shortList, 0, "Name"));
    EXPECT_EQ (shortList, before);
    EXPECT_EQ (VirtualParameterTable::getVptWord (shortList, 2), 0);

    // A record cut inside the second name: that entry no longer exists.
    auto cut = original;
    // Keeps the header, the whole first description (15) and 8 + 3 bytes of the second, so its
    // 10-byte name is incomplete and the table is gone. The entry count is then 0, and no table
    // byte can be written.
    cut.setSize ((size_t) VirtualParameterTable::getListStart (original) + 4 + 15 + 8 + 3);
    const auto cutCopy = cut;
    EXPECT_FALSE (VirtualParameterTable::cutVptText (cut, 1, "Name"));
    EXPECT_EQ (cut, cutCopy);
    EXPECT_EQ (VirtualParameterTable::getVptEntryCount (cut), 0);
    EXPECT_FALSE (VirtualParameterTable::setVptByte (cut, 6, 1));
}

TEST (VirtualParameterTable, SmallTablesAndPositionsOutsideTheBlockAreNotWritten)
{
    auto record = makeProgramRecord (1, threeNames, { { 1, 10, 64, 74 }, { 1, 11, 0, 71 }, { 1, 12, 0, 72 } });
    const auto original = record;

    // Three entries make a 16-byte block, which counts as empty.
    EXPECT_EQ (VirtualParameterTable::getVptBlockSize (record), 16);
    EXPECT_EQ (VirtualParameterTable::getVptEntryCount (record), 0);
    // With no entries counted, even offset 6, inside the block, is refused.
    EXPECT_FALSE (VirtualParameterTable::setVptByte (record, 6, 1));

    auto full = makeProgramRecord (1, threeNames, fiveEntries);
    const auto fullCopy = full;
    EXPECT_FALSE (VirtualParameterTable::setVptByte (full, 24, 1));    // first trailer byte
    EXPECT_FALSE (VirtualParameterTable::setVptByte (full, -1, 1));
    // Position 24 equals the block size, so the first byte past the block is refused like a
    // negative one; neither call changes the record.
    EXPECT_EQ (full, fullCopy);
    EXPECT_EQ (record, original);
}

TEST (VirtualParameterTable, EmptyAndDamagedRecordsReadAsEmpty)
{
    juce::MemoryBlock empty;
    // An empty record still reports the 4-byte header as its list size, and every other read falls
    // back to zero or empty.
    EXPECT_EQ (VirtualParameterTable::getDescriptionListSize (empty), 4);
    EXPECT_EQ (VirtualParameterTable::getVptEntryCount (empty), 0);
    EXPECT_EQ (VirtualParameterTable::getVptEntryText (empty, 0), "");
    EXPECT_TRUE (VirtualParameterTable::extractDescriptionList (empty).isEmpty());

    // A negative layer count puts the list before the record's start.
    auto negative = makeProgramRecord (1, threeNames, fiveEntries);
    // Byte 60 holds the layer count, and 0x80 makes it negative.
    static_cast<juce::uint8*> (negative.getData())[60] = 0x80;
    const auto copy = negative;
    // Reads and both edits refuse, and the record stays byte for byte the same.
    EXPECT_EQ (VirtualParameterTable::getVptEntryCount (negative), 0);
    EXPECT_FALSE (VirtualParameterTable::cutVptText (negative, 0, "x"));
    EXPECT_FALSE (VirtualParameterTable::setVptByte (negative, 6, 1));
    EXPECT_EQ (negative, copy);
}
