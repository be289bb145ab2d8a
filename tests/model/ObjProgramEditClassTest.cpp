/*
 * Checks a program's per-channel edit copy and the value texts built from the loaded banks. The
 * fixture loads the factory program and multi banks. One test puts program 1 on channel 4, then
 * reads and changes its virtual-parameter table only through that channel's edit. The other test
 * turns program numbers and format ids into names.
 */
#include "model/MR6Class.h"
#include "model/ObjectTypes.h"
#include "model/VirtualParameterTable.h"

#include <gtest/gtest.h>

namespace
{
    struct ProgramEdit  : public ::testing::Test
    {
        ProgramEdit()
        {
            // Both banks are loaded before every test, because the tests read program records and
            // program names from them.
            model.loadFactoryBank (ObjectType::program, juce::File());
            model.loadFactoryBank (ObjectType::multi, juce::File());
        }

        MR6Class model;
    };
}

TEST_F (ProgramEdit, TableAccessorsReadTheChannelsRecord)
{
    ASSERT_TRUE (model.putProgramRecordOnChannel (1, 4));
    auto& edit = *model.getProgramEdit (4);
    const auto record = edit.getProgramRecord();

    // Factory program 1 has more table entries than descriptions.
    EXPECT_EQ (edit.getVptEntryCount(), 41);
    EXPECT_EQ (VirtualParameterTable::getDescriptionCount (record), 19);
    // The block is a 4-byte head plus 4 bytes per entry: 4 + 4 * 41 = 168 bytes for this program.
    EXPECT_EQ (edit.getVptBlockSize(), 4 + 4 * 41);
    EXPECT_EQ (edit.getDescriptionListSize(), VirtualParameterTable::getDescriptionListSize (record));
    EXPECT_EQ (edit.getDescriptionOffset (1), 8 + edit.getDescriptionLength (0));
    EXPECT_EQ (edit.getVptWord (2), VirtualParameterTable::getVptWord (record, 2));
    EXPECT_FALSE (edit.getVptEntryText (0).isEmpty());

    // Edits change only this channel's copy, never the bank's record.
    ASSERT_TRUE (edit.cutVptText (0, "Brightness"));
    EXPECT_EQ (edit.getVptEntryText (0), "Brightness");
    EXPECT_TRUE (edit.setVptByte (6, 99));
    // Byte 6 is counted from the start of the table block inside the channel's own record, not
    // from the start of the record.
    EXPECT_EQ ((int) (juce::uint8) edit.getProgramRecord()[(size_t) (VirtualParameterTable::getVptBlockStart (edit.getProgramRecord()) + 6)], 99);
    EXPECT_EQ (model.getProgramBank().getProgramRecord (1), record);
    EXPECT_FALSE (edit.cutVptText (5000, "x"));
}

TEST_F (ProgramEdit, ValueTextsNameObjectsFromTheBanks)
{
    const auto programName = model.getProgramBank().getStore().getRecordName (300);
    ASSERT_FALSE (programName.isEmpty());

    // The bank held in the parameter before adds 128 per step: 2 * 128 + 44 = 300.
    EXPECT_EQ (model.getParameterText (2102, 44, 2), "300 " + programName);
    EXPECT_EQ (model.getValueText (107, -20), "L: 20");
    EXPECT_EQ (model.getValueText (400, 2), "MULTI");
    EXPECT_EQ (model.getObjectRefText (2102, 300), model.getValueText (2102, 300));
}
