/*
 * Tests the latency panel alone: the names it gives the six sample-rate indices, how it picks the
 * table entry for the current rate, and how a slider move writes back to that entry and notifies
 * listeners.
 */
#include "editor/MIDI_Sync.h"
#include "widgets/WidgetInput.h"

#include <gtest/gtest.h>

TEST (MIDI_Sync, SampleRateNames)
{
    const char* const expected[] = { "44100 Hz", "48000 Hz", "88200 Hz", "96000 Hz", "176400 Hz", "192000 Hz" };

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (MIDI_Sync::sampleRateName (i), expected[i]);

    // Indices outside 0 to 5 give an empty name.
    EXPECT_EQ (MIDI_Sync::sampleRateName (-1), "");
    EXPECT_EQ (MIDI_Sync::sampleRateName (6), "");
}

TEST (MIDI_Sync, ShowsTheRateAndTheDelayOfThatRate)
{
    MIDI_Sync panel;
    // Rate index 1 names 48000 Hz and picks entry 7 from the table.
    panel.setValues (0, 0, 1, { 5, 7, 9, 0, 0, 0, 0 });

    EXPECT_EQ (panel.getSampleRateLabel().getText(), "48000 Hz");
    EXPECT_EQ ((int) panel.getSlider().getLevel(), 7);
    EXPECT_EQ (panel.getDelay(), 7);

    // A table without an entry for the rate shows 0.
    panel.setValues (0, 0, 5, { 5, 7 });
    EXPECT_EQ ((int) panel.getSlider().getLevel(), 0);
    EXPECT_EQ (panel.getDelay(), 0);
}

TEST (MIDI_Sync, MovingTheSliderChangesOnlyThatRatesEntryAndAnnouncesIt)
{
    MIDI_Sync panel;
    panel.setValues (0, 0, 1, { 5, 7, 9, 11, 13, 15, 17 });
    WidgetInput::ChangeCounter changes (panel);

    auto& slider = panel.getSlider();
    slider.setLevel (20);
    slider.sendChangeMessage();
    slider.dispatchPendingMessages();

    EXPECT_EQ (changes.deliver(), 1);
    EXPECT_EQ (panel.getLatencyTable(), (juce::Array<int> { 5, 20, 9, 11, 13, 15, 17 }));
    EXPECT_EQ (panel.getDelay(), 20);

    // No entry for the rate: the table does not grow.
    panel.setValues (0, 0, 4, { 1, 2 });
    slider.setLevel (30);
    slider.sendChangeMessage();
    slider.dispatchPendingMessages();
    EXPECT_EQ (changes.deliver(), 2);
    EXPECT_EQ (panel.getLatencyTable(), (juce::Array<int> { 1, 2 }));
}

TEST (MIDI_Sync, TheDelayCaptionDoesNotTakeTheSlidersClicks)
{
    MIDI_Sync panel;
    panel.setVisible (true);
    // A click at 100, 55 must reach the slider, not the delay caption drawn near it.
    EXPECT_EQ (panel.getComponentAt (100, 55), &panel.getSlider());
}
