/*
 * Tests the FX-chain chooser, which the main component opens as a page for one channel's slot with
 * a chain marked. The tests use slot kinds 0, 3 and 6, titled Insert, AUX 1 and AUX 2. Picks
 * travel from the chooser's list into its event queue and on to its owner, which stores the chain
 * at channel * 16 + slot and tells the host. deliver() dispatches both hops and returns the words
 * caught between them. Other tests check the layout at different sizes, the return to the page
 * shown before, deletion on close and dialogs drawn above it.
 */
#include "editor/EditorFixture.h"
#include "editor/EditorScreenshots.h"
#include "model/EditorEvent.h"
#include "pages/DialogsAbovePage.h"
#include "plugin/PageCodes.h"
#include "support/MessagePump.h"
#include "widgets/WidgetInput.h"

#include <vector>

namespace
{
    struct FxChainChooser  : public EditorFixture
    {
        FxChainChooser()
        {
            open();
            update();
            main().showPanel (MainComp::panelAbout, false, 0, 0, 0);     // the first opening's about panel
        }

        FxcSelClass& openFor (int slotKind, int channel, int chain)
        {
            // Opens the chooser through the object-type panel path with slot kind, channel index
            // and chain.
            main().showPanel (MainComp::panelByObjectType, true, slotKind, channel, chain);
            auto* page = main().getFxcSelector();
            EXPECT_NE (page, nullptr);
            return *page;
        }

        static void click (StsBut* button)
        {
            ASSERT_NE (button, nullptr);
            button->mouseDown (WidgetInput::mouseAt (*button, 5, 5));
            button->mouseUp (WidgetInput::mouseAt (*button, 5, 5));
        }

        /** The words that reach the chooser's queue; then its owner takes them. */
        static std::vector<juce::int64> deliver (FxcSelClass& page)
        {
            // The list goes first so its words are in the chooser's queue when copied; then the
            // chooser hands them to its owner.
            page.getList()->dispatchPendingMessages();
            std::vector<juce::int64> words (page.getEventQueue().begin(), page.getEventQueue().end());
            page.dispatchPendingMessages();
            return words;
        }

        int slotValue (int channel, int kind)   { return engine().getParameterMap().getValue (channel * 16 + kind); }
    };
}

TEST_F (FxChainChooser, OpensAsAPageForTheChannelsSlotWithItsChainMarked)
{
    // Opening kind 163 first makes that chooser the page to return to.
    main().showPanel (MainComp::panelByObjectType, true, 163, 0, 1);      // a chooser shown before
    auto& page = openFor (3, 2, 5);

    EXPECT_EQ (engine().getPageCode(), PageCode::fxChains);
    EXPECT_EQ (engine().getPreviousPageCode(), PageCode::shiftPatterns);
    EXPECT_FALSE (main().getObjectChooser (ChooserKind::shiftPatterns)->isVisible());

    const auto w = main().getWidth(), h = main().getHeight();
    // The page fills the editor less 16 pixels at each side, 64 above and 20 below.
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 64, w - 32, h - 84));
    // The 1010-pixel content is centred in the page, and every position below is measured from
    // that offset.
    const auto x0 = (w - 32 - 1010) / 2;
    EXPECT_EQ (x0, -7);         // narrower than its content: nothing is clamped
    EXPECT_EQ (page.getDisplay().getPosition(), juce::Point<int> (x0 + 404, 44));
    EXPECT_EQ (page.getCloseButton().getBounds(), juce::Rectangle<int> (x0 + 930, h - 84 - 70, 60, 36));
    EXPECT_EQ (page.getCategoryButton (7)->getBounds(), juce::Rectangle<int> (x0 + 370 + 84, 360, 72, 36));

    EXPECT_EQ (page.getDisplay().getId(), 5);
    // Channel index 2 shows as Ch. 3 and slot 3 as AUX 1.
    EXPECT_EQ (page.getDisplay().getDetailText (2), "Ch. 3   AUX 1");
    EXPECT_EQ (page.getList()->getSelectedId(), 5);
    EXPECT_EQ (page.getList()->getSelectedRow(), page.getList()->getIdList().indexOf (5));
    EXPECT_EQ (page.getList()->getType(), 3);
    EXPECT_EQ (page.getList()->getChannel(), 2);
    EXPECT_TRUE (deliver (page).empty());

    // Kinds 0, 3 and 6 have titles; kind 4 gives an empty one.
    struct Case { int kind; const char* title; };
    for (const auto& c : { Case { 0, "Ch. 1   Insert" }, Case { 3, "Ch. 1   AUX 1" }, Case { 6, "Ch. 1   AUX 2" }, Case { 4, "" } })
        EXPECT_EQ (FxcSelClass::makeSlotTitle (0, c.kind), c.title);
}

TEST_F (FxChainChooser, AChosenChainBecomesTheSlotsValueAndTitle)
{
    auto& page = openFor (6, 4, 1);
    // At least two reverbs are needed, since the category's list is compared with them.
    const auto reverbs = engine().getModel().getFxChainBank().getChainsOfCategory ("Reverb");
    ASSERT_GE (reverbs.size(), 2);

    click (page.getCategoryButton (1));
    EXPECT_EQ (page.getList()->getIdList(), reverbs);
    EXPECT_TRUE (page.getCategoryButton (1)->getToggleState());

    // "------" is shown but does nothing
    click (page.getCategoryButton (0));
    EXPECT_EQ (page.getList()->getIdList(), reverbs);
    EXPECT_FALSE (page.getCategoryButton (0)->getToggleState());

    // "+" from no selection takes the first reverb: shown, then chosen; the chain is stored and
    // the host told, and nothing goes to the instrument
    layer.clearRecords();
    // Pad key 201 is "+". Two words come back: code 14 as the row is shown, then code 7 carrying
    // slot 6, channel index 4 and the chain.
    click (page.findPadKey (201));
    auto words = deliver (page);
    ASSERT_EQ (words.size(), 2u);
    EXPECT_EQ (EditorEvent::getCode (words[0]), 14);
    EXPECT_EQ (EditorEvent::getCode (words[1]), 7);
    EXPECT_EQ (EditorEvent::getType (words[1]), 6);
    EXPECT_EQ (EditorEvent::getChannel (words[1]), 4);
    EXPECT_EQ (EditorEvent::getValue (words[1]), reverbs[0]);
    EXPECT_EQ (slotValue (4, 6), reverbs[0]);
    EXPECT_TRUE (layer.getSends().empty());
    EXPECT_EQ (page.getDisplay().getId(), reverbs[0]);
    EXPECT_EQ (page.getDisplay().getDetailText (2), "Ch. 5   AUX 2");

    // "-" on the first row chooses the same chain again; "Enter" on a typed chain lists all
    click (page.findPadKey (200));
    // Key 200 on the first row stays there, so the same chain is chosen again.
    EXPECT_EQ (EditorEvent::getValue (deliver (page).back()), reverbs[0]);

    // Key 99 is pressed before digits 1 and 2 and key 100, which together choose chain 12.
    click (page.findPadKey (99));
    for (auto key : { 1, 2, 100 })
        click (page.findPadKey (key));

    words = deliver (page);
    ASSERT_EQ (words.size(), 2u);
    EXPECT_EQ (EditorEvent::getValue (words[1]), 12);
    EXPECT_EQ (slotValue (4, 6), 12);
    EXPECT_EQ (page.getList()->getListMode(), 4);

    // "SELECT NONE" chooses chain 0 and leaves the list's selection as it was
    click (&page.getSelectNoneButton());
    words = deliver (page);
    // Only the choice word, code 7, comes back, with no show word before it.
    ASSERT_EQ (words.size(), 1u);
    EXPECT_EQ (EditorEvent::getCode (words[0]), 7);
    EXPECT_EQ (EditorEvent::getValue (words[0]), 0);
    EXPECT_EQ (slotValue (4, 6), 0);
    EXPECT_EQ (page.getList()->getSelectedId(), 12);

    // the slot of another channel is only remembered, not shown
    page.showSlotTitle (5, 6, 33);
    EXPECT_EQ (page.getCurrentChain(), 33);
    EXPECT_EQ (page.getDisplay().getDetailText (2), "Ch. 5   AUX 2");
}

TEST_F (FxChainChooser, ItsOwnCloseAfterAResizeDeletesItSafelyAndReturnsToThePageBefore)
{
    main().showPanel (MainComp::panelByObjectType, true, 164, 0, 1);
    auto* before = main().getObjectChooser (ChooserKind::velocityPatterns);
    auto& page = openFor (0, 0, 3);
    juce::Component::SafePointer<FxcSelClass> watch (&page);

    // After the resize, the page and its Close button follow the new size.
    editor->setSize (1200, 800);
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 64, 1200 - 32, 800 - 84));
    EXPECT_EQ (page.getCloseButton().getBounds(), juce::Rectangle<int> ((1200 - 32 - 1010) / 2 + 930, 800 - 84 - 70, 60, 36));
    EXPECT_EQ (engine().getPreviousPageCode(), PageCode::velocityPatterns);

    click (&page.getCloseButton());
    // Close posts a word with 13 in bits 48 and up.
    EXPECT_EQ (page.getEventQueue().getFirst(), (juce::int64) 13 << 48);

    // the owner hears of it from inside the chooser's own change callback
    page.dispatchPendingMessages();
    // The owner drops its pointer at once and shows again the chooser that was open before.
    EXPECT_EQ (main().getFxcSelector(), nullptr);
    EXPECT_TRUE (before->isShown());
    EXPECT_TRUE (before->isVisible());

    // The page itself is deleted only once the message loop runs.
    runMessagesFor (30);
    EXPECT_EQ (watch.getComponent(), nullptr);

    // a new opening builds a new page; closing everything deletes it too
    openFor (3, 1, 2);
    main().closeAllPanels();
    EXPECT_EQ (main().getFxcSelector(), nullptr);
}

TEST_F (FxChainChooser, DialogsStayAboveItAfterAResize)
{
    auto& page = openFor (3, 2, 5);
    EXPECT_FALSE (page.isAlwaysOnTop());
    // Both dialogs must stay above the chooser and take clicks after each resize.
    expectDialogsAboveAfterResizes (main(), page);
    EXPECT_EQ (page.getChannel(), 2);
    EXPECT_EQ (page.getSlotKind(), 3);
}

TEST_F (FxChainChooser, ShownOverTheEditorItDrawsItsPanelListAndButtons)
{
    editor->setSize (1100, 760);
    auto& page = openFor (0, 0, 3);
    click (page.getCategoryButton (2));

    const auto shot = saveScreenshot (*editor, "fx-chain-chooser");
    // The screenshot covers the whole editor, so the page's 16-pixel offset is added.
    const auto x0 = 16 + page.getContentRectangle().getX();

    // More than 200 by countDetail in the display area and in the list area shows that both were
    // drawn.
    EXPECT_GT (countDetail (shot, { x0 + 40, 64 + 40, 200, 200 }), 200);
    EXPECT_GT (countDetail (shot, { x0 + 370, 64 + 300, 500, 150 }), 200);
}
