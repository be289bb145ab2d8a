/*
 * Pins down the program (.fxp) and bank (.fxb) file formats that ProgramBankFiles writes and
 * reads. The tests check exact byte offsets, the marker-search limits and the checks on size
 * fields. They also cover how cut-short files are told apart from files of other kinds, and disk
 * I/O through a PlugBank or a whole VendraAudioProcessor. Most cases build a bank whose records
 * differ byte for byte, write an image, change it in one known way, and check that the reader
 * returns either the exact record or chunk or nothing. The file tests work in a fresh folder under
 * the user's home directory.
 */
#include "arrangements/PlugBank.h"
#include "arrangements/ProgramBankFiles.h"
#include "arrangements/StateChunks.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

namespace
{
    using namespace ProgramBankFiles;

    using TestBytes::dataOf;
    // Reads four bytes at offset i as a big-endian value. textAt reads n raw characters with no
    // terminator needed. Neither checks bounds.
    juce::uint32 bigEndianAt (const juce::MemoryBlock& b, int i)    { return juce::ByteOrder::bigEndianInt (dataOf (b) + i); }
    juce::String textAt (const juce::MemoryBlock& b, int i, int n)  { return juce::String (reinterpret_cast<const char*> (dataOf (b)) + i, (size_t) n); }

    // Copies n bytes from start with no bounds check; callers pass ranges that fit.
    juce::MemoryBlock slice (const juce::MemoryBlock& b, int start, int n)
    {
        return { dataOf (b) + start, (size_t) n };
    }

    /** A record whose every byte tells the slot it came from. */
    juce::MemoryBlock makeRecord (int slot, const juce::String& name)
    {
        // Byte i starts as (slot * 7 + i) mod 256, and then the name is encoded over the front.
        // Slot 3's byte 100, for example, is 121. Because 7 shares no factor with 256, any two of
        // the 64 slots differ at every byte past the name.
        juce::MemoryBlock r (PlugBank::recordSize);
        for (int i = 0; i < PlugBank::recordSize; ++i)
            static_cast<juce::uint8*> (r.getData())[i] = (juce::uint8) (slot * 7 + i);

        PlugBank::encodeName (name, static_cast<juce::uint8*> (r.getData()));
        return r;
    }

    void fillDistinct (PlugBank& bank)
    {
        // Fills defaults first, so every slot holds a record before each one is replaced.
        bank.fillDefaults();
        for (int slot = 0; slot < PlugBank::numSlots; ++slot)
            bank.storeRecord (slot, makeRecord (slot, "Slot " + juce::String (slot)));
    }

    juce::MemoryBlock bankChunkOf (const PlugBank& bank)
    {
        juce::MemoryBlock chunk;
        StateChunks::appendBankChunk (chunk, bank.getAllRecords());
        return chunk;
    }

    struct HeaderField { int offset; juce::uint32 value; };

    // Each failure message names the offset, so a wrong field can be found in the output.
    void expectBigEndianFields (const juce::MemoryBlock& image, std::initializer_list<HeaderField> fields)
    {
        for (auto& f : fields)
            EXPECT_EQ (bigEndianAt (image, f.offset), f.value) << "offset " << f.offset;
    }

    struct FilesFixture  : public ::testing::Test
    {
        // Deletes and recreates "fxfiles" before each test and deletes it afterwards, so no test
        // sees another's files.
        FilesFixture()              { folder.deleteRecursively(); folder.createDirectory(); }
        ~FilesFixture() override    { folder.deleteRecursively(); }

        juce::File file (const char* name) const    { return folder.getChildFile (name); }

        juce::File folder { juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("fxfiles") };
    };
}

TEST (ProgramBankFiles, ProgramFileIsWrittenByteExact)
{
    PlugBank bank;
    fillDistinct (bank);
    bank.setRecordName (5, "EDM");

    // The program image is 389 bytes: a 60-byte lead-in, the 19-byte marker at 60, "Version100" at
    // 79 and the 300-byte record at 89 (60 + 19 + 10).
    const auto image = makeFxpImage (bank, 5);
    ASSERT_EQ (image.getSize(), 389u);

    EXPECT_EQ (textAt (image, 0, 4), "CcnK");
    EXPECT_EQ (textAt (image, 8, 4), "FPCh");
    EXPECT_EQ (textAt (image, 16, 4), "NV8S");
    // 381 is the file length minus 8 (389 - 8). 329 is the length from the marker at 60 to the end
    // (389 - 60).
    expectBigEndianFields (image, { { 4, 381 }, { 12, 1 }, { 20, 65536 }, { 24, 2314 }, { 56, 329 } });

    // The name in the lead-in is a 23-byte field padded with spaces, followed by a space at 51 and
    // zeros from 52 to 55.
    EXPECT_EQ (textAt (image, 28, 23), juce::String ("EDM").paddedRight (' ', 23));
    EXPECT_EQ (image[51], ' ');
    for (int i = 52; i < 56; ++i)
        EXPECT_EQ (image[i], 0) << i;

    EXPECT_EQ (textAt (image, 60, 19), "NV8SEPluginSettings");
    EXPECT_EQ (textAt (image, 79, 10), "Version100");

    juce::MemoryBlock stored;
    bank.copyRecord (5, stored);
    EXPECT_EQ (slice (image, 89, 300), stored);
}

TEST (ProgramBankFiles, ProgramFileTakesOnlyTheFirst23NameBytes)
{
    PlugBank bank;
    fillDistinct (bank);
    // A 24-letter name: the lead-in keeps the first 23 letters plus its space, while the record at
    // 89 keeps all 24.
    bank.setRecordName (0, "ABCDEFGHIJKLMNOPQRSTUVWX");

    const auto image = makeFxpImage (bank, 0);
    EXPECT_EQ (textAt (image, 28, 24), "ABCDEFGHIJKLMNOPQRSTUVW ");
    EXPECT_EQ (textAt (image, 89, 24), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST (ProgramBankFiles, ProgramFileOfAMissingSlotIsNotMade)
{
    PlugBank filled, empty;
    filled.fillDefaults();

    // Slots run from 0 to 63, so 64 and -1 are outside. A bank that was never filled yields
    // nothing even for slot 0.
    EXPECT_TRUE (makeFxpImage (filled, 64).isEmpty());
    EXPECT_TRUE (makeFxpImage (filled, -1).isEmpty());
    EXPECT_TRUE (makeFxpImage (empty, 0).isEmpty());
}

TEST (ProgramBankFiles, BankFileIsWrittenByteExact)
{
    PlugBank bank;
    fillDistinct (bank);

    // The bank image is 19387 bytes: 19379 is the length minus 8, 64 the slot count, bytes 28 to
    // 155 are zero, and 19227 is the length from the marker at 160 to the end. The marker (17
    // bytes) and "Version100" put the records at 187.
    const auto image = makeFxbImage (bankChunkOf (bank));
    ASSERT_EQ (image.getSize(), 19387u);

    EXPECT_EQ (textAt (image, 0, 4), "CcnK");
    EXPECT_EQ (textAt (image, 8, 4), "FBCh");
    EXPECT_EQ (textAt (image, 16, 4), "NV8S");
    expectBigEndianFields (image, { { 4, 19379 }, { 12, 1 }, { 20, 65536 }, { 24, 64 }, { 156, 19227 } });

    for (int i = 28; i < 156; ++i)
        ASSERT_EQ (image[i], 0) << i;

    EXPECT_EQ (textAt (image, 160, 17), "NV8SE_Plugin_Bank");
    EXPECT_EQ (textAt (image, 177, 10), "Version100");

    for (int slot = 0; slot < PlugBank::numSlots; ++slot)
    {
        juce::MemoryBlock stored;
        bank.copyRecord (slot, stored);
        ASSERT_EQ (slice (image, 187 + 300 * slot, 300), stored) << slot;
    }
}

TEST (ProgramBankFiles, BankFileNeedsAWholeBankChunk)
{
    PlugBank bank;
    fillDistinct (bank);
    auto chunk = bankChunkOf (bank);

    // A chunk one record short, or one with its first byte changed, yields no image.
    auto shortChunk = chunk;
    shortChunk.setSize (chunk.getSize() - 300);
    EXPECT_TRUE (makeFxbImage (shortChunk).isEmpty());

    auto foreign = chunk;
    foreign[0] = 'X';
    EXPECT_TRUE (makeFxbImage (foreign).isEmpty());
}

TEST (ProgramBankFiles, TemplatesCarryTheDefaultArrangements)
{
    // The program template is slot 1's default, "Hip Hop". The bank template equals the image of a
    // default-filled bank.
    const auto fxp = fxpTemplate();
    ASSERT_EQ (fxp.getSize(), 389u);
    EXPECT_EQ (textAt (fxp, 28, 24), juce::String ("Hip Hop").paddedRight (' ', 24));
    EXPECT_EQ (slice (fxp, 89, 300), PlugBank::makeDefaultRecord (1));

    PlugBank defaults;
    defaults.fillDefaults();
    EXPECT_EQ (fxbTemplate(), makeFxbImage (bankChunkOf (defaults)));
}

TEST (ProgramBankFiles, FindMarkerLooksOnlyBelowTheLimit)
{
    // The marker must start below the limit and lie whole inside the data. Found at 20 with limit
    // 21 but not with limit 20, not found when the 23-byte slice cuts it, and an empty marker is
    // never found.
    juce::MemoryBlock data (50, true);
    data.copyFrom ("MARK", 20, 4);

    EXPECT_EQ (findMarker ("MARK", data, 21), 20);
    EXPECT_EQ (findMarker ("MARK", data, 20), -1);
    EXPECT_EQ (findMarker ("MARK", slice (data, 0, 23), 100), -1);
    EXPECT_EQ (findMarker ("", data, 50), -1);
}

namespace
{
    // One change to a good image and whether the reader should still return the original data.
    struct Mutation
    {
        const char* what;
        std::function<void (juce::MemoryBlock&)> change;
        bool accepted;
    };

    // Copies the characters without their terminator.
    void setText (juce::MemoryBlock& b, int offset, const char* text)    { b.copyFrom (text, offset, std::strlen (text)); }

    void setBigEndian (juce::MemoryBlock& b, int offset, juce::uint32 v)
    {
        const juce::uint32 be = juce::ByteOrder::swapIfLittleEndian (v);
        b.copyFrom (&be, offset, 4);
    }

    // Puts count zero bytes in front, so byte 0 is no longer the "CcnK" tag.
    void prepend (juce::MemoryBlock& b, int count)
    {
        juce::MemoryBlock front ((size_t) count, true);
        front.append (b.getData(), b.getSize());
        b = front;
    }

    /** The VST file as another writer might make it: extra header bytes before the chunk
        size field, the byte size grown to match. */
    void lengthenHeader (juce::MemoryBlock& b, int chunkOffset, int extra)
    {
        // Inserts zeros just before the chunk-size field at chunkOffset - 4, so that field's value
        // stays the same while it and the marker move. Only the byte size at 4 is updated to the
        // new length minus 8. For a program file, 40 extra bytes move the marker from 60 to 100.
        b.insert (juce::MemoryBlock ((size_t) extra, true).getData(), (size_t) extra, (size_t) chunkOffset - 4);
        setBigEndian (b, 4, (juce::uint32) b.getSize() - 8);
    }
}

TEST (ProgramBankFiles, ProgramFileReaderAcceptsOnlyOwnProgramFilesAndBareChunks)
{
    PlugBank bank;
    fillDistinct (bank);
    const auto good = makeFxpImage (bank, 3);
    // The record that every accepted case must yield is bytes 89 to 388 of the good image.
    const auto record = slice (good, 89, 300);

    // The marker must start below offset 300: 239 extra bytes (marker at 299) pass, 240 (marker at
    // 300) fail. Without a "CcnK" tag the data is read as bytes in front of a chunk, so moved data
    // still loads. With the tag intact, the chunk size must be exactly 329, the byte size must
    // cover the file, and the marker must sit right after the size field.
    const Mutation cases[] =
    {
        { "as written",               [] (auto&) {},                                           true },
        { "trailing bytes",           [] (auto& b) { b.append ("xyz", 3); },                   true },
        { "bare settings chunk",      [] (auto& b) { b = slice (b, 60, 329); },                true },
        { "marker at 100 behind a longer header", [] (auto& b) { lengthenHeader (b, 60, 40); },  true },
        { "marker at 299 behind a longer header", [] (auto& b) { lengthenHeader (b, 60, 239); }, true },
        { "marker at 300 behind a longer header", [] (auto& b) { lengthenHeader (b, 60, 240); }, false },
        { "no VST header: bytes in front of a chunk", [] (auto& b) { setText (b, 0, "CcnX"); }, true },
        { "bank kind",                [] (auto& b) { setText (b, 8, "FBCh"); },                false },
        { "foreign plug-in id",       [] (auto& b) { setText (b, 16, "ABCD"); },               false },
        { "chunk size too small",     [] (auto& b) { setBigEndian (b, 56, 328); },             false },
        { "chunk size too large",     [] (auto& b) { setBigEndian (b, 56, 330); },             false },
        { "byte size too small",      [] (auto& b) { setBigEndian (b, 4, 380); },              false },
        { "cut short by one byte",    [] (auto& b) { b.setSize (388); },                       false },
        { "marker character changed", [] (auto& b) { b[70] = 'x'; },                          false },
        { "marker moved",             [] (auto& b) { prepend (b, 4); },                        true },
        { "marker moved, size field not", [] (auto& b) { b.insert ("abcd", 4, 60); },          false },
        { "bare chunk cut short",     [] (auto& b) { b = slice (b, 60, 328); },                false },
        { "empty",                    [] (auto& b) { b.reset(); },                             false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto data = good;
        c.change (data);

        const auto read = readFxpRecord (data);
        if (c.accepted)
            EXPECT_EQ (read, record);
        else
            EXPECT_TRUE (read.isEmpty());
    }
}

TEST (ProgramBankFiles, BankFileReaderAcceptsOnlyOwnBankFilesAndBareChunks)
{
    PlugBank bank;
    fillDistinct (bank);
    const auto chunk = bankChunkOf (bank);
    const auto good = makeFxbImage (chunk);

    const Mutation cases[] =
    {
        { "as written",               [] (auto&) {},                                           true },
        { "bare bank chunk",          [] (auto& b) { b = slice (b, 160, 19227); },             true },
        { "no VST header: bytes in front of a chunk", [] (auto& b) { setText (b, 0, "Ccnk"); }, true },
        { "marker at 199 behind a longer header", [] (auto& b) { lengthenHeader (b, 160, 39); }, true },
        { "program kind",             [] (auto& b) { setText (b, 8, "FPCh"); },                false },
        { "foreign plug-in id",       [] (auto& b) { setText (b, 16, "Q531"); },               false },
        { "chunk size wrong",         [] (auto& b) { setBigEndian (b, 156, 19226); },          false },
        { "byte size too small",      [] (auto& b) { setBigEndian (b, 4, 19378); },            false },
        { "byte size padded",         [] (auto& b) { setBigEndian (b, 4, 19479); },            true },
        { "cut short by one byte",    [] (auto& b) { b.setSize (19386); },                     false },
        { "marker at offset 200",     [] (auto& b) { b = slice (b, 160, 19227); prepend (b, 200); }, false },
        { "marker character changed", [] (auto& b) { b[165] = '-'; },                          false },
        { "bare chunk cut short",     [] (auto& b) { b = slice (b, 160, 19226); },             false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto data = good;
        c.change (data);

        const auto read = readFxbChunk (data);
        if (c.accepted)
            EXPECT_EQ (read, chunk);
        else
            EXPECT_TRUE (read.isEmpty());
    }
}

TEST (ProgramBankFiles, FilesCutShortAreReadAsNothingAndToldApartFromOtherKinds)
{
    PlugBank bank;
    fillDistinct (bank);
    const auto fxp = makeFxpImage (bank, 3);
    const auto fxb = makeFxbImage (bankChunkOf (bank));
    const auto bareSettings = slice (fxp, 60, 329), bareBank = slice (fxb, 160, 19227);

    // Every length that stops short of the record, from the header's first word on; a
    // bare chunk counts once its marker is whole.
    struct Cut { const char* what; juce::MemoryBlock whole; int shortest; bool program; };

    const Cut cuts[] =
    {
        { "program file",        fxp,          4,  true },
        { "bare settings chunk", bareSettings, 19, true },
        { "bank file",           fxb,          4,  false },
        { "bare bank chunk",     bareBank,     17, false },
    };

    for (auto& c : cuts)
    {
        for (int length = 1; length <= (int) c.whole.getSize(); ++length)
        {
            SCOPED_TRACE (juce::String (c.what) + ", " + juce::String (length) + " bytes");
            const juce::MemoryBlock data (c.whole.getData(), (size_t) length);
            const auto isWhole = length == (int) c.whole.getSize();

            ASSERT_EQ ((c.program ? readFxpRecord (data) : readFxbChunk (data)).isEmpty(), ! isWhole);
            ASSERT_EQ (c.program ? isCutFxpFile (data) : isCutFxbFile (data), ! isWhole && length >= c.shortest);
        }
    }

    // Whole files of another kind are not cut short.
    auto foreign = fxp;
    // A program file with another plug-in's id, cut to 40 bytes, does not count as cut short, so
    // the cut check also looks at kind and id.
    foreign.copyFrom ("ABCD", 16, 4);
    foreign.setSize (40);

    EXPECT_FALSE (isCutFxpFile (fxb));
    EXPECT_FALSE (isCutFxbFile (fxp));
    EXPECT_FALSE (isCutFxpFile (foreign));
    EXPECT_FALSE (isCutFxpFile (juce::MemoryBlock ("no program file at all", 22)));
}

using ProgramBankFileIO = FilesFixture;

TEST_F (ProgramBankFileIO, ProgramFileRoundTripChangesOnlyTheTargetSlot)
{
    PlugBank source, target;
    fillDistinct (source);
    target.fillDefaults();
    const auto before = target.getAllRecords();

    ASSERT_TRUE (writeFxpFile (file ("a.fxp"), source, 12));
    EXPECT_EQ (file ("a.fxp").getSize(), 389);
    ASSERT_TRUE (loadPresetIntoSlot (file ("a.fxp"), target, 7));

    juce::MemoryBlock loaded, written;
    target.copyRecord (7, loaded);
    source.copyRecord (12, written);
    EXPECT_EQ (loaded, written);

    auto othersAfter = target.getAllRecords();
    // Copies the old slot 7 over the loaded one, so the comparison checks that every other slot is
    // untouched.
    othersAfter.copyFrom (dataOf (before) + 7 * 300, 7 * 300, 300);
    EXPECT_EQ (othersAfter, before);
}

TEST_F (ProgramBankFileIO, BadProgramFilesStoreNothing)
{
    PlugBank bank;
    bank.fillDefaults();
    const auto before = bank.getAllRecords();

    // A 4-byte file, a missing file, a folder and a default juce::File each return false and store
    // nothing.
    file ("short.fxp").replaceWithData ("CcnK", 4);
    file ("folder.fxp").createDirectory();

    EXPECT_FALSE (loadPresetIntoSlot (file ("short.fxp"), bank, 0));
    EXPECT_FALSE (loadPresetIntoSlot (file ("missing.fxp"), bank, 0));
    EXPECT_FALSE (loadPresetIntoSlot (file ("folder.fxp"), bank, 0));
    EXPECT_FALSE (loadPresetIntoSlot (juce::File(), bank, 0));
    EXPECT_EQ (bank.getAllRecords(), before);
}

TEST_F (ProgramBankFileIO, WritingReplacesAFileButNeverAFolder)
{
    PlugBank bank;
    fillDistinct (bank);

    file ("old.fxp").replaceWithText (juce::String::repeatedString ("x", 1000));
    // The old 1000-byte file is replaced whole: its contents then equal the image exactly, with no
    // old bytes left at the end.
    ASSERT_TRUE (writeFxpFile (file ("old.fxp"), bank, 0));
    EXPECT_EQ (loadFileToMemoryBlock (file ("old.fxp")), makeFxpImage (bank, 0));

    file ("dir.fxp").createDirectory();
    // Writing over a folder fails and leaves the folder in place. Missing parent folders are
    // created.
    EXPECT_FALSE (writeFxpFile (file ("dir.fxp"), bank, 0));
    EXPECT_TRUE (file ("dir.fxp").isDirectory());

    EXPECT_TRUE (writeFxpFile (file ("new/sub/p.fxp"), bank, 1));
    EXPECT_TRUE (file ("new/sub/p.fxp").existsAsFile());
}

TEST (ProgramBankFiles, PresetFileNameIsTheTrimmedSlotName)
{
    PlugBank bank;
    bank.fillDefaults();
    bank.setRecordName (4, "  Bass  ");

    // The default file name is the slot name with its spaces trimmed; slot 0's default is "EDM".
    EXPECT_EQ (presetFileDefaultName (bank, 4), "Bass");
    EXPECT_EQ (presetFileDefaultName (bank, 0), "EDM");
}

namespace
{
    struct ProcessorFiles  : public FilesFixture
    {
        // Clears the plug-in data folder before the processor is built, then releases the
        // processor before clearing it again. This way each test starts with no data from a
        // previous test.
        ProcessorFiles()
        {
            getPluginDataFolder().deleteRecursively();
            processor = std::make_unique<VendraAudioProcessor>();
        }

        ~ProcessorFiles() override    { processor.reset(); getPluginDataFolder().deleteRecursively(); }

        std::unique_ptr<VendraAudioProcessor> processor;
        PlugBank& bank()    { return processor->getPlugBank(); }
    };
}

TEST_F (ProcessorFiles, BankFileRoundTripRestoresAllRecordsButNotTheSound)
{
    fillDistinct (bank());
    const auto written = bank().getAllRecords();
    ASSERT_TRUE (writeBankFile (file ("b.fxb"), *processor));
    EXPECT_EQ (file ("b.fxb").getSize(), 19387);

    // No program applied yet: the slots change, the sound does not.
    bank().fillDefaults();
    juce::MemoryBlock soundBefore;
    processor->getCurrentProgramStateInformation (soundBefore);

    ASSERT_TRUE (loadBankFile (file ("b.fxb"), *processor));
    EXPECT_EQ (bank().getAllRecords(), written);
    EXPECT_EQ (processor->getCurrentProgram(), 0);

    // The captured name follows the slot's new name; the values and carried bytes must not move.
    juce::MemoryBlock soundAfter;
    processor->getCurrentProgramStateInformation (soundAfter);
    // The current-program state holds the record at offset 29 (see the next test). Its first 24
    // bytes are the name, so bytes 53 (29 + 24) to 328, 276 bytes (300 - 24), are the values and
    // carried bytes, which must not change.
    EXPECT_EQ (slice (soundAfter, 53, 276), slice (soundBefore, 53, 276));
}

TEST_F (ProcessorFiles, BankFileReplacingTheAppliedSlotAppliesItsNewRecord)
{
    fillDistinct (bank());
    const auto written = bank().getAllRecords();
    ASSERT_TRUE (writeBankFile (file ("b.fxb"), *processor));

    bank().fillDefaults();
    // Slot 2 is the program in effect when the bank loads.
    processor->setCurrentProgram (2);

    ASSERT_TRUE (loadBankFile (file ("b.fxb"), *processor));
    EXPECT_EQ (bank().getAllRecords(), written);
    EXPECT_EQ (processor->getCurrentProgram(), 2);

    // The arrangement in effect is the slot's new record.
    juce::MemoryBlock sound;
    processor->getCurrentProgramStateInformation (sound);
    // The 300 bytes at offset 29 of the program state equal slot 2's new record.
    EXPECT_EQ (slice (sound, 29, 300), slice (written, 2 * 300, 300));
}

TEST_F (ProcessorFiles, BareBankChunkLoadsAndBadBankFilesLoadNothing)
{
    fillDistinct (bank());
    const auto chunk = bankChunkOf (bank());
    file ("bare.fxb").replaceWithData (chunk.getData(), chunk.getSize());

    auto damaged = makeFxbImage (chunk);
    // Cut to 19000 bytes, so the file ends inside the records.
    damaged.setSize (19000);
    file ("damaged.fxb").replaceWithData (damaged.getData(), damaged.getSize());
    file ("folder.fxb").createDirectory();

    bank().fillDefaults();
    const auto defaults = bank().getAllRecords();

    EXPECT_FALSE (loadBankFile (file ("damaged.fxb"), *processor));
    EXPECT_FALSE (loadBankFile (file ("folder.fxb"), *processor));
    EXPECT_FALSE (loadBankFile (file ("missing.fxb"), *processor));
    EXPECT_EQ (bank().getAllRecords(), defaults);

    EXPECT_TRUE (loadBankFile (file ("bare.fxb"), *processor));
    // The records start at offset 27 of a bare chunk, after the 17-byte marker and "Version100".
    EXPECT_EQ (bank().getAllRecords(), slice (chunk, 27, 19200));
}
