/*
 * Tests that MidiSetupHandler fills a MIDI_Setup panel from a MidiCntrState engine and turns the
 * panel's change codes into engine changes, port openings and saved files. The fixture puts four
 * in-memory devices on a manual clock. start() writes a ports file before it builds the engine, so
 * the engine begins with those saved names, and then wraps the engine in a handler. Tests read the
 * settings list file and the ports file back to see what was saved. They also count identity
 * requests on an output's wire to see when the engine queried the device.
 */
#include "editor/MidiSetupHandler.h"
#include "midi/PortsFile.h"
#include "plugin/DataFolder.h"
#include "plugin/MidiCntrState.h"
#include "plugin/SettingsList.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"

#include <gtest/gtest.h>

namespace
{
    /** An engine on in-memory ports: inputs "Other In" (in-0) and "NV8 SE In" (in-1), outputs
        "NV8 SE Out" (out-1) and "Other Out" (out-2). */
    struct SetupHandling  : public ::testing::Test
    {
        SetupHandling()
        {
            // Clearing the data folder here and again in the destructor keeps files written by one
            // test out of the next.
            getPluginDataFolder().deleteRecursively();
            layer.addDevice (true, "Other In", "in-0");
            layer.addDevice (true, "NV8 SE In", "in-1");
            layer.addDevice (false, "NV8 SE Out", "out-1");
            layer.addDevice (false, "Other Out", "out-2");
        }

        ~SetupHandling() override
        {
            // The engine is released before the folder is removed, so anything it does on
            // destruction happens while the folder still exists, and that is then cleared too.
            engine.reset();
            getPluginDataFolder().deleteRecursively();
        }

        // Must run before engine or handler is used. The third saved name is always "NONE". An
        // ASSERT failure returns from here early and leaves engine and handler null.
        void start (const juce::String& savedInput = "NONE", const juce::String& savedOutput = "NONE")
        {
            ASSERT_TRUE (getPluginDataFolder().createDirectory());
            ASSERT_TRUE (PortsFile::write (portsFile(), { savedInput, savedOutput, "NONE" }));
            engine = std::make_unique<MidiCntrState> (&layer, &clock);
            handler = std::make_unique<MidiSetupHandler> (*engine);
        }

        juce::StringArray savedSettings() const
        {
            // The file is split back into its items, so index c.item in a test is the stored value
            // of that settings item.
            return SettingsList::split (SettingsList::readText (settingsListFile()));
        }

        juce::StringArray savedPorts() const
        {
            juce::StringArray names;
            // The result of decode is ignored, so a file that fails to decode gives an empty list,
            // and juce::StringArray's operator[] then yields empty strings.
            PortsFile::decode (loadFileToMemoryBlock (portsFile()), names);
            return names;
        }

        /** Identity requests that reached an output device. */
        int identityRequests (const juce::String& device) const
        {
            int n = 0;
            // A universal non-realtime SysEx (0xF0 0x7E) with sub-ID 0x06 in byte 3 counts. Byte
            // 2, the device ID, is not checked.
            for (const auto& m : layer.getWire (device))
                if (m.getSize() >= 4 && (juce::uint8) m[0] == 0xF0 && (juce::uint8) m[1] == 0x7E && (juce::uint8) m[3] == 0x06)
                    ++n;
            return n;
        }

        // The clock is declared before the layer because the layer is built with a reference to
        // it, and members are initialised in declaration order.
        ManualMidiClock clock;
        InMemoryMidiPortLayer layer { clock };
        std::unique_ptr<MidiCntrState> engine;
        // Built in start() from *engine, so it is only valid after start() and refers to that
        // engine.
        std::unique_ptr<MidiSetupHandler> handler;
    };
}

TEST_F (SetupHandling, APanelIsFilledFromThePortsTheOptionsAndTheLatencyTable)
{
    // "NV8 SE In" is position 2 of the input list (NONE, Other In, NV8 SE In), and "Other Out" is
    // position 2 of the output list (NONE, NV8 SE Out, Other Out), which gives the chosen indices
    // checked below.
    start ("NV8 SE In", "Other Out");
    engine->setClockOn (true);
    engine->setThruHostToPort (false);
    engine->setThruPortToHost (true);
    engine->setProgramChangeWithAutomation (true);
    engine->setSampleRate (48000.0);

    MIDI_Setup panel;
    handler->fillPanel (panel);

    // Each list starts with NONE, followed by the devices in the order the fixture added them.
    EXPECT_EQ (panel.getInputList(), (juce::StringArray { "NONE", "Other In", "NV8 SE In" }));
    EXPECT_EQ (panel.getOutputList(), (juce::StringArray { "NONE", "NV8 SE Out", "Other Out" }));
    EXPECT_EQ (panel.getChosenInput(), 2);
    EXPECT_EQ (panel.getChosenOutput(), 2);
    // The third saved name is "NONE", which maps to position 0.
    EXPECT_EQ (panel.getChosenThird(), 0);
    EXPECT_TRUE (panel.isInputOpen());
    EXPECT_TRUE (panel.isOutputOpen());

    // Code 206 is the clock, 202 thru host-to-port, 210 thru port-to-host and 212 program change
    // with automation, as in the cases of the options test.
    EXPECT_TRUE (panel.getCheckBox (206)->isTicked());
    EXPECT_FALSE (panel.getCheckBox (202)->isTicked());
    EXPECT_TRUE (panel.getCheckBox (210)->isTicked());
    EXPECT_TRUE (panel.getCheckBox (212)->isTicked());

    // A rate of 48000 selects rate index 1 of the latency panel.
    EXPECT_EQ (panel.getLatencyPanel().getSampleRateIndex(), 1);
    EXPECT_EQ (panel.getLatencyPanel().getLatencyTable(), engine->getLatencyTable());
    EXPECT_EQ (panel.getLatencyPanel().getSampleRateLabel().getText(), "48000 Hz");
}

TEST_F (SetupHandling, WithNoPortEverOpenedTheMenusStillOfferTheDevices)
{
    start();

    MIDI_Setup panel;
    handler->fillPanel (panel);

    // Menu code 300 is the input menu and 302 the output menu. Both list the devices even though
    // no port is open.
    EXPECT_EQ (panel.getMenuEntries (300), (juce::StringArray { "NONE", "Other In", "NV8 SE In" }));
    EXPECT_EQ (panel.getMenuEntries (302), (juce::StringArray { "NONE", "NV8 SE Out", "Other Out" }));
    EXPECT_EQ (panel.getChosenInput(), 0);
    EXPECT_EQ (panel.getChosenOutput(), 0);
    EXPECT_FALSE (panel.isInputOpen());
    EXPECT_FALSE (panel.isOutputOpen());
}

TEST_F (SetupHandling, OptionsAreStoredWrittenToTheSettingsListAndSavedAtOnce)
{
    start ("NONE", "NV8 SE Out");

    // The member-pointer type is taken from isClockOn, so every getter in the table must share its
    // signature.
    struct Case { int code; int item; decltype (&MidiCntrState::isClockOn) flag; };

    const Case cases[] =
    {
        { 202, 8,  &MidiCntrState::isThruHostToPort },
        { 206, 43, &MidiCntrState::isClockOn },
        { 210, 46, &MidiCntrState::isThruPortToHost },
        { 212, 47, &MidiCntrState::isProgramChangeWithAutomation },
    };

    for (const auto& c : cases)
    {
        // Each option is set and then cleared, so both directions are checked and every option
        // ends at 0.
        for (auto value : { 1, 0 })
        {
            // The count is taken before each change because each applied option adds exactly one
            // identity request through out-1, the output saved in start().
            const auto before = identityRequests ("out-1");
            EXPECT_EQ (handler->applyChange (c.code, value, nullptr), MidiSetupHandler::Next::keepPanel);

            EXPECT_EQ ((*engine.*c.flag)(), value == 1) << c.code;
            EXPECT_EQ (engine->getSettingsItem (c.item), juce::String (value)) << c.code;
            // The file read back already holds the value, so an option change is saved as soon as
            // it is applied.
            EXPECT_EQ (savedSettings()[c.item], juce::String (value)) << c.code;
            EXPECT_EQ (identityRequests ("out-1"), before + 1) << c.code;
        }
    }
}

TEST_F (SetupHandling, PortChoicesOpenAndCloseAtOnceAndReachTheFileWhenThePanelCloses)
{
    start();
    MIDI_Setup panel;
    handler->fillPanel (panel);

    // Input position 2 is NV8 SE In and output position 1 is NV8 SE Out.
    handler->applyChange (300, 2, &panel);
    handler->applyChange (302, 1, &panel);

    EXPECT_TRUE (layer.isOpen (true, "in-1"));
    EXPECT_TRUE (layer.isOpen (false, "out-1"));
    EXPECT_EQ (panel.getChosenInput(), 2);
    EXPECT_EQ (panel.getChosenOutput(), 1);
    EXPECT_TRUE (panel.isInputOpen());
    EXPECT_TRUE (panel.isOutputOpen());
    EXPECT_EQ (identityRequests ("out-1"), 1);      // the input choice had no output to ask through

    // The file follows only when the panel closes.
    EXPECT_EQ (savedPorts()[0], "NONE");
    // Code 203 answers closePanel and is the point at which the port names are written to the
    // file.
    EXPECT_EQ (handler->applyChange (203, 0, &panel), MidiSetupHandler::Next::closePanel);
    EXPECT_EQ (savedPorts()[0], "NV8 SE In");
    EXPECT_EQ (savedPorts()[1], "NV8 SE Out");

    // "NONE" closes the output; a reopened panel shows NONE.
    handler->applyChange (302, 0, &panel);
    // Output position 0, NONE, closes the port that was open.
    EXPECT_FALSE (layer.isOpen (false, "out-1"));
    EXPECT_FALSE (panel.isOutputOpen());

    MIDI_Setup reopened;
    handler->fillPanel (reopened);
    // The output goes back to NONE while the input still reads position 2, NV8 SE In.
    EXPECT_EQ (reopened.getChosenOutput(), 0);
    EXPECT_EQ (reopened.getChosenInput(), 2);
}

TEST_F (SetupHandling, APositionBeyondTheListClosesThePortAndKeepsTheSavedName)
{
    // A saved input name opens that port as the engine starts, before any panel exists.
    start ("NV8 SE In", "NONE");
    ASSERT_TRUE (layer.isOpen (true, "in-1"));

    MIDI_Setup panel;
    // Position 7 lies beyond the three-entry input list, so the open port closes, yet the panel
    // keeps 7 as its choice.
    handler->applyChange (300, 7, &panel);

    EXPECT_FALSE (layer.isOpen (true, "in-1"));
    EXPECT_FALSE (panel.isInputOpen());
    EXPECT_EQ (panel.getChosenInput(), 7);

    // With no device at position 7, the name saved earlier stays in the file.
    handler->savePortChoice();
    EXPECT_EQ (savedPorts()[0], "NV8 SE In");
}

TEST_F (SetupHandling, ReceiveDataSavesPortsAndSettingsAndAsksForTheReceiveDialog)
{
    start();
    // Output position 2 opens Other Out. Deleting the settings file lets its return show that code
    // 2012 wrote it.
    handler->applyChange (302, 2, nullptr);
    settingsListFile().deleteFile();

    EXPECT_EQ (handler->applyChange (2012, 0, nullptr), MidiSetupHandler::Next::openReceiveDialog);
    EXPECT_EQ (savedPorts()[1], "Other Out");
    EXPECT_TRUE (settingsListFile().existsAsFile());

    // An unknown code such as 999 changes nothing and answers keepPanel.
    EXPECT_EQ (handler->applyChange (999, 0, nullptr), MidiSetupHandler::Next::keepPanel);
}

TEST_F (SetupHandling, LatencyDelaysAreKeptInRangeAndUsedAtOnce)
{
    start();
    engine->setSampleRate (48000.0);

    struct Case { int code; int value; int item; int expected; };

    // Codes 310 to 315 map to settings items 11 to 16 and to latency table indices 0 to 5 (item -
    // 11). A value of 20 stays as it is, 5000 is held to 1000 and -3 is held to 0.
    const Case cases[] =
    {
        { 311, 20,   12, 20 },
        { 310, 5000, 11, 1000 },
        { 315, -3,   16, 0 },
    };

    for (const auto& c : cases)
    {
        handler->applyChange (c.code, c.value, nullptr);
        EXPECT_EQ (engine->getSettingsItem (c.item), juce::String (c.expected)) << c.code;
        EXPECT_EQ (engine->getLatencyTable()[c.item - 11], c.expected) << c.code;
        EXPECT_EQ (savedSettings()[c.item], juce::String (c.expected)) << c.code;
    }

    // Code 311 set table index 1, which is the rate index for 48000, so the current latency reads
    // 20.
    EXPECT_EQ (engine->getCurrentMidiLatency(), 20);

    // Beyond the six rates nothing changes.
    const auto table = engine->getLatencyTable();
    // Code 316 and index -1 both fall outside the six rates.
    handler->applyChange (316, 50, nullptr);
    handler->setLatency (-1, 50);
    EXPECT_EQ (engine->getLatencyTable(), table);
}

TEST_F (SetupHandling, ThePanelsReportsReachTheEngineThroughTheHandler)
{
    start ("NONE", "NV8 SE Out");
    engine->setSampleRate (48000.0);

    // Stands in for the editor by handing each panel report to applyChange along with the panel.
    struct Forwarder  : public MIDI_SetupListener
    {
        Forwarder (MidiSetupHandler& h, MIDI_Setup& p) : handler (h), panel (p) {}
        void midiSetupChanged (int code, int value) override   { handler.applyChange (code, value, &panel); }
        MidiSetupHandler& handler;
        MIDI_Setup& panel;
    };

    MIDI_Setup panel;
    handler->fillPanel (panel);
    Forwarder forwarder (*handler, panel);
    panel.addListener (&forwarder);

    auto& slider = panel.getLatencyPanel().getSlider();
    // The slider's pending message and then the latency panel's are dispatched, so the report
    // reaches the forwarder inside the test. The 42 lands in the entry for rate index 1.
    slider.setLevel (42);
    slider.sendChangeMessage();
    slider.dispatchPendingMessages();
    panel.getLatencyPanel().dispatchPendingMessages();
    EXPECT_EQ (engine->getCurrentMidiLatency(), 42);

    // The value 3 opens Other Out, which is list position 2, so here the panel's reported value
    // counts from one.
    panel.portChosen (302, 3);
    EXPECT_TRUE (layer.isOpen (false, "out-2"));
    EXPECT_FALSE (layer.isOpen (false, "out-1"));
}
