/*
 * Drives the editor's controls page through clicks, drags, wheel notches, hover and posted engine
 * events, then checks the bytes sent to the instrument's port and the values shown by the page and
 * its per-channel miniatures. ControlsPage opens the port, reaches the page through the app bar
 * and clears the recorded sends, so each test sees only what its own actions send. After posting
 * parameter events or status words, update() must run before the page shows them. Controller
 * parameters are numbered 256 + channel * 128 + controller, the numbering the page's control ids
 * use too.
 */
#include "editor/EditorFixture.h"
#include "pages/PageRendering.h"
#include "pages/PageTestHelpers.h"
#include "pages/kontrols.h"
#include "plugin/PageCodes.h"
#include "widgets/WidgetInput.h"

namespace
{
    using Bytes = TestBytes::Bytes;

    // Index 4 of the page's control arrays; the render test fills indices 4 to 8 as five columns.
    constexpr int column5 = 4;      // the first column on the page

    /** The editor open on the controls page, the instrument's port open. */
    struct ControlsPage  : public EditorFixture
    {
        ControlsPage()
        {
            open();
            update();
            main().showPanel (MainComp::panelAbout, false, 0, 0, 0);
            main().appBarCommand (AppBar::commandControls);
            // Clearing the records last drops whatever opening the port and switching panels sent,
            // so takeSentBytes starts empty in every test.
            layer.clearRecords();
        }

        kontrols& page()                            { return *main().getControlsPage(); }
        int value (int parameter)                   { return engine().getParameterMap().getValue (parameter); }
        // Example: channel 2, controller 24 gives 256 + 256 + 24 = 536, the parameter the fader
        // test reads back.
        static int controller (int channel, int cc) { return 256 + channel * 128 + cc; }

        void clickChannelButton (int channel)
        {
            auto& button = *page().getChannelButton (channel);
            button.mouseDown (WidgetInput::mouseAt (button, 10, 10));
            button.mouseUp (WidgetInput::mouseAt (button, 10, 10));
        }

        void dragFader (StsCont& fader, int toY)
        {
            // Every drag starts at y = 100 and is released where it ends; the tests only rely on
            // the resulting value being above zero.
            fader.pressAt (20, 100);
            fader.dragTo (20, toY);
            fader.releaseAt (20, toY);
        }
    };
}

TEST_F (ControlsPage, ShowsChannelOneAndItsControllersEveryTime)
{
    ASSERT_NE (main().getControlsPage(), nullptr);
    EXPECT_TRUE (main().isControlsShown());
    EXPECT_TRUE (page().isVisible());
    EXPECT_EQ (engine().getPageCode(), PageCode::controls);
    EXPECT_EQ (page().getSelectedChannel(), 0);
    EXPECT_TRUE (page().getChannelButton (0)->getToggleState());

    clickChannelButton (6);
    EXPECT_EQ (page().getSelectedChannel(), 6);
    EXPECT_FALSE (page().getChannelButton (0)->getToggleState());
    EXPECT_TRUE (page().getChannelButton (6)->getToggleState());
    // Selecting channel 6 readdresses column 5's three controls to that channel's controllers 24,
    // 14 and 85.
    EXPECT_EQ (page().getFader (column5)->getId(), controller (6, 24));
    EXPECT_EQ (page().getKnob (column5)->getId(), controller (6, 14));
    EXPECT_EQ (page().getSwitch (column5)->getId(), controller (6, 85));

    main().appBarCommand (AppBar::commandMixer);
    EXPECT_FALSE (page().isVisible());
    main().appBarCommand (AppBar::commandControls);
    // Coming back to the page starts again on channel 0, whatever was selected before leaving.
    EXPECT_EQ (page().getSelectedChannel(), 0);
    EXPECT_EQ (page().getFader (column5)->getId(), controller (0, 24));
}

TEST_F (ControlsPage, AFaderSendsItsControllerOnTheSelectedChannel)
{
    clickChannelButton (2);
    auto& fader = *page().getFader (column5);
    dragFader (fader, 40);

    const auto v = value (536);
    ASSERT_GT (v, 0);
    EXPECT_EQ (fader.getValue(), v);
    // 0xB2 is a control change on channel index 2 and 0x18 is controller 24, followed by the
    // fader's value.
    EXPECT_EQ (takeSentBytes (layer), (Bytes { 0xB2, 0x18, v }));
    EXPECT_EQ (page().getMiniature (2)->getIndicatorValue (column5), v);

    // A wheel notch over it changes nothing.
    fader.wheel (1.0f);
    EXPECT_EQ (value (536), v);
    EXPECT_TRUE (takeSentBytes (layer).empty());
}

TEST_F (ControlsPage, ASwitchTogglesBetweenItsEnds)
{
    auto& sw = *page().getSwitch (column5);
    engine().getParameterMap().setValue (controller (0, 85), 0);
    // The switch is put at 0 both in the parameter map and on the control, so the first press has
    // to go to 127.
    page().updateControlFromParameter (controller (0, 85), 0);

    sw.pressAt (20, 20);
    sw.releaseAt (20, 20);
    EXPECT_EQ (value (controller (0, 85)), 127);
    // 0x55 is controller 85 and 0x7F is 127; the second press returns to 0.
    EXPECT_EQ (takeSentBytes (layer), (Bytes { 0xB0, 0x55, 0x7F }));

    sw.pressAt (20, 20);
    sw.releaseAt (20, 20);
    EXPECT_EQ (value (controller (0, 85)), 0);
    EXPECT_EQ (takeSentBytes (layer), (Bytes { 0xB0, 0x55, 0x00 }));
}

TEST_F (ControlsPage, MiniaturesFollowTheFaderControllersOfEveryChannel)
{
    clickChannelButton (2);
    const auto faderBefore = page().getFader (column5)->getValue();
    const auto miniBefore = page().getMiniature (2)->getIndicatorValue (column5);

    // Controller 24 of channel 9 while channel 3 is selected.
    engine().postParameterEvent (controller (8, 24), 90);
    update();
    EXPECT_EQ (page().getMiniature (8)->getIndicatorValue (column5), 90);
    // Channel 2's miniature and the selected fader keep their values, so the event changed channel
    // 8 only.
    EXPECT_EQ (page().getMiniature (2)->getIndicatorValue (column5), miniBefore);
    EXPECT_EQ (page().getFader (column5)->getValue(), faderBefore);

    // Knobs of other channels are not shown there.
    std::vector<int> shown;

    // Records channel 8's indicators before its knob controller 14 arrives, to show afterwards
    // that none of them moved.
    for (int k = 0; k < ChannelCntrClass::numSliders; ++k)
        shown.push_back (page().getMiniature (8)->getIndicatorValue (k));

    engine().postParameterEvent (controller (8, 14), 50);
    update();

    for (int k = 0; k < ChannelCntrClass::numSliders; ++k)
        EXPECT_EQ (page().getMiniature (8)->getIndicatorValue (k), shown[(size_t) k]) << k;

    // The selected channel's own change moves its control and its miniature.
    engine().postParameterEvent (controller (2, 28), 33);
    update();
    // Controller 28 of the selected channel is column index 8: its fader and indicator 8 of
    // miniature 2 both show 33.
    EXPECT_EQ (page().getFader (8)->getValue(), 33);
    EXPECT_EQ (page().getMiniature (2)->getIndicatorValue (8), 33);
}

TEST_F (ControlsPage, WheelWordsMoveTheMiniaturesWhileShown)
{
    // A status word packs status byte, channel, controller and value from the top byte down: here
    // controller 1 at 99 on channel 11.
    engine().postStatusWord ((0xB0u << 24) | (11u << 16) | (1u << 8) | 99u);
    // A pitch word holds its value shifted left by 7 in the low bits; 100 << 7 reads back as 100.
    engine().postStatusWord ((0xE0u << 24) | (11u << 16) | (100u << 7));
    update();
    EXPECT_EQ (page().getMiniature (11)->getModValue(), 99);
    EXPECT_EQ (page().getMiniature (11)->getPitchValue(), 100);

    // The selected channel's hidden wheels follow too.
    engine().postStatusWord ((0xB0u << 24) | (0u << 16) | (1u << 8) | 40u);
    update();
    EXPECT_EQ (page().getModWheel().getValue(), 40);

    main().appBarCommand (AppBar::commandMixer);
    engine().postStatusWord ((0xB0u << 24) | (11u << 16) | (1u << 8) | 10u);
    update();
    main().appBarCommand (AppBar::commandControls);
    // The word sent while the mixer was shown was not applied: the miniature still shows 99.
    EXPECT_EQ (page().getMiniature (11)->getModValue(), 99);
}

TEST_F (ControlsPage, AClickOnAMiniatureSelectsItsChannel)
{
    engine().getParameterMap().setValue (controller (6, 25), 71);
    auto& mini = *page().getMiniature (6);
    mini.mouseDown (WidgetInput::mouseAt (mini, 5, 5));
    // The click takes effect only once the miniature's pending messages are dispatched.
    mini.dispatchPendingMessages();

    EXPECT_EQ (page().getSelectedChannel(), 6);
    EXPECT_TRUE (page().getChannelButton (6)->getToggleState());
    EXPECT_EQ (page().getFader (5)->getValue(), 71);
}

TEST_F (ControlsPage, TheHiddenWheelsSendOnTheSelectedChannel)
{
    clickChannelButton (3);
    // Emptying the engine queues first leaves only the wheels' own status words for
    // takeStatusWords.
    drainEngineQueues();

    page().getPitchWheel().setValue (127, true);
    page().getPitchWheel().dispatchPendingMessages();
    // 0xE3 is pitch bend on channel 3; the value 127 goes out as low byte 0 and high byte 0x7F.
    EXPECT_EQ (takeSentBytes (layer), (Bytes { 0xE3, 0x00, 0x7F }));

    page().getModWheel().setValue (5, true);
    page().getModWheel().dispatchPendingMessages();
    EXPECT_EQ (takeSentBytes (layer), (Bytes { 0xB3, 0x01, 0x05 }));

    juce::Array<juce::uint32> words;
    engine().takeStatusWords (words);
    // 0xE0033F80 carries channel 3 and 0x3F80, which is 127 << 7; 0xB0030105 carries channel 3,
    // controller 1 and value 5.
    EXPECT_EQ (words, (juce::Array<juce::uint32> { 0xE0033F80u, 0xB0030105u }));
}

TEST_F (ControlsPage, HoverNamesTheParameter)
{
    auto& knob = *page().getKnob (column5);
    knob.hover (true);
    EXPECT_EQ (page().getStatusLabel().getText(), engine().getParameterName (controller (0, 14)));
    // The name must not be empty, so the check above cannot pass by comparing two empty strings.
    EXPECT_TRUE (page().getStatusLabel().getText().isNotEmpty());

    knob.hover (false);
    EXPECT_TRUE (page().getStatusLabel().getText().isEmpty());
}

TEST_F (ControlsPage, RendersInTheEditor)
{
    for (int ch = 0; ch < 16; ++ch)
    {
        for (int k = 0; k < 5; ++k)
            engine().postParameterEvent (controller (ch, page().getFader (4 + k)->getId() - 256), (ch * 17 + k * 29) % 128);

        engine().postStatusWord ((0xB0u << 24) | ((juce::uint32) ch << 16) | (1u << 8) | (juce::uint32) (ch * 8));
    }

    update();
    page().getKnob (6)->hover (true);
    renderToPng (main(), "controls-page");
}

TEST_F (ControlsPage, AControllerNeverSetShowsNoNumber)
{
    // Channel 7's column-5 controllers have never been set; channel 3's fader has.
    const auto fader = controller (2, 24);
    engine().getParameterMap().setValue (fader, 90);
    // -1 marks a controller as never set.
    engine().getParameterMap().setValue (controller (6, 24), -1);
    engine().getParameterMap().setValue (controller (6, 14), -1);

    clickChannelButton (6);
    // An unset controller shows "---" instead of a number.
    EXPECT_EQ (page().getFader (column5)->getValueText(), "---");
    EXPECT_EQ (page().getKnob (column5)->getValueText(), "---");

    clickChannelButton (2);
    EXPECT_EQ (page().getFader (column5)->getValueText(), "90");

    // A value that arrives unset again is shown so too.
    page().updateControlFromParameter (fader, -1);
    EXPECT_EQ (page().getFader (column5)->getValueText(), "---");
}
