/*
 * Runs one test per call order. A first host derives the project bank from the default bank, and
 * the data folder is then emptied or seeded with that bank. A second host replays the case's
 * calls, checking the cumulative display-update count after each call. At the end it checks the
 * bank and, unless no update was asked for, which arrangement the settings and channel parameters
 * hold.
 */
#include "HostTestHelpers.h"
#include "VstHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// A reopened project hands the plug-in its current program and its bank chunk, in the order
// the host chooses. Whatever the order, the project's arrangement ends up in effect and the
// host is asked once per applied arrangement to re-read the parameters.
namespace
{
    constexpr int projectSlot = 1;
    // Each 300-byte record is a 24-byte name followed by two bytes per channel for its program
    // number, high byte first.
    constexpr size_t bankHeader = 27, settingsHeader = 29, recordSize = 300;

    // Channel 0 gets 200 and channel 15 gets 365.
    int projectProgram (int channel)        { return 200 + channel * 11; }

    /** The default bank with a project arrangement of other programs in slot 1. */
    std::vector<unsigned char> makeProjectBank (std::vector<unsigned char> bank)
    {
        auto* record = bank.data() + bankHeader + projectSlot * recordSize;
        const std::string name = padded ("Project");
        std::memcpy (record, name.data(), 24);

        for (int ch = 0; ch < 16; ++ch)
        {
            // Channel 6 gets 266, stored as the bytes 1 and 10.
            record[24 + 2 * ch] = (unsigned char) (projectProgram (ch) / 256);
            record[25 + 2 * ch] = (unsigned char) (projectProgram (ch) % 256);
        }

        return bank;
    }

    std::vector<unsigned char> programsOf (const std::vector<unsigned char>& settings)
    {
        // The 32 program bytes follow the 24-byte name at the start of the settings record.
        return std::vector<unsigned char> (settings.begin() + settingsHeader + 24, settings.begin() + settingsHeader + 56);
    }

    enum class Call { bankChunk, program };

    struct Case
    {
        const char* name;
        std::vector<Call> calls;
        bool dataFolderHoldsProjectBank;
        std::vector<int> displayUpdates;     // asked for so far, after each call
    };

    void PrintTo (const Case& c, std::ostream* os)  { *os << c.name; }

    class HostRestoreOrder  : public ::testing::TestWithParam<Case> {};
}

TEST_P (HostRestoreOrder, EndsWithTheProjectsArrangement)
{
    const auto& c = GetParam();
    removePluginDataFolder();
    std::vector<unsigned char> projectBank;

    {
        // The first host lives in its own scope, so it is gone before the folder is removed and
        // the second host loads.
        VstHost first (NV8_PLUGIN_PATH);
        ASSERT_TRUE (first.isLoaded());
        first.open();
        projectBank = makeProjectBank (first.getChunk (false));
        ASSERT_EQ (projectBank.size(), 19227u);
    }

    removePluginDataFolder();

    // Only ProgramOnly seeds the folder, so its program call finds the project arrangement in slot
    // 1 without any chunk.
    if (c.dataFolderHoldsProjectBank)
    {
        std::filesystem::create_directories (pluginDataFolder());
        std::ofstream (pluginDataFolder() / "preset bank.nv8searrbank", std::ios::binary)
            .write (reinterpret_cast<const char*> (projectBank.data()), (std::streamsize) projectBank.size());
    }

    VstHost host (NV8_PLUGIN_PATH);
    ASSERT_TRUE (host.isLoaded());
    host.open();
    // Waits out whatever the load itself asks for, so the counts below are measured from
    // displayUpdatesAtLoad.
    host.idleUntilDisplayUpdates (0);

    const auto displayUpdatesAtLoad = host.getDisplayUpdates();
    const auto settingsAtLoad = host.getChunk (true);

    for (size_t i = 0; i < c.calls.size(); ++i)
    {
        if (c.calls[i] == Call::bankChunk)
            host.setChunk (false, projectBank);
        else
            host.dispatch (effSetProgram, 0, projectSlot);

        // The host's message loop runs between its calls.
        host.idleUntilDisplayUpdates (displayUpdatesAtLoad + c.displayUpdates[i]);
        // The counts are cumulative. In ChunkThenProgram the chunk asks for none and the program
        // for one; in ProgramThenChunk each call asks, giving 1 and then 2.
        EXPECT_EQ (host.getDisplayUpdates() - displayUpdatesAtLoad, c.displayUpdates[i]) << i;
    }

    EXPECT_EQ (host.getChunk (false), projectBank);

    auto* fx = host.getEffect();
    const auto settings = host.getChunk (true);
    ASSERT_EQ (settings.size(), 329u);

    // Only ChunkOnly ends at 0 updates, and only there must the settings and parameters stay as
    // they were at load.
    if (c.displayUpdates.back() == 0)
    {
        // Nothing applied: the values of the load stay, and the host heard of no change.
        EXPECT_EQ (settings, settingsAtLoad);
        std::lock_guard<std::mutex> lock (host.callbackLock);
        EXPECT_TRUE (host.automatedIndices.empty());
        EXPECT_TRUE (host.beginEditIndices.empty());
        return;
    }

    EXPECT_EQ (host.dispatch (effGetProgram), projectSlot);
    EXPECT_EQ (std::string (settings.begin() + settingsHeader, settings.begin() + settingsHeader + 24), padded ("Project"));
    EXPECT_EQ (programsOf (settings),
               std::vector<unsigned char> (projectBank.begin() + bankHeader + projectSlot * recordSize + 24,
                                           projectBank.begin() + bankHeader + projectSlot * recordSize + 56));

    // Channel ch's program parameter sits at ch × 16 + 11. Channel 0 expects (200 - 1) / 8190.
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_FLOAT_EQ (fx->getParameter (fx, ch * 16 + 11), (float) (projectProgram (ch) - 1) / 8190.0f) << ch;
}

// The last argument turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P (CallOrders, HostRestoreOrder, ::testing::Values (
    Case { "ChunkThenProgram",  { Call::bankChunk, Call::program }, false, { 0, 1 } },
    Case { "ProgramThenChunk",  { Call::program, Call::bankChunk }, false, { 1, 2 } },
    Case { "ChunkOnly",         { Call::bankChunk },                false, { 0 } },
    Case { "ProgramOnly",       { Call::program },                  true,  { 1 } }),
    [] (const ::testing::TestParamInfo<Case>& p) { return std::string (p.param.name); });
