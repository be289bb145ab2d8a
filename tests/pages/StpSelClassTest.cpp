/*
 * Tests the multi chooser that the app bar's MULTI button opens: its layout, its bank buttons, its
 * number pad and listeners, closing and restoring it, dialog stacking, zone key limits, rendering
 * and its scroll bar. The fixture presses buttons with synthetic mouse events and delivers queued
 * messages itself, in a set order: the list's, then the engine handler's, then the layer's due
 * MIDI. An emulated instrument on the layer records what the editor sends. Each test therefore
 * acts (click or enter), then calls deliver, then inspects the page, the parameter map or the
 * instrument.
 */
#include "editor/EditorFixture.h"
#include "arrangements/WriteSnd.h"
#include "editor/EditorScreenshots.h"
#include "editor/MIDI_Setup.h"
#include "model/EditorEvent.h"
#include "plugin/PageCodes.h"
#include "support/EmulatedInstrument.h"
#include "support/TestBytes.h"
#include "widgets/WidgetInput.h"

#include <vector>

namespace { using Bytes = TestBytes::Bytes; }

namespace
{
    struct MultiChooser  : public EditorFixture
    {
        MultiChooser()
        {
            processor->editorOpened = true;     // no splash over the page
            open();
            update();
        }

        // EXPECT is used instead of ASSERT because gtest's fatal assertions only compile in
        // functions returning void.
        StpSelClass& openByMultiButton()
        {
            click (main().getAppBar()->getMultiButton());
            main().getAppBar()->dispatchPendingMessages();
            update();
            auto* page = main().getSetupChooser();
            EXPECT_NE (page, nullptr);
            return *page;
        }

        static void click (StsBut* button)
        {
            // ASSERT works here since click returns void; a null button ends the click without
            // sending events.
            ASSERT_NE (button, nullptr);
            // A press and a release at the same point, five pixels inside the button.
            button->mouseDown (WidgetInput::mouseAt (*button, 5, 5));
            button->mouseUp (WidgetInput::mouseAt (*button, 5, 5));
        }

        /** Types a number on the pad and presses "Enter". */
        void enter (StpSelClass& page, int number)
        {
            // Digits '1' to '9' map to pad keys 0 to 8 and '0' to key 10. For 130 the keys are 0,
            // 2, 10, then 11.
            for (auto c : juce::String (number))
                click (&page.getPadKey (c == '0' ? 10 : c - '1'));

            click (&page.getPadKey (11));
        }

        /** Runs what the list's and the engine's change messages start, as the message loop would. */
        void deliver (StpSelClass& page)
        {
            // Each stage may queue work for the next, so the order matters: a list change reaches
            // the engine, the engine's send reaches the layer, and the instrument receives it
            // last.
            page.getList().dispatchPendingMessages();
            engine().getHandlerComp().dispatchPendingMessages();
            layer.deliverDueMessages();
            update();
        }

        /** The instrument's multi selection message for a number. */
        static juce::MemoryBlock multiMessage (int number)
        {
            // The number is split into a high part (number >> 7) and a low 7-bit part. 130 gives
            // 0x01, 0x02 and 4200 gives 0x20, 0x68. Both parts stay within 7 bits for numbers
            // below 16384.
            const juce::uint8 m[] = { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11, (juce::uint8) (number >> 7), (juce::uint8) (number & 0x7F), 0xF7 };
            return { m, sizeof (m) };
        }

        // Members are built before the constructor body runs, so the instrument is on the layer
        // before open() is called.
        EmulatedInstrument instrument { layer, "out-1", "in-1" };
    };

    struct RecordingListener  : public StpSelListener
    {
        // Keeps a reference to the log, so the log must outlive the listener; each test declares
        // the log first.
        explicit RecordingListener (std::vector<juce::String>& l, const juce::String& n) : log (l), name (n) {}
        void stpSelEvent (juce::int64 word) override
        {
            // Each event is logged as "name:code:value", both decoded from the 64-bit word.
            log.push_back (name + ":" + juce::String (EditorEvent::getCode (word)) + ":" + juce::String (EditorEvent::getValue (word)));
        }

        std::vector<juce::String>& log;
        juce::String name;
    };
}

TEST_F (MultiChooser, TheMultiButtonOpensItOnEveryUsedMultiWithTheCurrentOneShown)
{
    // The mixer page is entered first, so the later check shows that opening the chooser leaves
    // the page code unchanged.
    engine().enterPage (PageCode::mixer);
    auto& page = openByMultiButton();

    EXPECT_TRUE (main().isSetupChooserShown());
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (engine().getPlayMode(), 2);
    EXPECT_EQ (engine().getPageCode(), PageCode::mixer) << "opening records no page code";

    const auto w = main().getWidth(), h = main().getHeight();
    // 16 pixels in on each side and 64 from the top; the height h - 84 leaves 20 pixels below.
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 64, w - 32, h - 84));
    EXPECT_EQ (page.getList().getType(), 114);
    // Mode 4 is what the MULTI button sets; after FACTORY the list is in mode 1.
    EXPECT_EQ (page.getList().getListMode(), 4);
    EXPECT_TRUE (page.getBankButton (0).getToggleState());
    EXPECT_EQ (page.getList().getSelectedId(), 1);

    EXPECT_EQ (page.getDisplay().getId(), 1);
    EXPECT_EQ (page.getDisplay().getName(), engine().getModel().getSetupBank().getStore().getRecordName (1));
    EXPECT_EQ (page.getZones().getZoneCount(), 5);
    EXPECT_EQ (page.getZones().getLowKeyControl (1).getValue(), 21);

    // Fixed places from the page's left edge, whatever its width.
    EXPECT_EQ (page.getZones().getBounds(), juce::Rectangle<int> (290, 174, 670, 460));
    EXPECT_EQ (page.getDisplay().getBounds(), juce::Rectangle<int> (350, 16, 280, 150));
    EXPECT_EQ (page.getPadKey (11).getBounds(), juce::Rectangle<int> (899, 125, 48, 34));
    // The page follows the new width while the zone display keeps its place.
    main().setSize (1400, 900);
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 64, 1400 - 32, 900 - 84));
    EXPECT_EQ (page.getZones().getBounds(), juce::Rectangle<int> (290, 174, 670, 460));

    // The WRITE button overlaps nothing else on the page.
    const auto write = page.getWriteButton().getBounds();

    // Every visible child except the WRITE button itself is checked against it.
    for (auto* child : page.getChildren())
    {
        if (child != &page.getWriteButton() && child->isVisible())
        {
            EXPECT_FALSE (write.intersects (child->getBounds())) << child->getBounds().toString();
        }
    }
}

TEST_F (MultiChooser, APickReachesTheInstrumentAsOneMultiMessageAndIsStored)
{
    auto& page = openByMultiButton();
    // Entering 5 first makes the pick of 130 a change; the sent messages are then cleared so only
    // 130's message is counted.
    enter (page, 5);
    deliver (page);
    instrument.clearReceived();

    enter (page, 130);
    deliver (page);

    const auto received = instrument.getReceived();
    ASSERT_EQ (received.size(), 1u);
    // 130 = 1 * 128 + 2, hence the bytes 0x01 and 0x02, matching bank 1 and number 2 in the map
    // below.
    EXPECT_EQ (TestBytes::bytesOf (received[0]), (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x11, 0x01, 0x02, 0xF7 }));

    const auto& map = engine().getParameterMap();
    EXPECT_EQ (map.getValue (EngineParameter::multiBankParameter), 1);
    EXPECT_EQ (map.getValue (EngineParameter::multiNumberParameter), 2);
    EXPECT_EQ (map.getValue (EngineParameter::multiParameter), 130);

    // The chooser shows the pick and its zones.
    EXPECT_EQ (engine().getModel().getCurrentMultiNumber(), 130);
    EXPECT_EQ (page.getDisplay().getId(), 130);
    EXPECT_EQ (page.getDisplay().getName(), engine().getModel().getSetupBank().getStore().getRecordName (130));
    EXPECT_EQ (page.getZones().getLowKeyControl (0).getValue(), 51);

    // An arrangement captured now records the multi the user chose.
    juce::MemoryBlock state;
    processor->getCurrentProgramStateInformation (state);
    ASSERT_EQ (state.getSize(), 329u);
    // Bytes 85 and 86 of the state, read as high times 256 plus low; 130 is 0 * 256 + 130.
    EXPECT_EQ ((int) (juce::uint8) state[29 + 56] * 256 + (juce::uint8) state[29 + 57], 130);
}

TEST_F (MultiChooser, AUserMultiReachesTheInstrumentWithItsOwnNumber)
{
    auto& store = engine().getModel().getSetupBank().getStore();
    // Copies of records 2 and 3 become the only user multis, at slots 4096 and 4200.
    store.replaceRecord (4096, store.extractRecord (2));
    store.replaceRecord (4200, store.extractRecord (3));

    auto& page = openByMultiButton();
    instrument.clearReceived();

    // "USER" lists the user slots only, "FACTORY" only the slots below.
    click (&page.getBankButton (2));
    // Bank button 2 is USER: exactly the two user slots, in slot order, with the other bank
    // buttons released.
    EXPECT_EQ (page.getList().getIdList(), juce::Array<int> ({ 4096, 4200 }));
    EXPECT_TRUE (page.getBankButton (2).getToggleState());
    EXPECT_FALSE (page.getBankButton (0).getToggleState());

    click (&page.getBankButton (1));
    EXPECT_FALSE (page.getList().getIdList().contains (4096));
    EXPECT_TRUE (page.getList().getIdList().contains (1));

    click (&page.getBankButton (0));
    EXPECT_TRUE (page.getList().getIdList().contains (4200));
    EXPECT_TRUE (page.getList().getIdList().contains (1));

    enter (page, 4200);
    deliver (page);

    const auto received = instrument.getReceived();
    ASSERT_EQ (received.size(), 1u);
    // For 4200 the number bytes are 0x20 and 0x68 (32 * 128 + 104).
    EXPECT_EQ (received[0], multiMessage (4200));
    EXPECT_EQ (engine().getParameterMap().getValue (EngineParameter::multiParameter), 4200);
    EXPECT_EQ (page.getDisplay().getId(), 4200);
}

TEST_F (MultiChooser, ThePadStepsAndTheListenersInReverseOrder)
{
    auto& page = openByMultiButton();
    std::vector<juce::String> log;
    RecordingListener later (log, "later");
    // The same listener is added twice, yet the log holds one entry per event, so a repeated add
    // gives a single call.
    page.addListener (&later);
    page.addListener (&later);

    // "+" moves one row and posts a choice; the main component hears it after the later listener.
    const auto second = page.getList().getIdAt (1);
    // Pad key 13 is "+" and key 12 is "-".
    click (&page.getPadKey (13));
    page.getList().dispatchPendingMessages();
    EXPECT_EQ (log, (std::vector<juce::String> { "later:14:" + juce::String (second), "later:7:" + juce::String (second) }));
    EXPECT_EQ (page.getDisplay().getId(), second);

    // "-" before the first row keeps the selection and still posts the chosen number.
    log.clear();
    // From row 1 the first "-" goes back to row 0; the second finds no row above, so the selection
    // stays on row 0.
    click (&page.getPadKey (12));
    click (&page.getPadKey (12));
    page.getList().dispatchPendingMessages();
    EXPECT_EQ (log.back(), "later:7:" + juce::String (page.getList().getIdAt (0)));
    EXPECT_EQ (page.getList().getSelectedRow(), 0);

    // A typed number not in the list selects nothing.
    log.clear();
    // 9999 is not in the list, so nothing is posted even after the list's messages run.
    enter (page, 9999);
    page.getList().dispatchPendingMessages();
    EXPECT_TRUE (log.empty());

    // WRITE asks for the write dialog on the current multi.
    click (&page.getWriteButton());
    ASSERT_EQ (log.size(), 1u);
    EXPECT_EQ (log[0], "later:20:" + juce::String (engine().getModel().getCurrentMultiNumber()));

    // Detaches the page from its list's change messages before the fixture is torn down.
    page.getList().removeChangeListener (&page);
}

TEST_F (MultiChooser, RestoreRecordsTheMultiPage)
{
    engine().enterPage (PageCode::mixer);
    auto& page = openByMultiButton();
    const auto bounds = page.getBounds();

    // Closing hides the page and moves it off screen, to (-3800, -3000).
    main().closeAllPanels();
    EXPECT_FALSE (page.isVisible());
    EXPECT_EQ (page.getPosition(), juce::Point<int> (-3800, -3000));

    // Restore brings back the same bounds and records the multis page, with mixer as the previous
    // page code.
    page.restore();
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getBounds(), bounds);
    EXPECT_EQ (engine().getPageCode(), PageCode::multis);
    EXPECT_EQ (engine().getPreviousPageCode(), PageCode::mixer);
}

TEST_F (MultiChooser, DialogsStayAboveItAfterAResize)
{
    auto& page = openByMultiButton();

    /** A click at the button's centre, found from the editor's top, lands on the button. */
    auto takesClicks = [this] (StsBut& button)
    {
        // The centre is converted into the editor's coordinates. getComponentAt returns the
        // deepest child there, so a child of the button also counts as a hit.
        const auto centre = main().getLocalPoint (&button, button.getLocalBounds().getCentre());
        auto* hit = main().getComponentAt (centre);
        return hit == &button || button.isParentOf (hit);
    };

    auto checkAfterResizes = [&] (juce::Component& dialog, StsBut& button)
    {
        for (auto size : { juce::Point<int> (1228, 863), juce::Point<int> (1028, 730) })
        {
            SCOPED_TRACE (size.toString());
            main().setSize (size.x, size.y);
            EXPECT_TRUE (page.isVisible());
            EXPECT_FALSE (page.isAlwaysOnTop());
            // In JUCE a higher child index is further in front, so the dialog must come after the
            // page.
            EXPECT_GT (main().getIndexOfChildComponent (&dialog), main().getIndexOfChildComponent (&page));
            EXPECT_TRUE (takesClicks (button));
        }
    };

    {
        SCOPED_TRACE ("receive dialog");
        main().showTransferDialog (true, 0);
        auto* dialog = main().getTransferDialog();
        ASSERT_NE (dialog, nullptr);
        checkAfterResizes (*dialog, dialog->getButton (0));
        // Each dialog is closed before the next case, so each one is checked on its own above the
        // page.
        main().showTransferDialog (false, 0);
    }

    {
        SCOPED_TRACE ("MIDI setup");
        main().toggleMidiSetupPanel (true);
        auto* panel = main().getMidiSetupPanel();
        ASSERT_NE (panel, nullptr);
        checkAfterResizes (*panel, panel->getOkButton());
        main().toggleMidiSetupPanel (false);
    }

    {
        SCOPED_TRACE ("write dialog from WRITE");
        // The WRITE event goes through the listener path, so the write dialog exists only after
        // deliver.
        click (&page.getWriteButton());
        deliver (page);
        auto* dialog = main().getWriteDialog();
        ASSERT_NE (dialog, nullptr);
        ASSERT_NE (dialog->findButton (WriteSnd::cancelId), nullptr);
        checkAfterResizes (*dialog, *dialog->findButton (WriteSnd::cancelId));
    }
}

TEST_F (MultiChooser, EmptyBanksStepNothingAndARestoreKeepsTheBank)
{
    auto& page = openByMultiButton();
    std::vector<juce::String> log;
    RecordingListener listener (log, "l");
    page.addListener (&listener);
    instrument.clearReceived();

    // No user multis: "+" and "-" on the empty USER list post and send nothing.
    click (&page.getBankButton (2));
    ASSERT_TRUE (page.getList().getIdList().isEmpty());
    click (&page.getPadKey (13));
    click (&page.getPadKey (12));
    deliver (page);
    EXPECT_TRUE (log.empty());
    EXPECT_TRUE (instrument.getReceived().empty());

    // Restored from its page code, the chooser keeps "FACTORY".
    click (&page.getBankButton (1));
    main().closeAllPanels();
    main().restorePanel (PageCode::multis);
    EXPECT_TRUE (page.isVisible());
    EXPECT_TRUE (page.getBankButton (1).getToggleState());
    EXPECT_FALSE (page.getBankButton (0).getToggleState());
    EXPECT_EQ (page.getList().getListMode(), 1);
    EXPECT_FALSE (page.getList().getIdList().contains (4096));
    EXPECT_EQ (page.getList().getSelectedId(), 1);

    // The MULTI button still opens it on every used multi.
    main().closeAllPanels();
    // Opening by the MULTI button resets the bank to button 0 and the list to mode 4.
    openByMultiButton();
    EXPECT_TRUE (page.getBankButton (0).getToggleState());
    EXPECT_EQ (page.getList().getListMode(), 4);

    page.getList().removeChangeListener (&page);
}

TEST_F (MultiChooser, KeyLimitsTheInstrumentHoldsAreShownAgain)
{
    auto& page = openByMultiButton();
    instrument.clearReceived();

    // Zone 1's low key from E3 (52) down to C3 (48), three pixels a step.
    auto& low = page.getZones().getLowKeyControl (0);
    // The drag goes from x = 10 to x = -2, 12 pixels left; at three pixels a step that is four
    // steps, from 52 down to 48.
    low.mouseDown (WidgetInput::mouseAt (low, 10, 8));
    low.mouseDrag (WidgetInput::mouseAt (low, -2, 8));
    low.mouseUp (WidgetInput::mouseAt (low, -2, 8));
    low.dispatchPendingMessages();
    deliver (page);
    ASSERT_EQ (instrument.getReceived().size(), 7u) << "one addressed-controller message";
    EXPECT_EQ (engine().getModel().getCurrentMulti().getParameterValue (43, 0, 17), 48);

    // Reopened from its page code and picked again, it shows what the instrument holds.
    main().closeAllPanels();
    main().restorePanel (PageCode::multis);
    EXPECT_EQ (page.getZones().getLowKeyControl (0).getValue(), 48);
    EXPECT_EQ (page.getZones().getStrip (0).getLowKey(), 48);

    // Picking the current multi again keeps the 48 the instrument holds instead of the stored
    // value.
    enter (page, 1);
    deliver (page);
    EXPECT_EQ (page.getZones().getLowKeyControl (0).getValue(), 48);
    EXPECT_EQ (page.getZones().getHighKeyControl (0).getValue(), 108);

    // Another multi is the bank's own.
    enter (page, 2);
    deliver (page);
    EXPECT_EQ (page.getZones().getLowKeyControl (0).getValue(),
               engine().getModel().getCurrentMulti().getParameterValue (43, 0, 17));
}

TEST_F (MultiChooser, RendersFactoryMultiOne)
{
    main().setSize (1028, 730);
    auto& page = openByMultiButton();
    const auto image = saveScreenshot (main(), "multiChooser");

    // The zone strips of rows 1 and 3 carry their keyboards.
    const auto zones = page.getZones().getBounds() + page.getPosition();
    EXPECT_GT (countDetail (image, page.getZones().getStrip (0).getBounds() + zones.getPosition()), 200);
    EXPECT_GT (countDetail (image, page.getZones().getStrip (2).getBounds() + zones.getPosition()), 200);
}

TEST_F (MultiChooser, FactoryMultisPlayTheirNamedPartsOnZonesOneAndTwo)
{
    // The category each part of a multi's name plays from.
    struct Part { const char* category; std::initializer_list<const char*> names; };
    const Part parts[] =
    {
        { "PIANO",       { "Piano", "Grand" } },
        { "E. PIANO",    { "EP", "Rhodes", "Wurly" } },
        { "CLAV",        { "Clav", "Harpsi", "Harp", "Celeste", "Toy Box" } },
        { "ORGAN",       { "Organ", "B3", "Pipe" } },
        { "STRINGS/PAD", { "Strings", "Cello", "Violin", "Pad", "Air Pad", "Sweep", "Glass" } },
        { "BRASS/WIND",  { "Brass", "Horns", "Flute", "Sax", "Trumpet" } },
        { "SYNTH",       { "Synth", "Lead", "Poly", "Saw", "Pluck", "Arp", "Sub Bass", "Ladder Bass", "Saw Bass" } },
        { "GUITAR/BASS", { "Guitar", "Nylon", "AC Bass", "Bass", "Fretless", "Slap", "Upright", "Pick Bass" } },
        { "DRUM/PERC",   { "Drums", "Kit", "Perc", "Vibes", "Marimba", "Mallets", "Bells", "Timpani" } },
        { "MISC",        { "Choir", "Oohs", "Accord", "Kalimba", "Sitar" } },
        { "FM",          { "FM Keys", "FM Bass" } },
    };

    // An unknown part yields a text that matches no category, so the comparison fails and names
    // the part.
    auto categoryOfPart = [&parts] (const juce::String& part) -> juce::String
    {
        for (const auto& p : parts)
            for (auto* name : p.names)
                if (part == name)
                    return p.category;

        return "(unknown part " + part + ")";
    };

    auto& page = openByMultiButton();
    const auto& setups = engine().getModel().getSetupBank().getStore();
    const auto& programs = engine().getModel().getProgramBank().getStore();
    auto& zones = page.getZones();
    int checked = 0;

    for (int multi = 1; multi < 4096; ++multi)
    {
        // Slots whose records are 20 bytes or shorter are skipped as unused.
        if (setups.getRecordLength (multi) <= 20)
            continue;

        enter (page, multi);
        deliver (page);

        const auto name = page.getDisplay().getName().trim();
        // The name is split at the first '/' or '+'. For "Piano/AC Bass" the split is at 5, giving
        // PIANO for zone 1 and GUITAR/BASS for zone 2.
        const auto split = name.indexOfAnyOf ("/+");
        SCOPED_TRACE (juce::String (multi) + " " + name);
        ASSERT_EQ (page.getDisplay().getId(), multi);
        // A split above 0 means the first part is not empty.
        ASSERT_GT (split, 0);
        ASSERT_EQ (zones.getZoneCount(), 5);

        const juce::String wanted[] = { categoryOfPart (name.substring (0, split)),
                                        categoryOfPart (name.substring (split + 1)) };

        for (int row = 0; row < 2; ++row)
        {
            const auto program = zones.getProgramControl (row).getValue();
            EXPECT_EQ (programs.getCategoryText (program), wanted[row]) << "zone " << row + 1 << " plays " << program;
            EXPECT_EQ (zones.getStatusControl (row).getValue(), 2) << "zone " << row + 1;
        }

        for (int row = 2; row < 5; ++row)
            EXPECT_TRUE (zones.isRowCovered (row)) << "zone " << row + 1 << " is off";

        if (name == "Piano/AC Bass")
        {
            EXPECT_TRUE (programs.getRecordName (zones.getProgramControl (1).getValue()).startsWith ("AC Bass"));
        }

        ++checked;
    }

    // Exactly 2800 factory multis must pass these checks.
    EXPECT_EQ (checked, 2800);
}

TEST_F (MultiChooser, TheListsScrollBarLiesInsideItAndItsThumbMovesWithTheList)
{
    main().setSize (1028, 730);
    auto& page = openByMultiButton();
    auto& list = page.getList();
    // There must be more rows than fit in view, or the bar has nowhere to move.
    ASSERT_GT (list.getRows(), list.getVisibleRows());

    // The strip right of the rows, where the bar is drawn, inside the list's own bounds.
    const auto strip = [&list] (const juce::Image& image)
    {
        // The strip begins two pixels right of the rows and ends at the list's right edge, clipped
        // to the image.
        const auto x0 = list.getX() + list.getContentWidth() + 2;
        return juce::Rectangle<int> (x0, list.getY(), list.getRight() - x0, list.getHeight()).getIntersection (image.getBounds());
    };

    const auto before = saveScreenshot (page, "multiChooserList");
    const auto thumbBefore = list.getThumbY();
    ASSERT_FALSE (strip (before).isEmpty());

    // The thumb stands out from the track it lies on.
    const auto thumbArea = [&] (int thumbY) { return strip (before).withY (list.getY() + thumbY).withHeight (43); };
    EXPECT_GT (countDetail (before, thumbArea (thumbBefore)), 40);

    // A click in the strip below the thumb scrolls the list, and the thumb follows.
    const auto x = list.getContentWidth() + 14, y = list.getHeight() - 10;
    list.mouseDown (WidgetInput::mouseAt (list, x, y));
    list.mouseUp (WidgetInput::mouseAt (list, x, y));
    EXPECT_EQ (list.getScrollPosition(), 1);
    EXPECT_EQ (list.getTopRow(), 1);

    // Dragging the thumb half way down moves the list and the thumb with it.
    const auto thumbY = list.getThumbY();
    // The press is 20 pixels into the thumb, and the drag ends at half the list's height.
    list.mouseDown (WidgetInput::mouseAt (list, x, thumbY + 20));
    list.mouseDrag (WidgetInput::mouseAt (list, x, list.getHeight() / 2));
    list.mouseUp (WidgetInput::mouseAt (list, x, list.getHeight() / 2));
    EXPECT_GT (list.getTopRow(), list.getRows() / 3);

    const auto after = saveScreenshot (page, "multiChooserListScrolled");
    EXPECT_GT (list.getThumbY(), thumbBefore + 100);

    int changed = 0;
    const auto area = strip (after);

    // Counts the pixels in the bar's strip that differ between the two screenshots.
    for (int py = area.getY(); py < area.getBottom(); ++py)
        for (int px = area.getX(); px < area.getRight(); ++px)
            if (before.getPixelAt (px, py) != after.getPixelAt (px, py))
                ++changed;

    EXPECT_GT (changed, 200);
}
