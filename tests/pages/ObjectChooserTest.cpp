/*
 * Tests for the object chooser pages: velocity patterns, shift patterns, intonation tables, key
 * maps, songs and algorithms. Each chooser opens from its object type with its own page code and
 * layout. When another panel opens, the chooser is hidden and moved to its own off-screen parking
 * place. The fixture fills the velocity pattern bank with 4100 slots, four of them used, and
 * leaves the other banks empty. User actions post event words to a chooser's queue, and deliver
 * reads those words before the main component empties the queue. Other tests cover the digit pad,
 * stepping, list buttons, OK returning to the earlier page, repeated openings, dialogs above, and
 * painting.
 */
#include "editor/AppBar.h"
#include "editor/EditorFixture.h"
#include "editor/EditorScreenshots.h"
#include "model/EditorEvent.h"
#include "model/ObjectTypes.h"
#include "pages/DialogsAbovePage.h"
#include "plugin/PageCodes.h"
#include "support/ModelFixtures.h"
#include "widgets/EditorColours.h"
#include "widgets/FeelAndLook.h"
#include "widgets/PaintingHelpers.h"
#include "widgets/WidgetInput.h"

#include <vector>

namespace
{
    /** Velocity patterns in slots 3, 7, 12 and 4097; the other banks of the choosers stay empty,
        as they are until the instrument sends objects. */
    const std::vector<int> usedSlots { 3, 7, 12, 4097 };

    struct ObjectChoosers  : public EditorFixture
    {
        // Builds one record per slot from 1 to 4100. Used slots get a 60-sized record named
        // "Pattern N" and the rest stay empty. The bank image is indexed into the velocity pattern
        // store before the editor opens, then the about panel that the first opening shows is
        // closed so that no test starts with it.
        ObjectChoosers()
        {
            std::vector<RecordBuilders::Bytes> records;

            for (int slot = 1; slot <= 4100; ++slot)
            {
                const auto used = std::find (usedSlots.begin(), usedSlots.end(), slot) != usedSlots.end();
                records.push_back (used ? ModelFixtures::makeSizedRecord ("Pattern " + std::to_string (slot), 60)
                                        : RecordBuilders::Bytes());
            }

            engine().getModel().getBank (ObjectType::velocityPattern)->getStore()
                .indexImage (ObjectType::velocityPattern,
                             ModelFixtures::toBlock (RecordBuilders::makeBankImage (ObjectType::velocityPattern, records)), 4100);
            open();
            update();
            main().showPanel (MainComp::panelAbout, false, 0, 0, 0);     // the first opening's about panel
        }

        ObjectChooser& chooser (ChooserKind kind)
        {
            // Fetches the chooser of that kind from the main component and flags a test failure if
            // there is none.
            auto* c = main().getObjectChooser (kind);
            EXPECT_NE (c, nullptr);
            return *c;
        }

        void openChooser (int objectType, int channel, int number)
        {
            // number is the object the chooser should select when it opens, and channel goes into
            // its posted words.
            main().showPanel (MainComp::panelByObjectType, true, objectType, channel, number);
        }

        static void click (StsBut* button)
        {
            // ASSERT_NE in a void function returns early, so a missing button fails the test
            // without being clicked.
            ASSERT_NE (button, nullptr);
            button->mouseDown (WidgetInput::mouseAt (*button, 5, 5));
            button->mouseUp (WidgetInput::mouseAt (*button, 5, 5));
        }

        /** Delivers the list's change messages and returns what reached the chooser's queue;
            then the chooser's own message reaches the main component, which empties it. */
        static std::vector<juce::int64> deliver (ObjectChooser& c)
        {
            if (auto* list = c.getList())
                list->dispatchPendingMessages();

            // Copies the queue before dispatching, because dispatching lets the main component
            // take and empty it.
            std::vector<juce::int64> words (c.getEventQueue().begin(), c.getEventQueue().end());
            c.dispatchPendingMessages();
            return words;
        }

        // Reduces each word to its code and value so that sequences compare as short pair lists.
        static std::vector<std::pair<int, int>> codesAndValues (const std::vector<juce::int64>& words)
        {
            std::vector<std::pair<int, int>> result;

            for (auto w : words)
                result.push_back ({ EditorEvent::getCode (w), EditorEvent::getValue (w) });

            return result;
        }

        // Pad key codes, as these tests use them: 0 to 9 type digits, 99 clears, 100 is Enter, 200
        // steps back and 201 steps forward.
        void typeDigits (ObjectChooser& c, std::initializer_list<int> keys)
        {
            for (auto k : keys)
                click (c.findPadKey (k));
        }

        using Pairs = std::vector<std::pair<int, int>>;
    };

    // A parked chooser is hidden and sits 50 by 50 at y -3000, at an x that differs per chooser
    // kind.
    bool isParked (juce::Component& c, int parkingX)
    {
        return ! c.isVisible() && c.getBounds() == juce::Rectangle<int> (parkingX, -3000, 50, 50);
    }
}

TEST_F (ObjectChoosers, EachOpensFromItsObjectTypeWithItsPageCodeAndLayout)
{
    struct Case { ChooserKind kind; int type, pageCode, parkingX, displayX, displayY; };
    // Type is the object type passed to showPanel. Each kind has its own page code, parking x and
    // display position, and songs place their display differently.
    const Case cases[] = {
        { ChooserKind::velocityPatterns, 164, 121, -3500, 160, 44 },
        { ChooserKind::shiftPatterns,    163, 120, -3900, 160, 44 },
        { ChooserKind::intonationTables, 103, 119, -3400, 160, 44 },
        { ChooserKind::keyMaps,          133, 118, -3300, 160, 44 },
        { ChooserKind::songs,            112, 124, -3700, 116, 30 },
        { ChooserKind::algorithms,       787, 116, -3100, 160, 44 },
    };

    // Tracks the previous page code, so each opening must record the chooser opened just before
    // it.
    int previous = engine().getPageCode();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        openChooser (c.type, 2, 7);
        auto& page = chooser (c.kind);

        EXPECT_TRUE (page.isShown());
        EXPECT_TRUE (page.isVisible());
        EXPECT_EQ (engine().getPageCode(), c.pageCode);
        EXPECT_EQ (engine().getPreviousPageCode(), previous);
        previous = c.pageCode;

        // the page area moved 62 pixels down; the content centred in it
        const auto w = main().getWidth(), h = main().getHeight();
        EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 126, w - 32, h - 146));
        const auto cx = (w - 32 - 950) / 2;
        // Content is 950 wide, centred, and at most 598 tall. For example, with an editor 1028 by
        // 730, cx = (996 - 950) / 2 = 23 and the height is min(598, 584) = 584.
        EXPECT_EQ (page.getContentRectangle(), juce::Rectangle<int> (cx, 0, 950, juce::jmin (598, h - 146)));
        // Exactly one of the two holds: only the algorithm chooser has no list.
        ASSERT_NE (c.kind == ChooserKind::algorithms, page.getList() != nullptr);

        if (auto* list = page.getList())     // the list ends inside the panel
        {
            EXPECT_LE (list->getBottom(), page.getContentRectangle().getBottom() - 10);
        }
        EXPECT_EQ (page.getDisplay().getPosition(), juce::Point<int> (cx + c.displayX, c.displayY));
        EXPECT_EQ (page.getOkButton().getBounds(), juce::Rectangle<int> (cx + 820, 518, 60, 20));
        EXPECT_EQ (page.getKnob().getBounds(), juce::Rectangle<int> (cx + 654, 30, 120, 120));

        // the next opening hides this one in its parking place
        main().closeAllPanels();
        EXPECT_TRUE (isParked (page, c.parkingX));
    }
}

TEST_F (ObjectChoosers, OpeningSelectsTheListedObjectQuietly)
{
    openChooser (164, 5, 7);
    auto& page = chooser (ChooserKind::velocityPatterns);
    ASSERT_NE (page.getList(), nullptr);

    // Opening posts one word with code 14, carrying type 164 in both id and type, channel 5 and
    // object 7.
    const auto words = deliver (page);
    ASSERT_EQ (words.size(), 1u);
    EXPECT_EQ (EditorEvent::getCode (words[0]), 14);
    EXPECT_EQ (EditorEvent::getId (words[0]), 164);
    EXPECT_EQ (EditorEvent::getType (words[0]), 164);
    EXPECT_EQ (EditorEvent::getChannel (words[0]), 5);
    EXPECT_EQ (EditorEvent::getValue (words[0]), 7);
    // Row 1 because 7 is the second listed id (3, 7, 12, 4097). Mode 4 is the default listing of
    // every used object.
    EXPECT_EQ (page.getList()->getSelectedRow(), 1);
    EXPECT_EQ (page.getList()->getListMode(), 4);
    EXPECT_TRUE (page.getEventQueue().isEmpty());      // the owner has taken it

    // the display shows the object the list shows
    EXPECT_EQ (page.getDisplay().getId(), 7);
    EXPECT_TRUE (page.getDisplay().getName().startsWith ("Pattern 7"));

    // an object that is not listed selects nothing
    main().closeAllPanels();
    // 8 is not a used slot, so nothing is posted and no row is selected.
    openChooser (164, 5, 8);
    EXPECT_TRUE (deliver (page).empty());
    EXPECT_EQ (page.getList()->getSelectedRow(), -1);
}

TEST_F (ObjectChoosers, ThePadTypesAtMostFourDigitsWithoutALeadingZero)
{
    openChooser (164, 0, 3);
    auto& page = chooser (ChooserKind::velocityPatterns);
    auto& display = page.getDisplay();
    deliver (page);

    // A leading 0 is ignored, so the display stays out of number mode.
    typeDigits (page, { 0 });
    EXPECT_FALSE (display.isNumberMode());

    // The fifth digit is dropped, leaving 1234.
    typeDigits (page, { 1, 2, 3, 4, 5 });
    EXPECT_EQ (display.getNumber(), 1234);
    EXPECT_EQ (display.getShownNumberText(), "1234");

    typeDigits (page, { 99 });
    EXPECT_FALSE (display.isNumberMode());
    EXPECT_EQ (display.getNumber(), 0);

    // A 0 after the first digit is kept. Typing alone posts nothing.
    typeDigits (page, { 1, 0 });
    EXPECT_EQ (display.getNumber(), 10);
    EXPECT_TRUE (deliver (page).empty());
}

TEST_F (ObjectChoosers, EnterSelectsAListedNumberAndIgnoresAnUnlistedOne)
{
    openChooser (164, 3, 3);
    auto& page = chooser (ChooserKind::velocityPatterns);
    deliver (page);

    // list the low slots first: Enter goes back to every used object
    click (page.getLowSlotsButton());
    EXPECT_EQ (page.getList()->getListMode(), 1);

    // Types 4097, then Enter. Since 4097 is not among the low slots (3, 7, 12), the list switches
    // back to mode 4 and posts the selection (14) and the choice (7).
    typeDigits (page, { 4, 0, 9, 7, 100 });
    EXPECT_EQ (codesAndValues (deliver (page)), (Pairs { { 14, 4097 }, { 7, 4097 } }));
    EXPECT_EQ (page.getListMode(), 4);
    EXPECT_EQ (page.getList()->getSelectedId(), 4097);
    EXPECT_TRUE (page.getLowSlotsButton()->getToggleState());     // the lit button stays lit
    EXPECT_EQ (page.getDisplay().getNumber(), 4097);              // the typed number stays

    struct Case { std::initializer_list<int> keys; };
    // The cases are Enter with nothing typed, unlisted 8, and unlisted 5000 after a clear. None of
    // them posts anything or moves the selection.
    for (const auto& c : { Case { { 99, 100 } }, Case { { 99, 8, 100 } }, Case { { 99, 5, 0, 0, 0, 100 } } })
    {
        typeDigits (page, c.keys);
        EXPECT_TRUE (deliver (page).empty());
        EXPECT_EQ (page.getList()->getSelectedId(), 4097);
    }
}

TEST_F (ObjectChoosers, StepsPostAChoiceOnlyForAListedObject)
{
    openChooser (164, 1, 0);       // nothing selected
    auto& page = chooser (ChooserKind::velocityPatterns);
    EXPECT_TRUE (deliver (page).empty());

    // previous with nothing selected: nothing to choose
    typeDigits (page, { 200 });
    EXPECT_TRUE (deliver (page).empty());

    // Stepping forward from no selection selects the first listed object, 3, and chooses it.
    typeDigits (page, { 201 });
    EXPECT_EQ (codesAndValues (deliver (page)), (Pairs { { 14, 3 }, { 7, 3 } }));

    // Stepping back on the first row changes no selection, so only the choice (7) is posted again.
    typeDigits (page, { 200 });
    EXPECT_EQ (codesAndValues (deliver (page)), (Pairs { { 7, 3 } }));

    // Three forward steps pass through 7, 12 and 4097, each posting a selection and a choice.
    for (int i = 0; i < 3; ++i)
        typeDigits (page, { 201 });

    EXPECT_EQ (codesAndValues (deliver (page)),
               (Pairs { { 14, 7 }, { 7, 7 }, { 14, 12 }, { 7, 12 }, { 14, 4097 }, { 7, 4097 } }));

    // Stepping forward on the last row only chooses 4097 again.
    typeDigits (page, { 201 });
    EXPECT_EQ (codesAndValues (deliver (page)), (Pairs { { 7, 4097 } }));

    // the knob steps the same way: +1 on the last row chooses it again, -1 moves up
    auto& knob = page.getKnob();
    knob.mouseWheelMove (WidgetInput::mouseAt (knob, 60, 60), WidgetInput::wheel (0.0f, 1.0f));
    knob.dispatchPendingMessages();
    const auto knobWords = codesAndValues (deliver (page));
    ASSERT_FALSE (knobWords.empty());
    EXPECT_EQ (knobWords.back().first, 7);

    // an empty bank gives an empty list: no step, no Enter posts anything
    main().closeAllPanels();
    // The shift pattern bank was left empty by the fixture.
    openChooser (163, 1, 1);
    auto& empty = chooser (ChooserKind::shiftPatterns);
    typeDigits (empty, { 201, 200, 1, 100 });
    empty.getKnob().mouseWheelMove (WidgetInput::mouseAt (empty.getKnob(), 60, 60), WidgetInput::wheel (0.0f, -1.0f));
    empty.getKnob().dispatchPendingMessages();
    EXPECT_TRUE (deliver (empty).empty());
}

TEST_F (ObjectChoosers, ListButtonsChooseWhatTheListHoldsAsARadioGroup)
{
    openChooser (164, 0, 3);
    auto& page = chooser (ChooserKind::velocityPatterns);
    deliver (page);
    EXPECT_EQ (page.getList()->getIdList(), juce::Array<int> ({ 3, 7, 12, 4097 }));

    // Low slots leaves out 4097, the only used slot past 12, and passes list argument 0. Its
    // button lights as part of the radio group.
    click (page.getLowSlotsButton());
    EXPECT_EQ (page.getList()->getIdList(), juce::Array<int> ({ 3, 7, 12 }));
    EXPECT_EQ (page.getListArgument(), 0);
    EXPECT_TRUE (page.getLowSlotsButton()->getToggleState());

    click (page.getAllButton());
    EXPECT_EQ (page.getList()->getIdList(), juce::Array<int> ({ 3, 7, 12, 4097 }));
    EXPECT_TRUE (page.getAllButton()->getToggleState());
    EXPECT_FALSE (page.getLowSlotsButton()->getToggleState());

    // "EDIT" does nothing at all
    click (&page.getEditButton());
    EXPECT_TRUE (deliver (page).empty());
}

TEST_F (ObjectChoosers, OkClosesAfterAResizeBackToThePageShownBefore)
{
    // Opening the velocity chooser over the shift chooser hides the shift chooser and makes it the
    // previous page.
    openChooser (163, 0, 1);
    auto& before = chooser (ChooserKind::shiftPatterns);
    openChooser (164, 0, 7);
    auto& page = chooser (ChooserKind::velocityPatterns);
    deliver (page);
    EXPECT_FALSE (before.isVisible());

    // A resize while the chooser is shown lays it out again in the new page area.
    editor->setSize (1100, 760);
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 126, 1100 - 32, 760 - 146));
    EXPECT_EQ (engine().getPageCode(), PageCode::velocityPatterns);
    EXPECT_EQ (engine().getPreviousPageCode(), PageCode::shiftPatterns);

    click (&page.getOkButton());
    const auto words = deliver (page);
    ASSERT_EQ (words.size(), 1u);
    // OK posts a single word, 13 shifted left by 48.
    EXPECT_EQ (words[0], (juce::int64) 13 << 48);

    // The velocity chooser goes to its parking place at -3500, and the previous chooser is shown
    // again.
    EXPECT_TRUE (isParked (page, -3500));
    EXPECT_TRUE (before.isShown());
    EXPECT_TRUE (before.isVisible());
    EXPECT_EQ (before.getBounds(), juce::Rectangle<int> (16, 126, 1028 - 32, 730 - 146));
}

TEST_F (ObjectChoosers, RepeatedOpeningsKeepOneAllButtonAndOneList)
{
    openChooser (164, 0, 3);
    auto& page = chooser (ChooserKind::velocityPatterns);
    // Records the button count and the list object, so the repeated openings below can be checked
    // for duplicates.
    const auto buttons = page.getNumListButtons();
    auto* list = page.getList();

    // Hides and reshows the velocity chooser three times on channels 0 to 2. This must neither add
    // buttons nor replace the list.
    for (int i = 0; i < 3; ++i)
    {
        main().showPatVlSelector (false, 0, 0);
        main().showPatVlSelector (true, i, 7);
    }

    EXPECT_EQ (page.getNumListButtons(), buttons);
    EXPECT_EQ (page.getList(), list);

    int visibleAll = 0;

    // Counts the visible buttons labelled "ALL" among the page's direct children.
    for (auto* child : page.getChildren())
        if (auto* b = dynamic_cast<StsBut*> (child); b != nullptr && b->isVisible() && b->getLabel() == "ALL")
            ++visibleAll;

    EXPECT_EQ (visibleAll, 1);

    // showing again in the same place moves nothing
    const auto okBounds = page.getOkButton().getBounds();
    main().layoutChildren();
    EXPECT_EQ (page.getOkButton().getBounds(), okBounds);

    // reopening the shown chooser does not make it its own previous page
    EXPECT_NE (engine().getPreviousPageCode(), PageCode::velocityPatterns);
}

TEST_F (ObjectChoosers, TheAlgorithmChooserHasNoListAndItsControlsDoNothing)
{
    openChooser (787, 0, 5);
    auto& page = chooser (ChooserKind::algorithms);
    EXPECT_EQ (page.getList(), nullptr);

    // Digit, Enter, back, forward, clear, both list buttons and the knob all post nothing when
    // there is no list.
    typeDigits (page, { 4, 100, 200, 201, 99 });
    click (page.getLowSlotsButton());
    click (page.getAllButton());
    page.getKnob().mouseWheelMove (WidgetInput::mouseAt (page.getKnob(), 60, 60), WidgetInput::wheel (0.0f, 1.0f));
    page.getKnob().dispatchPendingMessages();
    EXPECT_TRUE (deliver (page).empty());

    // OK still closes it
    click (&page.getOkButton());
    deliver (page);
    EXPECT_TRUE (isParked (page, -3100));
}

TEST_F (ObjectChoosers, ShownOverTheEditorTheyDrawTheirPanelListAndControls)
{
    openChooser (164, 0, 7);
    auto& page = chooser (ChooserKind::velocityPatterns);
    deliver (page);
    // The typed 12 puts the display in number mode for the picture.
    typeDigits (page, { 1, 2 });

    const auto shot = saveScreenshot (*editor, "velocity-pattern-chooser");
    // Page x 16 is added to the content x, and the regions below add page y 126, to map panel
    // positions onto the editor image.
    const auto cx = 16 + page.getContentRectangle().getX();

    // list rows, pad and display all leave their mark on the panel
    EXPECT_GT (countDetail (shot, { cx + 40, 126 + 140, 200, 100 }), 200);
    EXPECT_GT (countDetail (shot, { cx + 784, 126 + 28, 136, 140 }), 200);
    EXPECT_GT (countDetail (shot, { cx + 160, 126 + 44, 212, 60 }), 100);

    main().closeAllPanels();
    // The song chooser's picture is only saved, with no checks on it.
    openChooser (112, 0, 1);
    saveScreenshot (*editor, "song-chooser");
}

TEST_F (ObjectChoosers, DialogsStayAboveItAfterAResize)
{
    openChooser (164, 0, 7);
    auto& page = chooser (ChooserKind::velocityPatterns);
    deliver (page);
    EXPECT_FALSE (page.isAlwaysOnTop());
    expectDialogsAboveAfterResizes (main(), page);

    // Restored from its page code it comes back the same way.
    main().closeAllPanels();
    // Restoring from the page code shows the same chooser, which must still keep dialogs above it.
    main().restorePanel (page.getFamily().pageCode);
    EXPECT_TRUE (page.isShown());
    expectDialogsAboveAfterResizes (main(), page);
}

TEST_F (ObjectChoosers, ARestoredChooserRecordsItsPageSoClosingItReturns)
{
    // Velocity patterns from the mixer; then the controls page; then the chooser restored.
    main().showMixerPage (true);
    openChooser (164, 0, 7);
    auto& page = chooser (ChooserKind::velocityPatterns);
    deliver (page);
    // Switching to the controls page makes it the page a restored chooser returns to.
    main().appBarCommand (AppBar::commandControls);
    ASSERT_TRUE (main().isControlsShown());

    main().closeAllPanels();
    // Restoring the chooser records controls as its previous page code.
    main().restorePanel (PageCode::velocityPatterns);
    ASSERT_TRUE (page.isShown());
    EXPECT_EQ (engine().getPageCode(), PageCode::velocityPatterns);
    EXPECT_EQ (engine().getPreviousPageCode(), PageCode::controls);

    // OK returns to the page shown before it instead of leaving an empty editor.
    click (&page.getOkButton());
    deliver (page);
    EXPECT_FALSE (page.isShown());
    EXPECT_TRUE (main().isControlsShown());
    EXPECT_EQ (engine().getPageCode(), PageCode::controls);
}

TEST (ObjectChooserPainting, ThePageColourAroundThePanelGivesTheSamePixelsAsUnderIt)
{
    // The chooser fills only around its framed panel: the panel must cover its area opaquely.
    FeelAndLook look;
    const juce::Rectangle<int> content { 40, 0, 950, 560 };
    const juce::Rectangle<int> listFrame { 70, 132, 274, 408 };

    // Paints the chooser into a blank image, optionally over a background fill first, so the two
    // results can be compared.
    auto paint = [&] (bool filledFirst)
    {
        juce::Image image (juce::Image::ARGB, 1030, 600, true);
        juce::Graphics g (image);

        if (filledFirst)
            g.fillAll (juce::Colour (EditorColours::pageBackground));

        // Passes the content, the list frame and a display rectangle, and leaves the last argument
        // empty.
        ObjectChooser::paintChooser (g, look, content, &listFrame, { 200, 30, 320, 84 }, {});
        return image;
    };

    const auto aroundOnly = paint (false);
    // Point 10,300 lies left of the content's x of 40, in the area the chooser fills itself.
    EXPECT_EQ (aroundOnly.getPixelAt (10, 300), juce::Colour (EditorColours::pageBackground));
    EXPECT_TRUE (imagesEqual (aroundOnly, paint (true)));
}
