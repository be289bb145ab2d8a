/*
 * Checks the picture encoding. encode turns premultiplied BGRA pixels into a header followed by
 * packed or stored data, readHeader and decode turn it back, and EmbeddedPictures::decode builds a
 * JUCE image from the same bytes. The test pictures come from functions of (x, y) in roundTrips,
 * turned into bytes by makePixels. Every case must come back byte for byte, in both packings and
 * at a wider row stride, and damaged headers or packed data must be refused by both decoders.
 */
#include "widgets/EmbeddedPictures.h"
#include "widgets/PictureFormat.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    using ByteVector = std::vector<uint8_t>;

    /** width x height premultiplied B, G, R, A pixels made by a function of (x, y). */
    ByteVector makePixels (uint32_t width, uint32_t height, const std::function<juce::PixelARGB (uint32_t, uint32_t)>& f)
    {
        // Rows follow one another without padding, four bytes per pixel, premultiplied the way
        // juce::PixelARGB does it.
        ByteVector pixels;

        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
            {
                auto p = f (x, y);
                p.premultiply();
                pixels.insert (pixels.end(), { p.getBlue(), p.getGreen(), p.getRed(), p.getAlpha() });
            }

        return pixels;
    }

    ByteVector decodeAll (const ByteVector& encoded, bool& ok)
    {
        PictureFormat::Header header;
        // If the header cannot be read, ok stays false and the result is empty.
        ok = PictureFormat::readHeader (encoded.data(), encoded.size(), header);

        if (! ok)
            return {};

        // The output buffer is exactly width * height * 4 bytes, with rows width * 4 apart; ok
        // reports whether decode succeeded.
        ByteVector out ((size_t) header.width * header.height * 4);
        ok = PictureFormat::decode (encoded.data(), encoded.size(), out.data(), (size_t) header.width * 4);
        return out;
    }

    struct RoundTrip
    {
        const char* name;
        uint32_t width, height;
        std::function<juce::PixelARGB (uint32_t, uint32_t)> pixel;
    };

    const RoundTrip roundTrips[] =
    {
        { "one pixel", 1, 1, [] (uint32_t, uint32_t) { return juce::PixelARGB (200, 10, 20, 30); } },
        { "transparent", 40, 3, [] (uint32_t, uint32_t) { return juce::PixelARGB (0, 0, 0, 0); } },
        { "one long run", 700, 400, [] (uint32_t, uint32_t) { return juce::PixelARGB (255, 30, 30, 32); } },
        { "gradient", 300, 7, [] (uint32_t x, uint32_t y) { return juce::PixelARGB ((juce::uint8) (255 - y), (juce::uint8) x, (juce::uint8) (x / 2), 9); } },
        { "noise", 67, 61, [] (uint32_t x, uint32_t y)
          {
              // A fixed integer hash of the position, so each run produces the same noisy pixels,
              // with few repeats.
              auto h = (x * 73856093u) ^ (y * 19349663u);
              h ^= h >> 13;
              h *= 0x5bd1e995u;
              return juce::PixelARGB ((juce::uint8) (h >> 24), (juce::uint8) (h >> 16), (juce::uint8) (h >> 8), (juce::uint8) h);
          } },
        { "stripes", 33, 90, [] (uint32_t x, uint32_t) { return juce::PixelARGB (255, (juce::uint8) (x % 3 * 90), 0, (juce::uint8) (x % 5)); } },
    };
}

TEST (PictureFormat, PicturesComeBackExactly)
{
    for (const auto& c : roundTrips)
    {
        SCOPED_TRACE (c.name);
        const auto pixels = makePixels (c.width, c.height, c.pixel);
        const auto encoded = PictureFormat::encode (pixels, c.width, c.height);

        bool ok = false;
        EXPECT_EQ (decodeAll (encoded, ok), pixels);
        EXPECT_TRUE (ok);

        // stored as they are, the pixels are found in place
        const auto stored = PictureFormat::encode (pixels, c.width, c.height, PictureFormat::stored);
        EXPECT_EQ (decodeAll (stored, ok), pixels);
        EXPECT_TRUE (ok);
        // With stored packing the pixels follow the header directly, so getStoredPixels points
        // just past headerSize; for packed data it gives nullptr.
        ASSERT_EQ (PictureFormat::getStoredPixels (stored.data(), stored.size()), stored.data() + PictureFormat::headerSize);
        EXPECT_EQ (PictureFormat::getStoredPixels (encoded.data(), encoded.size()), nullptr);

        // into an image with wider rows, and as the plug-in decodes it
        PictureFormat::Header header;
        ASSERT_TRUE (PictureFormat::readHeader (encoded.data(), encoded.size(), header));
        // Each row gets 12 extra bytes filled with 0xee, and decoding must not write into them.
        ByteVector wide ((size_t) c.width * 4 * c.height + 12 * c.height, 0xee);
        ASSERT_TRUE (PictureFormat::decode (encoded.data(), encoded.size(), wide.data(), (size_t) c.width * 4 + 12));

        auto image = EmbeddedPictures::decode (encoded.data(), encoded.size());
        ASSERT_TRUE (image.isValid());
        ASSERT_EQ (image.getBounds(), juce::Rectangle<int> ((int) c.width, (int) c.height));

        const juce::Image::BitmapData imagePixels (image, juce::Image::BitmapData::readOnly);

        for (uint32_t y = 0; y < c.height; ++y)
        {
            EXPECT_EQ (std::memcmp (wide.data() + y * (c.width * 4 + 12), pixels.data() + y * c.width * 4, c.width * 4), 0);
            // The first padding byte after each row must still be 0xee.
            EXPECT_EQ (wide[y * (c.width * 4 + 12) + c.width * 4], 0xee);

            // Every seventh pixel of each image row is compared with the premultiplied source
            // pixel.
            for (uint32_t x = 0; x < c.width; x += 7)
            {
                auto expected = c.pixel (x, y);
                expected.premultiply();
                const auto* decoded = reinterpret_cast<const juce::PixelARGB*> (imagePixels.getPixelPointer ((int) x, (int) y));
                EXPECT_EQ (decoded->getNativeARGB(), expected.getNativeARGB());
            }
        }
    }
}

TEST (PictureFormat, RunsAndGradientsPackSmall)
{
    const auto run = makePixels (700, 400, roundTrips[2].pixel);
    const auto gradient = makePixels (300, 7, roundTrips[3].pixel);

    // The uniform 700 by 400 picture has 1,120,000 bytes and must pack under 5,600; the 300 by 7
    // gradient's 8,400 bytes must pack under 2,100.
    EXPECT_LT (PictureFormat::encode (run, 700, 400).size(), run.size() / 200);
    EXPECT_LT (PictureFormat::encode (gradient, 300, 7).size(), gradient.size() / 4);
}

TEST (PictureFormat, PremultipliesAsTheRenderer)
{
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; c += 3)
        {
            const uint8_t rgba[] = { (uint8_t) c, (uint8_t) (255 - c), (uint8_t) (c / 2), (uint8_t) a };
            uint8_t bgra[4] {};
            // The input is RGBA and the output BGRA; for every alpha and every third channel
            // value, the result must match juce::PixelARGB::premultiply.
            PictureFormat::premultiplyRgba (rgba, bgra);

            juce::PixelARGB expected ((juce::uint8) a, rgba[0], rgba[1], rgba[2]);
            expected.premultiply();

            ASSERT_EQ (bgra[0], expected.getBlue()) << a << " " << c;
            ASSERT_EQ (bgra[1], expected.getGreen()) << a << " " << c;
            ASSERT_EQ (bgra[2], expected.getRed()) << a << " " << c;
            ASSERT_EQ (bgra[3], expected.getAlpha()) << a << " " << c;
        }
}

TEST (PictureFormat, DamagedDataIsRefused)
{
    const auto pixels = makePixels (50, 20, roundTrips[3].pixel);
    const auto good = PictureFormat::encode (pixels, 50, 20);

    struct Damage
    {
        const char* name;
        std::function<void (ByteVector&)> apply;
    };

    // Writes v as four bytes, lowest first, at the given offset.
    auto set32 = [] (ByteVector& b, size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + (size_t) i] = (uint8_t) (v >> (8 * i));
    };

    // The header fields touched here are the mark at 0, version at 4, filter at 5, packing at 6,
    // width at 8, height at 12 and packed size at 16. The "stored" cases set the packing byte to
    // 1, once with a filter and once without one. A height of 21 or a width of 49 no longer
    // matches the 50 by 20 pixels that were packed.
    const Damage damages[] =
    {
        { "empty", [] (ByteVector& b) { b.clear(); } },
        { "short header", [] (ByteVector& b) { b.resize (PictureFormat::headerSize - 1); } },
        { "wrong mark", [] (ByteVector& b) { b[0] = 'P'; } },
        { "wrong version", [] (ByteVector& b) { b[4] = 2; } },
        { "unknown filter", [] (ByteVector& b) { b[5] = 7; } },
        { "unknown packing", [] (ByteVector& b) { b[6] = 2; } },
        { "stored with a filter", [] (ByteVector& b) { b[5] = 1; b[6] = 1; } },
        { "stored but short", [=] (ByteVector& b) { b[5] = 0; b[6] = 1; } },
        { "no width", [=] (ByteVector& b) { set32 (b, 8, 0); } },
        { "huge height", [=] (ByteVector& b) { set32 (b, 12, 0x40000000); } },
        { "packed size beyond the data", [=] (ByteVector& b) { set32 (b, 16, (uint32_t) b.size()); } },
        { "cut short", [=] (ByteVector& b) { b.resize (b.size() - 9); set32 (b, 16, (uint32_t) (b.size() - PictureFormat::headerSize)); } },
        { "too tall for its pixels", [=] (ByteVector& b) { set32 (b, 12, 21); } },
        { "too narrow for its pixels", [=] (ByteVector& b) { set32 (b, 8, 49); } },
        { "a match before the start", [=] (ByteVector& b)
          {
              // a first sequence of one literal and a match 300 bytes back
              ByteVector packed { 0x10, 0x42, 0x2c, 0x01 };
              // The header is kept, the packed data is replaced, and the packed size at 16 is set
              // to match.
              b.resize (PictureFormat::headerSize);
              b.insert (b.end(), packed.begin(), packed.end());
              set32 (b, 16, (uint32_t) packed.size());
          } },
        { "a length that runs out", [=] (ByteVector& b)
          {
              ByteVector packed { 0xf0, 255, 255 };
              b.resize (PictureFormat::headerSize);
              b.insert (b.end(), packed.begin(), packed.end());
              set32 (b, 16, (uint32_t) packed.size());
          } },
    };

    for (const auto& d : damages)
    {
        SCOPED_TRACE (d.name);
        auto bytes = good;
        d.apply (bytes);

        bool ok = true;
        // Both decoders must refuse every damaged copy.
        decodeAll (bytes, ok);
        EXPECT_FALSE (ok);
        EXPECT_FALSE (EmbeddedPictures::decode (bytes.data(), bytes.size()).isValid());
    }

    // any single damaged byte of the packed pixels: refused or decoded, never outside the buffer
    for (size_t i = PictureFormat::headerSize; i < good.size(); ++i)
    {
        // In a fresh copy, each byte after the header in turn is flipped with 0x5a; no result is
        // checked, so each decode only has to return.
        auto bytes = good;
        bytes[i] ^= 0x5a;
        EmbeddedPictures::decode (bytes.data(), bytes.size());
    }
}
