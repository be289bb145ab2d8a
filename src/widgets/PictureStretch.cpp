#include "widgets/PictureStretch.h"

#include <array>
#include <cmath>
#include <cstring>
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
        StretchFill (const juce::Image::BitmapData& d, const juce::Image::BitmapData& s,
                     const juce::AffineTransform& transform, int alpha)
            : dest (d), src (s), inverse (transform.inverted()), extraAlpha (alpha + 1),
              maxX (s.width - 1), maxY (s.height - 1)
        {
        }

        void setEdgeTableYPos (int y) noexcept
        {
            currentY = y;
            line = dest.getLinePointer (y);
        }

        void handleEdgeTablePixel (int x, int alphaLevel) noexcept
        {
            juce::PixelARGB p;
            generate (&p, x, 1);
            pixelAt (x)->blend (p, (juce::uint32) (alphaLevel * extraAlpha) >> 8);
        }

        void handleEdgeTablePixelFull (int x) noexcept
        {
            juce::PixelARGB p;
            generate (&p, x, 1);
            pixelAt (x)->blend (p, (juce::uint32) extraAlpha);
        }

        void handleEdgeTableLine (int x, int width, int alphaLevel) noexcept
        {
            if (span.size() < (size_t) width)
                span.resize ((size_t) width);

            generate (span.data(), x, width);

            alphaLevel = (alphaLevel * extraAlpha) >> 8;
            auto* d = pixelAt (x);
            const auto stride = dest.pixelStride;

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

        DestPixel* pixelAt (int x) const noexcept
        {
            return reinterpret_cast<DestPixel*> (line + x * dest.pixelStride);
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
        const int extraAlpha, maxX, maxY;

        int currentY = 0;
        juce::uint8* line = nullptr;
        std::vector<juce::PixelARGB> span;
        std::vector<int> columns;
        std::array<WeightedRow, 2> rows;
        int nextRow = 0;

        static constexpr int minimumRowSpan = 8;
    };
}

bool PictureStretch::drawOver (juce::Image& dest, const juce::Image& source, juce::uint8 opacity)
{
    if (! dest.isValid() || ! source.isValid() || source.getFormat() != juce::Image::ARGB
         || (dest.getFormat() != juce::Image::ARGB && dest.getFormat() != juce::Image::RGB))
        return false;

    const auto w = dest.getWidth(), h = dest.getHeight();

    // what Graphics::drawImage hands the renderer, and the region it then fills
    const auto transform = juce::AffineTransform::scale ((float) w / (float) source.getWidth(),
                                                         (float) h / (float) source.getHeight())
                               .translated (0.0f, 0.0f);

    // a picture at (nearly) its own size is copied, not stretched
    const auto nearlyOne = [] (float scale) { return std::abs (scale - 1.0f) < 0.002f; };

    if (nearlyOne (transform.mat00) && nearlyOne (transform.mat11))
        return false;

    if (transform.isSingularity())
        return true;

    juce::Path outline;
    outline.addRectangle (source.getBounds());

    juce::EdgeTable region { juce::RectangleList<int> (dest.getBounds()) };
    const juce::EdgeTable picture (region.getMaximumBounds(), outline, transform);
    region.clipToEdgeTable (picture);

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
