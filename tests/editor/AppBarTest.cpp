/*
 * Checks the top bar and the footer as bare components, outside any editor: the bar's button
 * labels, bounds and the ids it reports through a change counter, and how far the footer lets a
 * long status text reach. The bar is driven with synthetic mouse events, and every report is
 * collected by reading the bar's reportedId each time the counter delivers a change.
 */
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "plugin/DataFolder.h"
#include "plugin/MidiCntrState.h"
#include "widgets/WidgetInput.h"

#include <gtest/gtest.h>

namespace
{
    using WidgetInput::mouseAt;

    // Empties the plug-in data folder before and after each test, so nothing written by one test
    // is seen by the next.
    struct FrameParts  : public ::testing::Test
    {
        FrameParts()            { getPluginDataFolder().deleteRecursively(); }
        ~FrameParts() override  { getPluginDataFolder().deleteRecursively(); }
    };
}

TEST_F (FrameParts, TopBarReportsEachCommandOnce)
{
    MidiCntrState engine;
    AppBar bar (engine);
    // The bar gives itself its 1024 x 64 size on construction, without a setSize call.
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 0, 1024, 64));

    std::vector<int> reported;
    WidgetInput::ChangeCounter counter (bar);
    // reportedId is read when the change is delivered, so each delivery records the id the bar
    // holds at that moment.
    counter.onChange = [&] { reported.push_back (bar.reportedId); };

    // The bounds are not in index order: MIXER and CONTROLS sit between MULTI and MIDI.
    struct Case { int index; const char* label; int id; juce::Rectangle<int> bounds; };
    const Case cases[] =
    {
        { AppBar::programButton,  "PROGRAM",  301, { 42, 12, 96, 33 } },
        { AppBar::multiButton,    "MULTI",    302, { 143, 12, 96, 33 } },
        { AppBar::midiButton,     "MIDI",     77,  { 477, 12, 60, 33 } },
        { AppBar::keysButton,     "KEYS",     967, { 542, 12, 60, 33 } },
        { AppBar::mixerButton,    "MIXER",    816, { 252, 12, 90, 33 } },
        { AppBar::controlsButton, "CONTROLS", 817, { 347, 12, 90, 33 } },
        { AppBar::aboutButton,    "ABOUT",    888, { 607, 12, 60, 33 } }
    };

    for (const auto& c : cases)
    {
        auto* button = bar.getButton (c.index);
        EXPECT_EQ (button->getLabel(), c.label);
        EXPECT_EQ (button->getBounds(), c.bounds) << c.label;

        // Reported at the press.
        button->mouseDown (mouseAt (*button, 5, 5));
        // Delivers the pending change at once, so the id for this button is logged before the next
        // button is pressed.
        counter.deliver();
        ASSERT_FALSE (reported.empty());
        EXPECT_EQ (reported.back(), c.id);
        // A press reports the command without leaving the button in its pressed state.
        EXPECT_FALSE (button->isPressed());
    }

    // One report per button: no press was reported twice.
    EXPECT_EQ (reported.size(), std::size (cases));

    // The settings button reports at the release only.
    auto& settings = bar.getSettingsButton();
    EXPECT_EQ (settings.getBounds(), juce::Rectangle<int> (0, 14, 36, 36));
    settings.mouseDown (mouseAt (settings, 5, 5));
    settings.dispatchPendingMessages();
    counter.deliver();
    // The settings button's press alone adds nothing to the log.
    EXPECT_EQ (reported.size(), std::size (cases));
    // The release lands at 500, 500, far outside the 36 x 36 button, and is still reported.
    settings.mouseUp (mouseAt (settings, 500, 500));
    settings.dispatchPendingMessages();
    counter.deliver();
    EXPECT_EQ (reported.back(), 128);

    // Dragging the bar itself reports 123; the window tools stay hidden.
    bar.mouseDrag (mouseAt (bar, 800, 30));
    counter.deliver();
    EXPECT_EQ (reported.back(), 123);
    EXPECT_FALSE (bar.getWindowTools().isVisible());

    // At width 1028 the window tools end at x 1006, 22 pixels short of the bar's right edge.
    bar.setSize (1028, 64);
    EXPECT_EQ (bar.getWindowTools().getBounds(), juce::Rectangle<int> (952, 4, 54, 22));
}

TEST_F (FrameParts, FooterDrawsItsTextInTheBoxOnly)
{
    MidiCntrState engine;
    AppFoot footer (engine);
    footer.setBounds (16, 706, 996, 20);

    juce::Image blank (juce::Image::ARGB, 996, 20, true);
    {
        juce::Graphics g (blank);
        footer.paint (g);
    }

    // With no status text set, the footer leaves this pixel fully transparent.
    EXPECT_EQ (blank.getPixelAt (20, 10).getAlpha(), 0);

    // Seventy W glyphs are far wider than the text box, so the clip edge shows in the picture;
    // column 510 is left unchecked between the two ranges.
    footer.setStatusText (juce::String::repeatedString ("W", 70));
    juce::Image canvas (juce::Image::ARGB, 996, 20, true);
    {
        juce::Graphics g (canvas);
        footer.paint (g);
    }

    // Scans columns x0 to x1 - 1 over all 20 rows and stops at the first pixel with any alpha.
    auto inkIn = [&canvas] (int x0, int x1)
    {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < 20; ++y)
                if (canvas.getPixelAt (x, y).getAlpha() > 0)
                    return true;

        return false;
    };

    EXPECT_TRUE (inkIn (10, 510));
    EXPECT_FALSE (inkIn (511, 996));
}
