#include "widgets/PictureStretch.h"
#include "widgets/PictureMemory.h"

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

        bool operator== (const SpanStepper& other) const noexcept
        {
            return n == other.n && numSteps == other.numSteps && step == other.step
                    && modulo == other.modulo && remainder == other.remainder;
        }

        int n = 0, numSteps = 1, step = 0, modulo = 0, remainder = 0;
    };

    /** A fill for the renderer's edge table: the stretched picture laid over one image. */
    static_assert (sizeof (juce::PixelARGB) == 4, "a resampled pixel is four bytes");
    static_assert (sizeof (juce::PixelRGB) == 3, "an RGB pixel is three bytes");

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
            generateEachPixel (&p, x, 1);
            pixelAt (x)->blend (p, (juce::uint32) (alphaLevel * extraAlpha) >> 8);
        }

        /** Where the picture's outline only partly covers pixels of the last column or row. */
        bool partialRight = false, partialBottom = false;

        /** Set when dest is transparent where the picture goes. */
        bool overNothing = false;

        void handleEdgeTablePixelFull (int x) noexcept
        {
            juce::PixelARGB p;
            generateEachPixel (&p, x, 1);
            pixelAt (x)->blend (p, (juce::uint32) extraAlpha);
        }

        void handleEdgeTableLine (int x, int width, int alphaLevel) noexcept
        {
            if (alphaLevel < 255)
                notePartial (x, width);

            alphaLevel = (alphaLevel * extraAlpha) >> 8;
            auto* d = pixelAt (x);

            if (bytesInSourceOrder && dest.pixelStride == channels && setRows (x, width))
            {
                auto* out = reinterpret_cast<juce::uint8*> (d);

                // over nothing at full opacity a blend leaves the resampled pixel as it is
                if (overNothing && alphaLevel >= 0xfe && channels == 4)
                {
                    combineRows (out, rows[(size_t) top].sums.data(), rows[(size_t) bottom].sums.data(), channels * width);
                    return;
                }

                // Nearly opaque, the renderer blends without weighing the source; weighing it
                // by 256 leaves it as it is.
                blendRows (out, width, (juce::uint16) (alphaLevel < 0xfe ? alphaLevel : 256));
                return;
            }

            if (span.size() < (size_t) width)
                span.resize ((size_t) width);

            generateEachPixel (span.data(), x, width);

            for (int i = 0; i < width; ++i, d = juce::addBytesToPointer (d, dest.pixelStride))
            {
                if (alphaLevel < 0xfe)
                    d->blend (span[(size_t) i], (juce::uint32) alphaLevel);
                else
                    d->blend (span[(size_t) i]);
            }
        }

        void handleEdgeTableLineFull (int x, int width) noexcept
        {
            handleEdgeTableLine (x, width, 255);
        }

    private:
        /** The bytes of a destination pixel, which are the first bytes of a source pixel, the
            fourth being the alpha, where the machine keeps the lowest byte first. */
        static constexpr int channels = (int) sizeof (DestPixel);

       #if JUCE_LITTLE_ENDIAN
        static constexpr bool bytesInSourceOrder = true;
       #else
        static constexpr bool bytesInSourceOrder = false;
       #endif

        /** The source columns under a span and how far each pixel lies towards the next one:
            the same for every row of a stretch, so worked out once. */
        struct Columns
        {
            SpanStepper walk;
            int width = -1;
            std::vector<int> left, right;       // byte offsets of the two source pixels in a row
            std::vector<juce::uint16> weight;   // the right one's, 0 .. 255
            std::vector<juce::uint16> channelWeight;    // the same for each channel
        };

        /** One source row weighted across at the columns, each sum 256 times a byte: the
            destination's channels of each pixel, and apart from them its alpha. */
        struct WeightedRow
        {
            int row = -1, columns = -1;
            std::vector<juce::uint16> sums, alphas;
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

        /** The renderer's walk through the source along the span (x, currentY) .. (x + width,
            currentY); true if it stays in one row. */
        bool walk (int x, int width, SpanStepper& xs, SpanStepper& ys) const noexcept
        {
            auto sx = (float) x + 0.5f, sy = (float) currentY + 0.5f;
            auto x1 = sx, y1 = sy;
            sx += (float) width;
            inverse.transformPoints (x1, y1, sx, sy);

            xs.set ((int) (x1 * 256.0f), (int) (sx * 256.0f), width, -128);
            ys.set ((int) (y1 * 256.0f), (int) (sy * 256.0f), width, -128);
            return (int) (y1 * 256.0f) == (int) (sy * 256.0f);
        }

        /** For a span that stays in one row: its columns, the two source rows weighted across
            and the weight of the lower one. False for a short span (a run's first pixel), which
            is not worth it. */
        bool setRows (int x, int width)
        {
            SpanStepper xs, ys;

            if (! walk (x, width, xs, ys) || width < minimumRowSpan)
                return false;

            const auto hiY = ys.n;
            auto loY = hiY >> 8;
            auto fy = hiY & 255;

            if (! juce::isPositiveAndBelow (loY, maxY))
            {
                loY = juce::jlimit (0, maxY, loY);
                fy = 0;
            }

            setColumns (xs, width);
            top = weightRow (loY, -1);
            bottom = fy != 0 ? weightRow (loY + 1, top) : top;
            bottomWeight = (juce::uint16) fy;
            return true;
        }

        /** Works out the columns of a span unless the last span had the same ones. */
        void setColumns (SpanStepper xs, int width)
        {
            if (columns.width == width && columns.walk == xs)
                return;

            columns.walk = xs;
            columns.width = width;
            ++columnsVersion;
            columns.left.resize ((size_t) width);
            columns.right.resize ((size_t) width);
            columns.weight.resize ((size_t) width);
            columns.channelWeight.resize ((size_t) (width * channels));

            for (int i = 0; i < width; ++i)
            {
                auto loX = xs.n >> 8;
                auto fx = xs.n & 255;
                xs.next();

                // outside the picture the renderer takes the edge pixel as it is
                if (! juce::isPositiveAndBelow (loX, maxX))
                {
                    loX = juce::jlimit (0, maxX, loX);
                    fx = 0;
                }

                columns.left[(size_t) i] = loX * src.pixelStride;
                columns.right[(size_t) i] = juce::jmin (loX + 1, maxX) * src.pixelStride;
                columns.weight[(size_t) i] = (juce::uint16) fx;

                for (int k = 0; k < channels; ++k)
                    columns.channelWeight[(size_t) (channels * i + k)] = (juce::uint16) fx;
            }
        }

        /** The index in rows of the source row weighted across at the columns, kept for the
            next destination rows that use it; the row at index inUse stays. */
        int weightRow (int row, int inUse)
        {
            for (int i = 0; i < 2; ++i)
                if (rows[(size_t) i].row == row && rows[(size_t) i].columns == columnsVersion)
                    return i;

            const auto index = nextRow != inUse ? nextRow : 1 - nextRow;
            nextRow = 1 - index;

            auto& r = rows[(size_t) index];
            r.row = row;
            r.columns = columnsVersion;
            const auto width = columns.width;
            r.sums.resize ((size_t) (width * channels));
            r.alphas.resize ((size_t) width);

            // The two source pixels of each column side by side with the others': the
            // destination's channels, and apart from them the alpha. (A pixel's fourth byte is
            // copied too and then overwritten by the next pixel's first where there are three.)
            // A column without weight reads its right pixel too, at no weight.
            const auto count = width * channels;
            leftBytes.resize ((size_t) count + 1);
            rightBytes.resize ((size_t) count + 1);
            leftAlphas.resize ((size_t) width);
            rightAlphas.resize ((size_t) width);
            const auto* source = src.getLinePointer (row);

            for (int i = 0; i < width; ++i)
            {
                const auto* p = source + columns.left[(size_t) i];
                const auto* q = source + columns.right[(size_t) i];
                std::memcpy (leftBytes.data() + channels * i, p, 4);
                std::memcpy (rightBytes.data() + channels * i, q, 4);
                leftAlphas[(size_t) i] = p[3];
                rightAlphas[(size_t) i] = q[3];
            }

            // each sum is at most 256 * 255, so it keeps to 16 bits
            weighAcross (r.sums.data(), leftBytes.data(), rightBytes.data(), columns.channelWeight.data(), count);
            weighAcross (r.alphas.data(), leftAlphas.data(), rightAlphas.data(), columns.weight.data(), width);

            return index;
        }

        /** The renderer's sums across a row: each pair of source bytes weighed by the right
            one's weight. */
        static void weighAcross (juce::uint16* out, const juce::uint8* p, const juce::uint8* q,
                                 const juce::uint16* weight, int count) noexcept
        {
            for (int i = 0; i < count; ++i)
                out[i] = (juce::uint16) ((256 - weight[i]) * p[i] + weight[i] * q[i]);
        }

        /** The renderer's bytes between two weighted rows: each sum weighed by its row, rounded,
            (256 * 128 + fTop * a + fBottom * b) >> 16.

            Worked out in 16 bits, which vectorise best: with a = 256 * aHigh + aLow (and b so),
            the weighed sum is 256 * high + low, where high = fTop * aHigh + fBottom * bHigh and
            low = fTop * aLow + fBottom * bLow, each at most 256 * 255 as fTop + fBottom = 256.
            The result is then (high + (low >> 8) + 128) >> 8; as it is at most 255, the sum
            before the last shift stays below 65536. */
        void combineRows (juce::uint8* out, const juce::uint16* a, const juce::uint16* b, int count) const noexcept
        {
            const auto fTop = (juce::uint16) (256 - bottomWeight), fBottom = bottomWeight;

            for (int i = 0; i < count; ++i)
            {
                const auto high = (juce::uint16) (fTop * (juce::uint16) (a[i] >> 8) + fBottom * (juce::uint16) (b[i] >> 8));
                const auto low = (juce::uint16) (fTop * (juce::uint16) (a[i] & 255) + fBottom * (juce::uint16) (b[i] & 255));
                out[i] = (juce::uint8) ((juce::uint16) (high + (low >> 8) + 128) >> 8);
            }
        }

        /** The resampled span blended over d as JUCE's PixelARGB / PixelRGB::blend (source,
            weight) blends each pixel, byte by byte: the source byte weighed, the destination's
            weighed by what the source's weighed alpha leaves, the sum clamped. A weight of 256
            is blend (source). */
        void blendRows (juce::uint8* d, int width, juce::uint16 weight)
        {
            const auto count = channels * width;

            if (bytes.size() < (size_t) count)
            {
                bytes.resize ((size_t) count);
                alphaBytes.resize ((size_t) width);
                keep.resize ((size_t) count);
            }

            const auto& a = rows[(size_t) top];
            const auto& b = rows[(size_t) bottom];
            combineRows (bytes.data(), a.sums.data(), b.sums.data(), count);
            combineRows (alphaBytes.data(), a.alphas.data(), b.alphas.data(), width);

            for (int i = 0; i < width; ++i)
            {
                const auto left = (juce::uint16) (256 - ((juce::uint16) (weight * alphaBytes[(size_t) i]) >> 8));

                for (int k = 0; k < channels; ++k)
                    keep[(size_t) (channels * i + k)] = left;
            }

            // every product is at most 256 * 255, so it keeps to 16 bits
            const auto* s = bytes.data();
            const auto* l = keep.data();

            for (int i = 0; i < count; ++i)
                d[i] = (juce::uint8) juce::jmin (255u, (juce::uint32) ((juce::uint16) (weight * s[i]) >> 8)
                                                        + (juce::uint32) ((juce::uint16) (l[i] * d[i]) >> 8));
        }

        /** The renderer's sums pixel by pixel, for a short span or one whose rows change along it
            (never for a stretch). */
        void generateEachPixel (juce::PixelARGB* out, int x, int width)
        {
            SpanStepper xs, ys;
            walk (x, width, xs, ys);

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
                std::array<juce::uint8, 4> pixel;

                for (int k = 0; k < 4; ++k)
                    pixel[(size_t) k] = (juce::uint8) ((256 * 128 + (256 - fy) * ((256 - fx) * p00[k] + fx * p10[k])
                                                          + fy * ((256 - fx) * p01[k] + fx * p11[k])) >> 16);

                std::memcpy (out + i, pixel.data(), 4);
            }
        }

        const juce::Image::BitmapData& dest;
        const juce::Image::BitmapData& src;
        const juce::AffineTransform inverse;
        const int extraAlpha, maxX, maxY, originX, originY;

        int currentY = 0;
        juce::uint8* line = nullptr;
        std::vector<juce::PixelARGB> span;
        std::vector<juce::uint8> bytes, alphaBytes, leftBytes, rightBytes, leftAlphas, rightAlphas;
        std::vector<juce::uint16> keep;
        Columns columns;
        int columnsVersion = 0;
        std::array<WeightedRow, 2> rows;
        int nextRow = 0, top = 0, bottom = 0;
        juce::uint16 bottomWeight = 0;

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
    stretched.image = PictureMemory::make (juce::Image::ARGB, w, h, true);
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

void PictureStretch::Kept::lay (juce::Graphics& g, const juce::Component& component, const juce::Image& source, juce::uint8 opacity)
{
    const auto w = component.getWidth(), h = component.getHeight();
    const auto place = component.getTopLevelComponent()->getLocalPoint (&component, juce::Point<int>());
    const auto oneToOne = g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;

    if (oneToOne && (stretched.image.getWidth() != w || stretched.image.getHeight() != h
                      || stretched.source != source || origin != place))
    {
        stretched = stretchAt (source, w, h, place);
        origin = place;
    }

    if (oneToOne && stretched.isValid())
    {
        layStretched (g, stretched, opacity);
    }
    else
    {
        g.setColour (juce::Colours::black.withAlpha (opacity));
        g.drawImage (source, 0, 0, w, h, 0, 0, source.getWidth(), source.getHeight());
    }
}
