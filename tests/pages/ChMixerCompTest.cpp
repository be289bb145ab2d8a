/*
 * Drives the mixer page inside a test editor whose MIDI output is recorded; each of the 16 strips
 * owns controls addressed as channel * 16 + slot in the engine's parameter map. Tests press, drag,
 * wheel or click those controls, then check the parameter, the control's shown value and the bytes
 * sent. Others feed the engine's status and parameter words through update() and check what the
 * strips show. Widget messages take two hops, from the widget to the mixer's event queue and then
 * to the main component, so tests dispatch both before checking page changes. Further cases cover
 * the program and FX-chain pages reached from the mixer, the keyboard's channel label, meters,
 * layout and rendering.
 */
#include "editor/AppBar.h"
#include "editor/EditorFixture.h"
#include "model/CategoryNames.h"
#include "model/EditorEvent.h"
#include "pages/ChMixerComp.h"
#include "pages/PageRendering.h"
#include "pages/PageTestHelpers.h"
#include "pages/PrgSelClass.h"
#include "pages/ProgPanel.h"
#include "plugin/PageCodes.h"
#include "widgets/GlyphRecorder.h"
#include "support/MessagePump.h"
#include "widgets/WidgetInput.h"

namespace
{
    using Bytes = TestBytes::Bytes;

    /** The editor open on the mixer page, the instrument's port open. */
    struct MixerPage  : public EditorFixture
    {
        MixerPage()
        {
            open();
            update();
            // The first opening shows the about panel; it is hidden before the mixer is shown.
            main().showPanel (MainComp::panelAbout, false, 0, 0, 0);
            main().closeAllPanels();
            main().showMixerPage (true);
            // Sends made while opening are dropped, so each test sees only the bytes its own
            // actions produce.
            layer.clearRecords();
        }

        ChMixerComp& mixer()                        { return *main().getMixer(); }
        // The strip's control in one slot; its engine parameter is channel * 16 + slot.
        StsCont& control (int channel, int slot)    { return *mixer().getStrip (channel)->getControl (slot); }
        // Reads the engine's stored value rather than the widget's, so tests can compare the two.
        int value (int parameter)                   { return engine().getParameterMap().getValue (parameter); }

        /** Delivers the page's change message to the main component. */
        void deliverPageEvents()                    { mixer().dispatchPendingMessages(); }

        // A press and release at one point inside the button counts as a click.
        static void clickButton (StsBut* button)
        {
            ASSERT_NE (button, nullptr);
            button->mouseDown (WidgetInput::mouseAt (*button, 5, 5));
            button->mouseUp (WidgetInput::mouseAt (*button, 5, 5));
        }

        void clickChannelButton (int channel)
        {
            // The button's own message is dispatched first, then the mixer's, so the main
            // component has acted before this returns.
            auto& slot = *mixer().getChannelButtons().getSlot (channel);
            slot.mouseDown (WidgetInput::mouseAt (slot, 10, 10));
            slot.mouseUp (WidgetInput::mouseAt (slot, 10, 10));
            slot.dispatchPendingMessages();
            deliverPageEvents();
        }
    };
}

TEST_F (MixerPage, StripControlsSendTheirChannelParameters)
{
    // Level 0 on MIDI channel 2: the fader dragged to 0 dB.
    auto& fader = control (1, 10);
    // A drag from y 120 up to y 34 brings the fader to level 0, stored in parameter 1 * 16 + 10 =
    // 26.
    fader.pressAt (10, 120);
    fader.dragTo (10, 34);

    EXPECT_EQ (value (1 * 16 + 10), 0);
    EXPECT_EQ (fader.getValue(), 0);
    // Control changes with status 0xB1, which is MIDI channel 2; the level goes out as this fixed
    // run of controller messages.
    EXPECT_EQ (takeSentBytes (layer), (Bytes { 0xB1, 0x6E, 0x01, 0xB1, 0x6F, 0x00, 0xB1, 0x70, 0x01, 0xB1, 0x71, 0x00,
                                               0xB1, 0x72, 0x14, 0xB1, 0x76, 0x40, 0xB1, 0x77, 0x00 }));

    // Pan -20 on MIDI channel 1 (its program stands at -10): the knob dragged from where it stands.
    auto& pan = control (0, 9);
    // The drag is relative and moves one unit per pixel: from -10, the press at x 27 is dragged to
    // 27 + (-20 - -10) = 17.
    const auto start = pan.getValue();
    ASSERT_NE (start, -20);
    pan.pressAt (27, 40);
    pan.dragTo (27 + (-20 - start), 40);

    EXPECT_EQ (value (9), -20);
    // The knob's text must be the model's own formatting for parameter 9's format id.
    EXPECT_EQ (pan.getValueText(), engine().getModel().getValueText (engine().getParameterMap().getFormatId (9), -20));
    // Status 0xB0 is MIDI channel 1, and the run starts with controller 10, the standard MIDI pan
    // controller.
    EXPECT_EQ (takeSentBytes (layer), (Bytes { 0xB0, 0x0A, 0x2B, 0xB0, 0x6E, 0x01, 0xB0, 0x6F, 0x00, 0xB0, 0x70, 0x01,
                                               0xB0, 0x71, 0x00, 0xB0, 0x72, 0x16, 0xB0, 0x76, 0x3F, 0xB0, 0x77, 0x6C }));
}

TEST_F (MixerPage, AFactoryProgramsPanReadsTheSameOnTheProgramPageAndTheMixer)
{
    engine().setPlayMode (1);
    engine().setProgramChangeWithAutomation (true);

    // Synthesis programs, an organ (500) and a user's reach into the last factory slots.
    struct Case { int program, channel; };
    // Channels are zero-based indices; each case reaches the program page through that channel's
    // mixer button.
    const Case cases[] = { { 13, 0 }, { 100, 0 }, { 100, 4 }, { 1, 15 }, { 500, 9 }, { 1500, 2 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("program " + juce::String (c.program) + " on channel " + juce::String (c.channel + 1));

        // The channel button opens its program page; the browser's pad picks the program.
        main().closeAllPanels();
        main().showMixerPage (true);
        clickChannelButton (c.channel);
        auto* page = main().getProgramPage();
        ASSERT_NE (page, nullptr);
        auto& display = page->getDisplay();

        // The browser may still be open from the previous case, so the display is clicked only
        // when it is closed.
        if (! page->isBrowserOpen())
        {
            display.mouseDown (WidgetInput::mouseAt (display, 20, 20));
            display.mouseUp (WidgetInput::mouseAt (display, 20, 20));
            display.dispatchPendingMessages();
        }

        ASSERT_TRUE (page->isBrowserOpen());

        // Each digit becomes its pad key: program 1500 presses 1, 5, 0 and 0, then Enter.
        for (auto digit : juce::String (c.program))
            clickButton (page->getBrowser().findPadKey (digit - '0'));

        clickButton (page->getBrowser().findPadKey (ProgPanel::padEnter));
        // The list's pick reaches the page, the engine's handler posts the change, and update()
        // lets the editor read it.
        page->getBrowser().getList().dispatchPendingMessages();
        engine().getHandlerComp().dispatchPendingMessages();
        update();

        // Waits at most 50 × 10 ms while the page's timer is still armed.
        for (int i = 0; i < 50 && page->isTimerArmed(); ++i)
            runMessagesFor (10);

        // Slot 11 of the channel holds its program number.
        ASSERT_EQ (engine().getParameterMap().getValue (c.channel * 16 + 11), c.program);
        ASSERT_EQ (page->getDisplay().getId(), c.program);

        // The record's pan byte is centred on 64: factory programs pan a little either way.
        const auto record = engine().getModel().getProgramBank().getProgramRecord (c.program);
        ASSERT_GT (record.getSize(), 83u);
        // Byte 83 minus 64 is the pan, so a byte of 74 reads as +10.
        const auto pan = (int) static_cast<const juce::uint8*> (record.getData())[83] - 64;
        ASSERT_TRUE (pan >= -10 && pan <= 10) << pan;
        // Format 107 is used to format pan on both pages.
        const auto expected = engine().getModel().getValueText (107, pan);

        auto& knob = page->getControl (1);
        ASSERT_EQ (knob.getName(), "Pan");
        EXPECT_EQ (knob.getValueText(), expected);

        main().closeAllPanels();
        main().showMixerPage (true);
        update();
        // The mixer's slot 9 must match the program page's Pan knob in both text and number.
        EXPECT_EQ (control (c.channel, 9).getValueText(), expected);
        EXPECT_EQ (control (c.channel, 9).getValue(), pan);
    }

    // A stored value past the range (the engine path does not clamp) shows as the end it passed, on both pages.
    clickChannelButton (2);
    auto* page = main().getProgramPage();
    ASSERT_NE (page, nullptr);

    for (auto stored : { 100, -90 })
    {
        // Written straight to the engine for channel index 2's pan, beyond the range the knobs
        // show.
        engine().setParameterValue (2 * 16 + 9, stored, false, true);
        update();
        // 100 shows as the text for 64, and -90 as the text for -64.
        const auto end = engine().getModel().getValueText (107, stored > 0 ? 64 : -64);
        EXPECT_EQ (page->getControl (1).getValueText(), end) << stored;
        EXPECT_EQ (control (2, 9).getValueText(), end) << stored;
    }
}

TEST_F (MixerPage, SwitchesAndTheAllocationToggleSetTheirParameters)
{
    for (const auto slot : { 1, 5, 8, 2 })
    {
        SCOPED_TRACE (slot);
        auto& sw = control (3, slot);
        const auto parameter = 3 * 16 + slot;

        // Each switch starts at 1, so the first click shows it turning off and the second on
        // again.
        engine().getParameterMap().setValue (parameter, 1);
        mixer().updateControlFromParameter (parameter, 1);

        // A press and release near the top centre of the switch toggles it.
        sw.pressAt (sw.getWidth() / 2, 4);
        sw.releaseAt (sw.getWidth() / 2, 4);
        EXPECT_EQ (value (parameter), 0);
        EXPECT_EQ (sw.getValue(), 0);

        sw.pressAt (sw.getWidth() / 2, 4);
        sw.releaseAt (sw.getWidth() / 2, 4);
        EXPECT_EQ (value (parameter), 1);
    }

    // The loop left slot 1 at 1, and that value's text is PRE.
    EXPECT_EQ (Mixer_Channel::switchTexts()[control (3, 1).getValue()], "PRE");
}

TEST_F (MixerPage, AnFxBoxStepsItsChainAndMakesItsChannelCurrent)
{
    // The Aux 1 box of MIDI channel 3, one notch up.
    auto& box = control (2, 3);
    // Channel index 2, slot 3 is parameter 35, the one checked below.
    const auto before = value (2 * 16 + 3);
    box.wheel (1.0f);

    EXPECT_EQ (value (35), before + 1);
    EXPECT_EQ (box.getValue(), before + 1);
    // The wheel posts one event: code 12, with the slot as its type and the channel index.
    ASSERT_EQ (mixer().getEventQueue().size(), 1);
    const auto word = mixer().getEventQueue()[0];
    EXPECT_EQ (EditorEvent::getCode (word), 12);
    EXPECT_EQ (EditorEvent::getType (word), 3);
    EXPECT_EQ (EditorEvent::getChannel (word), 2);

    deliverPageEvents();
    EXPECT_TRUE (mixer().getEventQueue().isEmpty());
    // Delivering the event makes that channel current; the engine counts from 1, so index 2 is
    // channel 3.
    EXPECT_EQ (engine().getCurrentMidiChannel(), 3);
    EXPECT_TRUE (main().isMixerShown());

    // The whole range of the parameter: none (0) and chains above 2048 show as they are, and
    // the top of the range is the end.
    for (const auto v : { 0, 3000, 8192 })
    {
        // Sets only the box, not the engine's value, which is why value (35) is still unchanged
        // below.
        mixer().updateControlFromParameter (35, v);
        EXPECT_EQ (box.getValue(), v);
    }

    // At 8192 the box is at the top of its range, so a notch up changes nothing and posts nothing.
    box.wheel (1.0f);
    EXPECT_EQ (value (35), before + 1);
    EXPECT_TRUE (mixer().getEventQueue().isEmpty());
}

TEST_F (MixerPage, AClickOnAnFxBoxOpensTheChainChooserWhosePickLandsInTheStrip)
{
    auto& box = control (4, 6);
    // Unlike the wheel, a click asks the main component to open the chooser for this box.
    box.pressAt (20, 20);
    box.releaseAt (20, 20);
    deliverPageEvents();

    auto* chooser = main().getFxcSelector();
    ASSERT_NE (chooser, nullptr);
    EXPECT_TRUE (chooser->isShown());
    // The chooser takes the box's channel index 4 and slot 6, and the current MIDI channel becomes
    // 4 + 1.
    EXPECT_EQ (chooser->getChannel(), 4);
    EXPECT_EQ (chooser->getSlotKind(), 6);
    EXPECT_EQ (engine().getPageCode(), PageCode::fxChains);
    EXPECT_FALSE (main().isMixerShown());
    EXPECT_EQ (engine().getCurrentMidiChannel(), 5);

    // "SELECT NONE": chain 0 set and shown in the Aux 2 box of channel 5.
    chooser->getSelectNoneButton().notifyListeners();
    // Once the listeners have fired, the list's and the chooser's messages are dispatched so the
    // pick reaches the strip.
    chooser->getList()->dispatchPendingMessages();
    chooser->dispatchPendingMessages();

    EXPECT_EQ (value (4 * 16 + 6), 0);
    EXPECT_EQ (box.getValue(), 0);
    // Format 2200 formats chain values.
    EXPECT_EQ (box.getValueText(), engine().getModel().getValueText (2200, 0));

    // CLOSE returns to the mixer.
    chooser->getCloseButton().notifyListeners();
    chooser->dispatchPendingMessages();
    EXPECT_TRUE (main().isMixerShown());
    EXPECT_TRUE (mixer().isShown());
    EXPECT_EQ (engine().getPageCode(), PageCode::mixer);
}

TEST_F (MixerPage, TheChainChooserOpensOnItsBoxsChannelSlotAndChainMarkedInItsList)
{
    struct Case { int channel, slot, chain; const char* title; };

    for (const auto& c : { Case { 2, 0, 150, "Ch. 3   Insert" }, Case { 9, 3, 77, "Ch. 10   AUX 1" },
                           Case { 15, 6, 300, "Ch. 16   AUX 2" } })
    {
        SCOPED_TRACE (c.title);
        main().closeAllPanels();
        main().showMixerPage (true);
        // The event word puts the chain into the slot before the box is clicked, so the chooser
        // opens on it.
        mixer().handleEventWord (EditorEvent::make (EditorEvent::itemChosen, c.slot, c.slot, c.channel, c.chain), true);

        auto& box = control (c.channel, c.slot);
        box.pressAt (20, 20);
        box.releaseAt (20, 20);
        deliverPageEvents();

        auto* chooser = main().getFxcSelector();
        ASSERT_NE (chooser, nullptr);

        // The display draws the channel and slot above the chain's number and name.
        auto& display = chooser->getDisplay();
        EXPECT_EQ (display.getId(), c.chain);
        EXPECT_EQ (display.getName(), engine().getModel().getFxChainBank().getStore().getRecordName (c.chain));

        size_t titleGlyphs = 0, bandGlyphs = 0;

        for (const auto& glyph : GlyphRecorder::record (display))
        {
            // Glyphs ending above y 24 form the title; those between y 26 and 52 form the band
            // with the chain's number and name.
            titleGlyphs += glyph.ink.getBottom() <= 24.0f ? 1 : 0;
            bandGlyphs += glyph.ink.getY() >= 26.0f && glyph.ink.getBottom() <= 52.0f ? 1 : 0;
        }

        // One glyph per non-space character: "Ch. 3   Insert" gives 10.
        EXPECT_EQ (titleGlyphs, (size_t) juce::String (c.title).removeCharacters (" ").length());
        // More glyphs than the number has digits shows that the name is drawn too.
        EXPECT_GT (bandGlyphs, (size_t) juce::String (c.chain).length());

        // The list shows the chain, marked, and has posted nothing.
        auto& list = *chooser->getList();
        const auto row = list.getIdList().indexOf (c.chain);
        ASSERT_GE (row, 0);
        EXPECT_EQ (list.getSelectedRow(), row);
        EXPECT_EQ (list.getSelectedId(), c.chain);
        // The marked row lies within the visible rows.
        EXPECT_LE (list.getTopRow(), row);
        EXPECT_LT (row, list.getTopRow() + list.getVisibleRows());
        // Opening on a chain posts no pick.
        EXPECT_TRUE (list.getEventQueue().isEmpty());
    }

    renderToPng (main(), "fx-chain-chooser-from-mixer");
}

TEST_F (MixerPage, ChannelButtonsOpenTheProgramPageInProgramMode)
{
    engine().setPlayMode (1);
    clickChannelButton (4);

    // A system-exclusive message whose last data byte, before 0xF7, is the channel index 4.
    EXPECT_EQ (takeSentBytes (layer), (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x40, 0x04, 0xF7 }));
    EXPECT_EQ (engine().getCurrentMidiChannel(), 5);
    EXPECT_TRUE (main().isProgramPageShown());

    // The compact form: only the channel-button row, which still works.
    EXPECT_TRUE (mixer().isShown());
    // In program mode the mixer shrinks to its 62-pixel channel-button row.
    EXPECT_EQ (mixer().getHeight(), 62);
    clickChannelButton (6);
    EXPECT_EQ (takeSentBytes (layer), (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x40, 0x06, 0xF7 }));
    EXPECT_EQ (engine().getCurrentMidiChannel(), 7);

    // In multi mode a channel button closes the panels and opens that channel's program page;
    // the instrument is not told of an edited channel.
    main().closeAllPanels();
    main().showMixerPage (true);
    engine().setPlayMode (2);
    clickChannelButton (9);
    EXPECT_TRUE (takeSentBytes (layer).empty());
    EXPECT_EQ (engine().getCurrentMidiChannel(), 10);
    EXPECT_TRUE (main().isProgramPageShown());
    ASSERT_NE (main().getProgramPage(), nullptr);
    // The program page is for channel index 9, shown as MIDI channel 10.
    EXPECT_EQ (main().getProgramPage()->getChannel(), 9);
    EXPECT_FALSE (main().isMixerShown());
}

TEST_F (MixerPage, TheKeyboardNamesTheChannelItPlaysOn)
{
    // Pressing the keys button alone opens the keyboard.
    auto* keys = main().getAppBar()->getButton (AppBar::keysButton);
    keys->mouseDown (WidgetInput::mouseAt (*keys, 5, 5));
    main().getAppBar()->dispatchPendingMessages();
    auto* keyboard = main().getKeyboard();
    ASSERT_NE (keyboard, nullptr);
    EXPECT_EQ (keyboard->getChannelText(), "MIDI CH 1");

    // A channel-2 control makes channel 2 current: the keyboard says so.
    control (1, 3).wheel (1.0f);
    // Wheeling a channel-2 control and delivering its event makes that channel current.
    deliverPageEvents();
    EXPECT_EQ (engine().getCurrentMidiChannel(), 2);
    EXPECT_EQ (keyboard->getChannelText(), "MIDI CH 2");

    clickChannelButton (11);
    EXPECT_EQ (keyboard->getChannelText(), "MIDI CH 12");

    // Changed by the engine alone, it is named at the editor's next update.
    engine().setCurrentMidiChannel (4);
    engine().postStatusWord (5u << 24);
    update();
    EXPECT_EQ (keyboard->getChannelText(), "MIDI CH 4");

    // The controls page keeps its own selection.
    main().closeAllPanels();
    main().showControlsPage (true);
    ASSERT_NE (main().getControlsPage(), nullptr);
    // Its selection stays at index 0 although channel 4 is current.
    EXPECT_EQ (main().getControlsPage()->getSelectedChannel(), 0);
    renderToPng (main(), "keyboard-channel");
}

TEST_F (MixerPage, NoteOnWordsRaiseTheMetersOfTheShownMixer)
{
    // Top byte 0x90 is a note-on, then the channel index, note 60 and velocity 100; the strip's
    // meter takes the velocity.
    engine().postStatusWord ((0x90u << 24) | (4u << 16) | (60u << 8) | 100u);
    update();
    EXPECT_EQ (mixer().getStrip (4)->getMeter().getLevel(), 100);
    EXPECT_EQ (mixer().getStrip (3)->getMeter().getLevel(), 0);

    main().closeAllPanels();
    engine().postStatusWord ((0x90u << 24) | (7u << 16) | (60u << 8) | 90u);
    update();
    // With all panels closed the mixer is hidden, and its meter stays at 0.
    EXPECT_EQ (mixer().getStrip (7)->getMeter().getLevel(), 0);
}

TEST_F (MixerPage, EngineChangesReachTheStripsWhileShown)
{
    engine().getParameterMap().setValue (2 * 16 + 7, 77);
    // The map is written and the event posted; the strip takes the value during update().
    engine().postParameterEvent (2 * 16 + 7, 77);
    update();
    EXPECT_EQ (control (2, 7).getValue(), 77);

    // Program 12 on MIDI channel 1: number, name and category.
    engine().putProgramOnChannel (12, 0);
    engine().postParameterEvent (11, 12);
    update();

    auto* edit = engine().getModel().getProgramEdit (0);
    auto& button = *mixer().getChannelButtons().getSlot (0);
    // The bank text pads the program number to four digits.
    EXPECT_EQ (button.getBankText(), "0012");
    EXPECT_EQ (button.getName(), edit->getProgramName());
    // The category slot shows the name for the program's record byte 30.
    EXPECT_EQ (mixer().getStrip (0)->getCategorySlot().getShortText(), getCategoryName (edit->getRecordByte (30)));

    // Hidden, the mixer is not told; it reads the engine again when shown.
    main().closeAllPanels();
    engine().getParameterMap().setValue (2 * 16 + 7, 12);
    engine().postParameterEvent (2 * 16 + 7, 12);
    update();
    EXPECT_EQ (control (2, 7).getValue(), 77);
    main().showMixerPage (true);
    // Shown again, the mixer reads 12 from the engine.
    EXPECT_EQ (control (2, 7).getValue(), 12);
}

TEST_F (MixerPage, StripsAreCentredOnWidePages)
{
    struct Case { int width, x0; };
    // Strips and buttons span 974 pixels. Wider pages centre them, (1000 - 974) / 2 = 13 and (1200
    // - 974) / 2 = 113, while at 900 and 974 they start at 0.
    const Case cases[] = { { 900, 0 }, { 974, 0 }, { 1000, 13 }, { 1200, 113 } };

    for (const auto& c : cases)
    {
        mixer().setPageBounds (16, 64, c.width, 646);
        EXPECT_EQ (mixer().getX0(), c.x0);
        EXPECT_EQ (mixer().getStrip (0)->getX(), c.x0);
        // Strips are 61 pixels apart, so strip 15 starts 915 after strip 0.
        EXPECT_EQ (mixer().getStrip (15)->getX(), c.x0 + 61 * 15);
        EXPECT_EQ (mixer().getChannelButtons().getX(), c.x0);
    }
}

TEST_F (MixerPage, CategorySlotsAskForNothing)
{
    auto& slot = mixer().getStrip (2)->getCategorySlot();
    bool clicks = true, childClicks = true;
    // The slot refuses clicks, so it posts nothing.
    slot.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_TRUE (slot.getEventQueue().isEmpty());
}

TEST_F (MixerPage, RendersInTheEditor)
{
    // Two note-ons light the meters of channels 3 and 10 in the picture.
    engine().postStatusWord ((0x90u << 24) | (2u << 16) | (60u << 8) | 110u);
    engine().postStatusWord ((0x90u << 24) | (9u << 16) | (60u << 8) | 70u);
    update();
    renderToPng (main(), "mixer-page");
}

TEST_F (MixerPage, StripBackgroundsAreCutFromThePagePictureWhenFirstPainted)
{
    // Behind the splash nothing is painted: the page picture waits for the first strip paint.
    EXPECT_FALSE (mixer().hasPagePicture());

    // Painting one strip creates the page picture.
    auto& strip = *mixer().getStrip (5);
    auto shown = strip.createComponentSnapshot (strip.getLocalBounds(), false);
    ASSERT_TRUE (mixer().hasPagePicture());

    const auto& page = mixer().getPagePicture();
    const auto& background = strip.getBackground();
    ASSERT_EQ (background.getBounds(), juce::Rectangle<int> (Mixer_Channel::stripWidth, Mixer_Channel::stripHeight));

    for (auto [x, y] : { std::pair { 0, 0 }, { 30, 10 }, { 57, 300 }, { 20, 581 } })
    {
        SCOPED_TRACE (juce::String (x) + ", " + juce::String (y));
        // Strip 5's background matches the page picture at stripPitch * 5 + x across and stripTop
        // + y down, compared as opaque.
        const auto expected = page.getPixelAt (Mixer_Channel::stripPitch * 5 + x, Mixer_Channel::stripTop + y);
        EXPECT_EQ (background.getPixelAt (x, y).getARGB(), expected.withAlpha (1.0f).getARGB());
    }

    // where no control covers it, the strip shows its background
    for (auto [x, y] : { std::pair { 0, 300 }, { 57, 450 } })
        EXPECT_EQ (shown.getPixelAt (x, y).getARGB(), background.getPixelAt (x, y).getARGB());
}

TEST_F (MixerPage, RendersLongFxNamesAndFadersAtALargeSize)
{
    editor->setSize (1228, 863);
    update();

    // Chains whose names are among the longest.
    for (int channel = 0; channel < 16; ++channel)
    {
        // Each channel's insert (slot 0) and Aux 1 (slot 3) get chains 138 and 199, and the faders
        // spread from -96 on channel 1 to 24 on channel 16.
        mixer().updateControlFromParameter (channel * 16 + 0, 138);
        mixer().updateControlFromParameter (channel * 16 + 3, 199);
        mixer().updateControlFromParameter (channel * 16 + 10, channel * 8 - 96);
    }

    // Chain 138's text starts with its number and a space, ahead of its name.
    EXPECT_TRUE (control (0, 0).getValueText().startsWith ("138 "));
    renderToPng (main(), "mixer-page-large");
}
