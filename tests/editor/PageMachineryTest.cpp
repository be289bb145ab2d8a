/*
 * Tests how MainComp serves pages added with addPage. Each RecordingPage records every call it
 * gets, and hooksFor wires a page's shown flag, relayout, change messages, refresh and its views
 * into MainComp's PageHooks. The tests post parameter events and status words to the engine, run
 * update(), and then compare the recorded calls of shown, hidden and removed pages.
 */
#include "editor/EditorFixture.h"

#include <vector>

namespace
{
    using PageMachinery = EditorFixture;

    /** A page as a later page would plug in: it records what the main component hands it. */
    struct RecordingPage  : public juce::Component,
                            public juce::ChangeBroadcaster,
                            public ParameterView,
                            public NoteLevelView,
                            public ModWheelView,
                            public PitchWheelView
    {
        // Each view call appends its pair, so the tests compare exact sequences, including how
        // many calls arrived.
        void updateControlFromParameter (int parameter, int value) override { parameters.push_back ({ parameter, value }); }
        void showNoteLevel (int channel, int velocity) override             { notes.push_back ({ channel, velocity }); }
        void showModWheel (int channel, int value) override                 { modWheel.push_back ({ channel, value }); }
        void showPitchWheel (int channel, int value) override               { pitchWheel.push_back ({ channel, value }); }

        using Pairs = std::vector<std::pair<int, int>>;
        Pairs parameters, notes, modWheel, pitchWheel;
        bool shown = false;
        int layouts = 0, changes = 0, refreshes = 0;
    };

    // channelGroup chooses whether the page receives channel parameters or controller parameters.
    // The lambdas capture the page by reference, so it must be removed before it goes out of
    // scope.
    MainComp::PageHooks hooksFor (RecordingPage& page, bool channelGroup)
    {
        MainComp::PageHooks hooks;
        hooks.isShown = [&page] { return page.shown; };
        hooks.relayout = [&page] { ++page.layouts; };
        hooks.broadcaster = &page;
        hooks.changed = [&page] { ++page.changes; };
        hooks.refresh = [&page] { ++page.refreshes; };
        (channelGroup ? hooks.channelParameters : hooks.controllerParameters) = &page;
        hooks.noteLevels = &page;
        hooks.modWheel = &page;
        hooks.pitchWheel = &page;
        return hooks;
    }
}

TEST_F (PageMachinery, ShownPagesGetTheirParameterGroupAndTheMetersAndWheels)
{
    open();
    RecordingPage channelPage, controllerPage;
    main().addPage (channelPage, hooksFor (channelPage, true));
    main().addPage (controllerPage, hooksFor (controllerPage, false));
    EXPECT_EQ (channelPage.getParentComponent(), &main());
    // A page that has just been added has its parent set but is not yet visible.
    EXPECT_FALSE (channelPage.isVisible());

    update();
    // Draining clears whatever the engine queued at opening, and the pages are marked shown only
    // afterwards, so they record just the events posted below.
    drainEngineQueues();
    channelPage.shown = controllerPage.shown = true;

    const auto controllerParameter = 256 + 2 * 128 + 74;
    // 3 * 16 + 6 is 54, which reaches the channel page as parameter 54 with value 42.
    engine().postParameterEvent (3 * 16 + 6, 42);
    // The value 0xFFFF arrives at the controller page as -1.
    engine().postParameterEvent (controllerParameter, 0xFFFF);
    // The status byte is in the top byte and the channel index in the next, so 4 is channel 5 and
    // is handed on zero-based as 4.
    engine().postStatusWord (0x90u << 24 | 4u << 16 | 60u << 8 | 100u);     // note-on, channel 5
    engine().postStatusWord (0xB0u << 24 | 1u << 16 | 1u << 8 | 77u);       // mod wheel, channel 2
    engine().postStatusWord (0xB0u << 24 | 1u << 16 | 7u << 8 | 77u);       // volume: nobody
    // 0x3F80 shifted right by seven is 0x7F, the value the pages receive.
    engine().postStatusWord (0xE0u << 24 | 2u << 16 | 0x3F80u);             // bend 0x3F80, channel 3
    update();

    EXPECT_EQ (channelPage.parameters, (RecordingPage::Pairs { { 54, 42 } }));
    EXPECT_EQ (controllerPage.parameters, (RecordingPage::Pairs { { controllerParameter, -1 } }));

    for (auto* page : { &channelPage, &controllerPage })
    {
        EXPECT_EQ (page->notes, (RecordingPage::Pairs { { 4, 100 } }));
        EXPECT_EQ (page->modWheel, (RecordingPage::Pairs { { 1, 77 } }));
        EXPECT_EQ (page->pitchWheel, (RecordingPage::Pairs { { 2, 0x7F } }));
    }

    // a hidden page hears nothing
    channelPage.shown = false;
    engine().postParameterEvent (3 * 16 + 6, 43);
    engine().postStatusWord (0x90u << 24 | 4u << 16 | 60u << 8 | 90u);
    update();
    // The hidden channel page still holds only its first parameter and first note.
    EXPECT_EQ (channelPage.parameters.size(), 1u);
    EXPECT_EQ (channelPage.notes.size(), 1u);

    // Removed before the pages are destroyed, because the hooks refer to them.
    main().removePage (channelPage);
    main().removePage (controllerPage);
}

TEST_F (PageMachinery, EveryResizeLaysOutTheShownPagesAndChangeMessagesReachTheirPage)
{
    open();
    RecordingPage shownPage, hiddenPage;
    main().addPage (shownPage, hooksFor (shownPage, true));
    main().addPage (hiddenPage, hooksFor (hiddenPage, true));
    shownPage.shown = true;

    editor->setSize (900, 600);
    editor->setSize (1100, 760);
    // At least two layouts, not exactly two, because opening may lay out again.
    EXPECT_GE (shownPage.layouts, 2);
    EXPECT_EQ (hiddenPage.layouts, 0);

    shownPage.sendChangeMessage();
    shownPage.dispatchPendingMessages();
    EXPECT_EQ (shownPage.changes, 1);
    EXPECT_EQ (hiddenPage.changes, 0);

    // a new arrangement refreshes every page, shown or not
    engine().postStatusWord (11u << 24);
    update();
    EXPECT_EQ (shownPage.refreshes, 1);
    EXPECT_EQ (hiddenPage.refreshes, 1);

    // a page removed is neither laid out nor told anything more
    main().removePage (shownPage);
    // The count is taken after removal, so any further layout would show up.
    const auto layouts = shownPage.layouts;
    editor->setSize (1000, 700);
    EXPECT_EQ (shownPage.layouts, layouts);
    main().removePage (hiddenPage);
}
