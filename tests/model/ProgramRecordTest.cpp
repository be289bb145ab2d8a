/*
 * Tests the ProgramRecord readers on records built by RecordBuilders. These readers locate the
 * description list and the table by walking a layer count, then clamp what they read to the
 * record's size. The file also checks the bank readers that answer per slot from an indexed bank
 * image, the copy and bit setters of ObjProgramEditClass, and the edges of the category and effect
 * name tables.
 */
#include "model/CategoryNames.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectTypes.h"
#include "model/ProgramRecord.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

using namespace ModelFixtures;
using RecordBuilders::ProgramSpec;

namespace
{
    // Two descriptions and four table entries with a 6-byte trailer. The size expectations below
    // are built from these counts.
    ProgramSpec makeSpec (int layers)
    {
        ProgramSpec spec;
        spec.name = "Layered";
        spec.layers = layers;
        spec.descriptions = { { 1, 10, "Cutoff" }, { 2, -1, "Resonance" } };
        spec.table = { { 1, 1, 5, 14 }, { 4, 2, -1, 17 }, { 0, 1, 0, 1 }, { 0, 2, 9, 2 } };
        spec.trailerBytes = 6;
        return spec;
    }
}

TEST (ProgramRecord, ListsFollowTheLayersWhereverTheCountPutsThem)
{
    struct Case { int layers, base; };
    // One layer to 31 layers adds 9540 bytes, 318 per layer, but the 32nd layer adds only 317. The
    // bases therefore can't be derived from one fixed stride.
    const Case cases[] = { { 1, 568 }, { 31, 10108 }, { 32, 10425 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.layers);
        auto record = toBlock (RecordBuilders::makeProgramRecord (makeSpec (c.layers)));
        EXPECT_EQ (ProgramRecord::getListBase (record), c.base);
        // 4 + (8 + 7) + (8 + 10) = 37; 7 and 10 are one more than the lengths of "Cutoff" and
        // "Resonance".
        EXPECT_EQ (ProgramRecord::getDescriptionListSize (record), 4 + (8 + 7) + (8 + 10));
        EXPECT_EQ (ProgramRecord::getVptBlockSize (record), 4 + 4 * 4);
        // The base, then the 37-byte list, the 20-byte table and the 6 trailer bytes. For one
        // layer this is 568 + 63 = 631.
        EXPECT_EQ ((int) record.getSize(), c.base + 37 + 20 + 6);

        auto table = ProgramRecord::getVptBlock (record);
        ASSERT_EQ (table.getSize(), 20u);
        // Byte 3 of the table equals the four entries, and byte 7 is 14, the last value of the
        // first entry { 1, 1, 5, 14 }.
        EXPECT_EQ ((int) table[3], 4);
        EXPECT_EQ ((int) table[4 + 3], 14);
    }
}

TEST (ProgramRecord, DamagedLayerCountsAndShortRecordsReadNothingOutside)
{
    for (auto layers : { 0, 33, -1, 127 })
    {
        auto record = toBlock (RecordBuilders::makeProgramRecord (makeSpec (4)));
        // Byte 60 holds the layer count. 1, 31 and 32 are accepted above, while 0, 33, -1 (stored
        // as 0xFF) and 127 must make every reader fall back.
        record[60] = (char) layers;
        EXPECT_EQ (ProgramRecord::getListBase (record), -1) << layers;
        EXPECT_EQ (ProgramRecord::getDescriptionListSize (record), 0);
        EXPECT_EQ (ProgramRecord::getVptBlockSize (record), 0);
        EXPECT_TRUE (ProgramRecord::getDescriptionList (record).isEmpty());
    }

    // A list whose entries claim more than the record holds is cut at the record's end.
    auto record = toBlock (RecordBuilders::makeProgramRecord (makeSpec (1)));
    // For one layer the list starts at 568, so only 10 of its 37 bytes remain and nothing is left
    // for the table.
    record.setSize (568 + 10);
    EXPECT_EQ (ProgramRecord::getDescriptionList (record).getSize(), 10u);
    EXPECT_TRUE (ProgramRecord::getVptBlock (record).isEmpty());

    juce::MemoryBlock shortRecord ("Grand", 5);
    EXPECT_EQ (ProgramRecord::getName (shortRecord), "Grand");
    auto common = ProgramRecord::getCommonBytes (shortRecord);
    // Even a 5-byte record yields a full 133-byte common block, zero-filled past the data.
    EXPECT_EQ (common.getSize(), 133u);
    EXPECT_EQ (common, juce::MemoryBlock (133, true));
}

TEST (ProgramRecord, NameSkipsBytesOutsideAscii)
{
    auto record = toBlock (RecordBuilders::makeProgramRecord (makeSpec (1)));
    // 20 bytes: "Grand", one byte outside ASCII and 14 spaces. The expected name has 19
    // characters, so that byte is dropped rather than replaced.
    record.copyFrom ("Grand\xE9              ", 0, 20);
    EXPECT_EQ (ProgramRecord::getName (record), "Grand              ");
}

TEST (ObjProgramBankClass, ReadersAnswerFromTheBank)
{
    auto organ = makeSpec (1);
    organ.name = "Gospel B3";
    organ.category = 4;
    organ.subcategory = 1;
    organ.organ = true;
    organ.insertChain = 300;

    ObjProgramBankClass bank;
    // Three records give slots 1, 2 and 3, with slot 3 empty, as the reads below show.
    bank.store.indexImage (ObjectType::program,
                           toBlock (RecordBuilders::makeBankImage (ObjectType::program,
                               { RecordBuilders::makeProgramRecord (makeSpec (31)), RecordBuilders::makeProgramRecord (organ), {} })),
                           2);

    EXPECT_EQ (bank.getProgramName (2), "Gospel B3           ");
    EXPECT_EQ (bank.getCategory (2), 4);
    EXPECT_EQ (bank.getSubcategory (2), 1);
    EXPECT_EQ (bank.getLayerCount (1), 31);
    EXPECT_TRUE (bank.isOrganProgram (2));
    EXPECT_EQ (bank.getEngineText (2), "OG5");
    EXPECT_EQ (bank.getEngineText (1), "ZYLT");
    EXPECT_EQ (bank.store.getCategoryText (2), "ORGAN");

    auto common = bank.extractCommonBlock (2);
    // The insert chain is big-endian at bytes 84-85: 1 * 256 + 44 = 300.
    EXPECT_EQ ((int) common[84] * 256 + (juce::uint8) common[85], 300);
    EXPECT_EQ (bank.extractNameField (2), juce::MemoryBlock ("Gospel B3           ", 20));

    juce::MemoryBlock list, table;
    bank.extractDescriptionList (1, list);
    bank.extractVptBlock (1, table);
    EXPECT_EQ ((int) list.getSize(), bank.getDescriptionListSize (1));
    // The table is 20 bytes, the 4 + 4 * 4 computed for the four entries.
    EXPECT_EQ (table.getSize(), 20u);

    // Empty and missing slots answer nothing.
    EXPECT_TRUE (bank.getProgramName (3).isEmpty());
    EXPECT_EQ (bank.getDescriptionListSize (3), 0);
    // Slot 99 lies beyond the three-record image.
    EXPECT_EQ (bank.getCategory (99), 0);
}

TEST (ObjProgramEditClass, HoldsACopyAndChangesOnlyItsOwnBits)
{
    ObjProgramEditClass edit (3);
    EXPECT_TRUE (edit.getProgramName().isEmpty());
    EXPECT_EQ (edit.getCommonBytes(), juce::MemoryBlock (133, true));

    auto record = toBlock (RecordBuilders::makeProgramRecord (makeSpec (2)));
    record[61] = 0x13;
    edit.setProgramRecord (record);
    // Changing the source after the set must not reach the edit, so setProgramRecord keeps its own
    // copy.
    record[0] = 'X';
    EXPECT_EQ (edit.getProgramName(), "Layered             ");

    // 0x13 with bit 2 set becomes 0x17; bits outside the mask keep their values.
    edit.setRecordBits (61, 1 << 2, 1 << 2);
    EXPECT_EQ (edit.getRecordByte (61), 0x17);
    edit.setRecordBits (111, 0x80, 0);
    // The first call clears bit 7, and the second writes 99 into the low seven bits. A result of
    // 99 shows that each call changed only its own mask.
    edit.setRecordBits (111, 0x7f, 99);
    EXPECT_EQ (edit.getRecordByte (111), 99);

    auto size = edit.getProgramRecord().getSize();
    // A write at the record's size is ignored rather than growing the record, and a read past the
    // end gives 0.
    edit.setRecordByte ((int) size, 5);
    EXPECT_EQ (edit.getProgramRecord().getSize(), size);
    EXPECT_EQ (edit.getRecordByte ((int) size + 10), 0);

    edit.notifyChange (36);
    EXPECT_EQ (edit.getChangeCode(), 36);
}

TEST (CategoryNames, TablesAndTheirEdges)
{
    EXPECT_EQ (getCategoryName (0), "-----------");
    EXPECT_EQ (getCategoryName (2), "E. PIANO");
    EXPECT_EQ (getCategoryName (11), "FM");
    // Category numbers past the table, such as 12, and negative numbers fall back to their digits.
    EXPECT_EQ (getCategoryName (12), "12");
    EXPECT_EQ (getCategoryName (-10), "-10");

    EXPECT_EQ (getSubcategoryName (4, 4), "Pipe");
    EXPECT_EQ (getSubcategoryName (2, 3), "Wurly");
    EXPECT_EQ (getSubcategoryName (7, 1), "");
    EXPECT_EQ (getSubcategoryName (1, 0), "");

    EXPECT_EQ (getEffectTypeName (0), "------");
    EXPECT_EQ (getEffectTypeName (17), "EQ");
    // 18 and 20 give empty text while 25 gives its digits.
    EXPECT_EQ (getEffectTypeName (18), "");
    EXPECT_EQ (getEffectTypeName (20), "");
    EXPECT_EQ (getEffectTypeName (25), "25");
}
