/*
 * Checks PictureStretch against the framework's renderer. Each case draws a source picture, either
 * a named embedded picture or seeded noise, onto two copies of one destination: once through
 * juce::Graphics and once through PictureStretch. The two must then differ in no pixel. drawOver
 * blends a source stretched over the whole destination at an 8-bit opacity, and returns false when
 * it leaves the drawing to the renderer. stretchAt builds a stretch once for a size and an origin,
 * and layStretched then lays it through a Graphics whose origin and clip are set the way a
 * component's are. The helpers supply varied premultiplied pixels and a gradient beneath them, so
 * any difference in blending shows up.
 */
#include "widgets/PictureStretch.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/PaintingHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    /** Premultiplied noise, with transparent and opaque pixels among it. */
    juce::Image noisePicture (int w, int h)
    {
        juce::Image image (juce::Image::ARGB, w, h, false);
        // The seed comes from the size, so the same size always gives the same noise and a failing
        // case can be reproduced.
        juce::Random random (w * 7919 + h);

        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                // One roll in eight gives a fully transparent pixel and one in eight a fully
                // opaque one, so those paths are exercised alongside partial alpha.
                const auto roll = random.nextInt (8);
                const auto alpha = (juce::uint8) (roll == 0 ? 0 : (roll == 1 ? 255 : random.nextInt (256)));
                juce::PixelARGB p (alpha, (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                   (juce::uint8) random.nextInt (256));
                // Premultiplying scales each colour channel by alpha / 255, so no channel exceeds
                // its alpha; alpha 0 gives all zeros.
                p.premultiply();
                image.setPixelAt (x, y, juce::Colour (p));
            }
        }

        return image;
    }

    /** A destination with something under the picture, so that the blending shows. */
    juce::Image underlay (juce::Image::PixelFormat format, int w, int h)
    {
        juce::Image image (format, w, h, true);
        juce::Graphics g (image);
        // The gradient runs from opaque to alpha 0x80, so an ARGB destination has varying alpha
        // under the picture.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff204060), 0.0f, 0.0f,
                                                 juce::Colour (0x80e0c0a0), (float) w, (float) h, false));
        g.fillAll();
        return image;
    }
}

// The stretch must give the renderer's pixels to the bit: pages built with it are compared
// pixel for pixel with what they were.
TEST (PictureStretch, GivesTheRenderersPixelsForEveryStretchOpacityAndFormat)
{
    // A null picture name means noise of sourceW by sourceH; with a named picture those two fields
    // are unused. w and h are the destination size.
    struct Case { const char* picture; int sourceW, sourceH, w, h; juce::uint8 opacity; };

    const Case cases[] =
    {
        { "tintOverlay", 0, 0, 996, 670, 0xff },     // a dialog's background
        { "tintOverlay", 0, 0, 950, 352, 0xff },     // the controls page
        { "tintOverlay", 0, 0, 1028, 62, 0x80 },     // the top band
        { "tintOverlay", 0, 0, 976, 626, 0x44 },     // the mixer
        { "gridBackground", 0, 0, 810, 540, 0xff },
        { nullptr, 13, 9, 200, 150, 0xff },          // upwards in both directions
        { nullptr, 300, 200, 97, 61, 0xe6 },         // downwards
        { nullptr, 120, 80, 240, 40, 0x40 },         // wider and flatter
        { nullptr, 1, 1, 17, 23, 0xff },             // one pixel
        { nullptr, 50, 3, 51, 300, 0x01 },
    };

    for (const auto& c : cases)
    {
        const auto source = c.picture != nullptr ? EmbeddedPictures::load (c.picture) : noisePicture (c.sourceW, c.sourceH);
        ASSERT_TRUE (source.isValid());

        // Every case is run into both RGB and ARGB destinations, because the blend differs when
        // the destination keeps an alpha channel.
        for (auto format : { juce::Image::RGB, juce::Image::ARGB })
        {
            auto expected = underlay (format, c.w, c.h);
            // The copy is taken before anything is drawn, so both sides start from the same
            // underlay.
            auto stretched = expected.createCopy();

            {
                juce::Graphics g (expected);
                // Only the colour's alpha matters here: the renderer applies it as the opacity of
                // the drawn image.
                g.setColour (juce::Colours::black.withAlpha (c.opacity));
                g.drawImage (source, 0, 0, c.w, c.h, 0, 0, source.getWidth(), source.getHeight());
            }

            // ASSERT rather than EXPECT, because on false the stretch has drawn nothing and the
            // pixel count below would mean nothing.
            ASSERT_TRUE (PictureStretch::drawOver (stretched, source, c.opacity));
            EXPECT_EQ (countDifferingPixels (stretched, expected), 0)
                << (c.picture != nullptr ? c.picture : "noise") << " " << source.getWidth() << "x" << source.getHeight()
                << " onto " << c.w << "x" << c.h << (format == juce::Image::RGB ? " RGB" : " ARGB")
                << " at " << (int) c.opacity;
        }
    }
}

TEST (PictureStretch, GivesTheRenderersPixelsForTheChooserListsAtEverySize)
{
    // an RGB image of varied pixels, so that every blend sees different values
    auto noise = [] (int w, int h)
    {
        juce::Image image (juce::Image::RGB, w, h, false);
        // Seeded from the size, as in the noise helper above, so every size gets its own
        // reproducible pixels.
        juce::Random random (w * 1000 + h);

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixelAt (x, y, juce::Colour (0xff000000u | (juce::uint32) random.nextInt (0x1000000)));

        return image;
    };

    // the sizes the lists are drawn at, and a few small ones
    struct Size { int w, h; };
    std::vector<Size> sizes { { 274, 510 }, { 240, 544 }, { 1, 40 }, { 2, 40 }, { 3, 40 }, { 274, 1 }, { 5, 3 },
                              { 247, 360 }, { 246, 361 }, { 100, 700 } };

    // Every height from 102 to 476 at width 274, so each vertical scale factor in that span is
    // tried, not only a few.
    for (int h = 3 * 34; h <= 476; ++h)
        sizes.push_back ({ 274, h });

    for (int rows = 1; rows <= 16; ++rows)
        sizes.push_back ({ 274, rows * 34 });

    const auto picture = EmbeddedPictures::load (PictureNames::gridBackground);
    ASSERT_TRUE (picture.isValid());

    for (const auto size : sizes)
    {
        auto expected = noise (size.w, size.h);
        auto actual = expected.createCopy();

        // as the lists lay it: over the whole image at a float opacity
        for (const auto opacity : { 230, 51, 255, 128 })
        {
            {
                juce::Graphics g (expected);
                g.setOpacity ((float) opacity / 255.0f);
                // The float-rectangle overload stretches the whole picture over the image's full
                // bounds.
                g.drawImage (picture, expected.getBounds().toFloat());
            }

            ASSERT_TRUE (PictureStretch::drawOver (actual, picture, (juce::uint8) opacity));
        }

        // ASSERT stops at the first size that differs, and the message names that size.
        ASSERT_EQ (countDifferingPixels (expected, actual), 0) << size.w << " x " << size.h;
    }
}

TEST (PictureStretch, LeavesPicturesItDoesNotStretchToTheRenderer)
{
    auto dest = underlay (juce::Image::RGB, 40, 30);
    const auto before = dest.createCopy();

    // the same size is a copy, not a stretch; a single-channel picture is not ours to blend
    EXPECT_FALSE (PictureStretch::drawOver (dest, noisePicture (40, 30), 0xff));
    EXPECT_FALSE (PictureStretch::drawOver (dest, juce::Image (juce::Image::SingleChannel, 10, 10, true), 0xff));
    // Both refusals must also leave dest untouched: a false return promises that nothing was
    // drawn.
    EXPECT_EQ (countDifferingPixels (dest, before), 0);
}

TEST (PictureStretch, AStretchKeptForAPlaceIsLaidWithTheRenderersPixels)
{
    struct Case { const char* picture; int sourceW, sourceH, w, h; };

    const Case cases[] =
    {
        { "gridBackground", 0, 0, 810, 540 },   // the parameter table's grid
        { nullptr, 13, 9, 200, 150 },
        { nullptr, 300, 200, 97, 61 },
        { nullptr, 7, 5, 333, 211 },
    };

    for (const auto& c : cases)
    {
        const auto source = c.picture != nullptr ? EmbeddedPictures::load (c.picture) : noisePicture (c.sourceW, c.sourceH);

        // Origins at zero, far into the destination and at a small odd offset, so the stretch has
        // to line its rows and columns up with where the component sits.
        for (auto origin : { juce::Point<int> (0, 0), juce::Point<int> (100, 116), juce::Point<int> (7, 3) })
        {
            // The stretch is made once per case and origin and reused for all three opacities, so
            // the kept stretch must not depend on opacity.
            const auto stretched = PictureStretch::stretchAt (source, c.w, c.h, origin);
            ASSERT_TRUE (stretched.isValid());

            for (auto opacity : { (juce::uint8) 0xe6, (juce::uint8) 0x40, (juce::uint8) 0xff })
            {
                // The destination extends five pixels beyond the placed area on the right and
                // bottom, so pixels outside the clip are compared too and must stay as the
                // underlay left them.
                auto expected = underlay (juce::Image::RGB, origin.x + c.w + 5, origin.y + c.h + 5);
                auto laid = expected.createCopy();

                {
                    // as a component paints: within its bounds
                    juce::Graphics g (expected);
                    g.setOrigin (origin);
                    g.reduceClipRegion (0, 0, c.w, c.h);
                    g.setColour (juce::Colours::black.withAlpha (opacity));
                    g.drawImage (source, 0, 0, c.w, c.h, 0, 0, source.getWidth(), source.getHeight());
                }

                {
                    juce::Graphics g (laid);
                    g.setOrigin (origin);
                    g.reduceClipRegion (0, 0, c.w, c.h);
                    // layStretched gets only the Graphics, so the placement and clipping come from
                    // the origin and clip set just above.
                    PictureStretch::layStretched (g, stretched, opacity);
                }

                EXPECT_EQ (countDifferingPixels (laid, expected), 0)
                    << c.w << "x" << c.h << " at " << origin.toString() << ", opacity " << (int) opacity;
            }
        }
    }
}
