/*
 * Tests check the compiled-in picture table. Every entry must decode to an ARGB image of its
 * recorded size whose frames fit, and the listed pictures must have their expected sizes and
 * filmstrip layout. Lookup by name must be exact, and repeated loads must share one cached image.
 * Decoding must match the PNG files kept beside the data, and a stored picture's pixels must be
 * read straight from the embedded bytes until something writes to them.
 */
#include "widgets/EmbeddedPictures.h"
#include "support/PictureTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    // the pictures the painters and value controls draw, by role and pixel size
    const std::vector<PictureTable::ListedPicture> listedPictures = {
        { "frameCornerTopLeft", 10, 10, 1, 10, 10 },
        { "frameCornerTopRight", 10, 10, 1, 10, 10 },
        { "frameCornerBottomRight", 10, 10, 1, 10, 10 },
        { "frameCornerBottomLeft", 10, 10, 1, 10, 10 },
        { "frameStripTop", 267, 4, 1, 267, 267 },
        { "frameStripBottom", 267, 4, 1, 267, 267 },
        { "frameStripLeft", 4, 425, 1, 4, 4 },
        { "frameStripRight", 4, 425, 1, 4, 4 },
        { "panelEdgeTop", 50, 7, 1, 50, 50 },
        { "panelEdgeBottom", 50, 7, 1, 50, 50 },
        { "panelEdgeLeft", 7, 50, 1, 7, 7 },
        { "panelEdgeRight", 7, 50, 1, 7, 7 },
        { "panelCornerTopLeft", 7, 7, 1, 7, 7 },
        { "panelCornerTopRight", 7, 7, 1, 7, 7 },
        { "panelCornerBottomLeft", 7, 7, 1, 7, 7 },
        { "panelCornerBottomRight", 7, 7, 1, 7, 7 },
        { "brushedMetal", 1009, 114, 1, 1009, 1009 },
        { "tintOverlay", 953, 253, 1, 953, 953 },
        { "progPanelCapLeft", 12, 26, 1, 12, 12 },
        { "progPanelCapRight", 12, 26, 1, 12, 12 },
        { "knobShadow", 48, 48, 1, 48, 48 },
        { "knobStrip", 2584, 46, 55, 46, 47 },
        { "knobStripAlt", 2584, 46, 55, 46, 47 },
        { "valueBox", 36, 13, 1, 36, 36 },
    };
}

TEST (EmbeddedPictures, EveryPictureDecodesInItsDescribedSizeAndFramesFit)
{
    ASSERT_GT (EmbeddedPictures::getNumPictures(), 0);

    for (int i = 0; i < EmbeddedPictures::getNumPictures(); ++i)
    {
        const auto& entry = EmbeddedPictures::getEntry (i);
        SCOPED_TRACE (entry.name);

        // The byte count is read through the size pointer; the bytes start at entry.data.
        auto image = EmbeddedPictures::decode (entry.data, (size_t) *entry.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
        EXPECT_EQ (image.getWidth(), entry.width);
        EXPECT_EQ (image.getHeight(), entry.height);
        EXPECT_GE (entry.frames, 1);
        // The last frame's right edge, (frames - 1) × pitch + frameWidth, must not pass the
        // picture's width.
        EXPECT_LE ((entry.frames - 1) * entry.pitch + entry.frameWidth, entry.width);
    }
}

TEST (EmbeddedPictures, TheListedPicturesExistWithTheirSizesAndFilmstripLayout)
{
    // Each listed row gives name, width, height, frame count and two frame measures; for the knob
    // strips, 55 frames of 46 pixels placed 47 apart end at 54 × 47 + 46 = 2584, their full width.
    PictureTable::expectPictures (listedPictures);
}

TEST (EmbeddedPictures, LoadingGoesThroughTheImageCacheSoAPictureIsDecodedOnce)
{
    auto first = EmbeddedPictures::load ("knobStrip");
    auto second = EmbeddedPictures::load ("knobStrip");
    // Equal pixel-data pointers show that both loads share one cached image rather than two
    // separate decodes.
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
}

TEST (EmbeddedPictures, EveryPictureIsFoundByItsName)
{
    for (int i = 0; i < EmbeddedPictures::getNumPictures(); ++i)
        EXPECT_EQ (EmbeddedPictures::find (EmbeddedPictures::getEntry (i).name), &EmbeddedPictures::getEntry (i));
}

TEST (EmbeddedPictures, UnknownNamesAreNotFound)
{
    EXPECT_EQ (EmbeddedPictures::find ("aaa"), nullptr);
    EXPECT_EQ (EmbeddedPictures::find ("zzzz"), nullptr);
    // A prefix of an existing name is not a match.
    EXPECT_EQ (EmbeddedPictures::find ("knobStri"), nullptr);
    EXPECT_EQ (EmbeddedPictures::find ("noSuchPicture"), nullptr);
    EXPECT_EQ (EmbeddedPictures::find (""), nullptr);
}

TEST (EmbeddedPictures, EveryPictureDecodesToThePixelsOfItsPngFile)
{
    // The generator leaves a PNG of each picture beside the embedded data: the embedded form
    // must give exactly what the framework's PNG reader makes of it.
    const juce::File folder (NV8_PICTURE_DIR);

    for (int i = 0; i < EmbeddedPictures::getNumPictures(); ++i)
    {
        const auto& entry = EmbeddedPictures::getEntry (i);
        SCOPED_TRACE (entry.name);

        auto fromPng = juce::ImageFileFormat::loadFrom (folder.getChildFile (juce::String (entry.name) + ".png"));
        auto embedded = EmbeddedPictures::load (entry.name);
        ASSERT_TRUE (fromPng.isValid());
        ASSERT_EQ (embedded.getBounds(), fromPng.getBounds());
        ASSERT_EQ (embedded.getFormat(), fromPng.getFormat());

        const juce::Image::BitmapData a (embedded, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (fromPng, juce::Image::BitmapData::readOnly);
        int differing = 0;

        for (int y = 0; y < a.height; ++y)
            differing += std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) a.width * 4) != 0 ? 1 : 0;

        EXPECT_EQ (differing, 0);
    }
}

TEST (EmbeddedPictures, AStoredPictureIsDrawnFromTheDataAndCopiedOnlyWhenWrittenTo)
{
    const auto* entry = EmbeddedPictures::find ("aboutPicture");
    ASSERT_NE (entry, nullptr);
    const auto* begin = entry->data;
    const auto* end = entry->data + *entry->size;
    // True when the image's pixel pointer lies inside the embedded bytes, meaning the pixels were
    // not copied out.
    auto inEmbeddedData = [&] (const juce::Image& image)
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        return pixels.data >= begin && pixels.data < end;
    };

    juce::Colour original;

    {
        auto picture = EmbeddedPictures::load ("aboutPicture");
        original = picture.getPixelAt (250, 100);
        EXPECT_TRUE (inEmbeddedData (picture));

        // a copy drawn on leaves the picture as it was
        auto copy = picture.createCopy();
        juce::Graphics (copy).fillAll (juce::Colours::red);
        EXPECT_EQ (copy.getPixelAt (250, 100), juce::Colours::red);
        EXPECT_EQ (picture.getPixelAt (250, 100), original);
        EXPECT_TRUE (inEmbeddedData (picture));

        // written to, the picture becomes a copy of its own
        picture.setPixelAt (250, 100, juce::Colours::blue);
        EXPECT_FALSE (inEmbeddedData (picture));
        EXPECT_EQ (picture.getPixelAt (250, 100), juce::Colours::blue);
        EXPECT_EQ (picture.getPixelAt (251, 100), EmbeddedPictures::decode (entry->data, (size_t) *entry->size).getPixelAt (251, 100));
    }

    // the embedded data is untouched: loaded again, the picture is as it was
    juce::ImageCache::releaseUnusedImages();
    auto again = EmbeddedPictures::load ("aboutPicture");
    EXPECT_TRUE (inEmbeddedData (again));
    EXPECT_EQ (again.getPixelAt (250, 100), original);
}
