#include "widgets/StretchedPicture.h"

#include <cstring>
#include <functional>
#include <vector>

namespace
{
    /** Steps evenly from one fixed-point value towards another, in whole steps. */
    struct Stepper
    {
        Stepper (int n1, int n2, int steps, int offset) noexcept
            : numSteps (steps), step ((n2 - n1) / steps), remainder ((n2 - n1) % steps), n (n1 + offset)
        {
            modulo = remainder;

            if (modulo <= 0)
            {
                modulo += numSteps;
                remainder += numSteps;
                --step;
            }

            modulo -= numSteps;
        }

        int next() noexcept
        {
            const auto value = n;
            modulo += remainder;
            n += step;

            if (modulo > 0)
            {
                modulo -= numSteps;
                ++n;
            }

            return value;
        }

        int numSteps, step, remainder, n, modulo = 0;
    };

    using uint8 = juce::uint8;
    using uint32 = juce::uint32;

    void averageTwo (uint8* dest, const uint8* src, int stride, uint32 sub) noexcept
    {
        for (int i = 0; i < 4; ++i)
            dest[i] = (uint8) ((128 + (256 - sub) * src[i] + sub * src[stride + i]) >> 8);
    }
}

void StretchedPicture::setPicture (const juce::Image& newPicture)
{
    picture = newPicture;
}

void StretchedPicture::drawByRenderer (juce::Image& target, float opacity, const juce::RectangleList<int>& area) const
{
    juce::Graphics g (target);
    g.reduceClipRegion (area);
    g.setOpacity (opacity);
    g.drawImage (picture, target.getBounds().toFloat());
}

void StretchedPicture::stretchLines (int width, int height, const std::function<void (int, const uint8*)>& useLine) const
{
    const auto inner = width - 2;

    // The renderer's bilinear resampling of the inner columns, step for step: the same
    // transform, the same fixed-point walk along each line, the same averages at the edges.
    // One line at a time: a whole stretched copy would be fresh memory, dearer than the work.
    juce::HeapBlock<uint8> line ((size_t) inner * 4);

    const juce::Image::BitmapData src (picture, juce::Image::BitmapData::readOnly);

    const auto inverse = juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                             .getTransformToFit (picture.getBounds().toFloat(),
                                                 juce::Rectangle<int> (width, height).toFloat())
                             .inverted();
    const auto maxX = src.width - 1, maxY = src.height - 1;

    // The four-pixel average, (256 - fx) (256 - fy) a + fx (256 - fy) b + fx fy d + (256 - fx) fy c,
    // summed in whole numbers, equals (256 - fx) ((256 - fy) a + fy c) + fx ((256 - fy) b + fy d):
    // the two source lines are mixed once per output line, then each pixel mixes two columns.
    juce::HeapBlock<uint32> mixed ((size_t) src.width * 4);
    auto mixedHiY = -1;

    auto mixLines = [&] (int hiY)
    {
        if (hiY == mixedHiY)
            return;

        mixedHiY = hiY;
        const auto fy = (uint32) (hiY & 255);
        const auto* a = src.getLinePointer (hiY >> 8);
        const auto* c = a + src.lineStride;

        for (int i = 0; i < src.width * 4; ++i)
            mixed[i] = (256 - fy) * a[i] + fy * c[i];
    };

    // For a plain stretch every line walks the same source columns and stays on one pair of
    // source lines; such lines take their columns from the first line's walk.
    std::vector<int> columnWalk;
    float firstX1 = 0.0f, firstX2 = 0.0f;

    for (int y = 0; y < height; ++y)
    {
        auto sx = 1.0f + 0.5f, sy = (float) y + 0.5f;
        auto x1 = sx, y1 = sy;
        sx += (float) inner;
        inverse.transformPoints (x1, y1, sx, sy);

        Stepper xs ((int) (x1 * 256.0f), (int) (sx * 256.0f), inner, -128);
        Stepper ys ((int) (y1 * 256.0f), (int) (sy * 256.0f), inner, -128);
        auto* out = line.get();

        if (y == 0)
        {
            auto walk = xs;
            columnWalk.resize ((size_t) inner);

            for (auto& hiX : columnWalk)
                hiX = walk.next();

            firstX1 = x1;
            firstX2 = sx;
        }

        const auto lineHiY = ys.n;

        if (x1 == firstX1 && sx == firstX2 && (int) (y1 * 256.0f) == (int) (sy * 256.0f)
             && juce::isPositiveAndBelow (lineHiY >> 8, maxY))
        {
            mixLines (lineHiY);

            for (int x = 0; x < inner; ++x, out += 4)
            {
                const auto hiX = columnWalk[(size_t) x];
                const auto loX = hiX >> 8;

                if (juce::isPositiveAndBelow (loX, maxX))
                {
                    const auto fx = (uint32) (hiX & 255);
                    const auto* m = mixed + loX * 4;

                    for (int i = 0; i < 4; ++i)
                        out[i] = (uint8) ((256 * 128 + (256 - fx) * m[i] + fx * m[4 + i]) >> 16);
                }
                else
                {
                    // the two-line average at the left or right edge
                    const auto* m = mixed + (loX < 0 ? 0 : maxX) * 4;

                    for (int i = 0; i < 4; ++i)
                        out[i] = (uint8) ((128 + m[i]) >> 8);
                }
            }

            useLine (y, line);
            continue;
        }

        for (int x = 0; x < inner; ++x, out += 4)
        {
            const auto hiX = xs.next(), hiY = ys.next();
            auto loX = hiX >> 8, loY = hiY >> 8;

            if (juce::isPositiveAndBelow (loX, maxX))
            {
                if (juce::isPositiveAndBelow (loY, maxY))
                {
                    mixLines (hiY);
                    const auto fx = (uint32) (hiX & 255);
                    const auto* m = mixed + loX * 4;

                    for (int i = 0; i < 4; ++i)
                        out[i] = (uint8) ((256 * 128 + (256 - fx) * m[i] + fx * m[4 + i]) >> 16);
                }
                else
                {
                    averageTwo (out, src.getPixelPointer (loX, loY < 0 ? 0 : maxY), src.pixelStride, (uint32) (hiX & 255));
                }

                continue;
            }

            if (juce::isPositiveAndBelow (loY, maxY))
            {
                averageTwo (out, src.getPixelPointer (loX < 0 ? 0 : maxX, loY), src.lineStride, (uint32) (hiY & 255));
                continue;
            }

            loX = juce::jlimit (0, maxX, loX);
            loY = juce::jlimit (0, maxY, loY);
            std::memcpy (out, src.getPixelPointer (loX, loY), 4);
        }

        useLine (y, line);
    }
}

void StretchedPicture::blendOver (juce::Image& target, float opacity)
{
    blend (target, opacity, false);
}

void StretchedPicture::fillOverBlack (juce::Image& target, float opacity)
{
    blend (target, opacity, true);
}

void StretchedPicture::blend (juce::Image& target, float opacity, bool overBlack)
{
    if (! target.isValid())
        return;

    const auto width = target.getWidth(), height = target.getHeight();

    // The renderer copies a picture of the target's own size without resampling.
    const auto resampledHere = picture.isValid() && picture.getFormat() == juce::Image::ARGB
                                && target.getFormat() == juce::Image::RGB && width >= 3
                                && ! (width == picture.getWidth() && height == picture.getHeight());

    if (overBlack)
    {
        if (resampledHere)
        {
            target.clear ({ 0, 0, 1, height }, juce::Colours::black);
            target.clear ({ width - 1, 0, 1, height }, juce::Colours::black);
        }
        else
        {
            target.clear (target.getBounds(), juce::Colours::black);
        }
    }

    if (! picture.isValid())
        return;

    if (! resampledHere)
    {
        drawByRenderer (target, opacity, target.getBounds());
        return;
    }


    // The renderer's alpha for a fully covered run of pixels at this opacity.
    const auto alpha = (int) juce::Colours::black.withAlpha (opacity).getAlpha();
    const auto level = (uint32) ((255 * (alpha + 1)) >> 8);

    // PixelRGB::blend per channel: the picture's colour scaled by the level, plus the target's
    // colour scaled by what is left of the scaled alpha, at most 255; a level of 0xfe or more
    // blends at full strength.
    const uint32 strength = level < 0xfe ? level : 256;

    {
        juce::Image::BitmapData dest (target, juce::Image::BitmapData::readWrite);

        constexpr int sa = juce::PixelARGB::indexA, sr = juce::PixelARGB::indexR,
                      sg = juce::PixelARGB::indexG, sb = juce::PixelARGB::indexB;
        constexpr int dr = juce::PixelRGB::indexR, dg = juce::PixelRGB::indexG, db = juce::PixelRGB::indexB;

        stretchLines (width, height, [&] (int y, const uint8* s)
        {
            auto* d = dest.getPixelPointer (1, y);

            if (overBlack)
            {
                for (int x = 1; x < width - 1; ++x, s += 4, d += dest.pixelStride)
                {
                    const uint32 r = s[sr], g = s[sg], b = s[sb];
                    d[dr] = (uint8) ((strength * r) >> 8);
                    d[dg] = (uint8) ((strength * g) >> 8);
                    d[db] = (uint8) ((strength * b) >> 8);
                }

                return;
            }

            for (int x = 1; x < width - 1; ++x, s += 4, d += dest.pixelStride)
            {
                const uint32 a = s[sa], r = s[sr], g = s[sg], b = s[sb];
                const uint32 oldR = d[dr], oldG = d[dg], oldB = d[db];
                const auto rest = 256 - ((strength * a) >> 8);
                d[dr] = (uint8) juce::jmin (255u, ((strength * r) >> 8) + ((oldR * rest) >> 8));
                d[dg] = (uint8) juce::jmin (255u, ((strength * g) >> 8) + ((oldG * rest) >> 8));
                d[db] = (uint8) juce::jmin (255u, ((strength * b) >> 8) + ((oldB * rest) >> 8));
            }
        });
    }

    // The edge columns: the renderer draws the first on its own and covers the last partly.
    juce::RectangleList<int> edges;
    edges.add ({ 0, 0, 1, height });
    edges.add ({ width - 1, 0, 1, height });
    drawByRenderer (target, opacity, edges);
}
