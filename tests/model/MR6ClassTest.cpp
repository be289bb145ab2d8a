/*
 * Checks MR6Class, which loads one bank per object type from a data folder and exposes the bank
 * stores and a program edit per channel. A bank comes from the user cache file when that file
 * holds a matching bank image, and from the generated factory bank otherwise. Only changed banks
 * are written back. Banks loaded from the same image read it in place until their first change and
 * then take their own copy, so one instance does not see another's edits. The last test covers
 * ObjMasterClass blocks and the tempo read from them.
 */
#include "model/DataFiles.h"
#include "model/MR6Class.h"
#include "model/ObjectTypes.h"
#include "support/ModelFixtures.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

using namespace ModelFixtures;

namespace
{
    // Deletes and recreates a named folder under the user's home directory, so each test starts
    // without cache files left by an earlier run.
    juce::File makeDataFolder (const char* name)
    {
        auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
        folder.deleteRecursively();
        folder.createDirectory();
        return folder;
    }

    // One two-layer program named "User Piano" with one description entry, followed by an empty
    // slot.
    juce::MemoryBlock makeUserProgramImage()
    {
        RecordBuilders::ProgramSpec spec;
        spec.name = "User Piano";
        spec.layers = 2;
        spec.descriptions = { { 1, 64, "Tone" } };
        return toBlock (RecordBuilders::makeBankImage (ObjectType::program,
                                                      { RecordBuilders::makeProgramRecord (spec), {} }));
    }
}

TEST (MR6Class, StartsWithTheGeneratedFactoryBanks)
{
    MR6Class model;
    auto folder = makeDataFolder ("factory-start");

    for (auto type : { ObjectType::program, ObjectType::multi, ObjectType::fxChain })
        model.loadFactoryBank (type, folder);

    auto& programs = model.getProgramBank().store;
    auto& setups = model.getSetupBank().store;
    auto& chains = model.getFxChainBank().store;

    // The FX-chain bank has one slot more than the other two.
    EXPECT_EQ (programs.getSlotCount(), 8192);
    EXPECT_EQ (setups.getSlotCount(), 8192);
    EXPECT_EQ (chains.getSlotCount(), 8193);

    EXPECT_EQ (model.getProgramBank().getProgramName (1), "Dyn 9ft Grand       ");
    EXPECT_EQ (setups.getRecordName (1), "Piano/AC Bass       ");
    EXPECT_EQ (chains.getRecordName (1), "Little Booth        ");

    // Program 1 on all 16 channels, setup 1 ready to become the current multi.
    for (int channel = 0; channel < 16; ++channel)
    {
        // Putting program 1 on a channel gives that channel a program edit whose common block is
        // 133 bytes.
        ASSERT_TRUE (model.putProgramRecordOnChannel (1, channel));
        EXPECT_EQ (model.getProgramEdit (channel)->getProgramName(), "Dyn 9ft Grand       ");
        EXPECT_EQ (model.getProgramEdit (channel)->getCommonBytes().getSize(), 133u);
    }

    auto setupOne = setups.extractRecord (1);
    EXPECT_GT (setupOne.getSize(), 1000u);
    EXPECT_EQ ((int) setupOne[67], 5);

    // The factory range only; the last indexed slot of each bank reads as empty.
    EXPECT_TRUE (programs.listSlots (1, 1).isEmpty());
    EXPECT_GE (programs.listSlots (4, 0).size(), 1400);
    EXPECT_GE (setups.listSlots (4, 0).size(), 2700);
    EXPECT_GE (chains.listSlots (4, 0).size(), 750);
    // The last indexed slot differs between banks: 8192 for programs and chains, 8191 for setups.
    EXPECT_FALSE (programs.isSlotUsed (8192));
    EXPECT_FALSE (setups.isSlotUsed (8191));
    EXPECT_FALSE (chains.isSlotUsed (8192));

    // Every category and subcategory of the name tables has programs.
    for (int category = 0; category <= 11; ++category)
        EXPECT_FALSE (programs.listSlots (2, category).isEmpty()) << category;

    // Organs carry the OG5 engine byte; layered programs have lists and tables.
    EXPECT_FALSE (model.getProgramBank().isOrganProgram (1));
    EXPECT_EQ (model.getProgramBank().getLayerCount (1), 24);
    EXPECT_EQ (model.getProgramBank().getVptBlockSize (1), 4 + 4 * 41);

    auto organs = 0;

    // Counts the organ programs in category 4; the check below passes only if every program listed
    // there is one.
    for (auto slot : programs.listSlots (2, 4))
        organs += model.getProgramBank().isOrganProgram (slot) ? 1 : 0;

    EXPECT_EQ (organs, programs.listSlots (2, 4).size());
}

TEST (MR6Class, UserFileReplacesTheFactoryImageOnlyWhenItHasContent)
{
    struct Case { const char* name; int kind; bool expectUser; };
    const Case cases[] =
    {
        { "no-file",     0, false },
        { "empty-file",  1, false },
        { "folder",      2, false },
        { "user-file",   3, true },
        { "noise",       4, false },    // damaged: not a bank image at all
        { "other-bank",  5, false },    // an FX-chain image under the programs' name
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto folder = makeDataFolder (c.name);
        auto file = MR6Class::programCacheFile (folder);

        // Kind 0 writes nothing, 1 an empty file, 2 a directory where the file goes, 3 a valid
        // user program image, 4 repeated text and 5 an FX-chain bank image.
        if (c.kind == 1)
            file.create();
        else if (c.kind == 2)
            file.createDirectory();
        else if (c.kind == 3)
            file.replaceWithData (makeUserProgramImage().getData(), makeUserProgramImage().getSize());
        else if (c.kind == 4)
            file.replaceWithText (juce::String::repeatedString ("Prog*Dat*>#!", 1000));
        else if (c.kind == 5)
            file.replaceWithData (toBlock (RecordBuilders::makeBankImage (ObjectType::fxChain, { makeSizedRecord ("Chain", 60) })).getData(),
                                  toBlock (RecordBuilders::makeBankImage (ObjectType::fxChain, { makeSizedRecord ("Chain", 60) })).getSize());

        MR6Class model;
        model.loadFactoryBank (ObjectType::program, folder);
        // Only the valid user image replaces the factory bank: it has at least one used slot,
        // where the factory bank has more than 1400.
        EXPECT_EQ (model.getProgramBank().getProgramName (1).trimEnd(), c.expectUser ? "User Piano" : "Dyn 9ft Grand");
        EXPECT_GT (model.getProgramBank().store.listSlots (4, 0).size(), c.expectUser ? 0 : 1400);

        // Nothing changed: nothing is written, and a damaged file stays as the user left it.
        const auto before = loadFileToMemoryBlock (file);
        // Loading alone marks nothing as changed, so no file is written and the bytes read before
        // the save match the bytes after it.
        EXPECT_EQ (model.saveChangedBankFiles (folder), 0);
        EXPECT_EQ (TestBytes::bytesOf (loadFileToMemoryBlock (file)), TestBytes::bytesOf (before));
    }
}

TEST (MR6Class, BanksReadTheirImageInPlaceUntilTheirFirstChange)
{
    auto folder = makeDataFolder ("in-place");
    const auto userImage = makeUserProgramImage();
    MR6Class::programCacheFile (folder).replaceWithData (userImage.getData(), userImage.getSize());

    MR6Class first, second;

    // Both instances load their program and FX-chain banks from the same folder, and the program
    // bank comes from the user file.
    for (auto* model : { &first, &second })
        for (auto type : { ObjectType::program, ObjectType::fxChain })
            model->loadFactoryBank (type, folder);

    for (auto* model : { &first, &second })
    {
        EXPECT_TRUE (model->getProgramBank().store.isReadingSharedImage());
        EXPECT_TRUE (model->getFxChainBank().store.isReadingSharedImage());
        EXPECT_FALSE (model->getFxChainBank().store.hasChanged());
    }

    // chainOne is read before any change, so it can be compared with what the second instance
    // still sees.
    const auto chainOne = first.getFxChainBank().store.extractRecord (1);
    const auto received = toBlock (makeSizedRecord ("Received Chain", 120));
    first.getFxChainBank().store.replaceRecord (1, received);
    first.getProgramBank().store.deleteRecord (1);

    // The changed banks have their own copy; the other instance still reads the shared image.
    EXPECT_FALSE (first.getFxChainBank().store.isReadingSharedImage());
    EXPECT_TRUE (first.getFxChainBank().store.hasChanged());
    EXPECT_EQ (first.getFxChainBank().store.extractRecord (1), received);
    EXPECT_TRUE (second.getFxChainBank().store.isReadingSharedImage());
    EXPECT_EQ (second.getFxChainBank().store.extractRecord (1), chainOne);

    EXPECT_FALSE (first.getProgramBank().store.isSlotUsed (1));
    EXPECT_EQ (second.getProgramBank().getProgramName (1).trimEnd(), "User Piano");

    // Only the changed banks are written; the user's program file is now the changed one.
    EXPECT_EQ (first.saveChangedBankFiles (folder), 2);
    EXPECT_EQ (second.saveChangedBankFiles (folder), 0);
    EXPECT_EQ (first.saveChangedBankFiles (folder), 0);
    EXPECT_FALSE (MR6Class::setupCacheFile (folder).exists());

    // A fresh instance reads back what was written: slot 1 deleted and the received chain in its
    // place.
    MR6Class third;
    third.loadFactoryBank (ObjectType::program, folder);
    third.loadFactoryBank (ObjectType::fxChain, folder);
    EXPECT_FALSE (third.getProgramBank().store.isSlotUsed (1));
    EXPECT_EQ (third.getFxChainBank().store.extractRecord (1), received);
}

TEST (MR6Class, SavedBankLoadsAgainWithItsReplacedRecords)
{
    auto folder = makeDataFolder ("save-load");

    {
        MR6Class model;
        model.loadFactoryBank (ObjectType::fxChain, folder);
        // Replacing slot 4000 marks the bank as changed before it is saved. Saving fxPreset fails
        // because the model has no bank of that type.
        model.getFxChainBank().store.replaceRecord (4000, toBlock (makeSizedRecord ("Received Chain", 120)));
        ASSERT_TRUE (model.saveBankFile (ObjectType::fxChain, folder));
        EXPECT_FALSE (model.saveBankFile (ObjectType::fxPreset, folder));
    }

    MR6Class model;
    model.loadFactoryBank (ObjectType::fxChain, folder);
    // The reloaded file keeps both the replaced record and the factory ones, and its size equals
    // the store's image size.
    EXPECT_EQ (model.getFxChainBank().store.getRecordName (4000), "Received Chain      ");
    EXPECT_EQ (model.getFxChainBank().store.getRecordName (1), "Little Booth        ");
    EXPECT_EQ (MR6Class::fxChainCacheFile (folder).getSize(), (juce::int64) model.getFxChainBank().store.getImageSize());
}

TEST (MR6Class, OtherBanksStayEmptyAndUnknownTypesLoadNothing)
{
    MR6Class model;
    auto folder = makeDataFolder ("other-banks");

    for (auto type : { ObjectType::keyMap, ObjectType::arpeggiator, ObjectType::intonationTable, ObjectType::shiftPattern,
                       ObjectType::velocityPattern, ObjectType::algorithm, ObjectType::sample, ObjectType::song })
    {
        // Each of these types gets a bank of its own type with no used slots.
        model.loadFactoryBank (type, folder);
        ASSERT_NE (model.getBank (type), nullptr);
        EXPECT_EQ (model.getBank (type)->getObjectType(), type);
        EXPECT_TRUE (model.getBank (type)->store.listSlots (0, 0).isEmpty());
    }

    EXPECT_EQ (model.getBank (ObjectType::fxPreset), nullptr);
    // Channels run from 0 to 15, so 16 has no program edit. Before a program bank is loaded no
    // record can be put on a channel, and the current multi starts at 1.
    EXPECT_EQ (model.getProgramEdit (16), nullptr);
    EXPECT_FALSE (model.putProgramRecordOnChannel (1, 0));   // nothing loaded yet
    EXPECT_EQ (model.getCurrentMultiNumber(), 1);
}

TEST (ObjMasterClass, BlocksReplaceWholeAndGiveTheTempo)
{
    // A fresh master reads tempo 0, and block 3 starts at 200 bytes.
    ObjMasterClass master;
    EXPECT_EQ (master.getTempo(), 0);
    EXPECT_EQ (master.getBlock (3).getSize(), 200u);

    juce::MemoryBlock block (30, true);
    block[23] = (char) 0x2E;    // 12000 = 120.00 BPM
    block[24] = (char) 0xE0;
    // setBlock replaces the whole block, so block 3 is now 30 bytes. The tempo is the big-endian
    // word at bytes 23 and 24 divided by 100. The change code is 3 after block 3 is set and 4
    // after block 5.
    master.setBlock (3, block);
    EXPECT_EQ (master.getTempo(), 120);
    EXPECT_EQ (master.getChangeCode(), 3);
    EXPECT_EQ (master.getBlock (3).getSize(), 30u);

    juce::MemoryBlock entries (20, true);
    entries[10] = 1;
    entries[11] = 2;
    master.setBlock (4, entries);
    // Bytes 10 and 11 form entry 1's value: 0x0102 = 258.
    EXPECT_EQ (master.getBlock4EntryValue (1), 258);
    EXPECT_EQ (master.getBlock4EntryValue (2), 0);     // entry 2 ends past the block
    EXPECT_EQ (master.getBlock4EntryCount(), 2);

    master.setBlock (5, block);
    EXPECT_EQ (master.getChangeCode(), 4);
}
