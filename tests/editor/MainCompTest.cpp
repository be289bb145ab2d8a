/*
 * Tests the main editor component inside a full plug-in built by EditorFixture: the footer's
 * on-line state, its repaint area, parameter events crossing from engine to editor, play-mode
 * switching and the MIDI it sends, routing of top-bar commands to pages and panels, and the MIDI
 * setup panel's effect on engine flags and settings items. What the engine posts reaches the
 * component only when update() runs its pending update, so most steps post and then update. The
 * helpers read and clear the port layer's sends and build the controller bytes a play-mode change
 * is expected to contain.
 */
#include "editor/EditorFixture.h"
#include "midi/PortsFile.h"
#include "support/EmulatedInstrument.h"
#include "widgets/WidgetInput.h"

namespace
{
    using MainComponent = EditorFixture;

    juce::String footerText (MainComp& m)      { return m.getFooter()->getStatusText(); }

    /** Every byte sent to the instrument since the last call. */
    juce::MemoryBlock takeSent (InMemoryMidiPortLayer& layer)
    {
        // Joins every recorded send in order, then clears the records, so the next call sees only
        // later sends.
        juce::MemoryBlock all;

        for (const auto& r : layer.getSends())
            all.append (r.bytes.getData(), r.bytes.getSize());

        layer.clearRecords();
        return all;
    }

    /** The play-mode parameter message: address 12 0 0 0 11 and the value on channel 1. */
    juce::MemoryBlock playModeMessage (int mode)
    {
        // Seven controller messages on channel 1; the mode is offset by 8192 and split into its
        // high and low 7 bits, so mode 2 gives 8194, sent as 64 and 2.
        const int controllers[] = { 110, 111, 112, 113, 114, 118, 119 };
        const int values[] = { 12, 0, 0, 0, 11, (mode + 8192) / 128, (mode + 8192) % 128 };
        juce::MemoryBlock b;

        for (int i = 0; i < 7; ++i)
        {
            const juce::uint8 m[] = { 0xB0, (juce::uint8) controllers[i], (juce::uint8) values[i] };
            b.append (m, 3);
        }

        return b;
    }

    bool contains (const juce::MemoryBlock& haystack, const juce::MemoryBlock& needle)
    {
        // Both blocks are turned to hex text, so containment is a substring search.
        return juce::String::toHexString (haystack.getData(), (int) haystack.getSize())
                   .contains (juce::String::toHexString (needle.getData(), (int) needle.getSize()));
    }
}

TEST_F (MainComponent, FooterFollowsTheOnLineState)
{
    open();
    update();
    // Before any identity reply the footer shows OFF-LINE.
    EXPECT_EQ (footerText (main()), "OFF-LINE");

    // The reply is handed to device detection directly rather than through a port.
    auto reply = EmulatedInstrument::makeIdentityReply (0x46, 0x00, 0x03, 0x00);
    engine().getDeviceDetection().handleIdentityReply (reply);
    update();
    EXPECT_EQ (footerText (main()), "TRAVENOR NV8 SE: ON-LINE");

    // By these expectations a word with 4 in its top byte turns the footer OFF-LINE and one with 3
    // turns it ON-LINE with the model name.
    engine().postStatusWord (4u << 24);
    update();
    EXPECT_EQ (footerText (main()), "OFF-LINE");

    engine().postStatusWord (3u << 24);
    update();
    EXPECT_EQ (footerText (main()), engine().getConnectedModelName() + ": ON-LINE");

    // Other words leave the footer alone.
    engine().postStatusWord (0xB0000000u | (7u << 8) | 100u);
    engine().postStatusWord (5u << 24);
    update();
    EXPECT_EQ (footerText (main()), engine().getConnectedModelName() + ": ON-LINE");
}

TEST_F (MainComponent, AFooterStatusChangeRepaintsItsWholeTextLine)
{
    /** Records the areas of the footer that are marked for repainting. */
    struct RepaintSpy  : public juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override                       {}
        bool invalidateAll() override                               { areas.add ({ 0, 0, 10000, 10000 }); return true; }
        bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return true; }
        void releaseResources() override                            {}

        juce::Array<juce::Rectangle<int>> areas;
    };

    open();
    update();
    auto& footer = *main().getFooter();
    auto* spy = new RepaintSpy();
    // The component takes ownership of the spy and deletes it when the image is replaced with
    // nullptr at the end.
    footer.setCachedComponentImage (spy);
    // Drops areas logged while the spy was being attached.
    spy->areas.clear();

    auto reply = EmulatedInstrument::makeIdentityReply (0x46, 0x00, 0x03, 0x00);
    engine().getDeviceDetection().handleIdentityReply (reply);
    update();
    ASSERT_EQ (footerText (main()), "TRAVENOR NV8 SE: ON-LINE");

    // The old and the new glyphs lie in the text box, top to bottom.
    juce::RectangleList<int> repainted;

    // The union of all logged areas must cover the whole text area, not merely span its bounds.
    for (auto& a : spy->areas)
        repainted.add (a);

    EXPECT_TRUE (repainted.containsRectangle (footer.getTextArea())) << repainted.getBounds().toString();
    EXPECT_GE (footer.getTextArea().getHeight(), 14);
    footer.setCachedComponentImage (nullptr);
}

TEST_F (MainComponent, ParameterEventsReachTheUpdateWithTheirSignedValue)
{
    open();
    update();

    struct Case { int value, seen; };
    // Each case pairs the raw value posted with the signed value the update must record.
    const Case cases[] = { { 0xFFFF, -1 }, { 0x8001, 32769 }, { 0x8002, -32766 }, { 5, 5 } };

    for (const auto& c : cases)
    {
        // Exactly one event is handled per post and update.
        const auto before = main().getNumParameterEventsHandled();
        engine().postParameterEvent (2306, c.value);
        update();
        EXPECT_EQ (main().getNumParameterEventsHandled(), before + 1);
        EXPECT_EQ (main().getLastParameterEvent(), std::make_pair (2306, c.seen));
        // An ordinary parameter leaves nothing pending; the play-mode parameter below becomes
        // pending and starts the timer that checks it later.
        EXPECT_EQ (main().getPendingParameter(), 0);
    }

    engine().postParameterEvent (MainComp::playModeParameter, 2);
    update();
    EXPECT_EQ (main().getPendingParameter(), MainComp::playModeParameter);
    EXPECT_TRUE (main().isTimerRunning());
}

TEST_F (MainComponent, WordsQueuedWithoutAnEditorAreDeliveredWhenItOpens)
{
    // Drops what opening the port in the fixture queued, so the count starts at zero.
    drainEngineQueues();

    // Forty events are posted while no editor exists; the first update after opening handles them
    // all and leaves the queue empty.
    for (int i = 1; i <= 40; ++i)
        engine().postParameterEvent (2306, i);

    open();
    update();
    EXPECT_EQ (main().getNumParameterEventsHandled(), 40);
    EXPECT_EQ (main().getLastParameterEvent(), std::make_pair (2306, 40));

    juce::Array<juce::int64> left;
    engine().takeEditorEvents (left);
    EXPECT_TRUE (left.isEmpty());

    // Closing unregisters: posts after that reach no destroyed editor.
    close();
    engine().postParameterEvent (2306, 1);
    engine().postStatusWord (3u << 24);
}

TEST_F (MainComponent, PlayModeButtonsSendTheModeThroughTheEngine)
{
    open();
    update();
    auto& bar = *main().getAppBar();
    // Clears the sends made while opening, so takeSent below sees only the mode change.
    layer.clearRecords();

    // Fires the button's listeners as a click would; the dispatch delivers the queued result.
    bar.getMultiButton()->notifyListeners();
    bar.dispatchPendingMessages();

    EXPECT_EQ (engine().getParameterMap().getValue (MainComp::playModeParameter), 2);
    EXPECT_EQ (engine().getPlayMode(), 2);
    // Switching to mode 2 suppresses input, selects MULTI only and swaps the mixer for the setup
    // chooser.
    EXPECT_TRUE (engine().isInputSuppressed());
    EXPECT_TRUE (contains (takeSent (layer), playModeMessage (2)));
    EXPECT_TRUE (bar.getMultiButton()->getToggleState());
    EXPECT_FALSE (bar.getProgramButton()->getToggleState());
    EXPECT_TRUE (main().isSetupChooserShown());
    EXPECT_FALSE (main().isMixerShown());
    EXPECT_EQ (main().getModeShown(), 2);

    // Back to mode 1 the mixer and the program page return.
    bar.getProgramButton()->notifyListeners();
    bar.dispatchPendingMessages();

    EXPECT_EQ (engine().getParameterMap().getValue (MainComp::playModeParameter), 1);
    EXPECT_TRUE (contains (takeSent (layer), playModeMessage (1)));
    EXPECT_TRUE (bar.getProgramButton()->getToggleState());
    EXPECT_FALSE (bar.getMultiButton()->getToggleState());
    EXPECT_TRUE (main().isProgramPageShown());
    EXPECT_TRUE (main().isMixerShown());
    EXPECT_FALSE (main().isSetupChooserShown());
}

TEST_F (MainComponent, PlayModeCheckActsOnlyWhenTheModeDiffersFromTheShownOne)
{
    open();
    update();
    // The editor's own switch comes back from the engine as a play-mode event, which update makes
    // pending.
    main().setPlayMode (2);

    // The editor's own switch comes back as an event: one check, pages as they are.
    update();
    ASSERT_EQ (main().getPendingParameter(), MainComp::playModeParameter);
    // The check clears the pending change and stops the timer; since the mode matches the one
    // shown, the setup chooser stays.
    main().timerCallback();
    EXPECT_EQ (main().getPendingParameter(), 0);
    EXPECT_FALSE (main().isTimerRunning());
    EXPECT_TRUE (main().isSetupChooserShown());

    // The host switching the mode behind the editor's back brings the mixer page.
    processor->applyHostParameter (MainComp::playModeParameter, 1);
    update();
    main().timerCallback();
    EXPECT_FALSE (main().isSetupChooserShown());
    EXPECT_TRUE (main().isMixerShown());

    // A check without a pending change does nothing.
    main().closeAllPanels();
    main().timerCallback();
    EXPECT_FALSE (main().isMixerShown());
}

TEST_F (MainComponent, TopBarCommandsRouteToTheirPages)
{
    open();
    update();
    // Hides the about panel that the first opening shows.
    main().showPanel (MainComp::panelAbout, false, 0, 0, 0);

    // 817 shows the controls and 816 the mixer, each hiding the other; 967 docks and undocks the
    // keyboard.
    main().appBarCommand (817);
    EXPECT_TRUE (main().isControlsShown());
    EXPECT_FALSE (main().isMixerShown());

    main().appBarCommand (816);
    EXPECT_TRUE (main().isMixerShown());
    EXPECT_FALSE (main().isControlsShown());

    main().appBarCommand (967);
    EXPECT_TRUE (main().isKeyboardDocked());
    main().appBarCommand (967);
    EXPECT_FALSE (main().isKeyboardDocked());

    // ABOUT opens the panel with no time-out; ABOUT again closes it.
    main().appBarCommand (888);
    ASSERT_NE (main().getAboutPanel(), nullptr);
    EXPECT_FALSE (main().getAboutPanel()->timerRunning);
    main().appBarCommand (888);
    EXPECT_EQ (main().getAboutPanel(), nullptr);

    // MIDI opens the setup panel; any command then only closes it, saving the port choice.
    main().appBarCommand (77);
    EXPECT_TRUE (main().isMidiSetupShown());
    ASSERT_NE (main().getMidiSetupPanel(), nullptr);
    const auto* firstPanel = main().getMidiSetupPanel();
    // Asking to show the panel while it is up keeps the same panel.
    main().toggleMidiSetupPanel (true);
    EXPECT_EQ (main().getMidiSetupPanel(), firstPanel);
    EXPECT_EQ (main().getMidiSetupPanel()->getBounds(), juce::Rectangle<int> (0, 0, 1028, 730));
    editor->setSize (900, 600);
    // The panel follows the editor's size: at 900 x 600 it is 900 x 516.
    EXPECT_EQ (main().getMidiSetupPanel()->getBounds(), juce::Rectangle<int> (0, 0, 900, 516));

    main().closeAllPanels();
    // The first 816 is spent closing the setup panel and leaves the mixer hidden; only the second
    // shows it.
    main().appBarCommand (816);
    EXPECT_FALSE (main().isMidiSetupShown());
    EXPECT_EQ (main().getMidiSetupPanel(), nullptr);
    EXPECT_FALSE (main().isMixerShown());
    main().appBarCommand (816);
    EXPECT_TRUE (main().isMixerShown());
    EXPECT_EQ (main().getMidiSetupPanel(), nullptr);
    // Runs the pending update, where the closed panel is removed.
    update();
}

TEST_F (MainComponent, MidiSetupChoicesSetTheOptionsAndTheirSettingsItems)
{
    open();
    update();

    // Each code pairs the engine flag it sets with the settings item that stores it as "1" or "0".
    struct Case { int code, item; decltype (&MidiCntrState::isClockOn) flag; };
    const Case cases[] =
    {
        { 202, 8,  &MidiCntrState::isThruHostToPort },
        { 206, 43, &MidiCntrState::isClockOn },
        { 210, 46, &MidiCntrState::isThruPortToHost },
        { 212, 47, &MidiCntrState::isProgramChangeWithAutomation }
    };

    // Dropped while the panel is closed.
    main().midiSetupChanged (206, 1);
    EXPECT_FALSE (engine().isClockOn());

    main().toggleMidiSetupPanel (true);

    for (const auto& c : cases)
    {
        for (auto value : { 1, 0 })
        {
            main().midiSetupChanged (c.code, value);
            EXPECT_EQ ((engine().*c.flag)(), value == 1) << c.code;
            EXPECT_EQ (engine().getSettingsItem (c.item), juce::String (value)) << c.code;
        }
    }

    // OK closes the panel from inside its own callback: it goes at the next update.
    main().midiSetupChanged (203, 0);
    EXPECT_FALSE (main().isMidiSetupShown());
    EXPECT_EQ (main().getMidiSetupPanel(), nullptr);
    update();
}

TEST_F (MainComponent, MidiCommandOpensAFilledSetupPanelThatAppliesItsChoices)
{
    open();
    update();
    // The flags are set before opening so the panel must show them; the ports file is deleted so
    // its existence after OK shows that OK wrote it.
    engine().setClockOn (true);
    engine().setThruHostToPort (false);
    const auto portsFile = PortsFile::getFile (getPluginDataFolder());
    portsFile.deleteFile();
    drainEngineQueues();
    layer.clearRecords();

    main().appBarCommand (77);
    auto* panel = main().getMidiSetupPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->getParentComponent(), &main());
    // The fixture opened output 0, so the chosen entry is 1, after NONE.
    EXPECT_EQ (panel->getOutputList(), juce::StringArray ({ "NONE", "NV8 SE Out" }));
    EXPECT_EQ (panel->getChosenOutput(), 1);
    EXPECT_TRUE (panel->isOutputOpen());
    EXPECT_TRUE (panel->getCheckBox (206)->isTicked());
    EXPECT_FALSE (panel->getCheckBox (202)->isTicked());
    // Opening asks the instrument who it is.
    EXPECT_FALSE (layer.getSends().empty());

    // The on-line state shows in the panel's status label as in the footer.
    engine().postStatusWord (3u << 24);
    update();
    EXPECT_EQ (panel->getStatusLabel().getText(), engine().getConnectedModelName() + ": ON-LINE");
    engine().postStatusWord (4u << 24);
    update();
    EXPECT_EQ (panel->getStatusLabel().getText(), "OFF-LINE");

    // A click on the THRU box reaches the engine's flag and settings item 8.
    auto& thru = *panel->getCheckBox (202);
    thru.mouseDown (WidgetInput::mouseAt (thru, 5, 5));
    thru.mouseUp (WidgetInput::mouseAt (thru, 5, 5));
    thru.dispatchPendingMessages();
    EXPECT_TRUE (engine().isThruHostToPort());
    EXPECT_EQ (engine().getSettingsItem (8), "1");

    // OK, clicked inside the panel, closes it and keeps the port choice; the panel goes only
    // at the next update, after its own callback has returned.
    panel->getOkButton().mouseDown (WidgetInput::mouseAt (panel->getOkButton(), 5, 5));
    EXPECT_FALSE (main().isMidiSetupShown());
    EXPECT_EQ (main().getMidiSetupPanel(), nullptr);
    EXPECT_TRUE (portsFile.existsAsFile());
    update();
}

TEST_F (MainComponent, ChoosingProgramsAndSetupsQueuesTheirParameterPairs)
{
    open();
    update();
    drainEngineQueues();

    juce::Array<int> indices, values;
    // Drops anything queued before the choices below.
    engine().takePendingParameterChanges (indices, values);

    // Together these queue four index and value pairs in this order, and the setup record 130
    // becomes the current multi.
    main().programChosen (1, 300, true);
    main().setupChosen (130, true);
    indices.clear();
    values.clear();
    engine().takePendingParameterChanges (indices, values);
    EXPECT_EQ (indices, juce::Array<int> ({ 30, 31, 2312, 2313 }));
    EXPECT_EQ (values, juce::Array<int> ({ 2, 44, 1, 2 }));

    auto& model = engine().getModel();
    const auto setup130 = model.getSetupBank().getStore().extractRecord (130);
    ASSERT_GT (setup130.getSize(), 0u);
    EXPECT_EQ (model.getCurrentMulti().getMultiRecord(), setup130);

    // A selection by id only tells the editor.
    main().prgSelEvent (((juce::int64) 14 << 48) | ((juce::int64) (11 * 16 + 1) << 16) | 300);
    indices.clear();
    engine().takePendingParameterChanges (indices, values);
    EXPECT_TRUE (indices.isEmpty());
    update();
    EXPECT_EQ (main().getLastParameterEvent(), std::make_pair (27, 300));
}
