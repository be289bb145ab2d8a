/*
 * Checks the settings list: its text form of items wrapped in ^| and |^, the 55 default items, and
 * how short or damaged text and files fall back to the defaults. It also covers CR LF conversion
 * on write, the range checks on the channel and latency items, and the sample-rate index. The
 * engine tests show the list read when an engine is built and written back, with 87 items, when it
 * is destroyed. The data-folder tests cover where cache files live, replacing them whole, and
 * refusing to write when there is no folder.
 */
#include "midi/PortsFile.h"
#include "model/MR6Class.h"
#include "plugin/DataFolder.h"
#include "plugin/MidiCntrState.h"
#include "plugin/SettingsList.h"

#include <gtest/gtest.h>

namespace
{
    juce::StringArray items (std::initializer_list<const char*> list)
    {
        juce::StringArray a;

        for (auto* s : list)
            a.add (s);

        return a;
    }

    // Makes i0, i1, ... up to count items, so a loaded item shows which position it came from.
    juce::StringArray numberedItems (int count)
    {
        juce::StringArray a;

        for (int i = 0; i < count; ++i)
            a.add ("i" + juce::String (i));

        return a;
    }

    void writeSettingsFile (const juce::String& text)
    {
        // The parent folder is created first because an earlier test may have removed it.
        auto file = settingsListFile();
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
    }

    void removeDataFolder()
    {
        getPluginDataFolder().deleteRecursively();
    }
}

TEST (SettingsList, SplitAndJoin)
{
    struct Case { const char* text; juce::StringArray items; };

    // Text outside the markers is ignored, and an item whose closing |^ is missing is dropped.
    const Case cases[] =
    {
        { "", {} },
        { "^|a|^", items ({ "a" }) },
        { "^|a|^^|b|^", items ({ "a", "b" }) },
        { "^||^^|x|^^|y|^", items ({ "", "x", "y" }) },
        { "junk^|a|^junk^|b|^", items ({ "a", "b" }) },
        { "^|a|^^|unterminated", items ({ "a" }) },
        { "|^^|a|^", {} },                          // a "|^" at position 0 ends the list
        { "^|line\r\nnext|^", items ({ "line\r\nnext" }) },
    };

    for (auto& c : cases)
        EXPECT_EQ (SettingsList::split (c.text), c.items) << c.text;

    // join wraps each item in ^| and |^, empty ones included, so split gives back the same list.
    EXPECT_EQ (SettingsList::join (items ({ "", "x", "y" })), "^||^^|x|^^|y|^");
    EXPECT_EQ (SettingsList::split (SettingsList::join (SettingsList::makeDefaultItems())), SettingsList::makeDefaultItems());
}

TEST (SettingsList, DefaultItems)
{
    auto d = SettingsList::makeDefaultItems();
    ASSERT_EQ (d.size(), 55);
    EXPECT_EQ (d[0], "1.0.1 - 0 3 1");
    EXPECT_EQ (d[1], "-1");
    EXPECT_EQ (d[3], "-1");
    EXPECT_EQ (d[4], "100");
    EXPECT_EQ (d[5], "0");
    EXPECT_EQ (d[6], "");
    EXPECT_EQ (d[7], "");
    EXPECT_EQ (d[8], "1");
    EXPECT_EQ (d[42], "0");
    EXPECT_EQ (d[47], "1");
    EXPECT_EQ (d[54], "0");
}

TEST (SettingsList, LoadThresholds)
{
    struct Case { int count; int expectedSize; bool defaults; };

    // Fewer than three items give the defaults; three or more are kept, cut to 55 or filled up to
    // 55.
    const Case cases[] =
    {
        { 0, 55, true }, { 1, 55, true }, { 2, 55, true },
        { 3, 55, false }, { 55, 55, false }, { 60, 55, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.count);
        auto loaded = SettingsList::itemsFromText (SettingsList::join (numberedItems (c.count)));
        ASSERT_EQ (loaded.size(), c.expectedSize);

        if (c.defaults)
        {
            EXPECT_EQ (loaded, SettingsList::makeDefaultItems());
        }
        else
        {
            // The last item read sits at count - 1, or at 54 when there were more; for 60 items
            // that is i54.
            EXPECT_EQ (loaded[c.count - 1 < 55 ? c.count - 1 : 54], "i" + juce::String (juce::jmin (c.count, 55) - 1));
            // Missing items are filled with "0", not with the default values.
            EXPECT_EQ (loaded[54], c.count >= 55 ? "i54" : "0");
        }
    }

    EXPECT_EQ (SettingsList::itemsFromText ("^|x|^^|y|^^|z|^")[2], "z");
    EXPECT_EQ (SettingsList::itemsFromText ("^||^^|x|^^|y|^")[0], "");
    // Item 3 is "0" even though its default is "-1", which shows the fill value.
    EXPECT_EQ (SettingsList::itemsFromText ("^||^^|x|^^|y|^")[3], "0");
}

TEST (SettingsList, ShortFilesReadAsEmpty)
{
    writeSettingsFile ("^|a|^");     // 5 characters
    EXPECT_EQ (SettingsList::readText (settingsListFile()), "");

    writeSettingsFile ("^|ab|^");
    // Six characters are kept as they are.
    EXPECT_EQ (SettingsList::readText (settingsListFile()), "^|ab|^");

    // A folder in place of the file also reads as empty.
    EXPECT_EQ (SettingsList::readText (getPluginDataFolder()), "");
    removeDataFolder();
}

TEST (SettingsList, WritingTurnsLineFeedsIntoCrLf)
{
    removeDataFolder();
    // Lone line feeds become CR LF, and the existing CR LF is not doubled.
    ASSERT_TRUE (SettingsList::writeText (settingsListFile(), "a\nb\r\nc"));

    juce::MemoryBlock data;
    ASSERT_TRUE (settingsListFile().loadFileAsData (data));
    EXPECT_EQ (data.toString(), "a\r\nb\r\nc");
    removeDataFolder();
}

TEST (SettingsList, ChannelItem)
{
    struct Case { const char* item; const char* result; };
    // Item 42 must be 1-16: 0, 17 and non-numbers become 1.
    const Case cases[] = { { "0", "1" }, { "17", "1" }, { "16", "16" }, { "5", "5" }, { "abc", "1" }, { "1", "1" } };

    for (auto& c : cases)
    {
        auto list = SettingsList::makeDefaultItems();
        list.set (42, c.item);
        SettingsList::checkChannelItem (list);
        EXPECT_EQ (list[42], c.result) << c.item;
    }
}

TEST (SettingsList, LatencyBlock)
{
    auto fresh = SettingsList::makeDefaultItems();
    // The fresh list's block of items 10-18 is reset: 10 to 333, 17 to 402 and the rest to 0. The
    // returned table holds the latencies from items 11-16 and 18.
    auto table = SettingsList::applyLatencyBlock (fresh);
    const char* const reset[] = { "333", "0", "0", "0", "0", "0", "0", "402", "0" };

    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (fresh[10 + i], reset[i]);

    EXPECT_EQ (table, juce::Array<int> ({ 0, 0, 0, 0, 0, 0, 0 }));

    auto kept = SettingsList::makeDefaultItems();
    // With item 10 already at 333, the items are kept and only clamped: 99999 becomes 1000 and -5
    // becomes 0.
    kept.set (10, "333");
    kept.set (11, "7");
    kept.set (13, "12");
    kept.set (14, "99999");     // a damaged value keeps to the slider's range
    kept.set (15, "-5");
    kept.set (18, "3");
    table = SettingsList::applyLatencyBlock (kept);
    EXPECT_EQ (kept[13], "12");
    EXPECT_EQ (table, juce::Array<int> ({ 7, 0, 12, 1000, 0, 0, 3 }));

    struct Rate { int rate, index; };
    const Rate rates[] = { { 44100, 0 }, { 48000, 1 }, { 88200, 2 }, { 96000, 3 }, { 176400, 4 },
                           { 192000, 5 }, { 44099, 0 }, { 22050, 0 } };

    // Exact rates map to indices 0-5; 44099 and 22050 match none of them and give 0.
    for (auto& r : rates)
        EXPECT_EQ (SettingsList::sampleRateIndexFor (r.rate), r.index) << r.rate;
}

TEST (SettingsList, FirstRunIntoAnEmptyHome)
{
    removeDataFolder();

    {
        // Building the engine writes a 55-item default file when none exists, while the engine
        // itself holds 87 items.
        MidiCntrState engine;
        EXPECT_TRUE (settingsListFile().existsAsFile());
        EXPECT_EQ (SettingsList::split (settingsListFile().loadFileAsString()).size(), 55);
        EXPECT_EQ (engine.getNumSettingsItems(), 87);
        EXPECT_EQ (engine.getSettingsItem (10), "333");
        EXPECT_EQ (engine.getSettingsItem (17), "402");
        EXPECT_EQ (engine.getSettingsItem (42), "1");
        EXPECT_TRUE (engine.isProgramChangeWithAutomation());
        EXPECT_TRUE (engine.isThruHostToPort());
        EXPECT_FALSE (engine.isClockOn());
        EXPECT_FALSE (engine.isThruPortToHost());
        EXPECT_EQ (engine.getCurrentMidiChannel(), 1);
    }

    EXPECT_TRUE (getPluginDataFolder().isDirectory());
    // After the engine is destroyed, the file holds all 87 items, with the extra ones at 0, as
    // item 86 shows.
    auto saved = SettingsList::split (settingsListFile().loadFileAsString());
    ASSERT_EQ (saved.size(), 87);
    EXPECT_EQ (saved[10], "333");
    EXPECT_EQ (saved[17], "402");
    EXPECT_EQ (saved[86], "0");

    // No bank changed, so no object-data file is written.
    EXPECT_FALSE (programCacheFile().exists());
    EXPECT_FALSE (setupCacheFile().exists());
    EXPECT_FALSE (fxChainCacheFile().exists());
    removeDataFolder();
}

TEST (SettingsList, EngineReadsTheSavedItems)
{
    auto list = SettingsList::makeDefaultItems();
    list.set (10, "333");
    list.set (11, "8");
    list.set (13, "12");
    list.set (42, "5");
    list.set (43, "1");
    list.set (46, "1");
    list.set (47, "0");
    list.set (8, "2");
    writeSettingsFile (SettingsList::join (list));

    {
        MidiCntrState engine;
        EXPECT_EQ (engine.getSettingsItem (42), "5");
        EXPECT_TRUE (engine.isClockOn());
        EXPECT_TRUE (engine.isThruPortToHost());
        EXPECT_FALSE (engine.isProgramChangeWithAutomation());
        EXPECT_FALSE (engine.isThruHostToPort());
        EXPECT_EQ (engine.getCurrentMidiLatency(), 8);
        // 88200 is index 2, so item 13's 12 applies. 44099.9 is kept as 44099, which maps to index
        // 0 and item 11's 8.
        engine.setSampleRate (88200.0);
        EXPECT_EQ (engine.getCurrentMidiLatency(), 12);
        engine.setSampleRate (44099.9);
        EXPECT_EQ (engine.getSampleRate(), 44099.0);
        EXPECT_EQ (engine.getCurrentMidiLatency(), 8);

        // Saving after the file was deleted writes the current items.
        settingsListFile().deleteFile();
        engine.setSettingsItem (20, "changed");
        engine.loadOrSaveSettingsList (1);
        EXPECT_EQ (SettingsList::split (settingsListFile().loadFileAsString())[20], "changed");
    }

    removeDataFolder();
}

TEST (SettingsList, DamagedFilesGiveTheDefaults)
{
    // Empty text, one or two items, and text without markers all give the defaults, and the engine
    // still ends up with 87 items.
    for (auto* text : { "", "^|a|^", "^|a|^^|b|^", "no markers at all" })
    {
        writeSettingsFile (text);
        MidiCntrState engine;
        EXPECT_EQ (engine.getSettingsItem (4), "100") << text;
        EXPECT_EQ (engine.getSettingsItem (47), "1") << text;
        EXPECT_EQ (engine.getNumSettingsItems(), 87);
    }

    removeDataFolder();
}

TEST (DataFolder, FilesAreReplacedWhole)
{
    removeDataFolder();
    auto file = programCacheFile();
    EXPECT_EQ (file.getParentDirectory().getFileName(), "Vendra NV8 SE");
    EXPECT_EQ (file.getParentDirectory().getParentDirectory().getFileName(), ".config");

    juce::MemoryBlock data ("abcdef", 6);
    ASSERT_TRUE (saveMemoryBlockToFile (data, file));
    EXPECT_EQ (loadFileToMemoryBlock (file), data);

    // Saving an empty block leaves an empty file instead of removing it.
    ASSERT_TRUE (saveMemoryBlockToFile ({}, file));
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (loadFileToMemoryBlock (file).getSize(), 0u);

    // A folder in the file's place is left alone, and no temporary file stays behind.
    auto folder = setupCacheFile();
    folder.createDirectory();
    // Saving onto a directory fails and leaves it a directory.
    EXPECT_FALSE (saveMemoryBlockToFile (data, folder));
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (loadFileToMemoryBlock (folder).getSize(), 0u);
    // Two visible entries, the program cache file and the setup folder, and no hidden ones, so no
    // temporary file remains.
    EXPECT_EQ (getPluginDataFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories
                                                            | juce::File::ignoreHiddenFiles), 2);
    EXPECT_EQ (getPluginDataFolder().getNumberOfChildFiles (juce::File::findFiles, ".*"), 0);

    // A missing file loads as an empty block.
    EXPECT_EQ (loadFileToMemoryBlock (fxChainCacheFile()).getSize(), 0u);
    removeDataFolder();
}

TEST (DataFolder, NoFolderMeansNoFiles)
{
    // Without a data folder, names must not turn into files at the root of the drive.
    EXPECT_EQ (getFileInFolder ({}, "zodezevu8zi.dat"), juce::File());
    EXPECT_EQ (MR6Class::programCacheFile ({}), juce::File());
    EXPECT_EQ (PortsFile::getFile ({}), juce::File());
    // Saving to an empty File fails instead of writing somewhere else.
    EXPECT_FALSE (saveMemoryBlockToFile (juce::MemoryBlock ("x", 1), juce::File()));
}

TEST (DataFolder, EngineWritesTheThreeObjectDataFiles)
{
    removeDataFolder();
    MidiCntrState engine;
    // The empty block still creates the fx-chain file, with size 0.
    engine.saveObjectDataFiles (juce::MemoryBlock ("p", 1), juce::MemoryBlock ("ss", 2), {});

    EXPECT_EQ (loadFileToMemoryBlock (programCacheFile()).getSize(), 1u);
    EXPECT_EQ (loadFileToMemoryBlock (setupCacheFile()).getSize(), 2u);
    EXPECT_TRUE (fxChainCacheFile().existsAsFile());
    EXPECT_EQ (fxChainCacheFile().getSize(), 0);
}
