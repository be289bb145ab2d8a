#include "widgets/PictureStretch.h"

#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

namespace
{
    /** The renderer's walk from one end of a span to the other, in 1/256 pixels. */
    struct SpanStepper
    {
        void set (int n1, int n2, int steps, int offset) noexcept
        {
            numSteps = steps;
            step = (n2 - n1) / numSteps;
            remainder = modulo = (n2 - n1) % numSteps;
            n = n1 + offset;

            if (modulo <= 0)
            {
                modulo += numSteps;
                remainder += numSteps;
                --step;
            }

            modulo -= numSteps;
        }

        void next() noexcept
        {
            modulo += remainder;
            n += step;

            if (modulo > 0)
            {
                modulo -= numSteps;
                ++n;
            }
        }

        int n = 0, numSteps = 1, step = 0, modulo = 0, remainder = 0;
    };

    /** A fill for the renderer's edge table: the stretched picture laid over one image. */
    static_assert (sizeof (juce::PixelARGB) == 4, "a resampled pixel is four bytes");

    template <class DestPixel>
    class StretchFill
    {
    public:
        /** origin: where dest's top left lies in the renderer's pixels. */
        StretchFill (const juce::Image::BitmapData& d, const juce::Image::BitmapData& s,
                     const juce::AffineTransform& transform, int alpha, juce::Point<int> origin = {})
            : dest (d), src (s), inverse (transform.inverted()), extraAlpha (alpha + 1),
              maxX (s.width - 1), maxY (s.height - 1), originX (origin.x), originY (origin.y)
        {
        }

        void setEdgeTableYPos (int y) noexcept
        {
            currentY = y;
            line = dest.getLinePointer (y - originY);
        }

        void handleEdgeTablePixel (int x, int alphaLevel) noexcept
        {
            notePartial (x, 1);
            juce::PixelARGB p;
            generate (&p, x, 1);
            pixelAt (x)->blend (p, (juce::uint32) (alphaLevel * extraAlpha) >> 8);
        }

        /** Where the picture's outline only partly covers pixels of the last column or row. */
        bool partialRight = false, partialBottom = false;

        /** Set when dest is transparent where the picture goes. */
        bool overNothing = false;

        void handleEdgeTablePixelFull (int x) noexcept
        {
            juce::PixelARGB p;
            generate (&p, x, 1);
            pixelAt (x)->blend (p, (juce::uint32) extraAlpha);
        }

        void handleEdgeTableLine (int x, int width, int alphaLevel) noexcept
        {
            if (alphaLevel < 255)
                notePartial (x, width);

            if (span.size() < (size_t) width)
                span.resize ((size_t) width);

            generate (span.data(), x, width);

            alphaLevel = (alphaLevel * extraAlpha) >> 8;
            auto* d = pixelAt (x);
            const auto stride = dest.pixelStride;

            // over nothing at full opacity a blend leaves the resampled pixel as it is
            if (overNothing && alphaLevel >= 0xfe)
            {
                if constexpr (std::is_same_v<DestPixel, juce::PixelARGB>)
                {
                    jassert (stride == (int) sizeof (juce::PixelARGB));
                    std::memcpy (d, span.data(), (size_t) width * sizeof (juce::PixelARGB));
                    return;
                }
            }

            if (alphaLevel < 0xfe)
            {
                for (int i = 0; i < width; ++i, d = juce::addBytesToPointer (d, stride))
                    d->blend (span[(size_t) i], (juce::uint32) alphaLevel);
            }
            else
            {
                for (int i = 0; i < width; ++i, d = juce::addBytesToPointer (d, stride))
                    d->blend (span[(size_t) i]);
            }
        }

        void handleEdgeTableLineFull (int x, int width) noexcept
        {
            handleEdgeTableLine (x, width, 255);
        }

    private:
        /** One source row weighted across for a span: four sums a pixel, each 256 times a byte. */
        struct WeightedRow
        {
            int row = -1, spanX = 0, spanWidth = 0;
            std::vector<juce::uint32> sums;
        };

        void notePartial (int x, int width) noexcept
        {
            partialRight = partialRight || x + width - originX >= dest.width;
            partialBottom = partialBottom || currentY - originY >= dest.height - 1;
        }

        DestPixel* pixelAt (int x) const noexcept
        {
            return reinterpret_cast<DestPixel*> (line + (x - originX) * dest.pixelStride);
        }

        const juce::uint8* sourcePixel (int x, int y) const noexcept
        {
            return src.getPixelPointer (x, y);
        }

        /** The renderer's resampled pixels of the span (x, currentY) .. (x + width, currentY). */
        void generate (juce::PixelARGB* out, int x, int width)
        {
            auto sx = (float) x + 0.5f, sy = (float) currentY + 0.5f;
            auto x1 = sx, y1 = sy;
            sx += (float) width;
            inverse.transformPoints (x1, y1, sx, sy);

            SpanStepper xs, ys;
            xs.set ((int) (x1 * 256.0f), (int) (sx * 256.0f), width, -128);
            ys.set ((int) (y1 * 256.0f), (int) (sy * 256.0f), width, -128);

            // a short span (a run's first pixel) is not worth weighting rows for
            if ((int) (y1 * 256.0f) != (int) (sy * 256.0f) || width < minimumRowSpan)
            {
                generateEachPixel (out, xs, ys, width);
                return;
            }

            // One source row pair and one vertical weight for the whole span.
            const auto hiY = ys.n;
            auto loY = hiY >> 8;
            juce::uint32 fy = (juce::uint32) (hiY & 255);

            if (! juce::isPositiveAndBelow (loY, maxY))
            {
                loY = juce::jlimit (0, maxY, loY);
                fy = 0;
            }

            if (columns.size() < (size_t) width)
                columns.resize ((size_t) width);

            for (int i = 0; i < width; ++i)
            {
                columns[(size_t) i] = xs.n;
                xs.next();
            }

            const auto& top = weightedRow (loY, x, width);
            const auto& bottom = fy != 0 ? weightedRow (loY + 1, x, width) : top;
            const auto fTop = 256 - fy;

            // the pixel's bytes in the order the sums were taken from the source's
            auto* bytes = reinterpret_cast<juce::uint8*> (out);
            const auto* a = top.sums.data();
            const auto* b = bottom.sums.data();

            for (int i = 0; i < 4 * width; ++i)
                bytes[i] = (juce::uint8) ((256 * 128 + fTop * a[i] + fy * b[i]) >> 16);
        }

        /** The source row weighted across at the columns of the span starting at spanX; kept
            for the next destination rows that use it. */
        const WeightedRow& weightedRow (int row, int spanX, int width)
        {
            for (auto& r : rows)
                if (r.row == row && r.spanX == spanX && r.spanWidth == width)
                    return r;

            auto& r = rows[nextRow];
            nextRow = 1 - nextRow;

            r.row = row;
            r.spanX = spanX;
            r.spanWidth = width;
            r.sums.resize ((size_t) width * 4);

            for (int i = 0; i < width; ++i)
            {
                const auto hiX = columns[(size_t) i];
                auto loX = hiX >> 8;
                juce::uint32 fx = (juce::uint32) (hiX & 255);

                if (! juce::isPositiveAndBelow (loX, maxX))
                {
                    loX = juce::jlimit (0, maxX, loX);
                    fx = 0;
                }

                const auto* p = sourcePixel (loX, row);
                auto* s = r.sums.data() + 4 * i;

                if (fx == 0)
                {
                    for (int k = 0; k < 4; ++k)
                        s[k] = 256u * p[k];
                }
                else
                {
                    const auto* q = p + src.pixelStride;

                    for (int k = 0; k < 4; ++k)
                        s[k] = (256u - fx) * p[k] + fx * q[k];
                }
            }

            return r;
        }

        /** A short span, or one whose rows change along it (never for a stretch): the renderer's
            sums pixel by pixel. */
        void generateEachPixel (juce::PixelARGB* out, SpanStepper& xs, SpanStepper& ys, int width)
        {
            for (int i = 0; i < width; ++i)
            {
                auto loX = xs.n >> 8, loY = ys.n >> 8;
                juce::uint32 fx = (juce::uint32) (xs.n & 255), fy = (juce::uint32) (ys.n & 255);
                xs.next();
                ys.next();

                if (! juce::isPositiveAndBelow (loX, maxX))
                {
                    loX = juce::jlimit (0, maxX, loX);
                    fx = 0;
                }

                if (! juce::isPositiveAndBelow (loY, maxY))
                {
                    loY = juce::jlimit (0, maxY, loY);
                    fy = 0;
                }

                const auto* p00 = sourcePixel (loX, loY);
                const auto* p10 = fx != 0 ? p00 + src.pixelStride : p00;
                const auto* p01 = fy != 0 ? p00 + src.lineStride : p00;
                const auto* p11 = fy != 0 ? p10 + src.lineStride : p10;
                std::array<juce::uint8, 4> bytes;

                for (int k = 0; k < 4; ++k)
                    bytes[(size_t) k] = (juce::uint8) ((256 * 128 + (256 - fy) * ((256 - fx) * p00[k] + fx * p10[k])
                                                          + fy * ((256 - fx) * p01[k] + fx * p11[k])) >> 16);

                std::memcpy (out + i, bytes.data(), 4);
            }
        }

        const juce::Image::BitmapData& dest;
        const juce::Image::BitmapData& src;
        const juce::AffineTransform inverse;
        const int extraAlpha, maxX, maxY, originX, originY;

        int currentY = 0;
        juce::uint8* line = nullptr;
        std::vector<juce::PixelARGB> span;
        std::vector<int> columns;
        std::array<WeightedRow, 2> rows;
        int nextRow = 0;

        static constexpr int minimumRowSpan = 8;
    };
}

namespace
{
    /** What Graphics::drawImage hands the renderer for the whole of source over (0, 0, w, h),
        in a context whose origin lies at origin. */
    juce::AffineTransform stretchTransform (const juce::Image& source, int w, int h, juce::Point<int> origin)
    {
        return juce::AffineTransform::scale ((float) w / (float) source.getWidth(), (float) h / (float) source.getHeight())
                   .translated (0.0f, 0.0f)
                   .translated (origin);
    }

    bool isStretch (const juce::AffineTransform& t)
    {
        // a picture at (nearly) its own size is copied, not stretched
        const auto nearlyOne = [] (float scale) { return std::abs (scale - 1.0f) < 0.002f; };
        return ! (nearlyOne (t.mat00) && nearlyOne (t.mat11)) && ! t.isSingularity();
    }

    /** The region the renderer fills: the clip (area, one rectangle) cut to the picture's outline. */
    juce::EdgeTable fillRegion (juce::Rectangle<int> area, const juce::Image& source, const juce::AffineTransform& t)
    {
        juce::Path outline;
        outline.addRectangle (source.getBounds());

        juce::EdgeTable region { juce::RectangleList<int> (area) };
        const juce::EdgeTable picture (region.getMaximumBounds(), outline, t);
        region.clipToEdgeTable (picture);
        return region;
    }
}

bool PictureStretch::drawOver (juce::Image& dest, const juce::Image& source, juce::uint8 opacity)
{
    if (! dest.isValid() || ! source.isValid() || source.getFormat() != juce::Image::ARGB
         || (dest.getFormat() != juce::Image::ARGB && dest.getFormat() != juce::Image::RGB))
        return false;

    const auto transform = stretchTransform (source, dest.getWidth(), dest.getHeight(), {});

    if (! isStretch (transform))
        return false;

    auto region = fillRegion (dest.getBounds(), source, transform);

    if (region.isEmpty())
        return true;

    const juce::Image::BitmapData destData (dest, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData srcData (source, juce::Image::BitmapData::readOnly);

    if (destData.pixelFormat == juce::Image::ARGB)
    {
        StretchFill<juce::PixelARGB> fill (destData, srcData, transform, opacity);
        region.iterate (fill);
    }
    else
    {
        StretchFill<juce::PixelRGB> fill (destData, srcData, transform, opacity);
        region.iterate (fill);
    }

    return true;
}

PictureStretch::Stretched PictureStretch::stretchAt (const juce::Image& source, int w, int h, juce::Point<int> origin)
{
    if (w <= 0 || h <= 0 || ! source.isValid() || source.getFormat() != juce::Image::ARGB)
        return {};

    const auto transform = stretchTransform (source, w, h, origin);

    if (! isStretch (transform))
        return {};

    Stretched stretched;
    stretched.source = source;
    stretched.image = juce::Image (juce::Image::ARGB, w, h, true);
    auto region = fillRegion ({ origin.x, origin.y, w, h }, source, transform);

    if (! region.isEmpty())
    {
        const juce::Image::BitmapData destData (stretched.image, juce::Image::BitmapData::readWrite);
        const juce::Image::BitmapData srcData (source, juce::Image::BitmapData::readOnly);
        StretchFill<juce::PixelARGB> fill (destData, srcData, transform, 0xff, origin);
        fill.overNothing = true;
        region.iterate (fill);
        stretched.partialRight = fill.partialRight;
        stretched.partialBottom = fill.partialBottom;
    }

    return stretched;
}

void PictureStretch::layStretched (juce::Graphics& g, const Stretched& stretched, juce::uint8 opacity)
{
    const auto w = stretched.image.getWidth(), h = stretched.image.getHeight();

    if (w <= 0 || h <= 0)
        return;

    // The renderer weighs a fully covered pixel by the opacity the same way whether the picture
    // was stretched or not. Where the outline covers the last column or row only in part, the
    // renderer lays those pixels itself, as the stretch would.
    const auto keptW = stretched.partialRight ? w - 1 : w;
    const auto keptH = stretched.partialBottom ? h - 1 : h;

    g.setColour (juce::Colours::black.withAlpha (opacity));

    if (keptW > 0 && keptH > 0)
        g.drawImageAt (keptW == w && keptH == h ? stretched.image : stretched.image.getClippedImage ({ 0, 0, keptW, keptH }), 0, 0);

    const auto& source = stretched.source;

    for (auto edge : { juce::Rectangle<int> (keptW, 0, w - keptW, keptH), juce::Rectangle<int> (0, keptH, w, h - keptH) })
    {
        if (edge.isEmpty())
            continue;

        juce::Graphics::ScopedSaveState state (g);

        if (g.reduceClipRegion (edge))
            g.drawImage (source, 0, 0, w, h, 0, 0, source.getWidth(), source.getHeight());
    }
}
