/*
 * Tests StsLabel. A press is reported as one change message only when it lands strictly inside the
 * label. setText replaces the text. A framed label paints its corner pixel in one grey and the
 * pixel diagonally inside it in a darker grey.
 */
#include "widgets/StsLabel.h"
#include "widgets/WidgetInput.h"

#include <gtest/gtest.h>

TEST (StsLabel, OnlyPressesStrictlyInsideAreReported)
{
    StsLabel label;
    label.setSize (40, 20);
    WidgetInput::ChangeCounter changes (label);

    struct Case { int x, y; bool reported; };
    // On the 40 x 20 label, x = 0 and x = 40, and y = 0 and y = 20, are not reported, while x = 1
    // and 39 and y = 19 are.
    const Case cases[] =
    {
        { 0, 10, false }, { 1, 10, true }, { 39, 19, true }, { 40, 10, false },
        { 20, 0, false }, { 20, 20, false }, { 20, 10, true },
    };

    // This is a running total, because deliver returns the count of all messages so far, not only
    // those since the last call.
    int expected = 0;

    for (const auto& c : cases)
    {
        label.mouseDown (WidgetInput::mouseAt (label, c.x, c.y));
        expected += c.reported ? 1 : 0;
        EXPECT_EQ (changes.deliver(), expected) << c.x << "," << c.y;
    }
}

TEST (StsLabel, TextAndFramedPainting)
{
    StsLabel label;
    EXPECT_TRUE (label.getText().isEmpty());
    EXPECT_FALSE (label.isFramed());

    label.setStyledText ("MIDI", "Arial", 12.0f, juce::Colours::white);
    label.setText ("Latency");
    EXPECT_EQ (label.getText(), juce::String ("Latency"));

    label.setFramed();
    label.setSize (80, 20);
    juce::Image image (juce::Image::ARGB, 80, 20, true);
    juce::Graphics g (image);
    label.paint (g);

    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff575757));
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xff282828));
}
