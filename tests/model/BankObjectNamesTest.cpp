/*
 * Checks how ParDes::getValueText turns object-reference parameter values into text through
 * BankObjectNames, which takes names from the ObjectBankStore registered for each object type. The
 * fixture indexes small program and FX-chain bank images and registers them together with an
 * arpeggiator store that has no image. Each test then checks one format id and value at a time:
 * numbered and name-only texts, empty, short or out-of-range objects, and a registration that is
 * removed or pointed at another store.
 */
#include "model/BankObjectNames.h"

#include "model/ObjectBankStore.h"
#include "model/ObjectTypes.h"
#include "model/ParDes.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

using namespace ModelFixtures;

namespace
{
    /** Programs: 1 "Dyn 9ft Grand", 2 empty, 3 a record too short to have a name, 4 "Strings".
        FX chains: 1 "Little Booth". Arpeggiators: an empty bank.
    */
    struct SmallBanks : public ::testing::Test
    {
        SmallBanks()
        {
            programs.indexImage (ObjectType::program, toBlock (RecordBuilders::makeBankImage (ObjectType::program,
                { makeSizedRecord ("Dyn 9ft Grand", 100), {}, makeSizedRecord ("Tiny", 24),
                  makeSizedRecord ("Strings", 60), makeSizedRecord ("End", 30) })), 4);

            chains.indexImage (ObjectType::fxChain, toBlock (RecordBuilders::makeBankImage (ObjectType::fxChain,
                { makeSizedRecord ("Little Booth", 80), makeSizedRecord ("End", 30) })), 1);

            names.setBank (ObjectType::program, &programs);
            names.setBank (ObjectType::fxChain, &chains);
            names.setBank (ObjectType::arpeggiator, &arpeggiators);
        }

        // Forwards to ParDes with the fixture's names, so each test gives only a format id and a
        // value.
        juce::String text (int formatId, int value) const
        {
            return ParDes::getValueText (formatId, value, names);
        }

        // These are declared before names, so they are destroyed after it and the pointers handed
        // to setBank stay valid for its whole life.
        ObjectBankStore programs, chains, arpeggiators;
        BankObjectNames names;
    };
}

TEST_F (SmallBanks, ReferencesShowNumberAndStoredName)
{
    // names keep the blanks that pad them to 20 bytes
    EXPECT_EQ (text (2100, 1), "1 Dyn 9ft Grand       ");
    // 2102 puts the number first as 2100 does, while 2101 and 2201 give the stored name alone;
    // "Strings" is 7 characters followed by 13 blanks.
    EXPECT_EQ (text (2102, 4), "4 Strings             ");
    EXPECT_EQ (text (2101, 4), "Strings             ");
    EXPECT_EQ (text (2200, 1), "1 Little Booth        ");
    EXPECT_EQ (text (2201, 1), "Little Booth        ");
}

TEST_F (SmallBanks, EmptyOrMissingObjectsShowTheirNumberOnly)
{
    // Zero and negative values read as NONE. Empty slot 2, short record 3 and 9000, which lies
    // beyond the bank, keep only the number and a blank, and the name-only format gives an empty
    // text.
    EXPECT_EQ (text (2100, 0), "NONE");
    EXPECT_EQ (text (2100, -3), "NONE");
    EXPECT_EQ (text (2100, 2), "2 ");
    EXPECT_EQ (text (2100, 3), "3 ");
    EXPECT_EQ (text (2100, 9000), "9000 ");
    EXPECT_EQ (text (2101, 2), "");
    EXPECT_EQ (text (2200, 2), "2 ");

    // a bank that was never given an image, and one that is not registered
    EXPECT_EQ (text (2900, 1), "Edited Arp");
    EXPECT_EQ (text (2900, 2), "2 ");
    EXPECT_EQ (text (2901, 1), "");
    EXPECT_EQ (text (2800, 5), "5 ");
}

TEST_F (SmallBanks, ForgetsAnUnregisteredBank)
{
    // Passing nullptr drops the registration, so the number stands alone. Registering the chain
    // store under the program type then makes program 1 read the chain's name, because the lookup
    // goes through whatever store is registered.
    names.setBank (ObjectType::program, nullptr);
    EXPECT_EQ (text (2100, 1), "1 ");

    names.setBank (ObjectType::program, &chains);
    EXPECT_EQ (text (2100, 1), "1 Little Booth        ");
}
