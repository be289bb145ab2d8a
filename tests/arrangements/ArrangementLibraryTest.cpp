/*
 * Tests the arrangement library image and its files. An image is a 10-byte base-128 count field,
 * least significant digit first, then for each entry a 10-byte size field and that many item
 * bytes. An item from makeLibraryItem is 629 bytes, a 300-byte name area followed by a 329-byte
 * settings chunk, so a one-item image is 649 bytes and each such entry 639. The tests cover the
 * fields, names, parsing of damaged and truncated images, the modified flag across edits, loads
 * and saves, and a seeded random round trip.
 */
#include "arrangements/ArrangementLibrary.h"
#include "arrangements/LibraryItem.h"
#include "arrangements/PlugBank.h"
#include "arrangements/StateChunks.h"
#include "plugin/DataFolder.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    using TestBytes::blockOf;
    using TestBytes::dataOf;

    // Copies n bytes from start on, so that one field or entry of an image can be compared.
    juce::MemoryBlock slice (const juce::MemoryBlock& b, size_t start, size_t n)    { return { dataOf (b) + start, n }; }

    // A settings chunk holding PlugBank's default record for the slot; calls for the same slot are
    // compared as equal, so their bytes must not vary.
    juce::MemoryBlock settingsChunk (int slot)
    {
        juce::MemoryBlock chunk;
        StateChunks::appendSettingsChunk (chunk, PlugBank::makeDefaultRecord (slot));
        return chunk;
    }

    juce::MemoryBlock countField (int value)    { return encodeBase128Count (value); }

    void append (juce::MemoryBlock& dest, const juce::MemoryBlock& b)  { dest.append (b.getData(), b.getSize()); }

    /** A library image from a count and raw items, each with its own size field. */
    juce::MemoryBlock makeImage (int count, const std::vector<juce::MemoryBlock>& items)
    {
        auto image = countField (count);
        for (auto& item : items)
        {
            append (image, countField ((int) item.getSize()));
            append (image, item);
        }
        return image;
    }

    // As text of bytes: comparing empty MemoryBlocks hands memcmp null pointers.
    std::string textOf (const juce::MemoryBlock& b)
    {
        return b.isEmpty() ? std::string() : std::string (static_cast<const char*> (b.getData()), b.getSize());
    }

    // Raw bytes of each item in order; an empty item gives an empty string, so two lists compare
    // by content and length.
    std::vector<std::string> itemTexts (const ArrangementLibrary& lib)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < lib.size(); ++i)
            texts.push_back (textOf (lib.getItem (i)));
        return texts;
    }

    // Names as libraryItemName reads them, so an empty item gives an empty name.
    std::vector<juce::String> namesOf (const ArrangementLibrary& lib)
    {
        std::vector<juce::String> names;
        for (int i = 0; i < lib.size(); ++i)
            names.push_back (libraryItemName (lib.getItem (i)));
        return names;
    }
}

TEST (LibraryCountField, EncodesAndDecodesBase128LeastSignificantFirst)
{
    struct Case { int value; juce::MemoryBlock field; };

    // Each digit holds 7 bits, lowest first: 629 = 117 (0x75) + 4 * 128, 16384 = 1 * 128 * 128,
    // and 2147483647 is four digits of 127 plus 7 * 128^4, leaving the last five digits 0.
    const Case cases[] =
    {
        { 0,          blockOf ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }) },
        { 3,          blockOf ({ 3, 0, 0, 0, 0, 0, 0, 0, 0, 0 }) },
        { 629,        blockOf ({ 0x75, 4, 0, 0, 0, 0, 0, 0, 0, 0 }) },
        { 16384,      blockOf ({ 0, 0, 1, 0, 0, 0, 0, 0, 0, 0 }) },
        { 2147483647, blockOf ({ 127, 127, 127, 127, 7, 0, 0, 0, 0, 0 }) },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (encodeBase128Count (c.value), c.field);

        // Two leading bytes check that decoding starts at the given position.
        auto image = blockOf ({ 9, 9 });
        append (image, c.field);
        EXPECT_EQ (decodeBase128Count (image, 2), c.value);
    }
}

TEST (LibraryCountField, FieldsOutsideTheImageOrNotCountsAreRecognised)
{
    struct Case { const char* what; juce::MemoryBlock image; int position, expected; };

    // A field not wholly inside the image reads as 0, while one that fits but breaks the format
    // reads as -1: a digit above 127, a value of 2^31 (8 in the fifth digit is 8 * 2^28), or here
    // 127 in the tenth digit.
    const Case cases[] =
    {
        { "one byte short",    blockOf ({ 5, 0, 0, 0, 0, 0, 0, 0, 0 }),           0, 0 },
        { "past the end",      blockOf ({ 5, 0, 0, 0, 0, 0, 0, 0, 0, 0 }),        1, 0 },
        { "negative position", blockOf ({ 5, 0, 0, 0, 0, 0, 0, 0, 0, 0 }),       -1, 0 },
        { "digit above 127",   blockOf ({ 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0 }),     0, -1 },
        { "above 31 bits",     blockOf ({ 0, 0, 0, 0, 8, 0, 0, 0, 0, 0 }),        0, -1 },
        { "top digit set",     blockOf ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 127 }),      0, -1 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (decodeBase128Count (c.image, c.position), c.expected);
    }
}

TEST (LibraryItem, MadeItemHoldsNameAreaZerosAndChunk)
{
    const auto chunk = settingsChunk (0);
    const auto item = makeLibraryItem (chunk, "My Set");

    // 629 bytes: the name from byte 0, zeros up to byte 299, then the chunk from byte 300, which
    // libraryItemChunk hands back unchanged.
    ASSERT_EQ (item.getSize(), 629u);
    EXPECT_EQ (juce::String (reinterpret_cast<const char*> (item.getData()), 6), "My Set");
    for (size_t i = 6; i < 300; ++i)
        ASSERT_EQ (item[i], 0) << i;

    EXPECT_EQ (libraryItemChunk (item), chunk);
    EXPECT_EQ (libraryItemName (item), "My Set");
}

TEST (LibraryItem, NamesKeepTheLow8BitsAndReadBackOnlyPrintableBytes)
{
    struct Case { const char* what; juce::String written, readBack; };

    // The 300-character name reads back as only its first 256 characters.
    const juce::String longName = juce::String::repeatedString ("abcdefghij", 30);
    const juce::String withWide = juce::String ("A") + juce::String::charToString (0x141) + "B"    // low byte 0x41
                                + juce::String::charToString (0x10A) + "C";                         // low byte 0x0A

    // 0x141 keeps its low byte as a second A, while the 0x0A left of 0x10A is skipped on reading,
    // giving AABC; trailing spaces and the accented letter's byte are dropped too.
    const Case cases[] =
    {
        { "300 characters",      longName, longName.substring (0, 256) },
        { "codes above 255",     withWide, "AAB" "C" },
        { "trailing spaces",     "Pad   ", "Pad" },
        { "accented letter",     juce::String ("Caf") + juce::String::charToString (0xE9), "Caf" },
        { "empty",               {},       {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto item = makeLibraryItem (settingsChunk (1), c.written);
        EXPECT_EQ (item.getSize(), 629u);
        EXPECT_EQ (libraryItemName (item), c.readBack);
    }

    // A zero byte inside the name is skipped rather than ending it, so ABxCD with x zeroed reads
    // ABCD.
    auto item = makeLibraryItem (settingsChunk (1), "ABxCD");
    item[2] = 0;
    EXPECT_EQ (libraryItemName (item), "ABCD");
}

TEST (LibraryItem, ShortItemsNeitherFailNorChange)
{
    // 300 bytes are enough for a name but leave no chunk; at 299 bytes even the name reads empty,
    // and setLibraryItemName changes no byte.
    juce::MemoryBlock exact (300, true), shortItem (299, true);
    exact.copyFrom ("Name", 0, 4);
    shortItem.copyFrom ("Name", 0, 4);
    const auto shortBefore = shortItem;

    EXPECT_TRUE (libraryItemChunk (exact).isEmpty());
    EXPECT_TRUE (libraryItemChunk (shortItem).isEmpty());
    EXPECT_EQ (libraryItemName (exact), "Name");
    EXPECT_EQ (libraryItemName (shortItem), "");

    setLibraryItemName (shortItem, "Other");
    EXPECT_EQ (shortItem, shortBefore);

    // Renaming to a shorter name leaves nothing of the longer one readable and keeps the chunk
    // from byte 300.
    auto item = makeLibraryItem (settingsChunk (2), "A long first name");
    setLibraryItemName (item, "B");
    EXPECT_EQ (libraryItemName (item), "B");
    EXPECT_EQ (libraryItemChunk (item), settingsChunk (2));
}

TEST (LibraryItem, ProgramsComeOnlyFromWholeSettingsChunks)
{
    // Expected program numbers of the slot 0 default record, in order.
    const int edm[] = { 42, 542, 631, 600, 521, 1373, 508, 507, 1267, 937, 1501, 1502, 1503, 1469, 1228, 1346 };

    auto chunk = settingsChunk (0);
    auto programs = programsOfSettingsChunk (chunk.getData(), (int) chunk.getSize());
    ASSERT_EQ (programs.size(), 16);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (programs[k], edm[k]) << k;

    // Bytes 19 to 28 may differ and the programs still come out, while other first five bytes or a
    // length of 328 give none; a null pointer with length 0 gives none as well.
    auto otherVersion = chunk;
    otherVersion.copyFrom ("Version999", 19, 10);
    EXPECT_EQ (programsOfSettingsChunk (otherVersion.getData(), 329).size(), 16);

    auto foreign = chunk;
    foreign.copyFrom ("Q5311", 0, 5);
    EXPECT_TRUE (programsOfSettingsChunk (foreign.getData(), 329).isEmpty());
    EXPECT_TRUE (programsOfSettingsChunk (chunk.getData(), 328).isEmpty());
    EXPECT_TRUE (programsOfSettingsChunk (nullptr, 0).isEmpty());
}

TEST (ArrangementLibrary, OneItemLibraryIs649Bytes)
{
    // Adding an item sets the modified flag; the image is count 1, size 629 written as 0x75 4,
    // then the item bytes from offset 20.
    ArrangementLibrary lib;
    lib.addItem ("EDM", settingsChunk (0));
    EXPECT_TRUE (lib.isModified());

    const auto image = lib.buildLibraryBlob();
    ASSERT_EQ (image.getSize(), 649u);
    EXPECT_EQ (slice (image, 0, 20), blockOf ({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x75, 4, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (slice (image, 20, 629), lib.getItem (0));

    // An empty library builds an empty image, not a count field of 0.
    EXPECT_TRUE (ArrangementLibrary().buildLibraryBlob().isEmpty());
}

TEST (ArrangementLibrary, ImageRoundTripKeepsItemsInOrder)
{
    ArrangementLibrary lib;
    lib.addItem ("One", settingsChunk (0));
    lib.addItem ("Two", settingsChunk (1));
    // Any bytes can be an item: 20000 zero bytes need a three-digit size of 32, 28, 1 (32 + 28 *
    // 128 + 16384).
    lib.addItem ("Three", juce::MemoryBlock (20000, true));

    ArrangementLibrary copy;
    ASSERT_TRUE (copy.parseLibraryBlob (lib.buildLibraryBlob()));
    // Parsing leaves the library marked modified, unlike the file loads further down.
    EXPECT_TRUE (copy.isModified());
    ASSERT_EQ (copy.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (copy.getItem (i), lib.getItem (i)) << i;
}

TEST (ArrangementLibrary, EmptyItemKeepsItsPlaceAsASizeFieldOfZero)
{
    const auto a = makeLibraryItem (settingsChunk (0), "A");
    const auto b = makeLibraryItem (settingsChunk (1), "B");
    const auto image = makeImage (3, { a, {}, b });

    ArrangementLibrary lib;
    ASSERT_TRUE (lib.parseLibraryBlob (image));
    ASSERT_EQ (lib.size(), 3);
    EXPECT_EQ (lib.getItem (0), a);
    EXPECT_TRUE (lib.getItem (1).isEmpty());
    EXPECT_EQ (lib.getItem (2), b);

    // Saved again, the empty item keeps its place as a zero size field at offset 649, right after
    // the count and the first 639-byte entry.
    const auto saved = lib.buildLibraryBlob();
    EXPECT_EQ (saved.getSize(), 10u + 2 * 639u + 10u);
    EXPECT_EQ (slice (saved, 649, 10), juce::MemoryBlock (10, true));

    ArrangementLibrary reloaded;
    ASSERT_TRUE (reloaded.parseLibraryBlob (saved));
    EXPECT_EQ (namesOf (reloaded), (std::vector<juce::String> { "A", "", "B" }));
    EXPECT_TRUE (reloaded.getItem (1).isEmpty());
}

TEST (ArrangementLibrary, ShortOrDamagedImagesChangeNothing)
{
    const auto item = makeLibraryItem (settingsChunk (0), "X");

    // Byte 13 is the fourth digit of the first size field.
    auto digitAbove127 = makeImage (1, { item });
    digitAbove127[10 + 3] = 0x90;

    struct Case { const char* what; juce::MemoryBlock image; };

    // Each image is refused, and the library keeps its one item and stays unmodified. Eleven bytes
    // is a count of 1 with too little left for a size field, and 0xFF in byte 9 puts a digit above
    // 127 into the count.
    const Case cases[] =
    {
        { "empty",                {} },
        { "eleven bytes",         blockOf ({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }) },
        { "count 0",              makeImage (0, { item }) },
        { "count not a number",   [&] { auto b = makeImage (1, { item }); b[9] = 0xFF; return b; }() },
        { "too many items",       makeImage (ArrangementLibrary::maxItems + 1, { item }) },
        { "size not a number",    digitAbove127 },
        { "item too large",       [&] { auto b = countField (1); append (b, countField (ArrangementLibrary::maxItemSize + 1)); append (b, item); return b; }() },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ArrangementLibrary lib;
        lib.addItem ("Kept", settingsChunk (2));
        lib.setModified (false);

        EXPECT_FALSE (lib.parseLibraryBlob (c.image));
        EXPECT_EQ (namesOf (lib), (std::vector<juce::String> { "Kept" }));
        EXPECT_FALSE (lib.isModified());
    }
}

TEST (ArrangementLibrary, SizeFieldsBelowOneAndOldWritersEmptyItemsReadAsEmpty)
{
    const auto a = makeLibraryItem (settingsChunk (0), "A");
    const auto b = makeLibraryItem (settingsChunk (1), "B");

    // Older writers counted empty items but left them out at the end, without a size field.
    ArrangementLibrary lib;
    // Count 4 with two entries: the missing two read as empty items and are not counted as
    // damaged.
    ASSERT_TRUE (lib.parseLibraryBlob (makeImage (4, { a, b })));
    EXPECT_EQ (itemTexts (lib), (std::vector<std::string> { textOf (a), textOf (b), {}, {} }));
    EXPECT_EQ (lib.getNumDamagedItems(), 0);

    // A size field below 1 is an empty item; the next field follows 10 bytes on.
    auto zeroSize = countField (2);
    append (zeroSize, countField (0));
    append (zeroSize, countField ((int) a.getSize()));
    append (zeroSize, a);

    // The zero field takes no item bytes, so the size field of a follows right after it at offset
    // 20.
    ASSERT_TRUE (lib.parseLibraryBlob (zeroSize));
    EXPECT_EQ (itemTexts (lib), (std::vector<std::string> { {}, textOf (a) }));

    // This version writes every size field: its own image ending after an item was cut short.
    ArrangementLibrary own;
    // With Writer::thisVersion the two missing entries are not added but counted as damaged.
    ASSERT_TRUE (own.parseLibraryBlob (makeImage (4, { a, b }), ArrangementLibrary::Writer::thisVersion));
    EXPECT_EQ (itemTexts (own), (std::vector<std::string> { textOf (a), textOf (b) }));
    EXPECT_EQ (own.getNumDamagedItems(), 2);

    // A zero size field is still an empty item under this writer and leaves the damage count at 0.
    ASSERT_TRUE (own.parseLibraryBlob (zeroSize, ArrangementLibrary::Writer::thisVersion));
    EXPECT_EQ (itemTexts (own), (std::vector<std::string> { {}, textOf (a) }));
    EXPECT_EQ (own.getNumDamagedItems(), 0);
}

TEST (ArrangementLibrary, ItemChangesSetTheModifiedFlag)
{
    ArrangementLibrary lib;
    lib.addItem ("A", settingsChunk (0));
    lib.addItem ("B", settingsChunk (1));

    struct Case { const char* what; std::function<void()> change; bool modifies; };

    // Renaming or removing past the end changes nothing and leaves the flag clear; after the
    // remove and the clear the library is empty.
    const Case cases[] =
    {
        { "rename",            [&] { lib.renameItem (0, "C"); },  true },
        { "rename past end",   [&] { lib.renameItem (5, "C"); },  false },
        { "remove",            [&] { lib.removeItem (1); },       true },
        { "remove past end",   [&] { lib.removeItem (5); },       false },
        { "clear",             [&] { lib.clear(); },              true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        lib.setModified (false);
        c.change();
        EXPECT_EQ (lib.isModified(), c.modifies);
    }

    EXPECT_EQ (lib.size(), 0);
    // Reading past the end gives an empty block rather than failing.
    EXPECT_TRUE (lib.getItem (0).isEmpty());
}

TEST (ArrangementLibrary, DefaultImageHoldsThreeNamedArrangements)
{
    const auto image = defaultLibraryImage();
    // 1927 = 10 + 3 * 639: three 629-byte items, each after its size field at 10 + 639 * i.
    ASSERT_EQ (image.getSize(), 1927u);
    EXPECT_EQ (decodeBase128Count (image, 0), 3);

    ArrangementLibrary lib;
    ASSERT_TRUE (lib.parseLibraryBlob (image));
    EXPECT_EQ (namesOf (lib), (std::vector<juce::String> { "EDM", "Hip Hop", "Rock" }));

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (decodeBase128Count (image, 10 + 639 * i), 629);

        const auto chunk = libraryItemChunk (lib.getItem (i));
        ASSERT_EQ (chunk.getSize(), 329u);
        ASSERT_TRUE (StateChunks::isSettingsChunk (chunk.getData(), (int) chunk.getSize()));

        // The chunk keeps a 29-byte header ahead of the 300-byte record, which matches the slot's
        // default record except that its first 24 bytes are '-'.
        auto expected = PlugBank::makeDefaultRecord (i);
        std::memset (expected.getData(), '-', 24);
        EXPECT_EQ (slice (chunk, 29, 300), expected);
        EXPECT_EQ (programsOfSettingsChunk (chunk.getData(), 329).size(), 16);
    }
}

TEST (ArrangementLibrary, DefaultFileIsLibInTheDataFolder)
{
    // The default file is a fixed name in a fixed folder of the user application data directory.
    EXPECT_EQ (libraryFile(), juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                  .getChildFile ("Vendra NV8 SE").getChildFile ("Lib.nv8searrlib"));
}

namespace
{
    // Gives each file test an empty libfiles folder under the home directory and removes it
    // afterwards.
    struct LibraryFiles  : public ::testing::Test
    {
        LibraryFiles()              { folder.deleteRecursively(); folder.createDirectory(); }
        ~LibraryFiles() override    { folder.deleteRecursively(); }

        juce::File file (const char* name) const    { return folder.getChildFile (name); }

        juce::File folder { juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("libfiles") };
    };
}

TEST_F (LibraryFiles, SaveAndLoadRoundTripClearTheModifiedFlag)
{
    ArrangementLibrary lib;
    lib.addItem ("First", settingsChunk (0));
    lib.addItem ("Second", settingsChunk (1));

    // A successful save clears the modified flag and writes exactly the built image.
    ASSERT_TRUE (lib.saveLibraryFile (file ("a.nv8searrlib")));
    EXPECT_FALSE (lib.isModified());
    EXPECT_EQ (loadFileToMemoryBlock (file ("a.nv8searrlib")), lib.buildLibraryBlob());

    ArrangementLibrary loaded;
    loaded.addItem ("Old", settingsChunk (2));
    // A load replaces the items already there and clears the flag.
    ASSERT_TRUE (loaded.loadLibraryFile (file ("a.nv8searrlib")));
    EXPECT_FALSE (loaded.isModified());
    EXPECT_EQ (namesOf (loaded), (std::vector<juce::String> { "First", "Second" }));
}

TEST_F (LibraryFiles, MissingFoldersAndDamagedFilesLoadNothing)
{
    file ("dir.nv8searrlib").createDirectory();
    file ("short.nv8searrlib").replaceWithData (blockOf ({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }).getData(), 11);

    ArrangementLibrary lib;
    lib.addItem ("Kept", settingsChunk (0));

    // A missing file, a directory and a default File all report failure.
    EXPECT_FALSE (lib.loadLibraryFile (file ("missing.nv8searrlib")));
    EXPECT_FALSE (lib.loadLibraryFile (file ("dir.nv8searrlib")));
    EXPECT_FALSE (lib.loadLibraryFile (juce::File()));

    // An existing file that is no library is still a file: the default library is not put in its place.
    EXPECT_TRUE (lib.loadLibraryFile (file ("short.nv8searrlib")));
    // The items stay, and the flag set by addItem stays set because nothing was loaded.
    EXPECT_EQ (namesOf (lib), (std::vector<juce::String> { "Kept" }));
    EXPECT_TRUE (lib.isModified());
}

TEST_F (LibraryFiles, SavingNothingOrIntoAFolderKeepsWhatWasThere)
{
    const auto old = blockOf ({ 1, 2, 3 });
    file ("old.nv8searrlib").replaceWithData (old.getData(), old.getSize());
    file ("dir.nv8searrlib").createDirectory();

    ArrangementLibrary lib;
    lib.setModified (true);
    // An empty library saves nothing: the call fails, the old bytes stay and the library stays
    // modified.
    EXPECT_FALSE (lib.saveLibraryFile (file ("old.nv8searrlib")));
    EXPECT_EQ (loadFileToMemoryBlock (file ("old.nv8searrlib")), old);
    EXPECT_TRUE (lib.isModified());

    lib.addItem ("A", settingsChunk (0));
    // Saving onto a directory fails and leaves the directory in place.
    EXPECT_FALSE (lib.saveLibraryFile (file ("dir.nv8searrlib")));
    EXPECT_TRUE (file ("dir.nv8searrlib").isDirectory());
    EXPECT_TRUE (lib.isModified());

    EXPECT_TRUE (lib.saveLibraryFile (file ("old.nv8searrlib")));
    EXPECT_EQ (loadFileToMemoryBlock (file ("old.nv8searrlib")).getSize(), 649u);
}

TEST_F (LibraryFiles, PageStartShowsTheFileOrOnFirstUseTheDefaults)
{
    ArrangementLibrary firstUse;
    // With no file the three default arrangements load, unmodified.
    firstUse.loadLibraryOrDefault (file ("Lib.nv8searrlib"));
    EXPECT_EQ (namesOf (firstUse), (std::vector<juce::String> { "EDM", "Hip Hop", "Rock" }));
    EXPECT_FALSE (firstUse.isModified());

    firstUse.removeItem (0);
    ASSERT_TRUE (firstUse.saveLibraryFile (file ("Lib.nv8searrlib")));

    ArrangementLibrary later;
    later.loadLibraryOrDefault (file ("Lib.nv8searrlib"));
    EXPECT_EQ (namesOf (later), (std::vector<juce::String> { "Hip Hop", "Rock" }));
    EXPECT_FALSE (later.isModified());

    file ("Lib.nv8searrlib").replaceWithText ("no library");
    ArrangementLibrary damaged;
    damaged.loadLibraryOrDefault (file ("Lib.nv8searrlib"));
    // A file that is no library loads nothing, and the defaults are not put in its place, so a
    // fresh library stays empty.
    EXPECT_EQ (damaged.size(), 0);
}

TEST_F (LibraryFiles, CountsAndSizesBeyondTheFileLoadNothing)
{
    const auto item = makeLibraryItem (settingsChunk (0), "A");

    struct Case { const char* what; juce::MemoryBlock image; };

    // Each count or size claims more entries or bytes than the file holds: the load reports
    // success yet keeps the item already there.
    const Case cases[] =
    {
        { "largest count",             [&] { auto b = makeImage (std::numeric_limits<int>::max(), { item }); return b; }() },
        { "count the file cannot hold", [&] { auto b = makeImage (ArrangementLibrary::maxItems, { item }); return b; }() },
        { "size beyond the file",      [&] { auto b = countField (1); append (b, countField (ArrangementLibrary::maxItemSize)); append (b, item); return b; }() },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto f = file ("damaged.nv8searrlib");
        ASSERT_TRUE (f.replaceWithData (c.image.getData(), c.image.getSize()));

        ArrangementLibrary lib;
        lib.addItem ("Kept", settingsChunk (2));

        EXPECT_TRUE (lib.loadLibraryFile (f));
        EXPECT_EQ (namesOf (lib), (std::vector<juce::String> { "Kept" }));
    }
}

TEST_F (LibraryFiles, AFileCutShortLoadsItsWholeEntriesAndCountsTheRest)
{
    using Result = ArrangementLibrary::ReadResult;

    const auto a = makeLibraryItem (settingsChunk (0), "A");
    const auto b = makeLibraryItem (settingsChunk (1), "B");
    const auto c = makeLibraryItem (settingsChunk (2), "C");
    const auto whole = makeImage (3, { a, b, c });
    ASSERT_EQ (whole.getSize(), 1927u);     // entries' size fields at 10, 649 and 1288

    struct Range { const char* what; int first, last; Result result; std::vector<std::string> items; int damaged; };

    const auto kept = textOf (makeLibraryItem (settingsChunk (3), "Kept"));

    // Where the image ends decides the result: up to 11 bytes it is no library, from 12 until the
    // first entry is whole it is cut short, and after that each whole entry loads while each entry
    // the count names beyond them is damaged. At 659 bytes the second size field is whole but none
    // of b follows, so a loads and b and c count as damaged.
    const Range ranges[] =
    {
        { "inside the count field",        1,    9,    Result::notALibrary, { kept },                            0 },
        { "just the count field",          10,   11,   Result::notALibrary, { kept },                            0 },
        { "inside the first size field",   12,   19,   Result::cutShort,    { kept },                            0 },
        { "inside the first entry",        20,   648,  Result::cutShort,    { kept },                            0 },
        { "inside the second size field",  650,  658,  Result::loaded,      { textOf (a) },                      2 },
        { "inside the second entry",       659,  1287, Result::loaded,      { textOf (a) },                      2 },
        { "inside the last size field",    1289, 1297, Result::loaded,      { textOf (a), textOf (b) },          1 },
        { "inside the last entry",         1298, 1926, Result::loaded,      { textOf (a), textOf (b) },          1 },
        { "whole",                         1927, 1927, Result::loaded,      { textOf (a), textOf (b), textOf (c) }, 0 },
    };

    const auto f = file ("cut.nv8searrlib");

    for (auto& r : ranges)
    {
        for (int length = r.first; length <= r.last; ++length)
        {
            SCOPED_TRACE (juce::String (r.what) + ", " + juce::String (length) + " bytes");
            const juce::MemoryBlock image (whole.getData(), (size_t) length);

            ArrangementLibrary lib;
            lib.addItem ("Kept", settingsChunk (3));
            // Every length goes through the parser, which succeeds only for loaded; a failed parse
            // keeps Kept.
            ASSERT_EQ (lib.parseLibraryBlob (image), r.result == Result::loaded);
            ASSERT_EQ (itemTexts (lib), r.items);
            ASSERT_EQ (lib.getNumDamagedItems(), r.damaged);

            // Through a file at each end of the range: what the caller is told, and the file kept.
            if (length != r.first && length != r.last)
                continue;

            ASSERT_TRUE (f.replaceWithData (image.getData(), image.getSize()));
            ArrangementLibrary fromFile;
            fromFile.addItem ("Kept", settingsChunk (3));

            // readLibraryFile reports the result; only a load clears the flag set by addItem, and
            // the file is left as it was.
            ASSERT_EQ (fromFile.readLibraryFile (f), r.result);
            ASSERT_EQ (itemTexts (fromFile), r.items);
            ASSERT_EQ (fromFile.getNumDamagedItems(), r.damaged);
            ASSERT_EQ (fromFile.isModified(), r.result != Result::loaded);
            ASSERT_EQ (loadFileToMemoryBlock (f), image);
        }
    }
}

TEST_F (LibraryFiles, WritingTheLoadedEntriesLeavesNothingDamaged)
{
    auto image = makeImage (2, { makeLibraryItem (settingsChunk (0), "A"), makeLibraryItem (settingsChunk (1), "B") });
    // One byte short, so b's entry is incomplete: a loads and b counts as damaged.
    image.setSize (image.getSize() - 1);
    ASSERT_TRUE (file ("cut.nv8searrlib").replaceWithData (image.getData(), image.getSize()));

    ArrangementLibrary lib;
    ASSERT_EQ (lib.readLibraryFile (file ("cut.nv8searrlib")), ArrangementLibrary::ReadResult::loaded);
    EXPECT_EQ (lib.getNumDamagedItems(), 1);

    ArrangementLibrary copy;
    // copyFrom carries the damage count over.
    copy.copyFrom (lib);
    EXPECT_EQ (copy.getNumDamagedItems(), 1);

    // Saving writes only the loaded entries, so nothing is damaged any more.
    ASSERT_TRUE (lib.saveLibraryFile (file ("whole.nv8searrlib")));
    EXPECT_EQ (lib.getNumDamagedItems(), 0);

    ArrangementLibrary reread;
    ASSERT_EQ (reread.readLibraryFile (file ("whole.nv8searrlib")), ArrangementLibrary::ReadResult::loaded);
    EXPECT_EQ (namesOf (reread), (std::vector<juce::String> { "A" }));
    EXPECT_EQ (reread.getNumDamagedItems(), 0);
}

TEST_F (LibraryFiles, AnEmptiedLibraryIsWrittenAsCountZeroAndLoadsEmpty)
{
    ArrangementLibrary lib;
    lib.addItem ("A", settingsChunk (0));
    ASSERT_TRUE (lib.saveLibraryFile (file ("Lib.nv8searrlib")));

    lib.removeItem (0);
    // writeLibraryFile of an empty library writes a bare count field of 0 and clears the flag,
    // whereas saveLibraryFile refuses an empty library.
    ASSERT_TRUE (lib.writeLibraryFile (file ("Lib.nv8searrlib")));
    EXPECT_FALSE (lib.isModified());
    EXPECT_EQ (loadFileToMemoryBlock (file ("Lib.nv8searrlib")), countField (0));

    ArrangementLibrary later;
    later.loadLibraryOrDefault (file ("Lib.nv8searrlib"));
    // A count of 0 is a library with no items, so the defaults do not replace it.
    EXPECT_EQ (later.size(), 0);
    EXPECT_FALSE (later.isModified());

    // Loading a count of 0 over a library empties it.
    ArrangementLibrary full;
    full.addItem ("B", settingsChunk (1));
    EXPECT_TRUE (full.loadLibraryFile (file ("Lib.nv8searrlib")));
    EXPECT_EQ (full.size(), 0);
}

namespace
{
    /** Reads the image; when the reader takes it, renames and removes as a user would, then
        the written image must read back as exactly the items written. */
    void expectRoundTrip (const juce::MemoryBlock& image, juce::Random& random)
    {
        ArrangementLibrary lib;

        // Images the parser refuses say nothing about writing and are skipped.
        if (! lib.parseLibraryBlob (image))
            return;

        // These draws advance the shared generator, so later rounds depend on them as well.
        if (lib.size() > 0 && random.nextBool())
            lib.renameItem (random.nextInt (lib.size()), "Renamed");

        if (lib.size() > 1 && random.nextBool())
            lib.removeItem (random.nextInt (lib.size()));

        const auto written = lib.buildLibraryBlob();
        ArrangementLibrary reread;

        // An empty library writes an empty image, which the parser refuses, so that case is
        // checked on its own.
        if (lib.size() == 0)
        {
            EXPECT_TRUE (written.isEmpty());
            return;
        }

        ASSERT_TRUE (reread.parseLibraryBlob (written)) << "items " << lib.size() << ", bytes " << written.getSize();
        EXPECT_EQ (itemTexts (reread), itemTexts (lib));
    }
}

TEST (ArrangementLibrary, WhatIsWrittenReadsBackForDamagedAndTruncatedImages)
{
    // The smallest case found: 18 entries of which one has bytes.
    {
        // Eighteen entries with only the first holding bytes: the written image must read back all
        // of them, empty ones included.
        ArrangementLibrary lib;
        lib.appendItem (juce::MemoryBlock (120, true));

        for (int i = 0; i < 17; ++i)
            lib.appendItem ({});

        ArrangementLibrary reread;
        ASSERT_TRUE (reread.parseLibraryBlob (lib.buildLibraryBlob()));
        EXPECT_EQ (itemTexts (reread), itemTexts (lib));
    }

    // A fixed seed makes all 3000 rounds the same on every run, so a failing round number can be
    // replayed.
    juce::Random random (27);
    // Count 4 with a named item, an empty one, another named item and 7 zero bytes that are no
    // library item.
    const auto good = makeImage (4, { makeLibraryItem (settingsChunk (0), "A"), {},
                                      makeLibraryItem (settingsChunk (1), "B"), juce::MemoryBlock (7, true) });

    for (int round = 0; round < 3000; ++round)
    {
        SCOPED_TRACE (round);
        auto image = good;

        switch (random.nextInt (4))
        {
            case 0:     // cut short anywhere
                image.setSize ((size_t) random.nextInt ((int) image.getSize() + 1));
                break;

            case 1:     // a count that names more or fewer items than stand there
                // The first 10 bytes get a count of 0 to 39, then the image is cut to a random
                // length.
                image.copyFrom (countField (random.nextInt (40)).getData(), 0, 10);
                image.setSize ((size_t) random.nextInt ((int) image.getSize() + 1));
                break;

            case 2:     // bytes changed anywhere
                for (int n = random.nextInt (6) + 1; --n >= 0;)
                    static_cast<juce::uint8*> (image.getData())[random.nextInt ((int) image.getSize())]
                        = (juce::uint8) random.nextInt (256);
                break;

            default:    // random images of size fields
            {
                // Count 1 to 20 and 0 to 19 entries; about one size in three is 0, and each entry
                // holds from 0 up to its size in bytes, so entries are often shorter than their
                // fields claim.
                image = countField (random.nextInt (20) + 1);

                for (int n = random.nextInt (20); --n >= 0;)
                {
                    const auto size = random.nextInt (3) == 0 ? 0 : random.nextInt (400);
                    append (image, countField (size));
                    append (image, juce::MemoryBlock ((size_t) random.nextInt (size + 1), true));
                }
                break;
            }
        }

        expectRoundTrip (image, random);

        // Stops at the first failure so that one bad image does not flood the output.
        if (HasFatalFailure() || HasFailure())
            break;
    }
}
