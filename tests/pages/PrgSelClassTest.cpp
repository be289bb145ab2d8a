/*
 * Exercises the program-selection page through an editor fixture. A hand-built bank image is
 * indexed into the program store and the page is opened on a channel. The tests then read back its
 * controls, its display texts, the MIDI bytes sent to the in-memory port layer and the event words
 * posted to the listener. The ProgramPage fixture registers itself as a PrgSelListener once the
 * page exists and collects each posted word in posted. Program changes reach the page through its
 * 50 ms timer, so tests either call timerCallback directly or pump messages until the timer is no
 * longer armed.
 */
#include "editor/EditorFixture.h"
#include "model/EditorEvent.h"
#include "model/EngineParameter.h"
#include "plugin/PageCodes.h"
#include "model/ObjectTypes.h"
#include "pages/FxcSelClass.h"
#include "pages/PageRendering.h"
#include "pages/PrgSelClass.h"
#include "support/EmulatedInstrument.h"
#include "support/MessagePump.h"
#include "support/ModelFixtures.h"
#include "widgets/EditorColours.h"
#include "widgets/PaintingHelpers.h"
#include "widgets/WidgetInput.h"

#include <functional>

namespace
{
    using ByteVector = RecordBuilders::Bytes;
    using RecordBuilders::ProgramSpec;
    using WidgetInput::mouseAt;

    /** Organ, with controllers of its drawbars and switches and one of its own (74). */
    ProgramSpec organSpec()
    {
        // The tests read the third number of a table row as the control's starting value and the
        // fourth as its controller. Row {1, 2, 64, 74} gives control 25, named Rotor Speed, value
        // 64, on channel 3's parameter 512 + 74 = 586. Controllers 12 and 80 land on the first
        // drawbar (524) and the first switch (592) rather than on extra controls.
        ProgramSpec p;
        p.name = "Fixture Organ";
        p.category = 4;
        p.subcategory = 1;
        p.organ = true;
        p.descriptions = { { 1, -1, "Drawbar 16'" }, { 2, -1, "Rotor Speed" }, { 3, -1, "Perc On" } };
        p.table = { { 1, 1, 10, 12 }, { 1, 2, 64, 74 }, { 1, 3, 0, 80 }, { 1, 1, 5, 13 } };
        return p;
    }

    /** Synthesis program with three layers and one controller in each of the four lists. */
    ProgramSpec synthSpec()
    {
        // Rows become controls in table order: controllers 74, 64, 3 and 6 are controls 7 to 10 on
        // channel 0, at parameters 256 plus the controller. Control 9 starts at 10 and control 10
        // at 20, which the wheel test steps to 11 and 19.
        ProgramSpec p;
        p.name = "Fixture Synth";
        p.category = 7;
        p.layers = 3;
        p.descriptions = { { 1, -1, "Cutoff" }, { 2, -1, "Sustain" }, { 3, -1, "Knob Four" }, { 4, -1, "Six" } };
        p.table = { { 1, 1, 50, 74 }, { 4, 2, 0, 64 }, { 2, 3, 10, 3 }, { 3, 4, 20, 6 } };
        return p;
    }

    // Slot numbers in the order installFixtureBank adds them, from 1. filler and synth hold the
    // same synthesis spec, shortRecord is the record made to size 30, category99 is the synthesis
    // spec moved to category 99, and empty is the first empty slot before userSynth.
    enum FixtureSlot
    {
        filler = 1, organ = 2, synth = 3, shortRecord = 4, category99 = 5, empty = 6, userSynth = 4100
    };

    // Editor fixture that also listens to the page; each test opens the page itself, through
    // openPage or the app bar.
    struct ProgramPage  : public EditorFixture,
                          public PrgSelListener
    {
        // Opens the editor and runs one update with program change automation already on; the page
        // may not exist yet, which the destructor allows for.
        ProgramPage()
        {
            engine().setProgramChangeWithAutomation (true);
            open();
            update();
        }

        ~ProgramPage() override
        {
            // page() dereferences getProgramPage, so the check keeps a fixture whose page was
            // never created from dereferencing null.
            if (main().getProgramPage() != nullptr)
                page().removePrgSelListener (this);
        }

        /** The program bank holds only the fixture programs. */
        void installFixtureBank()
        {
            // A copy of the synthesis spec moved to category 99, to check that a category other
            // than the organ's keeps the synthesis layout.
            auto odd = synthSpec();
            odd.name = "Odd Category";
            odd.category = 99;

            RecordBuilders::BankImageWriter writer (ObjectType::program);
            writer.addSlot (RecordBuilders::makeProgramRecord (synthSpec()));
            writer.addSlot (RecordBuilders::makeProgramRecord (organSpec()));
            writer.addSlot (RecordBuilders::makeProgramRecord (synthSpec()));
            writer.addSlot (ModelFixtures::makeSizedRecord ("Thirty", 30));
            writer.addSlot (RecordBuilders::makeProgramRecord (odd));
            // Five records fill slots 1 to 5; userSynth - 6 = 4094 empty slots cover 6 to 4099, so
            // the next record lands on slot 4100, userSynth.
            writer.addEmptySlots (userSynth - 6);
            writer.addSlot (RecordBuilders::makeProgramRecord (synthSpec()));
            writer.addEmptySlots (1);       // the store reads a slot up to the next one's marker

            auto& store = engine().getModel().getProgramBank().getStore();
            // The store indexes the finished image up to the program type's indexedCount; the
            // browser tests then list exactly the six filled slots.
            store.indexImage (ObjectType::program, ModelFixtures::toBlock (writer.finish()),
                              findObjectTypeInfo (ObjectType::program)->indexedCount);
        }

        /** Opens the page for the channel and shows its program, as the 50 ms refresh does. */
        PrgSelClass& openPage (int channel, int program)
        {
            // Order matters. The channel takes the program and its controllers before the page is
            // shown, and the listener can be added only after showProgramPage has created the
            // page. List events are delivered before the direct timerCallback, so the list's
            // selection reaches the page before the refresh runs.
            putOnChannel (program, channel);
            main().showProgramPage (true, channel, program);
            page().addPrgSelListener (this);
            deliverListEvents();
            update();
            page().timerCallback();
            return page();
        }

        PrgSelClass& page()                     { return *main().getProgramPage(); }

        /** The engine skips a program that the channel holds already: put another one first,
            so that the channel's controllers are bound from this bank. */
        void putOnChannel (int program, int channel)
        {
            // putOnChannel (organ, 2) puts slot 6 and then slot 2 on channel 2; for program empty
            // the first step uses filler instead, so the two calls never name the same slot.
            engine().putProgramOnChannel (program == empty ? filler : empty, channel);
            engine().putProgramOnChannel (program, channel);
        }

        void deliverListEvents()
        {
            // The list posts its selection changes as pending messages; tests deliver them here
            // instead of running the message loop.
            page().getBrowser().getList().dispatchPendingMessages();
        }

        // Delivery waits until after the release, so a press and its release both land ahead of
        // the change message; with alsoRelease false the press stands alone.
        void pressDisplay (bool alsoRelease)
        {
            auto& display = page().getDisplay();
            display.mouseDown (mouseAt (display, 20, 20));

            if (alsoRelease)
                display.mouseUp (mouseAt (display, 20, 20));

            display.dispatchPendingMessages();
        }

        void click (StsBut* button)
        {
            // A null button fails the test here instead of being dereferenced; press and release
            // both fall at (5, 5) inside the button.
            ASSERT_NE (button, nullptr);
            button->mouseDown (mouseAt (*button, 5, 5));
            button->mouseUp (mouseAt (*button, 5, 5));
        }

        // Keeps every word the page posts, in order; tests clear it before the step they check.
        void prgSelEvent (juce::int64 word) override    { posted.add (word); }

        juce::Array<juce::int64> posted;
    };

    juce::String hex (const juce::MemoryBlock& b)
    {
        return juce::String::toHexString (b.getData(), (int) b.getSize());
    }

    // Works like takeSentBytes but returns lowercase hex with spaces, so a control change reads
    // "b2 0c 64"; clearing the records means each call sees only the sends made since the previous
    // one.
    juce::String sentToPort (InMemoryMidiPortLayer& layer)
    {
        juce::MemoryBlock all;

        for (const auto& r : layer.getSends())
            all.append (r.bytes.getData(), r.bytes.getSize());

        layer.clearRecords();
        return hex (all);
    }

    // The group depends only on the parameter number; as the tests use it, 42 on the organ panel
    // is a channel parameter and 524 a controller parameter.
    int engineGroupOf (PrgSelClass&, int parameter)
    {
        return parameter < EngineParameter::firstControllerParameter ? EngineParameter::channelGroup
                                                                      : EngineParameter::controllerGroup;
    }

    struct ControlRow
    {
        // One expected control: its index on the page, its parameter id, its control type and its
        // bounds x, y, w, h.
        int index, parameter, type, x, y, w, h;
    };

    // Checks that each listed control is visible, bound to its parameter and type, placed at the
    // given bounds, on the page's channel and in the group engineGroupOf gives; indices not listed
    // go unchecked.
    void expectControls (PrgSelClass& page, std::initializer_list<ControlRow> rows)
    {
        for (const auto& r : rows)
        {
            // Failures then name the control index they came from.
            SCOPED_TRACE ("control " + std::to_string (r.index));
            auto& c = page.getControl (r.index);
            EXPECT_TRUE (c.isVisible());
            EXPECT_EQ (c.getId(), r.parameter);
            EXPECT_EQ (c.getType(), r.type);
            EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (r.x, r.y, r.w, r.h));
            EXPECT_EQ (c.getChannel(), page.getChannel());
            EXPECT_EQ (c.getKind(), engineGroupOf (page, r.parameter));
        }
    }

}

//==============================================================================
TEST_F (ProgramPage, OrganProgramGivesTheOrganPanel)
{
    installFixtureBank();
    // Channel index 2 shows as "Ch. 3", and its channel parameters start at 2 * 16 = 32.
    auto& p = openPage (2, organ);

    EXPECT_EQ (p.getPanelMode(), PrgSelClass::organPanelMode);
    // Seven channel controls, nine drawbars (7 to 15) and nine switches (16 to 24), each row 66
    // pixels apart, plus one control for the program's own controller 74.
    EXPECT_EQ (p.getNumActiveControls(), 7 + 18 + 1);

    // Channel 3: its block from 32, its controllers from 256 + 2 * 128 = 512.
    expectControls (p, { { 0, 42, StsCont::typeSlider, 10, 200, 50, 180 },
                         { 1, 41, StsCont::typeKnob, 5, 400, 60, 80 },
                         { 2, 32, StsCont::typeValueBox, 90, 200, 140, 36 },
                         { 3, 35, StsCont::typeValueBox, 90, 260, 140, 36 },
                         { 4, 38, StsCont::typeValueBox, 90, 320, 140, 36 },
                         { 5, 36, StsCont::typeKnob, 90, 400, 60, 80 },
                         { 6, 39, StsCont::typeKnob, 170, 400, 60, 80 },
                         { 7, 524, StsCont::typeDrawbar, 360, 212, 35, 178 },
                         { 15, 540, StsCont::typeDrawbar, 888, 212, 35, 178 },
                         { 16, 592, StsCont::typeToggleButton, 350, 130, 52, 34 },
                         { 24, 602, StsCont::typeToggleButton, 878, 130, 52, 34 },
                         { 25, 586, StsCont::typeKnob, 372, 36, 74, 80 } });

    // Switch names come from the organ panel, not from the descriptions: the first switch is Brake
    // although its parameter 592 is controller 80, described as Perc On.
    EXPECT_EQ (p.getControl (16).getName(), "Brake");
    EXPECT_EQ (p.getControl (21).getName(), "Loud/Soft");
    EXPECT_EQ (p.getControl (25).getName(), "Rotor Speed");
    EXPECT_TRUE (p.getControl (7).getPicture (0).isValid());
    // Index 26 lies past the 26 active controls, so it is hidden.
    EXPECT_FALSE (p.getControl (26).isVisible());
    // Effect index 2 is control 4 here, parameter 38 = 32 + 6; the synthesis layout puts the same
    // offset at control 5.
    EXPECT_EQ (p.getFxControlIndex (2), 4);

    auto& lcd = p.getDisplay();
    // The display's id is the shown slot number, and its name is compared after trailing spaces
    // are trimmed.
    EXPECT_EQ (lcd.getId(), (int) organ);
    EXPECT_EQ (lcd.getName().trimEnd(), "Fixture Organ");
    EXPECT_EQ (lcd.getDetailText (1), "ORGAN");
    EXPECT_EQ (lcd.getDetailText (2), "Ch. 3");
    EXPECT_EQ (lcd.getDetailText (3), "OG5");
    // (10, 10) is the display's place while the browser is closed; it moves to (360, 22) when the
    // browser opens.
    EXPECT_EQ (lcd.getPosition(), juce::Point<int> (10, 10));

    // Every control shows the engine's value with its text.
    EXPECT_EQ (p.getControl (7).getValue(), engine().getParameterMap().getValue (524));
    // Control 25 shows 64, the starting value in its table row, read back through the engine's
    // parameter map.
    EXPECT_EQ (p.getControl (25).getValue(), 64);
    // Value boxes format their text through the model, using the parameter's format id.
    EXPECT_EQ (p.getControl (2).getValueText(),
               engine().getModel().getValueText (engine().getParameterMap().getFormatId (32),
                                                 engine().getParameterMap().getValue (32)));
}

TEST_F (ProgramPage, SynthesisProgramsAndShortRecordsGiveTheSynthesisPanel)
{
    installFixtureBank();
    // Channel 0's block starts at 0, so control ids equal the parameter offsets and controllers
    // sit at 256 plus the controller number.
    auto& p = openPage (0, synth);

    // The panel mode is the program's category, 7 here.
    EXPECT_EQ (p.getPanelMode(), 7);
    EXPECT_EQ (p.getNumActiveControls(), 7 + 4);
    expectControls (p, { { 0, 10, StsCont::typeSlider, 320, 10, 50, 180 },
                         { 1, 9, StsCont::typeKnob, 390, 115, 60, 80 },
                         { 2, 0, StsCont::typeValueBox, 480, 10, 140, 36 },
                         { 3, 3, StsCont::typeValueBox, 480, 65, 140, 36 },
                         { 4, 4, StsCont::typeKnob, 520, 115, 60, 80 },
                         { 5, 6, StsCont::typeValueBox, 650, 65, 140, 36 },
                         { 6, 7, StsCont::typeKnob, 690, 115, 60, 80 },
                         { 7, 256 + 74, StsCont::typeKnob, 20, 230, 74, 80 },
                         { 8, 256 + 64, StsCont::typeToggleButton, 108, 230, 74, 50 },
                         { 9, 256 + 3, StsCont::typeKnob, 196, 230, 74, 80 },
                         { 10, 256 + 6, StsCont::typeKnob, 284, 230, 74, 80 } });

    EXPECT_EQ (p.getControl (7).getName(), "Cutoff");
    EXPECT_EQ (p.getControl (9).getValue(), 10);
    // Parameter 6 is control 5 in this layout, against control 4 on the organ panel.
    EXPECT_EQ (p.getFxControlIndex (2), 5);
    EXPECT_EQ (p.getDisplay().getDetailText (3), "ZYLT");
    EXPECT_EQ (p.getDisplay().getDetailText (1), "SYNTH");
    EXPECT_TRUE (p.getParametersButton().isVisible());

    // A record too short for its header: category 0, synthesis panel; the page shows the
    // controllers the engine lists for the channel (it keeps the last program's lists for a
    // record without a table).
    putOnChannel (shortRecord, 0);
    // showProgramInfo updates the page at once, without waiting for the timer.
    p.showProgramInfo (0, shortRecord);
    EXPECT_EQ (p.getPanelMode(), 0);
    // A record too short for its header shows dashes for its category.
    EXPECT_EQ (p.getDisplay().getDetailText (1), "-----------");
    EXPECT_EQ (p.getDisplay().getDetailText (3), "ZYLT");
    EXPECT_EQ (p.getDisplay().getName().trimEnd(), "Thirty");

    int listed = 0;

    // Sums the engine's counts for channel 0 over every list, since those lists stay over from the
    // previous program.
    for (int list = 0; list < ChannelControllerLists::numLists; ++list)
        listed += engine().getChannelControllerLists().getCount (0, list);

    EXPECT_EQ (p.getNumActiveControls(), 7 + listed);

    // Category 99 is not the organ's panel.
    p.showProgramInfo (0, category99);
    // Category 99 sets panel mode 99 yet keeps the synthesis layout: control 0 stays at (320, 10).
    EXPECT_EQ (p.getPanelMode(), 99);
    EXPECT_EQ (p.getControl (0).getBounds().getPosition(), juce::Point<int> (320, 10));
    EXPECT_EQ (p.getDisplay().getDetailText (3), "ZYLT");

    // An empty slot offers no parameter table.
    p.showProgramInfo (0, empty);
    // Only the parameters button goes; the write button still shows for an empty slot.
    EXPECT_FALSE (p.getParametersButton().isVisible());
    EXPECT_TRUE (p.getWriteButton().isVisible());

    // Another channel's program information is not this page's.
    p.showProgramInfo (1, organ);
    // The page stays on channel 0, so the display keeps slot 6, the last program shown for it.
    EXPECT_EQ (p.getDisplay().getId(), (int) empty);
}

TEST_F (ProgramPage, TheSynthesisBackgroundIsTheSameWhicheverCategoryTheFirstProgramHas)
{
    // Category 0 is also the panel mode of the page before any program: the synthesis panel
    // picture must still be drawn, and showing the page again must not change the picture.
    installFixtureBank();
    // The short record gives category 0, the same panel mode the page has before any program.
    auto& p = openPage (0, shortRecord);
    ASSERT_EQ (p.getPanelMode(), 0);
    // createCopy keeps the first picture apart from the page's image, which the next program may
    // redraw.
    const auto firstShown = p.getBackground().createCopy();

    p.showProgramInfo (0, synth);
    ASSERT_EQ (p.getPanelMode(), 7);
    const auto& withPanel = p.getBackground();
    ASSERT_EQ (firstShown.getBounds(), withPanel.getBounds());

    // Counts the pixels whose colours differ; it relies on both images having the same size, which
    // the assertion above checks.
    auto countDiffering = [] (const juce::Image& a, const juce::Image& b)
    {
        int differing = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

        return differing;
    };

    EXPECT_EQ (countDiffering (firstShown, withPanel), 0);

    // Showing the page again for the same channel and program must leave the picture unchanged.
    main().showProgramPage (true, 0, synth);
    EXPECT_EQ (countDiffering (firstShown, p.getBackground()), 0);
}

TEST_F (ProgramPage, ThePagePaintsItsBackgroundPixelForPixel)
{
    // Rows of plain fill are filled rather than copied: the page's own paint must give the same
    // pixels as the whole background, before any program and with either panel.
    installFixtureBank();
    // Opened without openPage, so no program has been shown yet and the page paints only its fill
    // colour.
    main().showProgramPage (true, 0, synth);
    auto& p = page();

    auto paintPage = [&p]
    {
        // paint draws the page alone, without its children, into a cleared ARGB image of the
        // page's size.
        juce::Image image (juce::Image::ARGB, p.getWidth(), p.getHeight(), true);
        juce::Graphics g (image);
        p.paint (g);
        return image;
    };

    auto expectSamePixels = [] (const juce::Image& a, const juce::Image& b)
    {
        ASSERT_EQ (a.getBounds(), b.getBounds());
        int differing = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0);
    };

    {
        SCOPED_TRACE ("before the first program");
        // Before any program, the expected picture is the page colour over the whole area.
        juce::Image filled (juce::Image::ARGB, p.getWidth(), p.getHeight(), true);
        filled.clear (filled.getBounds(), juce::Colour (EditorColours::programPageBackground));
        expectSamePixels (paintPage(), filled);
    }

    for (auto program : { (int) synth, (int) organ })
    {
        SCOPED_TRACE (program);
        p.showProgramInfo (0, program);
        juce::Image whole (juce::Image::ARGB, p.getWidth(), p.getHeight(), true);
        // Drawing the background onto a cleared image of the same size gives the pixels that paint
        // should produce.
        juce::Graphics (whole).drawImageAt (p.getBackground(), 0, 0);
        expectSamePixels (paintPage(), whole);
    }
}

TEST_F (ProgramPage, ADrawbarMoveSendsItsControllerOnTheChannel)
{
    installFixtureBank();
    auto& p = openPage (2, organ);
    // Drops the sends made while opening, so only the drag's bytes are compared.
    layer.clearRecords();

    auto& drawbar = p.getControl (7);
    // Dragging up from y 100 to y 44 on the first drawbar asks for 100. The page sends b2 (control
    // change on channel index 2), 0c (controller 12) and 64 hex (100), and parameter 524 = 512 +
    // 12 follows.
    drawbar.pressAt (17, 100);
    drawbar.dragTo (17, 44);
    drawbar.releaseAt (17, 44);

    EXPECT_EQ (drawbar.getRequestedValue(), 100);
    EXPECT_EQ (sentToPort (layer), "b2 0c 64");
    EXPECT_EQ (engine().getParameterMap().getValue (524), 100);
    EXPECT_EQ (drawbar.getValue(), 100);
}

TEST_F (ProgramPage, ProgramControllerControlsOfControllers3And6SetTheirParameters)
{
    installFixtureBank();
    auto& p = openPage (0, synth);
    layer.clearRecords();

    // One wheel notch up takes controller 3 from 10 to 11, sent as b0 03 0b on channel 0; a notch
    // down takes controller 6 from 20 to 19.
    p.getControl (9).wheel (1.0f);
    EXPECT_EQ (engine().getParameterMap().getValue (256 + 3), 11);
    EXPECT_EQ (sentToPort (layer), "b0 03 0b");

    p.getControl (10).wheel (-1.0f);
    EXPECT_EQ (engine().getParameterMap().getValue (256 + 6), 19);
    EXPECT_EQ (p.getControl (10).getValue(), 19);
}

TEST_F (ProgramPage, ABrowserPickPutsTheProgramOnTheChannelAndTheInstrument)
{
    // No fixture bank here: slot 1 comes from the default bank, and the emulated instrument
    // records what reaches it through the port layer.
    EmulatedInstrument instrument { layer, "out-1", "in-1" };
    auto& p = openPage (4, 1);
    instrument.clearReceived();
    posted.clear();

    pressDisplay (true);
    ASSERT_TRUE (p.isBrowserOpen());

    // Typing 3, 0, 0 and then Enter picks program 300.
    for (int key : { 3, 0, 0, (int) ProgPanel::padEnter })
        click (p.getBrowser().findPadKey (key));

    deliverListEvents();
    // The posted word ends in 12C hex, the typed 300.
    EXPECT_TRUE (posted.contains ((juce::int64) 0x0007000B00B4012CLL));

    // The pick reaches the instrument only when the handler component's pending messages run.
    // After that exactly one message has arrived, and channel 4's parameter 4 * 16 + 11 holds 300.
    engine().getHandlerComp().dispatchPendingMessages();
    const juce::uint8 expected[] = { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x20, 0x04, 0x02, 0x2C, 0xF7 };
    const auto received = instrument.getReceived();
    ASSERT_EQ (received.size(), 1u);
    EXPECT_EQ (hex (received.front()), hex (juce::MemoryBlock (expected, sizeof (expected))));
    EXPECT_EQ (engine().getParameterMap().getValue (4 * 16 + 11), 300);

    // The page shows the pick 50 ms later.
    EXPECT_TRUE (p.isTimerArmed());

    // Pumps at most 50 rounds of 10 ms, stopping once the page's timer has fired.
    for (int i = 0; i < 50 && p.isTimerArmed(); ++i)
        runMessagesFor (10);

    EXPECT_EQ (p.getDisplay().getId(), 300);
}

TEST_F (ProgramPage, ProgramChangesWithin50MsRefreshThePageOnceWithTheLaterProgram)
{
    installFixtureBank();
    auto& p = openPage (0, filler);

    // Two schedules before the timer fires: the second replaces the first, and the display still
    // shows filler until the timer fires.
    p.scheduleProgramInfo (0, organ);
    p.scheduleProgramInfo (0, synth);
    EXPECT_TRUE (p.isTimerArmed());
    EXPECT_EQ (p.getDisplay().getId(), (int) filler);

    for (int i = 0; i < 50 && p.isTimerArmed(); ++i)
        runMessagesFor (10);

    EXPECT_EQ (p.getDisplay().getId(), (int) synth);
    EXPECT_FALSE (p.isTimerArmed());

    // The organ panel was never built: its switches were never set up.
    EXPECT_EQ (p.getControl (16).getName(), "");

    // A channel program change from the engine refreshes the whole page; a level change only
    // its control.
    main().handleParameterEvent (11, organ);
    // Parameter 11 of channel 0 holds its program, so this event arms the timer instead of
    // redrawing at once.
    EXPECT_TRUE (p.isTimerArmed());
    p.timerCallback();
    EXPECT_EQ (p.getPanelMode(), PrgSelClass::organPanelMode);

    // Parameter 10 updates control 0 directly and leaves the timer off.
    main().handleParameterEvent (10, -7);
    EXPECT_FALSE (p.isTimerArmed());
    EXPECT_EQ (p.getControl (0).getValue(), -7);

    // Parameters of other channels leave the page alone.
    main().handleParameterEvent (16 + 10, 5);
    // 16 + 10 is channel 1's parameter 10, which this channel 0 page ignores.
    EXPECT_EQ (p.getControl (0).getValue(), -7);
}

TEST_F (ProgramPage, HoverNamesTheParameterOfOrganAndControllerControlsOnly)
{
    installFixtureBank();
    auto& p = openPage (2, organ);
    auto& status = p.getStatusLabel();

    p.getControl (0).hover (true);
    // Channel controls give no hover text.
    EXPECT_EQ (status.getText(), "");

    p.getControl (7).hover (true);
    // A drawbar hover shows the description of its controller, and leaving it clears the text.
    EXPECT_EQ (status.getText(), "Drawbar 16'");
    p.getControl (7).hover (false);
    EXPECT_EQ (status.getText(), "");

    p.getControl (17).hover (true);
    // Control 17, the second switch, shows "MIDI 81" rather than an empty text.
    EXPECT_EQ (status.getText(), "MIDI 81");
}

TEST_F (ProgramPage, DisplayPressesToggleTheBrowserEvenWhenTheReleaseCameFirst)
{
    installFixtureBank();
    auto& p = openPage (0, synth);

    // Press and release both before the change message is delivered.
    pressDisplay (true);
    // A press and release that both come before delivery still open the browser, which covers the
    // page and moves the display to (360, 22).
    EXPECT_TRUE (p.isBrowserOpen());
    EXPECT_TRUE (p.getBrowser().isVisible());
    EXPECT_EQ (p.getDisplay().getPosition(), juce::Point<int> (360, 22));
    EXPECT_EQ (p.getBrowser().getBounds(), juce::Rectangle<int> (0, 0, p.getWidth(), p.getHeight()));

    pressDisplay (true);
    EXPECT_FALSE (p.isBrowserOpen());
    EXPECT_EQ (p.getDisplay().getPosition(), juce::Point<int> (10, 10));

    // A press without its release also toggles the browser.
    pressDisplay (false);
    EXPECT_TRUE (p.isBrowserOpen());
    click (&p.getBrowser().getCloseButton());
    EXPECT_FALSE (p.isBrowserOpen());
    EXPECT_FALSE (p.getBrowser().isVisible());
    // A closed browser is hidden and parked off screen at (-2000, -100), 50 by 50.
    EXPECT_EQ (p.getBrowser().getBounds(), juce::Rectangle<int> (-2000, -100, 50, 50));
    EXPECT_EQ (p.getDisplay().getPosition(), juce::Point<int> (10, 10));
}

TEST_F (ProgramPage, BrowserButtonsChooseWhatTheListHolds)
{
    installFixtureBank();
    auto& p = openPage (0, synth);
    pressDisplay (true);
    auto& browser = p.getBrowser();
    auto& list = browser.getList();

    // Each case clicks a bank or a category button and expects the listed slots in order; the
    // empty slot 6 never appears.
    struct Case { int button; bool bank; juce::Array<int> listed; };
    const Case cases[] =
    {
        { ProgPanel::userButton, true, { userSynth } },
        { ProgPanel::factoryButton, true, { filler, organ, synth, shortRecord, category99 } },
        { ProgPanel::firstCategoryButton + 7, false, { filler, synth, userSynth } },
        { ProgPanel::firstCategoryButton + 4, false, { organ } },
        { ProgPanel::allButton, true, { filler, organ, synth, shortRecord, category99, userSynth } }
    };

    for (const auto& c : cases)
    {
        // Bank buttons and category buttons are looked up in separate groups.
        auto* button = c.bank ? browser.findBankButton (c.button) : browser.findCategoryButton (c.button);
        click (button);
        // Category 7 lists both synthesis copies and userSynth but not category99, category 4
        // lists only the organ, and the user bank holds only slot 4100.
        EXPECT_EQ (list.getIdList(), c.listed) << button->getLabel();
        EXPECT_TRUE (button->getToggleState());
    }

    // One lit button at a time across both groups.
    int lit = 0;

    for (auto* b : browser.getBankButtons())        lit += b->getToggleState() ? 1 : 0;
    for (auto* b : browser.getCategoryButtons())    lit += b->getToggleState() ? 1 : 0;

    // After the last case only ALL is lit.
    EXPECT_EQ (lit, 1);

    // Every shown button stands at its home; ten categories show, "ORGAN" in its own colour.
    auto organBluePixels = [] (juce::Component& c)
    {
        // Counts the pixels within 12 of the colour 0xff00abdf; only the ORGAN button has more
        // than 10 of them.
        const auto image = c.createComponentSnapshot (c.getLocalBounds(), false);
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += nearlySame (image.getPixelAt (x, y), juce::Colour (0xff00abdf), 12) ? 1 : 0;

        return count;
    };

    int shownCategories = 0;

    for (auto* b : browser.getCategoryButtons())
    {
        if (b->isVisible())
        {
            ++shownCategories;
            EXPECT_EQ (b->getX(), b->homeX);

            EXPECT_EQ (organBluePixels (*b) > 10, b->getLabel() == "ORGAN") << b->getLabel();
        }
    }

    // Ten category buttons show, and ALL stands at (380, 220).
    EXPECT_EQ (shownCategories, 10);
    EXPECT_EQ (browser.findBankButton (ProgPanel::allButton)->getPosition(), juce::Point<int> (380, 220));
}

TEST_F (ProgramPage, PadTypesFourDigitsAndStepsOnlyInsideTheList)
{
    installFixtureBank();
    auto& p = openPage (0, synth);
    pressDisplay (true);
    auto& browser = p.getBrowser();
    auto& list = browser.getList();

    // Six keys, 0 to 5, leave four digits on the display: 1234.
    for (auto key : { 0, 1, 2, 3, 4, 5 })
        click (browser.findPadKey (key));

    EXPECT_EQ (p.getDisplay().getShownNumberText(), "1234");

    // Clear leaves number mode.
    click (browser.findPadKey (ProgPanel::padClear));
    EXPECT_FALSE (p.getDisplay().isNumberMode());

    // "Enter" on an unlisted number lists all and posts nothing.
    deliverListEvents();
    posted.clear();

    // After 9 and Enter, slot 9 is not in the fixture list, so nothing is posted.
    for (int key : { 9, (int) ProgPanel::padEnter })
        click (browser.findPadKey (key));

    deliverListEvents();
    EXPECT_TRUE (posted.isEmpty());

    // "-" and "+" past the ends post nothing; inside they choose the neighbour.
    list.selectById (filler, false);
    deliverListEvents();
    posted.clear();

    click (browser.findPadKey (ProgPanel::padPrevious));
    deliverListEvents();
    EXPECT_TRUE (posted.isEmpty());

    // Next from filler posts two words; the second chooses organ, the next listed slot.
    click (browser.findPadKey (ProgPanel::padNext));
    deliverListEvents();
    ASSERT_EQ (posted.size(), 2);
    EXPECT_EQ (EditorEvent::getCode (posted[1]), EditorEvent::itemChosen);
    EXPECT_EQ (EditorEvent::getValue (posted[1]), (int) organ);

    // userSynth is the last listed slot, so Next posts nothing.
    list.selectById (userSynth, false);
    deliverListEvents();
    posted.clear();
    click (browser.findPadKey (ProgPanel::padNext));
    deliverListEvents();
    EXPECT_TRUE (posted.isEmpty());

    // An empty category: nothing to step to.
    click (browser.findCategoryButton (ProgPanel::firstCategoryButton + 9));
    click (browser.findPadKey (ProgPanel::padNext));
    deliverListEvents();
    EXPECT_TRUE (posted.isEmpty());
}

TEST_F (ProgramPage, ActionButtonsAskForTheParameterTableAndTheWriteDialog)
{
    installFixtureBank();
    // Channel index 5, shown as "Ch. 5".
    auto& p = openPage (5, synth);
    posted.clear();

    click (&p.getParametersButton());
    click (&p.getWriteButton());

    ASSERT_EQ (posted.size(), 2);
    // Both words carry channel 5 and the shown slot, each with its own request code.
    EXPECT_EQ (posted[0], EditorEvent::make (EditorEvent::infoPanelRequest, 0, 11, 5, synth));
    EXPECT_EQ (posted[1], EditorEvent::make (EditorEvent::writeStoreRequest, 0, 11, 5, synth));

    // They stand clear of every control of either panel.
    for (auto program : { (int) synth, (int) organ })
    {
        p.showProgramInfo (5, program);

        // In either panel, no action button overlaps an active control, the parameters button
        // stays off the display and the write button off the status label.
        for (int i = 0; i < p.getNumActiveControls(); ++i)
            for (auto* b : { &p.getParametersButton(), &p.getWriteButton() })
                EXPECT_FALSE (b->getBounds().intersects (p.getControl (i).getBounds())) << program << " " << i;

        EXPECT_FALSE (p.getParametersButton().getBounds().intersects (p.getDisplay().getBounds()));
        EXPECT_FALSE (p.getWriteButton().getBounds().intersects (p.getStatusLabel().getBounds()));
    }
}

TEST_F (ProgramPage, AnEffectSlotClickOpensTheEmbeddedChainChooser)
{
    installFixtureBank();
    auto& p = openPage (4, synth);
    // Two rows of the effect chain store's slot list: row 3 is the chain picked later, and row 20
    // the one set first.
    const auto chain = engine().getModel().getFxChainBank().getStore().listSlots (4, 0)[3];

    const auto current = engine().getModel().getFxChainBank().getStore().listSlots (4, 0)[20];
    // Sets channel 4's parameter 3, the aux 1 effect, to the row 20 chain, as the editor would.
    processor->setParameterFromEditor (4 * 16 + 3, current);

    // Aux 1 FX of channel 5.
    auto& aux1 = p.getControl (3);
    // Pressing and releasing the aux 1 control opens the chooser inside the page and enters the
    // effect chains page code.
    aux1.pressAt (10, 20);
    aux1.releaseAt (10, 20);

    auto* chooser = p.getFxcSelector();
    ASSERT_NE (chooser, nullptr);
    EXPECT_TRUE (p.isFxcSelectorShown());

    // It opens on the slot's chain: named with its channel and slot, marked and shown in the list.
    EXPECT_EQ (chooser->getDisplay().getId(), current);
    EXPECT_EQ (chooser->getDisplay().getDetailText (2), "Ch. 5   AUX 1");
    EXPECT_EQ (chooser->getList()->getSelectedId(), current);
    // The chooser opens on row 20, selected and scrolled so that the row is at or below the top
    // row.
    EXPECT_EQ (chooser->getList()->getSelectedRow(), 20);
    EXPECT_LE (chooser->getList()->getTopRow(), 20);
    EXPECT_EQ (chooser->getBounds(), juce::Rectangle<int> (0, 0, p.getWidth(), p.getHeight() - 20));
    EXPECT_EQ (engine().getPageCode(), PageCode::fxChains);

    // Selecting with notification, then delivering the list's messages and then the chooser's,
    // writes the chain both to parameter 4 * 16 + 3 and to the control.
    chooser->getList()->selectById (chain, true);
    chooser->getList()->dispatchPendingMessages();
    chooser->dispatchPendingMessages();

    EXPECT_EQ (engine().getParameterMap().getValue (4 * 16 + 3), chain);
    EXPECT_EQ (aux1.getValue(), chain);
    EXPECT_EQ (chooser->getCurrentChain(), chain);

    // A resize keeps the chooser's height rule.
    main().setSize (1100, 760);
    EXPECT_EQ (chooser->getHeight(), p.getHeight() - 20);

    // After closing, the page holds no chooser and keeps its 11 synthesis controls.
    click (&chooser->getCloseButton());
    chooser->dispatchPendingMessages();
    EXPECT_FALSE (p.isFxcSelectorShown());
    EXPECT_EQ (p.getFxcSelector(), nullptr);
    EXPECT_EQ (p.getNumActiveControls(), 11);

    // Lets the messages queued by closing run before the fixture ends.
    runMessagesFor (20);
}

TEST_F (ProgramPage, TheProgramButtonOpensThePageOfTheCurrentChannel)
{
    installFixtureBank();
    // Channel index 6 holds organ, in the parameter map as well.
    putOnChannel (organ, 6);
    engine().getParameterMap().setValue (EngineParameter::channelParameter (6, EngineParameter::programSlot), organ);
    // Current MIDI channel 7 opens the page on channel index 6.
    engine().setCurrentMidiChannel (7);

    auto& bar = *main().getAppBar();
    // The app bar's program button is fired through its listeners, and the bar's messages are then
    // delivered.
    bar.getProgramButton()->notifyListeners();
    bar.dispatchPendingMessages();

    ASSERT_TRUE (main().isProgramPageShown());
    auto& p = page();
    EXPECT_TRUE (p.isVisible());
    EXPECT_EQ (p.getChannel(), 6);
    // 16-pixel margins at the sides, 126 above and 20 below, so the height is 146 less than the
    // editor's.
    EXPECT_EQ (p.getBounds(), juce::Rectangle<int> (16, 126, main().getWidth() - 32, main().getHeight() - 146));
    EXPECT_EQ (engine().getPageCode(), PageCode::programPage);

    // The opening selects the channel's program without a choice: the page shows it 50 ms later.
    deliverListEvents();
    update();
    // Delivering the list's selection arms the timer; the page shows organ once it fires.
    EXPECT_TRUE (p.isTimerArmed());

    for (int i = 0; i < 50 && p.isTimerArmed(); ++i)
        runMessagesFor (10);

    EXPECT_EQ (p.getDisplay().getId(), (int) organ);
    EXPECT_EQ (p.getPanelMode(), PrgSelClass::organPanelMode);

    // A resize lays the page out again without recording its code again.
    const auto previous = engine().getPreviousPageCode();
    // The resize lays the page out again but leaves the previous page code as it was.
    main().setSize (1200, 800);
    EXPECT_EQ (p.getBounds(), juce::Rectangle<int> (16, 126, 1200 - 32, 800 - 146));
    EXPECT_EQ (engine().getPreviousPageCode(), previous);
}

TEST_F (ProgramPage, TheBrowserOpensOnItsPageCodeWithNoCategoryLit)
{
    installFixtureBank();
    auto& p = openPage (0, synth);
    // Another page is entered first, so opening the browser has to set the program page code
    // itself.
    engine().enterPage (PageCode::mixer);

    pressDisplay (true);
    ASSERT_TRUE (p.isBrowserOpen());
    EXPECT_EQ (engine().getPageCode(), PageCode::programPage);

    // Pixels of a lit frame or label: deep blue, not "ORGAN"'s own cyan label.
    auto bluePixels = [] (juce::Component& c)
    {
        const auto image = c.createComponentSnapshot (c.getLocalBounds(), false);
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);

                // Blue must exceed green by more than 80: 00abdf has blue 223 and green 171, so
                // the ORGAN label's colour does not count.
                if (pixel.getBlue() > pixel.getGreen() + 80)
                    ++count;
            }

        return count;
    };

    auto& browser = p.getBrowser();
    auto* organButton = browser.findCategoryButton (ProgPanel::firstCategoryButton + 4);
    ASSERT_NE (organButton, nullptr);
    EXPECT_EQ (organButton->getLabel(), "ORGAN");

    // No visible category button is lit when the browser opens.
    for (auto* b : browser.getCategoryButtons())
    {
        if (b->isVisible())
        {
            EXPECT_LT (bluePixels (*b), 5) << b->getLabel();
        }
    }

    click (organButton);
    // Clicking ORGAN lights it.
    EXPECT_GT (bluePixels (*organButton), 20);
}

TEST_F (ProgramPage, NoFactoryProgramNamesTwoOfItsControlsAlike)
{
    // Default bank with no fixture: every slot from 1 to 4095 is checked.
    auto& p = openPage (0, 1);
    const auto& store = engine().getModel().getProgramBank().getStore();
    int shown = 0;

    for (int program = 1; program < 4096; ++program)
    {
        // Records of 20 bytes or fewer are skipped; over 1000 programs must remain.
        if (store.getRecordLength (program) <= 20)
            continue;

        // The program goes on channel 0 before it is shown, so its controllers are bound.
        engine().putProgramOnChannel (program, 0);
        p.showProgramInfo (0, program);
        ++shown;

        // The program's own controls follow the channel controls (and the organ's drawbars and switches).
        const auto first = p.getPanelMode() == PrgSelClass::organPanelMode ? 25 : 7;
        // Names of the program's own controls, from index 25 on the organ panel or 7 otherwise,
        // must be unique; empty names are not compared.
        juce::StringArray names;

        for (int i = first; i < p.getNumActiveControls(); ++i)
        {
            const auto& name = p.getControl (i).getName();

            if (name.isNotEmpty())
            {
                EXPECT_FALSE (names.contains (name)) << "program " << program << ": \"" << name << "\" twice";
                names.add (name);
            }
        }
    }

    EXPECT_GT (shown, 1000);
}

TEST_F (ProgramPage, TheLitBankButtonIsWhatTheListHoldsWheneverTheListIsLoadedAgain)
{
    installFixtureBank();

    // Each case loads the browser's list again in its own way, after the user bank has been
    // chosen.
    struct Case { const char* what; std::function<void (ProgramPage&)> reload; };
    const Case cases[] =
    {
        { "the page opened again by PROGRAM", [] (ProgramPage& f)
          {
              // Closes the browser, reopens the page from the app bar, delivers the list events
              // and opens the browser again.
              f.click (&f.page().getBrowser().getCloseButton());
              auto& bar = *f.main().getAppBar();
              bar.getProgramButton()->notifyListeners();
              bar.dispatchPendingMessages();
              f.deliverListEvents();
              f.pressDisplay (true);
          } },
        { "Enter on the pad", [] (ProgramPage& f)
          {
              f.click (f.page().getBrowser().findPadKey (ProgPanel::padEnter));
          } },
    };

    for (const auto& c : cases)
    {
        // The browser may still be open from the previous case, so it is opened only when closed.
        auto& p = openPage (0, synth);

        if (! p.isBrowserOpen())
            pressDisplay (true);

        // The user bank narrows the list to userSynth before the reload.
        click (p.getBrowser().findBankButton (ProgPanel::userButton));
        ASSERT_EQ (p.getBrowser().getList().getIdList(), juce::Array<int> { userSynth });

        c.reload (*this);

        auto& browser = page().getBrowser();
        ASSERT_TRUE (page().isBrowserOpen()) << c.what;
        // After either reload the list holds all six slots again and ALL is the only lit button.
        EXPECT_EQ (browser.getList().getIdList(), juce::Array<int> ({ filler, organ, synth, shortRecord, category99, userSynth })) << c.what;

        juce::StringArray lit;

        for (auto* b : browser.getBankButtons())        if (b->getToggleState()) lit.add (b->getLabel());
        for (auto* b : browser.getCategoryButtons())    if (b->getToggleState()) lit.add (b->getLabel());

        EXPECT_EQ (lit.joinIntoString (", "), "ALL") << c.what;
    }

    // Writes the reloaded browser's image for a person to look at.
    renderToPng (page(), "program-browser-reloaded");
}
