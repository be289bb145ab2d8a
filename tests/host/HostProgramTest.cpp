/*
 * Checks programs, chunks, parameters and saved files through the test host. The fixture opens a
 * fresh plug-in over an emptied data folder. Tests read and switch programs, write bank and
 * settings chunks and read them back, probe parameter names, ranges and values, and reload a
 * second host from the files the first one wrote on close.
 */
#include "HostTestHelpers.h"
#include "VstHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    // An empty program slot reports 24 dashes.
    const std::string blankName (24, '-');

    // Builds the marker, the ten bytes "Version100", then recordBytes copies of fill. With the
    // 17-byte marker NV8SE_Plugin_Bank the header is 27 bytes, the same as a real bank.
    std::vector<unsigned char> makeBankChunk (const char* marker, size_t recordBytes, unsigned char fill)
    {
        std::vector<unsigned char> chunk (marker, marker + std::strlen (marker));
        const char version[] = "Version100";
        chunk.insert (chunk.end(), version, version + 10);
        chunk.insert (chunk.end(), recordBytes, fill);
        return chunk;
    }

    struct HostFixture  : public ::testing::Test
    {
        HostFixture()
        {
            removePluginDataFolder();
            host = std::make_unique<VstHost> (NV8_PLUGIN_PATH);
            host->open();
        }

        // Reads a program name by index with a limit of 32 characters.
        std::string programName (int index)   { return host->getString (effGetProgramNameIndexed, index, 32); }

        std::unique_ptr<VstHost> host;
    };

    using HostPrograms = HostFixture;
}

TEST_F (HostPrograms, SixtyFourProgramNames)
{
    ASSERT_TRUE (host->isLoaded());
    EXPECT_EQ (programName (0), padded ("EDM"));
    EXPECT_EQ (programName (1), padded ("Hip Hop"));
    EXPECT_EQ (programName (2), padded ("Rock"));

    for (int i = 3; i < 64; ++i)
        EXPECT_EQ (programName (i), blankName) << i;

    EXPECT_EQ (host->dispatch (effGetProgram), 0);
    host->dispatch (effSetProgram, 0, 2);
    EXPECT_EQ (host->dispatch (effGetProgram), 2);
    EXPECT_EQ (host->getString (effGetProgramName), padded ("Rock"));

    char name[] = "Renamed";
    host->dispatch (effSetProgramName, 0, 0, name);
    EXPECT_EQ (programName (2), padded ("Renamed"));
}

TEST_F (HostPrograms, ChunkSizesAndRoundTrips)
{
    auto bank = host->getChunk (false);
    auto settings = host->getChunk (true);
    // 19227 = a 27-byte header + 64 records of 300 bytes. 329 = a 29-byte header + one 300-byte
    // record.
    ASSERT_EQ (bank.size(), 19227u);
    ASSERT_EQ (settings.size(), 329u);
    EXPECT_EQ (std::string (bank.begin(), bank.begin() + 27), "NV8SE_Plugin_BankVersion100");
    EXPECT_EQ (std::string (settings.begin(), settings.begin() + 29), "NV8SEPluginSettingsVersion100");
    // The settings record starts with the current program's 24-character name; program 0 is
    // current at this point.
    EXPECT_EQ (std::string (settings.begin() + 29, settings.begin() + 53), padded ("EDM"));

    // A changed bank goes in and comes out byte for byte.
    for (size_t i = 27; i < bank.size(); ++i)
        bank[i] = (unsigned char) ('A' + i % 26);

    // Every byte after the header is overwritten. Record 0's name starts at offset 27, and 27 % 26
    // = 1 gives 'B', so its 24 letters run from B to Y.
    host->setChunk (false, bank);
    EXPECT_EQ (host->getChunk (false), bank);
    EXPECT_EQ (programName (0), "BCDEFGHIJKLMNOPQRSTUVWXY");

    // The current program's chunk applies without renaming the slot.
    auto current = host->getChunk (true);
    // Writing the current settings back must leave the bank as it was, so slot 0 keeps the letters
    // written above.
    host->setChunk (true, current);
    EXPECT_EQ (host->getChunk (true), current);
    EXPECT_EQ (host->getChunk (false), bank);
}

TEST_F (HostPrograms, BadChunksAreRejected)
{
    const auto before = host->getChunk (false);
    const auto settingsBefore = host->getChunk (true);

    // The four chunks are: a wrong marker, the settings marker used as a bank, a bank cut off
    // inside its 27-byte header, and five bytes of N.
    std::vector<std::vector<unsigned char>> badBanks =
    {
        makeBankChunk ("NV8SE_Plugin_Bonk", 19200, 'X'),
        makeBankChunk ("NV8SEPluginSettings", 300, 'X'),
        std::vector<unsigned char> (before.begin(), before.begin() + 20),
        std::vector<unsigned char> (5, 'N'),
    };

    for (auto& chunk : badBanks)
    {
        host->setChunk (false, chunk);
        EXPECT_EQ (host->getChunk (false), before);
    }

    // A settings chunk one byte short and a whole bank chunk are both refused as settings.
    auto shortSettings = settingsBefore;
    shortSettings.pop_back();
    host->setChunk (true, shortSettings);
    host->setChunk (true, before);      // a bank chunk is no settings chunk
    EXPECT_EQ (host->getChunk (true), settingsBefore);

    // A short bank chunk replaces only its whole records.
    host->setChunk (false, makeBankChunk ("NV8SE_Plugin_Bank", 3050, 'Q'));
    // 3050 bytes hold ten whole 300-byte records plus 50 bytes left over. Slots 0 to 9 take the Q
    // names, slot 10 stays blank, and the bank keeps its full size.
    EXPECT_EQ (programName (9), std::string (24, 'Q'));
    EXPECT_EQ (programName (10), blankName);
    EXPECT_EQ (host->getChunk (false).size(), 19227u);
}

TEST_F (HostPrograms, ParametersAndTheirNames)
{
    auto* fx = host->getEffect();
    ASSERT_EQ (fx->numParams, 2314);

    // Factory program 1 on every channel binds its table's controllers (127 among them) by name;
    // controller 0 is never bound.
    struct Name { int index; const char* name; };
    // Indices 0 to 255 are 16 per channel; 256 to 2303 are 128 controllers per channel (1000 = 256
    // + 5 × 128 + 104); 2304 to 2313 are the ten multi parameters.
    const Name names[] =
    {
        { 0, "RFU Ch.1" }, { 10, "Level Ch.1" }, { 11, "Program Ch.1" }, { 15, "Program No. Ch.1" },
        { 255, "Program No. Ch.16" }, { 256, "MIDI 0 Ch.1" }, { 1000, "MIDI 104 Ch.6" },
        { 2303, "Vibrato Rate Ch.16" }, { 2304, "RFU Multi" }, { 2305, "Playing Mode" },
        { 2307, "AUX 1 Ovr On/Off" }, { 2312, "Multi Bank No" }, { 2313, "Multi Prog No" },
    };

    for (auto& n : names)
        EXPECT_EQ (host->getString (effGetParamName, n.index, 33), n.name) << n.index;

    // Factory program 1 sits on channel 1 from the start: pan -10 in -64..64, level 10 in -96..24.
    EXPECT_FLOAT_EQ (fx->getParameter (fx, 9), 54.0f / 128.0f);
    // Pan -10 + 64 = 54 out of 128; level 10 + 96 = 106 out of 120.
    EXPECT_FLOAT_EQ (fx->getParameter (fx, 10), 106.0f / 120.0f);
    EXPECT_FLOAT_EQ (fx->getParameter (fx, 2305), 0.0f);
    EXPECT_FLOAT_EQ (fx->getParameter (fx, 2313), 1.0f / 127.0f);

    // Index 256 + 2 × 128 + 74 is controller 74 on channel 3. The value 0.5 lands on 64 of 0..127
    // and reads back as 64/127.
    fx->setParameter (fx, 256 + 2 * 128 + 74, 0.5f);
    EXPECT_FLOAT_EQ (fx->getParameter (fx, 256 + 2 * 128 + 74), 64.0f / 127.0f);
    EXPECT_EQ (host->getString (effGetParamDisplay, 256 + 2 * 128 + 74), "64");

    fx->setParameter (fx, 10, 0.5f);
    EXPECT_EQ (host->getString (effGetParamDisplay, 10), "-36 dB");

    // Every parameter reports a value within 0..1.
    for (int i = 0; i < fx->numParams; ++i)
    {
        const auto v = fx->getParameter (fx, i);
        ASSERT_TRUE (v >= 0.0f && v <= 1.0f) << i;
    }
}

TEST_F (HostPrograms, ProgramChangeReportsParametersToTheHost)
{
    // Idle is dispatched up to 200 times, stopping as soon as 33 begin-edit indices have reached
    // the host.
    host->dispatch (effSetProgram, 0, 1);

    // The pending parameter pairs reach the host once the plug-in's messages run.
    for (int i = 0; i < 200 && host->getBeginEditIndices().size() < 33; ++i)
        host->dispatch (effEditIdle);

    const auto begun = host->getBeginEditIndices();
    ASSERT_EQ (begun.size(), 33u);
    EXPECT_EQ (begun.front(), 2305);

    auto* fx = host->getEffect();
    // Channel 1's program (index 11) holds 54 on a 1-based scale over 8190 steps: (54 - 1) / 8190.
    EXPECT_FLOAT_EQ (fx->getParameter (fx, 11), (54.0f - 1.0f) / 8190.0f);
}

TEST (HostFiles, FilesAreWrittenOnCloseAndTheBankIsReadBack)
{
    removePluginDataFolder();

    {
        VstHost host (NV8_PLUGIN_PATH);
        ASSERT_TRUE (host.isLoaded());
        host.open();
        // 600 bytes are exactly two 300-byte records, so only slots 0 and 1 change; program 40 is
        // then current when the host closes.
        host.setChunk (false, makeBankChunk ("NV8SE_Plugin_Bank", 600, 'K'));
        host.dispatch (effSetProgram, 0, 40);
        host.close();
    }

    const auto folder = pluginDataFolder();
    EXPECT_TRUE (std::filesystem::is_regular_file (folder / "zodezevu8zi.dat"));
    EXPECT_EQ (readWholeFile (folder / "preset bank.nv8searrbank").size(), 19227u);
    EXPECT_EQ (readWholeFile (folder / "preset.nv8searr").size(), 329u);

    const auto settingsText = readWholeFile (folder / "zodezevu8zi.dat");
    const std::string text (settingsText.begin(), settingsText.end());
    size_t items = 0;

    // Items are counted by their "|^" separators, skipping two characters past each match.
    for (auto pos = text.find ("|^"); pos != std::string::npos; pos = text.find ("|^", pos + 2))
        ++items;

    EXPECT_EQ (items, 87u);

    // A second load starts cleanly from the saved bank.
    VstHost second (NV8_PLUGIN_PATH);
    ASSERT_TRUE (second.isLoaded());
    second.open();
    // The reload sees the two K records and the factory slot 2 unchanged. The current program is 0
    // again, not the 40 that was set before close.
    EXPECT_EQ (second.getString (effGetProgramNameIndexed, 0, 32), std::string (24, 'K'));
    EXPECT_EQ (second.getString (effGetProgramNameIndexed, 1, 32), std::string (24, 'K'));
    EXPECT_EQ (second.getString (effGetProgramNameIndexed, 2, 32), padded ("Rock"));
    EXPECT_EQ (second.dispatch (effGetProgram), 0);
    EXPECT_EQ (second.getChunk (false).size(), 19227u);
}
