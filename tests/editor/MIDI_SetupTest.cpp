/*
 * Tests the MIDI setup panel on its own: listener order, check boxes and buttons with their report
 * codes, hit-testing of the port boxes, the port menus, the latency sub-panel and painting. A
 * Recorder logs each midiSetupChanged call under a one-letter name into a log shared with the
 * fixture, and reports() strips the names so cases compare plain code and value pairs. Menus open
 * without blocking and their picks come back through the message loop, so tests that pick pump
 * messages until a report arrives or a time-out passes.
 */
#include "editor/MIDI_Setup.h"
#include "support/MessagePump.h"
#include "support/OpenMenus.h"
#include "widgets/PaintingHelpers.h"
#include "widgets/WidgetInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using WidgetInput::mouseAt;

namespace
{
    // The panel's origin; every position below is given relative to it.
    constexpr int x = MIDI_Setup::panelX, y = MIDI_Setup::panelY;

    struct Recorder  : public MIDI_SetupListener
    {
        // Holds the log by reference, so several recorders write into one vector and the order of
        // entries shows the order of the calls.
        explicit Recorder (std::vector<std::pair<char, std::pair<int, int>>>& l, char n) : log (l), name (n) {}

        void midiSetupChanged (int code, int value) override  { log.push_back ({ name, { code, value } }); }

        std::vector<std::pair<char, std::pair<int, int>>>& log;
        char name;
    };

    struct SetupPanel  : public ::testing::Test
    {
        SetupPanel()
        {
            // The painting test's 800 x 420 canvas matches this size.
            panel.setSize (800, 420);
            panel.addListener (&listener);
        }

        std::vector<std::pair<int, int>> reports() const
        {
            std::vector<std::pair<int, int>> result;
            for (auto& entry : log)
                result.push_back (entry.second);
            return result;
        }

        /** Runs the message loop until done() holds or the time is up. */
        static void runMessagesUntil (std::function<bool()> done, int timeoutMs)
        {
            // The end time is fixed once; done() is checked first, so a condition that already
            // holds runs no messages, and otherwise messages run in 5 ms slices.
            for (auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
                 ! done() && juce::Time::getMillisecondCounter() < end;)
                runMessagesFor (5);
        }

        void click (Check_But& box)
        {
            box.mouseDown (mouseAt (box, 5, 5));
            box.mouseUp (mouseAt (box, 5, 5));
            // Runs the box's queued change at once, so its report is logged before click returns.
            box.dispatchPendingMessages();
        }

        // Declared before listener, which binds to it, and panel comes last, so the panel is
        // destroyed before the listener it holds.
        std::vector<std::pair<char, std::pair<int, int>>> log;
        Recorder listener { log, 'A' };
        MIDI_Setup panel;
    };

    using Reports = std::vector<std::pair<int, int>>;
}

TEST_F (SetupPanel, ListenersAreCalledLastRegisteredFirstAndOnlyOnce)
{
    Recorder second (log, 'B');
    panel.addListener (&second);
    // A listener added again is neither called twice nor moved: the log shows B, added later,
    // before A.
    panel.addListener (&listener);

    panel.notifyListeners (203, 0);

    ASSERT_EQ (log.size(), 2u);
    EXPECT_EQ (log[0].first, 'B');
    EXPECT_EQ (log[1].first, 'A');

    // After B is removed only A is called.
    panel.removeListener (&second);
    log.clear();
    panel.notifyListeners (203, 0);
    EXPECT_EQ (log.size(), 1u);
}

TEST_F (SetupPanel, CheckBoxesReportTheirCodeAndState)
{
    struct Case { int code; bool startsTicked; Reports expected; };

    // Each box starts in the state opposite to the one it reports, because a click flips it and
    // reports the new state as 1 or 0.
    const Case cases[] =
    {
        { MIDI_Setup::codeThruHostToPort, true,  { { 202, 0 } } },
        { MIDI_Setup::codeClock,          false, { { 206, 1 } } },
        { MIDI_Setup::codeThruPortToHost, false, { { 210, 1 } } },
        { MIDI_Setup::codeProgramChange,  true,  { { 212, 0 } } },
    };

    for (const auto& c : cases)
    {
        log.clear();
        auto* box = panel.getCheckBox (c.code);
        ASSERT_NE (box, nullptr);
        // Setting the state by code reports nothing; only the click's entry is expected.
        box->setTicked (c.startsTicked);
        click (*box);
        EXPECT_EQ (reports(), c.expected) << c.code;
    }

    // A code with no box gives nullptr.
    EXPECT_EQ (panel.getCheckBox (300), nullptr);
}

TEST_F (SetupPanel, OpenerShowsTheEngineOptionsWithoutReports)
{
    // By the checks below the arguments go to 206, 202, 210 and 212 in that order; the dispatch
    // proves no report is merely deferred.
    panel.setOptions (true, false, true, false);
    panel.getCheckBox (206)->dispatchPendingMessages();

    EXPECT_TRUE (panel.getCheckBox (206)->isTicked());
    EXPECT_FALSE (panel.getCheckBox (202)->isTicked());
    EXPECT_TRUE (panel.getCheckBox (210)->isTicked());
    EXPECT_FALSE (panel.getCheckBox (212)->isTicked());
    EXPECT_TRUE (log.empty());
}

TEST_F (SetupPanel, ButtonsReportOkAndReceive)
{
    // Both buttons report at the press, without a release.
    panel.getOkButton().mouseDown (mouseAt (panel.getOkButton(), 5, 5));
    panel.getReceiveButton().mouseDown (mouseAt (panel.getReceiveButton(), 5, 5));

    EXPECT_EQ (reports(), (Reports { { 203, 0 }, { 2012, 0 } }));
    EXPECT_EQ (panel.getOkButton().getBounds(), juce::Rectangle<int> (x + 646, y + 230, 50, 18));
    EXPECT_EQ (panel.getReceiveButton().getBounds(), juce::Rectangle<int> (x + 400, y + 230, 120, 18));
}

TEST_F (SetupPanel, BoxesUnderTheMouseOpenTheirMenus)
{
    struct Case { int ex, ey, code; };

    // By these points the input box holds x + 21 to x + 309 and y + 61 to y + 83, and x + 20, x +
    // 310, y + 60 and y + 84 fall outside it; y + 120 hits the output box and y + 170 the third
    // one.
    const Case cases[] =
    {
        { x + 21,  y + 61,  300 },
        { x + 309, y + 83,  300 },
        { x + 100, y + 120, 302 },
        { x + 100, y + 170, 301 },
        { x + 20,  y + 70,  0 },       // left edge
        { x + 310, y + 70,  0 },       // right edge
        { x + 100, y + 60,  0 },       // top edge
        { x + 100, y + 84,  0 },
        { x + 100, y + 100, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (panel.getMenuCodeAt (c.ex, c.ey), c.code) << c.ex << "," << c.ey;
}

TEST_F (SetupPanel, AMenuListsNoneAndTheDevicesAndReportsTheChosenPosition)
{
    // Menu 301 offers the input devices, as menu 300 does.
    panel.setPortLists ({ "In A", "In B" }, { "Out A" });

    EXPECT_EQ (panel.getMenuEntries (300), (juce::StringArray { "NONE", "In A", "In B" }));
    EXPECT_EQ (panel.getMenuEntries (301), (juce::StringArray { "NONE", "In A", "In B" }));
    EXPECT_EQ (panel.getMenuEntries (302), (juce::StringArray { "NONE", "Out A" }));

    // Item ids count from 1 over the entries, NONE included, and the report gives id - 1: id 3
    // gives 2, id 1 gives 0 for NONE; id 0 reports nothing.
    panel.portChosen (300, 3);     // item id 3: the second device
    panel.portChosen (302, 0);     // dismissed
    panel.portChosen (301, 2);
    panel.portChosen (302, 1);

    EXPECT_EQ (reports(), (Reports { { 300, 2 }, { 301, 1 }, { 302, 0 } }));
    EXPECT_EQ (panel.getChosenInput(), 2);
    EXPECT_EQ (panel.getChosenThird(), 1);
    EXPECT_EQ (panel.getChosenOutput(), 0);
}

TEST_F (SetupPanel, AClickOnABoxOpensItsMenuAndAPickIsReportedLater)
{
    panel.setPortLists ({ "In A", "In B" }, { "Out A" });

    // Where the click lands, what the menu offers, what the user picks ("" for Escape), and
    // what the panel reports.
    struct Case { int ey; juce::StringArray items; const char* pick; Reports expected; };

    // Picking NONE reports 0, while Escape reports nothing and keeps the earlier choice.
    const Case cases[] =
    {
        { y + 70,  { "NONE", "In A", "In B" }, "In B",  { { 300, 2 } } },
        { y + 120, { "NONE", "Out A" },        "Out A", { { 302, 1 } } },
        { y + 170, { "NONE", "In A", "In B" }, "NONE",  { { 301, 0 } } },
        { y + 70,  { "NONE", "In A", "In B" }, "",      {} },
    };

    for (const auto& c : cases)
    {
        log.clear();
        // mouseDown returns with the menu still open; the pick comes later through the message
        // loop.
        panel.mouseDown (mouseAt (panel, x + 100, c.ey));

        // The click returns with the menu open and nothing reported.
        ASSERT_TRUE (OpenMenus::isShowing()) << c.ey;
        EXPECT_EQ (OpenMenus::itemTexts(), c.items);
        EXPECT_TRUE (log.empty());

        ASSERT_TRUE (juce::String (c.pick).isEmpty() ? OpenMenus::dismiss() : OpenMenus::pick (c.pick));
        // Waits up to 10 s for an expected report but only 100 ms where none is expected, since
        // that wait can only run out.
        runMessagesUntil ([&] { return ! log.empty(); }, c.expected.empty() ? 100 : 10000);
        EXPECT_EQ (reports(), c.expected) << c.pick;
        EXPECT_FALSE (OpenMenus::isShowing());
    }

    // The input choice of 2 from the first case survives the later Escape on the same box.
    EXPECT_EQ (panel.getChosenInput(), 2);
    EXPECT_EQ (panel.getChosenOutput(), 1);
    EXPECT_EQ (panel.getChosenThird(), 0);
}

TEST_F (SetupPanel, DeletingThePanelDismissesItsOpenMenu)
{
    // As when the host closes the editor with the menu open: the menu goes with the panel,
    // and a pick made just before arrives nowhere.
    for (bool pickFirst : { false, true })
    {
        log.clear();
        // A fresh panel each round, held by unique_ptr so reset deletes it while its menu is open.
        auto owned = std::make_unique<MIDI_Setup>();
        owned->setSize (800, 420);
        owned->addListener (&listener);
        owned->setPortLists ({ "In A" }, {});
        owned->mouseDown (mouseAt (*owned, x + 100, y + 70));
        ASSERT_TRUE (OpenMenus::isShowing());

        if (pickFirst)
        {
            // This pick's result is still queued when the panel is deleted.
            ASSERT_TRUE (OpenMenus::pick ("In A"));
        }

        owned.reset();
        EXPECT_FALSE (OpenMenus::isShowing());
        // Gives any queued menu callback time to run; the log must stay empty.
        runMessagesFor (50);
        EXPECT_FALSE (OpenMenus::isShowing());
        EXPECT_TRUE (log.empty());
    }
}

TEST_F (SetupPanel, WithoutDevicesNoMenuOpens)
{
    // Without port lists a menu has no entries, not even NONE, and clicks on the three box
    // positions report nothing.
    EXPECT_TRUE (panel.getMenuEntries (300).isEmpty());
    EXPECT_TRUE (panel.getMenuEntries (302).isEmpty());

    panel.mouseDown (mouseAt (panel, x + 100, y + 70));
    panel.mouseDown (mouseAt (panel, x + 100, y + 120));
    panel.mouseDown (mouseAt (panel, x + 310, y + 70));
    EXPECT_TRUE (log.empty());
}

TEST_F (SetupPanel, TheLatencyPanelsDelayIsReportedForItsRate)
{
    auto& latency = panel.getLatencyPanel();
    EXPECT_EQ (latency.getBounds(), juce::Rectangle<int> (x, y + 170, 310, 80));

    // Rate index 3 selects table entry 3, which holds 4; the report code is codeLatency plus that
    // index and its value is the new level.
    latency.setValues (0, 0, 3, { 0, 0, 0, 4, 0, 0, 0 });
    latency.getSlider().setLevel (25);
    // Setting the level alone notifies nothing; the change message and both dispatches carry it
    // from slider to latency panel to setup panel before the check.
    latency.getSlider().sendChangeMessage();
    latency.getSlider().dispatchPendingMessages();
    latency.dispatchPendingMessages();

    EXPECT_EQ (reports(), (Reports { { MIDI_Setup::codeLatency + 3, 25 } }));
}

TEST_F (SetupPanel, PaintsTheVeilThePanelAndThePortBoxes)
{
    panel.setPortLists ({ "In A" }, { "Out A" });
    panel.setChosenInput (1);
    panel.setPortStates (true, false);

    auto image = makeCanvas (800, 420);
    {
        juce::Graphics g (image);
        panel.paint (g);
    }

    // Outside the panel the veil is translucent black; inside the input box the fill is dark, and
    // the lamp at x + 295 shows each port's state from setPortStates, red for the open input and
    // dark for the closed output.
    EXPECT_TRUE (nearlySame (image.getPixelAt (5, 5), juce::Colour (0x66000000)));
    EXPECT_TRUE (nearlySame (image.getPixelAt (x + 100, y + 72), juce::Colour (0xff282626)));
    EXPECT_TRUE (nearlySame (image.getPixelAt (x + 295, y + 72), juce::Colour (0xffff0000)));     // input open
    EXPECT_TRUE (nearlySame (image.getPixelAt (x + 295, y + 122), juce::Colour (0xff432d24)));    // output closed

    // The chosen input's name is written in its box.
    int lit = 0;
    // Counts bright pixels in the left part of the input box, where the chosen device's name is
    // drawn.
    for (int py = y + 62; py < y + 82; ++py)
        for (int px = x + 24; px < x + 80; ++px)
            if (brightness (image.getPixelAt (px, py)) > 500)
                ++lit;

    EXPECT_GT (lit, 10);
}

TEST_F (SetupPanel, TheButtonsFramesFitTheirEighteenPixels)
{
    // Each button is painted alone; column 7 lies left of the label, the frame must show within
    // the two top and two bottom of its 18 rows, and the middle row 8 must stay dark.
    for (auto* button : { &panel.getOkButton(), &panel.getReceiveButton() })
    {
        auto canvas = makeCanvas (button->getWidth(), button->getHeight());
        {
            juce::Graphics g (canvas);
            button->paint (g);
        }

        // the grey frame shows along the top and the bottom edge, left of the label
        const auto mid = 7;
        auto frameRow = [&] (int row) { return brightness (canvas.getPixelAt (mid, row)) > 150; };
        EXPECT_TRUE (frameRow (0) || frameRow (1)) << button->getLabel();
        EXPECT_TRUE (frameRow (16) || frameRow (17)) << button->getLabel();
        EXPECT_FALSE (frameRow (8)) << button->getLabel();
    }
}
