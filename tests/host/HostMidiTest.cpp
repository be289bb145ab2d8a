/*
 * Drives the plug-in's parameters and event processing as a host would. Before each test the
 * fixture clears the plug-in's data folder and opens a fresh host. One test sets normalized values
 * and reads back their display texts. The other sends MIDI events with every block and checks both
 * the audio and the messages addressed to the host.
 */
#include "HostTestHelpers.h"
#include "VstHost.h"

#include <gtest/gtest.h>

namespace
{
    struct HostMidi  : public ::testing::Test
    {
        HostMidi()
        {
            removePluginDataFolder();
            host = std::make_unique<VstHost> (NV8_PLUGIN_PATH);
            host->open();
        }

        std::unique_ptr<VstHost> host;
    };
}

TEST_F (HostMidi, DisplayTextsComeFromTheValueFormats)
{
    auto* fx = host->getEffect();

    // Each case sets a normalized value and expects the exact display string. For pan, 118/128 is
    // 118 - 64 = 54 to the right, 0.5 is the centre, and 0 is 64 to the left.
    struct Case { int index; float value; const char* text; };
    const Case cases[] =
    {
        { 9,    118.0f / 128.0f, "R: 54" },                    // Pan Ch.1
        { 9,    0.5f,            "< 0 >" },
        { 9,    0.0f,            "L: 64" },
        { 10,   0.5f,            "-36 dB" },                   // Level Ch.1
        { 14,   2.0f / 31.0f,    "Bank 3" },                      // Program Bank Ch.1
        { 15,   44.0f / 127.0f,  "300 Dyna 73 Mono        " }, // Program No.: 2 * 128 + 44, named
        { 2305, 0.0f,            "PROGRAM" },                  // Playing Mode
        { 2305, 1.0f,            "MULTI" },
    };

    for (auto& c : cases)
    {
        fx->setParameter (fx, c.index, c.value);
        EXPECT_EQ (host->getString (effGetParamDisplay, c.index), c.text) << c.index << " " << c.value;
    }
}

TEST_F (HostMidi, ProcessingWithEventsPassesAudioAndKeepsHostEventsOut)
{
    host->inputs.assign (2, std::vector<float> (512, 0.25f));
    host->outputs.assign (2, std::vector<float> (512, 0.0f));

    for (int block = 0; block < 4; ++block)
    {
        // Each 512-sample block carries five events at offsets 0 to 500: note on, two controllers,
        // centred pitch bend and note off.
        host->sendMidi ({ { 0x90, 60, 100 }, { 0xB0, 1, 64 }, { 0xB0, 7, 100 }, { 0xE0, 0, 64 }, { 0x80, 60, 0 } },
                        { 0, 10, 20, 30, 500 });
        host->process (512);
    }

    // The input is a constant 0.25, so every output sample must still read 0.25 after all four
    // blocks.
    for (auto& channel : host->outputs)
        for (auto sample : channel)
            ASSERT_FLOAT_EQ (sample, 0.25f);

    // No port is open and nothing queued a message for the host: none of the host's own comes back.
    std::lock_guard<std::mutex> lock (host->callbackLock);
    // midiFromPlugin is read only while callbackLock is held, since it is shared with the host's
    // callbacks.
    EXPECT_TRUE (host->midiFromPlugin.empty());
}
