/*
 * Tests a bank image whose records are found through per-slot markers. Indexing stores each slot's
 * offset and length, and reads answer only when both the slot's own marker and the next slot's
 * marker were found. Some reads also need the record to reach a minimum length. Replacing or
 * deleting a record splices the image and moves only later slots. An image shared from outside is
 * read in place until the first real change copies it. Slot listing by mode, the 18-byte name
 * encoding, block slicing and splicing, and reads on another thread during writes are covered too.
 */
#include "model/ObjectBankStore.h"
#include "model/ObjectTypes.h"
#include "support/ModelFixtures.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ModelFixtures;
namespace { using ByteVector = RecordBuilders::Bytes; }

namespace
{
    /** Slots 1-5 hold records of 20, 21, 23, 24 and 25 bytes; slot 6 a 60-byte record followed by
        slot 7 whose marker is spoilt; slot 8 a 40-byte record; slot 9 a record with no successor.
    */
    ByteVector makeThresholdImage()
    {
        auto sixty = makeSizedRecord ("Sixty", 60);
        // Slot 6's record gets nonzero bytes at 30 and 31, yet every reader below must still give
        // nothing for slot 6, since slot 7's marker is spoilt.
        sixty[30] = 3;
        sixty[31] = 2;

        auto image = RecordBuilders::makeBankImage (ObjectType::program,
            { makeSizedRecord ("Twenty", 20), makeSizedRecord ("TwentyOne", 21),
              makeSizedRecord ("TwentyThree", 23), makeSizedRecord ("TwentyFour", 24),
              makeSizedRecord ("Twenty Five Bytes Nm", 25), sixty,
              makeSizedRecord ("Lost", 30), makeSizedRecord ("Forty", 40),
              makeSizedRecord ("Last", 30) });

        // Spoiling this one marker takes away both slot 7's start and slot 6's end.
        spoilSlotMarker (image, "Prog*Dat*>0007");
        return image;
    }

    struct ThresholdImage : public ::testing::Test
    {
        ThresholdImage()
        {
            image = makeThresholdImage();
            // A count of 8 gives 9 slots, 0 to 8; the ninth record's marker only bounds slot 8 and
            // is never itself readable.
            store.indexImage (ObjectType::program, toBlock (image), 8);
        }

        ByteVector image;
        ObjectBankStore store;
    };
}

TEST_F (ThresholdImage, EveryReaderKeepsItsOwnThreshold)
{
    // The cases set the thresholds. Above 20 bytes a slot counts as used and has an offset. From
    // 24 bytes it has a category and can be extracted. From 25 bytes it also has a name.
    struct Case { int slot, length; bool used, hasOffset, hasName, hasCategory, extracts; };

    const Case cases[] =
    {
        { 0,  0,  false, false, false, false, false },
        { 1,  20, false, false, false, false, false },
        { 2,  21, true,  true,  false, false, false },
        { 3,  23, true,  true,  false, false, false },
        { 4,  24, true,  true,  false, true,  true  },
        { 5,  25, true,  true,  true,  true,  true  },
        { 6,  0,  false, false, false, false, false },   // successor's marker missing
        { 7,  0,  false, false, false, false, false },   // own marker missing
        { 8,  40, true,  true,  true,  true,  true  },
        { 9,  0,  false, false, false, false, false },   // slot 10's marker is not in the image
        { 10, 0,  false, false, false, false, false },
        { 11, 0,  false, false, false, false, false },
        { -1, 0,  false, false, false, false, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.slot);
        EXPECT_EQ (store.getRecordLength (c.slot), c.length);
        EXPECT_EQ (store.isSlotUsed (c.slot), c.used);
        EXPECT_EQ (store.getRecordOffset (c.slot) >= 0, c.hasOffset);
        EXPECT_EQ (store.getRecordName (c.slot).isNotEmpty(), c.hasName);
        EXPECT_EQ (store.getCategoryText (c.slot).isNotEmpty(), c.hasCategory);
        // Extraction gives the whole record or an empty block, never a part of it.
        EXPECT_EQ (store.extractRecord (c.slot).getSize(), c.extracts ? (size_t) c.length : 0u);
    }

    // Names are read as 20 bytes, so a shorter name comes back padded with blanks, as "Forty"
    // followed by 15 spaces.
    EXPECT_EQ (store.getRecordName (5), "Twenty Five Bytes Nm");
    EXPECT_EQ (store.getRecordName (8), "Forty               ");
    EXPECT_EQ (store.getSlotCount(), 9);
}

TEST_F (ThresholdImage, ByteReadsFollowTheRawSpanAndTheImage)
{
    // Byte reads are bounded by the raw span between a slot's marker and the next one, not by the
    // record length. That is why byte 40 of the 40-byte slot 8 still reads from the image.
    EXPECT_EQ (store.getRecordByte (1, 0), 'T');                 // 20-byte record, raw span 68
    EXPECT_EQ (store.getRecordByte (8, 39), 0x11);
    EXPECT_EQ (store.getRecordByte (8, 40), '<');               // past the record, still image
    EXPECT_EQ (store.getRecordByte (6, 0), 0);                  // no successor: no span
    EXPECT_EQ (store.getRecordByte (7, 0), 0);                  // no own marker: nothing read
    // Offsets far past either end read 0 instead of wrapping or reading outside the image.
    EXPECT_EQ (store.getRecordByte (8, 1 << 30), 0);
    EXPECT_EQ (store.getRecordByte (8, -(1 << 30)), 0);

    EXPECT_EQ (store.extractBytes (8, 20, 20).getSize(), 20u);
    // A span that runs past the image gives an empty block, not a shortened one.
    EXPECT_EQ (store.extractBytes (8, 0, (int) image.size()).getSize(), 0u);
    EXPECT_EQ (store.extractBytes (7, 0, 4).getSize(), 0u);
    // The category is shown as the decimal value of its byte, so the filler 0x11 reads "17".
    EXPECT_EQ (store.getCategoryText (8), "17");                // filler byte 0x11 at the category
    EXPECT_EQ (store.getHeaderByteA (8), 17);
}

TEST_F (ThresholdImage, SlotsWithoutTheirOwnOrNextMarkerRefuseWrites)
{
    auto before = store.getImage();

    // Each write below targets a slot missing its own marker, its successor's marker, or any slot
    // at all. Every one must leave the image, slot 8's length and the changed flag as they were.
    store.deleteRecord (7);
    store.replaceRecord (7, toBlock (makeSizedRecord ("New", 30)));
    store.replaceRecord (6, toBlock (makeSizedRecord ("New", 30)));
    store.replaceRecord (9, toBlock (makeSizedRecord ("New", 30)));   // last slot: unreadable
    store.replaceRecord (42, toBlock (makeSizedRecord ("New", 30)));

    EXPECT_EQ (store.getImage(), before);
    EXPECT_EQ (store.getRecordLength (8), 40);
    EXPECT_FALSE (store.hasChanged());
}

TEST (ObjectBankStore, ASharedImageIsReadInPlaceAndCopiedAtTheFirstChange)
{
    const auto image = toBlock (RecordBuilders::makeBankImage (ObjectType::fxChain,
        { makeSizedRecord ("One", 100), {}, makeSizedRecord ("Three", 70), {}, {} }));
    auto shared = std::make_shared<const juce::MemoryBlock> (image);
    std::weak_ptr<const juce::MemoryBlock> watch = shared;

    ObjectBankStore store;
    // The store keeps the shared owner alive after the caller drops its pointer, and reads
    // straight from that owner's data.
    store.indexSharedImage (ObjectType::fxChain, shared, shared->getData(), shared->getSize(), 4);
    shared.reset();

    ASSERT_TRUE (store.isReadingSharedImage());
    EXPECT_FALSE (watch.expired());
    EXPECT_EQ (store.getRecordName (3), "Three               ");
    EXPECT_EQ (store.getImage(), image);

    // Writes that find no record change nothing and keep reading in place.
    store.deleteRecord (2);
    store.replaceRecord (5, toBlock (makeSizedRecord ("Nowhere", 30)));
    EXPECT_TRUE (store.isReadingSharedImage());
    EXPECT_FALSE (store.hasChanged());

    // The first write that really changes bytes copies the image and lets go of the shared owner,
    // which then expires. Filling the empty slot 2 grows the image by exactly the 50 new bytes.
    store.replaceRecord (2, toBlock (makeSizedRecord ("Two", 50)));
    EXPECT_FALSE (store.isReadingSharedImage());
    EXPECT_TRUE (watch.expired());
    EXPECT_TRUE (store.hasChanged());
    EXPECT_EQ (store.getRecordName (2), "Two                 ");
    EXPECT_EQ (store.getRecordName (3), "Three               ");
    EXPECT_EQ (store.getImageSize(), image.getSize() + 50);

    // markSaved clears the changed flag. Deleting slot 2 afterwards sets the flag again and
    // restores the original bytes.
    store.markSaved();
    EXPECT_FALSE (store.hasChanged());
    store.deleteRecord (2);
    EXPECT_TRUE (store.hasChanged());
    EXPECT_EQ (store.getImage(), image);

    // Indexing again starts unchanged.
    store.indexImage (ObjectType::fxChain, image, 4);
    EXPECT_FALSE (store.hasChanged());
}

TEST (ObjectBankStore, ImagesThatLiveForeverAreIndexedOnceAndChangedOnlyInCopies)
{
    static const auto image = toBlock (RecordBuilders::makeBankImage (ObjectType::program,
        { makeSizedRecord ("One", 60), makeSizedRecord ("Two", 80), {}, {} }));

    ObjectBankStore first, second, other;
    // An empty owner is passed for an image that outlives every store, so the store reads from the
    // data pointer alone.
    first.indexSharedImage (ObjectType::program, {}, image.getData(), image.getSize(), 3);
    first.replaceRecord (1, toBlock (makeSizedRecord ("Changed", 30)));

    // The later store takes the offsets found first, not the first store's shifted ones.
    second.indexSharedImage (ObjectType::program, {}, image.getData(), image.getSize(), 3);
    other.indexImage (ObjectType::program, image, 3);

    // Slots 0 to 5 cover the empty slot 0, both records, the empty slot 3 and the slots past the
    // count, so the two stores must agree on empty answers too.
    for (int slot = 0; slot <= 5; ++slot)
    {
        EXPECT_EQ (second.getRecordOffset (slot), other.getRecordOffset (slot)) << slot;
        EXPECT_EQ (TestBytes::bytesOf (second.extractRecord (slot)), TestBytes::bytesOf (other.extractRecord (slot))) << slot;
    }

    EXPECT_EQ (second.getSlotCount(), 4);
    EXPECT_EQ (first.getRecordName (1), "Changed             ");
    EXPECT_EQ (second.getRecordName (2), "Two                 ");
}

TEST (ObjectBankStore, ReplaceAndDeleteKeepEveryOtherSlotInPlace)
{
    auto image = RecordBuilders::makeBankImage (ObjectType::fxChain,
        { makeSizedRecord ("One", 100), {}, makeSizedRecord ("Three", 70), {}, {} });
    ObjectBankStore store;
    store.indexImage (ObjectType::fxChain, toBlock (image), 4);

    auto original = store.getImage();
    auto offsetOne = store.getRecordOffset (1);
    auto offsetThree = store.getRecordOffset (3);
    auto three = store.extractRecord (3);

    // Replacing moves every later offset by the size change and leaves earlier ones alone. Slot 3
    // moves by 50 when the empty slot 2 takes 50 bytes, and by 30 after slot 2 shrinks to 30.
    store.replaceRecord (2, toBlock (makeSizedRecord ("Two", 50)));
    EXPECT_EQ (store.getRecordLength (2), 50);
    EXPECT_EQ (store.getRecordName (2), "Two                 ");
    EXPECT_EQ (store.getRecordOffset (1), offsetOne);
    EXPECT_EQ (store.getRecordOffset (3), offsetThree + 50);
    EXPECT_EQ (store.extractRecord (3), three);

    store.replaceRecord (2, toBlock (makeSizedRecord ("Two again", 30)));
    EXPECT_EQ (store.getRecordLength (2), 30);
    EXPECT_EQ (store.getRecordOffset (3), offsetThree + 30);
    EXPECT_EQ (store.extractRecord (3), three);

    store.deleteRecord (2);
    EXPECT_EQ (store.getRecordLength (2), 0);
    // Deleting slot 2's only record returns the image to its starting bytes.
    EXPECT_EQ (store.getImage(), original);

    // Head then body, as a received object is stored.
    store.replaceRecordParts (4, toBlock (ByteVector (10, 0x22)), toBlock (makeSizedRecord ("Head", 20)));
    // The joined record is the 20-byte head followed by the 10-byte body, so byte 25 falls in the
    // body and reads 0x22.
    auto joined = store.extractRecord (4);
    ASSERT_EQ (joined.getSize(), 30u);
    EXPECT_EQ (store.getRecordName (4), "Head                ");
    EXPECT_EQ ((int) static_cast<const uint8_t*> (joined.getData())[25], 0x22);
    // Slot 4 lies after slot 3, so growing slot 4 leaves slot 3's offset unchanged.
    EXPECT_EQ (store.getRecordOffset (3), offsetThree);
}

TEST (ObjectBankStore, ListsSlotsByMode)
{
    // Record index i lands in slot i + 1: records[0] is slot 1, records[4094] is slot 4095 and
    // records[4096] is slot 4097.
    std::vector<ByteVector> records (4098);
    auto withCategory = [] (const char* name, uint8_t category)
    {
        auto r = makeSizedRecord (name, 40, 0);
        r[30] = category;
        return r;
    };
    records[0]    = withCategory ("First", 1);
    records[2]    = withCategory ("Third", 2);
    records[4094] = withCategory ("Last factory", 1);
    records[4095] = withCategory ("User one", 0xF6);
    records[4096] = withCategory ("User two", 1);

    // Slot 4098 = count + 1 only bounds slot 4097 and is never itself readable.
    records[4097] = withCategory ("Never read", 1);
    ObjectBankStore store;
    store.indexImage (ObjectType::program, toBlock (RecordBuilders::makeBankImage (ObjectType::program, records)), 4097);
    ASSERT_EQ (store.getSlotCount(), 4098);

    struct Case { int mode, argument; std::vector<int> slots; int expectedSize; };
    const Case cases[] =
    {
        { 0, 7,   {},                   4098 },
        { 1, 0,   { 1, 3, 4095 },       -1 },
        { 1, 1,   { 4096, 4097 },       -1 },
        { 1, 100, { 4096, 4097, 4098 }, -1 },
        { 1, 2,   {},                   -1 },
        { 2, 1,   { 1, 4095, 4097 },    -1 },
        { 2, -10, { 4096 },             -1 },
        { 3, 0,   {},                   -1 },
        { 4, 0,   { 1, 3, 4095, 4096, 4097 }, -1 },
        { 9, 0,   {},                   -1 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode) + "/" + juce::String (c.argument));
        auto listed = store.listSlots (c.mode, c.argument);

        if (c.expectedSize >= 0)
            EXPECT_EQ (listed.size(), c.expectedSize);
        else
            EXPECT_EQ (std::vector<int> (listed.begin(), listed.end()), c.slots);
    }

    // A filter of 0 also lists empty slots (their header byte reads as 0), slot 0 included.
    auto zeros = store.listSlots (2, 0);
    EXPECT_EQ (zeros.getFirst(), 0);
    // Of the 4098 slots, 5 have a nonzero category byte, so 4093 are listed.
    EXPECT_EQ (zeros.size(), 4098 - 5);
}

TEST (ObjectBankStore, IndexingFindsSlotsInOrderOnlyAndSurvivesForeignBytes)
{
    // Slot 2's marker sits before slot 1's: the forward search never goes back for it.
    auto image = RecordBuilders::makeBankImage (ObjectType::keyMap,
        { makeSizedRecord ("Key one", 60), makeSizedRecord ("Key two", 60), makeSizedRecord ("Key three", 60) });
    auto early = std::string ("KeyM*Dat*>0002");
    // A copy of slot 2's marker now sits ahead of slot 1's. Indexing still takes slot 2 from the
    // marker after slot 1, which gives it its full 60 bytes.
    image.insert (image.begin(), early.begin(), early.end());

    ObjectBankStore store;
    store.indexImage (ObjectType::keyMap, toBlock (image), 3);
    EXPECT_EQ (store.getRecordName (1), "Key one             ");
    EXPECT_EQ (store.getRecordName (2), "Key two             ");
    EXPECT_EQ (store.getRecordLength (2), 60);

    // The fixed seed makes the noise the same on every run.
    juce::Random random (7);
    juce::MemoryBlock noise (200000);

    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = (char) random.nextInt (256);

    // Random bytes still give count + 1 = 8192 slots, none of them used, and the image is kept at
    // its full size.
    store.indexImage (ObjectType::multi, noise, 8191);
    EXPECT_EQ (store.getSlotCount(), 8192);
    EXPECT_TRUE (store.listSlots (4, 0).isEmpty());
    EXPECT_EQ (store.getImageSize(), noise.getSize());

    // A type without a bank indexes nothing.
    ObjectBankStore presets;
    presets.indexImage (ObjectType::fxPreset, noise, 10);
    EXPECT_EQ (presets.getSlotCount(), 0);
    EXPECT_EQ (presets.getImageSize(), 0u);
}

TEST (ObjectBankStore, EmptyStoreAnswersNothing)
{
    ObjectBankStore store;
    EXPECT_EQ (store.getRecordLength (1), 0);
    EXPECT_EQ (store.getRecordByte (1, 0), 0);
    EXPECT_TRUE (store.getRecordName (1).isEmpty());
    EXPECT_TRUE (store.listSlots (0, 0).isEmpty());
    // Writes into an empty store do nothing and leave the image at 0 bytes.
    store.replaceRecord (1, juce::MemoryBlock (30, true));
    store.deleteRecord (1);
    EXPECT_EQ (store.getImageSize(), 0u);
}

TEST (EncodeObjectName, KeepsSixteenPrintableAsciiCharactersAndBlanksEveryOtherCode)
{
    struct Case { juce::String name; const char* expected; };
    const Case cases[] =
    {
        { "Piano",                                 "Piano           " },
        { "Twenty Characters!!!",                  "Twenty Character" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9 \xe2\x82\xac"), "Caf             " },
        { juce::String::charToString (19) + "A" + juce::String::charToString (20) + juce::String::charToString (127),
          " A              " },
        { juce::String::charToString (31) + "~" + juce::String::charToString (126) + " " + juce::String::charToString (32),
          " ~~             " },
        { juce::String::charToString (0x85) + "B", " B              " },
    };

    for (auto& c : cases)
    {
        juce::MemoryBlock block;
        // The name fills 16 bytes. Printable ASCII from space to tilde is kept, other characters
        // become blanks, and any remaining room is padded with blanks.
        encodeObjectName (c.name, block);
        ASSERT_EQ (block.getSize(), 18u);
        EXPECT_EQ (juce::String::fromUTF8 ((const char*) block.getData(), 16), juce::String (c.expected)) << c.name;
        // A fresh block grows to 18 bytes, with zeros in the last two.
        EXPECT_EQ (block[16], 0);
        EXPECT_EQ (block[17], 0);
    }

    juce::MemoryBlock longer (30, true);
    longer[16] = 5;
    longer[17] = 6;
    // A longer block is cut to 18 bytes but keeps its own bytes 16 and 17.
    encodeObjectName ("X", longer);
    EXPECT_EQ (longer.getSize(), 18u);
    EXPECT_EQ (longer[16], 5);
    EXPECT_EQ (longer[17], 6);
}

TEST (MemoryBlockOps, SliceAndSpliceStayInsideTheBlock)
{
    juce::MemoryBlock block ("abcdefgh", 8);

    EXPECT_EQ (sliceMemoryBlock (block, 2, 3), juce::MemoryBlock ("cde", 3));
    // A slice running past the end, here 6 + 3 > 8, gives nothing rather than a shorter block.
    EXPECT_EQ (sliceMemoryBlock (block, 6, 3).getSize(), 0u);
    EXPECT_EQ (sliceMemoryBlock ({}, 0, 1).getSize(), 0u);

    spliceMemoryBlock (block, 2, 3, juce::MemoryBlock ("XY", 2));
    EXPECT_EQ (block, juce::MemoryBlock ("abXYfgh", 7));
    // The count to remove is cut at the block's end: only "h" is removed, and "Z" takes its place.
    spliceMemoryBlock (block, 6, 100, juce::MemoryBlock ("Z", 1));
    EXPECT_EQ (block, juce::MemoryBlock ("abXYfgZ", 7));
}

TEST (ObjectBankStore, ReadersOnAnotherThreadSeeWholeRecordsWhileTheTransferWrites)
{
    auto image = RecordBuilders::makeBankImage (ObjectType::program,
        { makeSizedRecord ("One", 80), makeSizedRecord ("Alpha", 40), makeSizedRecord ("Three", 90), {} });
    ObjectBankStore store;
    store.indexImage (ObjectType::program, toBlock (image), 3);

    const auto three = store.extractRecord (3);
    const auto alpha = toBlock (makeSizedRecord ("Alpha", 40));
    const auto bravo = toBlock (makeSizedRecord ("Bravo", 300));
    std::atomic<bool> done { false };
    std::atomic<int> bad { 0 };

    // The reader checks that each name and record read from slot 2 is one of the two whole
    // versions, and that slot 3 still reads the same.
    std::thread reader ([&]
    {
        while (! done)
        {
            auto name = store.getRecordName (2).trimEnd();
            auto record = store.extractRecord (2);

            if ((name != "Alpha" && name != "Bravo") || store.extractRecord (3) != three
                 || (record != alpha && record != bravo))
                ++bad;
        }
    });

    // The writes alternate between 300 and 40 bytes, so slot 3's offset moves by 260 bytes on each
    // write while the reader runs.
    for (int i = 0; i < 2000; ++i)
        store.replaceRecord (2, (i % 2) == 0 ? bravo : alpha);

    done = true;
    reader.join();
    EXPECT_EQ (bad.load(), 0);
}
