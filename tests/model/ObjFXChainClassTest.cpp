/*
 * Checks that ObjFXChainClass, once its store has indexed an image of FX chain records, parses
 * each slot's effect list and description list and sorts slots into named categories by their
 * effect types. ChainBank packs synthetic records from RecordBuilders into a bank image, and one
 * test indexes the factory image instead. Category lists are built by the first
 * getChainsOfCategory call and are not rebuilt when a record is later replaced in the store.
 * Description extraction also runs on a second thread while categories are read.
 */
#include "model/Factory_Banks_NV8SE.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjectTypes.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    using RecordBuilders::FxChainSpec;

    // Builds one chain record from a name and its effect types; every effect gets the same second
    // field 4, and there are no descriptions unless some are given.
    RecordBuilders::Bytes chain (const std::string& name, std::vector<int> types,
                                 std::vector<RecordBuilders::Description> descriptions = {})
    {
        FxChainSpec spec;
        spec.name = name;
        spec.descriptions = std::move (descriptions);

        for (auto t : types)
            spec.effects.push_back ({ t, 4 });

        return RecordBuilders::makeFxChainRecord (spec);
    }

    /** A bank whose slot n + 1 holds records[n], indexed the way start-up indexes FX chains. */
    struct ChainBank
    {
        // The image puts records[n] in slot n + 1, so slot numbers in the tests are one more than
        // the vector index.
        explicit ChainBank (std::vector<RecordBuilders::Bytes> records)
        {
            const auto image = RecordBuilders::makeBankImage (ObjectType::fxChain, records);
            chains.getStore().indexImage (ObjectType::fxChain, image.data(), image.size(), 8192);
        }

        ObjFXChainClass chains;
    };

    std::vector<RecordBuilders::Bytes> categoryBank()
    {
        // Only indexes 0 to 6, 8118 and 8119 hold chains, so slots 8 through 8118 are left empty.
        std::vector<RecordBuilders::Bytes> records (8200);
        records[0] = chain ("Little Booth", { 1 }, { { 1, -1, " Wet/Dry" } });    // slot 1
        records[1] = chain ("Chorus Delay Hall", { 400, 1 });                       // slot 2: CDly + Rvrb
        records[2] = chain ("Double Delay", { 150, 151 });                          // slot 3: two Dly
        records[3] = chain ("Nine Effects", { 200, 200, 200, 200, 200, 200, 200, 200, 200 });  // header at 62
        records[4] = chain ("Delay Reverb", { 105 });                               // slot 5: DlyR
        records[5] = chain ("Unsorted", { 297, 0, 1400 });                          // Roto, blank, no entry

        // The effect count byte says 16: too many to sort.
        auto tooMany = chain ("Too Many", { 200 });
        tooMany[26 + 4 + 349] = 16;
        records[6] = tooMany;

        // These two slots sit on either side of the sorting limit: slot 8119 is expected in
        // Chorus, while slot 8120 appears in no list.
        records[8118] = chain ("Last Sorted", { 200 });      // slot 8119
        records[8119] = chain ("Never Sorted", { 200 });     // slot 8120
        return records;
    }
}

TEST (ObjFXChainClass, ChainsAreSortedIntoCategories)
{
    ChainBank bank (categoryBank());
    auto& chains = bank.chains;

    struct Case { const char* category; std::vector<int> slots; };
    // Each expected list is in slot order and repeats a slot once per matching effect. Slot 3 has
    // two Delay effects and appears twice, and slot 2 reaches three categories through two
    // effects. Slot 4, whose chain start is not found, and slot 7, whose count is too large,
    // appear nowhere, and the lowercase "reverb" finds nothing.
    const Case cases[] = {
        { "Reverb", { 1, 2, 5 } },
        { "Chorus", { 2, 8119 } },
        { "Delay", { 2, 3, 3, 5 } },
        { "Flanger", {} }, { "Organ", {} }, { "Echo", {} }, { "Drums", {} }, { "Misc", {} }, { "reverb", {} },
    };

    EXPECT_FALSE (chains.areCategoriesBuilt());

    for (auto& c : cases)
    {
        const auto list = chains.getChainsOfCategory (c.category);
        EXPECT_EQ (std::vector<int> (list.begin(), list.end()), c.slots) << c.category;
    }

    EXPECT_TRUE (chains.areCategoriesBuilt());
}

TEST (ObjFXChainClass, CategoriesAreBuiltOnce)
{
    ChainBank bank (categoryBank());
    auto& chains = bank.chains;
    EXPECT_EQ (chains.getChainsOfCategory ("EQ").size(), 0);

    // A chain received later does not change the lists until the next load.
    chains.getStore().replaceRecord (100, ModelFixtures::toBlock (chain ("Received EQ", { 350 })));
    EXPECT_EQ (chains.parseEffects (100).types[0], 350);
    EXPECT_EQ (chains.getChainsOfCategory ("EQ").size(), 0);
}

TEST (ObjFXChainClass, EffectsAndDescriptionListOfASlot)
{
    ChainBank bank (categoryBank());
    auto& chains = bank.chains;

    EXPECT_EQ (chains.findChainStart (1), 30);
    const auto effects = chains.parseEffects (2);
    ASSERT_EQ (effects.count, 2);
    EXPECT_EQ (effects.types[0], 400);
    EXPECT_EQ (effects.types[1], 1);
    EXPECT_EQ (effects.sizes[1], 16);

    // " Wet/Dry" and its terminator.
    EXPECT_EQ (chains.getDescriptionListSize (1), 4 + 8 + 9);
    // The extracted block holds the same 21 bytes that getDescriptionListSize counts, and its text
    // starts at byte 12.
    const auto list = chains.extractDescriptionList (1);
    ASSERT_EQ (list.getSize(), 21u);
    EXPECT_EQ (juce::String (static_cast<const char*> (list.getData()) + 12, 8), " Wet/Dry");

    // Slot 4 gives -1 here, and the calls after it answer empty: a chainEnd of 0 and no
    // description list. The empty slot 7000 and slot -3 also give empty lists.
    EXPECT_EQ (chains.findChainStart (4), -1);
    EXPECT_EQ (chains.parseEffects (4).chainEnd, 0);
    EXPECT_TRUE (chains.extractDescriptionList (4).isEmpty());
    EXPECT_TRUE (chains.extractDescriptionList (7000).isEmpty());
    EXPECT_TRUE (chains.extractDescriptionList (-3).isEmpty());
}

TEST (ObjFXChainClass, ChooserAndControlRebuildMayRunOnDifferentThreads)
{
    ChainBank bank (categoryBank());
    auto& chains = bank.chains;
    juce::MemoryBlock seen;

    // The second thread cycles through slots 1 to 3 while the main thread repeats the Reverb
    // query, whose first call builds the categories. Its last pass, i = 199, reads slot 1 + 199 %
    // 3 = 2, which the final check compares with a fresh extraction.
    std::thread rebuild ([&]
    {
        for (int i = 0; i < 200; ++i)
            seen = chains.extractDescriptionList (1 + i % 3);
    });

    juce::Array<int> reverb;

    for (int i = 0; i < 50; ++i)
        reverb = chains.getChainsOfCategory ("Reverb");

    rebuild.join();
    EXPECT_EQ (reverb.size(), 3);
    EXPECT_EQ (seen, chains.extractDescriptionList (1 + 199 % 3));
}

TEST (ObjFXChainClass, SortsTheFactoryChains)
{
    ObjFXChainClass chains;
    // With the factory image, every listed slot must be in use and no higher than
    // lastCategorisedSlot.
    chains.getStore().indexImage (ObjectType::fxChain, Factory_Banks_NV8SE::getFxChainImage(),
                                  Factory_Banks_NV8SE::getFxChainImageSize(), 8192);

    EXPECT_EQ (chains.getStore().getRecordName (1).trimEnd(), "Little Booth");
    EXPECT_EQ (chains.findChainStart (1), 30);
    EXPECT_EQ (chains.parseEffects (1).count, 1);
    EXPECT_GE (chains.extractDescriptionList (1).getSize(), 20u);

    int listed = 0;

    for (auto* name : FxChainEffectTypes::categoryNames)
    {
        for (auto slot : chains.getChainsOfCategory (name))
        {
            EXPECT_TRUE (chains.getStore().isSlotUsed (slot)) << name << " " << slot;
            EXPECT_LE (slot, ObjFXChainClass::lastCategorisedSlot);
            ++listed;
        }
    }

    EXPECT_GT (listed, 0);
    EXPECT_TRUE (chains.getChainsOfCategory ("Reverb").contains (1));
}
