/*
 * Checks that WoodSide paints the same pixels as a reference component that stretches the woodSide
 * picture over its bounds on every paint. The comparison covers several positions and sizes at
 * scales 1 and 1.5.
 */
#include "editor/WoodSide.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/PaintingHelpers.h"

#include <gtest/gtest.h>

namespace
{
    /** The strip as drawn by stretching its picture on every paint. */
    struct StretchedOnEveryPaint  : public juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            const auto picture = EmbeddedPictures::load (PictureNames::woodSide);
            g.drawImage (picture, 0, 0, getWidth(), getHeight(), 0, 0, picture.getWidth(), picture.getHeight());
        }
    };

    // Places the strip in a 60 by 1000 window, snapshots the whole window at the scale, then
    // detaches the strip so it can be placed again.
    juce::Image paintWindowWith (juce::Component& strip, juce::Rectangle<int> bounds, float scale)
    {
        juce::Component window;
        window.setBounds (0, 0, 60, 1000);
        window.addAndMakeVisible (strip);
        strip.setBounds (bounds);
        auto picture = window.createComponentSnapshot (window.getLocalBounds(), true, scale);
        window.removeChildComponent (&strip);
        return picture;
    }
}

TEST (WoodSide, TheKeptStripHasThePixelsOfTheStretchAtEverySizeAndPlace)
{
    WoodSide side;
    StretchedOnEveryPaint reference;

    // The first place appears twice, so a second paint at an unchanged size is compared as well.
    const juce::Rectangle<int> places[] = { { 5, 7, 22, 900 }, { 5, 7, 22, 900 }, { 30, 3, 22, 700 }, { 1, 0, 21, 999 } };

    for (const auto& bounds : places)
        for (auto scale : { 1.0f, 1.5f })
            EXPECT_TRUE (imagesEqual (paintWindowWith (side, bounds, scale), paintWindowWith (reference, bounds, scale)))
                << bounds.toString() << " at scale " << scale;
}
