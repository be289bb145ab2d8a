/*
 * Checks that StretchedPicture, given a picture once with setPicture, blends it stretched over a
 * whole target exactly as juce::Graphics drawImage does. blendOver draws over whatever the target
 * holds, at a float opacity. fillOverBlack gives the renderer's result of filling with black and
 * then blending, whatever the target held before. One StretchedPicture serves every size in turn,
 * and an ARGB target must match the renderer as well.
 */
#include "PaintingHelpers.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/StretchedPicture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    /** An RGB image of varied pixels, so that every blend sees different values. */
    juce::Image makeNoise (int w, int h)
    {
        juce::Image image (juce::Image::RGB, w, h, false);
        // Seeded from the size, so each size gets reproducible noise.
        juce::Random random (w * 1000 + h);

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixelAt (x, y, juce::Colour (0xff000000u | (juce::uint32) random.nextInt (0x1000000)));

        return image;
    }

    struct Size { int w, h; };

    /** The sizes the lists are drawn at, and a few small ones. */
    std::vector<Size> listSizes()
    {
        std::vector<Size> sizes { { 274, 510 }, { 240, 544 }, { 1, 40 }, { 2, 40 }, { 3, 40 }, { 274, 1 }, { 5, 3 }, { 246, 360 }, { 247, 360 }, { 246, 361 }, { 100, 700 } };

        // Every height from 102 to 476 at width 274, so each vertical scale factor in that span is
        // covered.
        for (int h = 3 * 34; h <= 476; ++h)
            sizes.push_back ({ 274, h });

        for (int rows = 1; rows <= 16; ++rows)
            sizes.push_back ({ 274, rows * 34 });

        return sizes;
    }
}

TEST (StretchedPicture, BlendsTheSamePixelsAsTheRendererAtEverySize)
{
    const auto picture = EmbeddedPictures::load (PictureNames::gridBackground);
    ASSERT_TRUE (picture.isValid());

    // One instance is reused across all sizes, so a size change between calls must not leave stale
    // results from the previous size.
    StretchedPicture stretched;
    stretched.setPicture (picture);

    for (const auto size : listSizes())
    {
        auto expected = makeNoise (size.w, size.h);
        auto actual = expected.createCopy();

        // The four blends are stacked in the same images, so a rounding difference in any single
        // pass would show in the final comparison.
        for (const auto opacity : { 230.0f / 255.0f, 51.0f / 255.0f, 1.0f, 0.5f })
        {
            {
                juce::Graphics g (expected);
                g.setOpacity (opacity);
                g.drawImage (picture, expected.getBounds().toFloat());
            }

            stretched.blendOver (actual, opacity);
        }

        ASSERT_TRUE (imagesEqual (expected, actual)) << size.w << " x " << size.h;

        // over black: whatever the target held before
        {
            juce::Graphics g (expected);
            // Only expected is filled with black; actual still holds the earlier blends, which
            // fillOverBlack must ignore.
            g.fillAll (juce::Colours::black);
            g.setOpacity (230.0f / 255.0f);
            g.drawImage (picture, expected.getBounds().toFloat());
        }

        stretched.fillOverBlack (actual, 230.0f / 255.0f);
        ASSERT_TRUE (imagesEqual (expected, actual)) << size.w << " x " << size.h << " over black";
    }
}

TEST (StretchedPicture, AnARGBTargetIsDrawnByTheRenderer)
{
    const auto picture = EmbeddedPictures::load (PictureNames::gridBackground);
    StretchedPicture stretched;
    stretched.setPicture (picture);

    auto expected = makeCanvas (274, 476);
    // A half-transparent fill means the target's own alpha takes part in the blend.
    expected.clear (expected.getBounds(), juce::Colour (0x80336699));
    auto actual = expected.createCopy();

    {
        juce::Graphics g (expected);
        g.setOpacity (0.7f);
        g.drawImage (picture, expected.getBounds().toFloat());
    }

    stretched.blendOver (actual, 0.7f);
    EXPECT_TRUE (imagesEqual (expected, actual));
}
