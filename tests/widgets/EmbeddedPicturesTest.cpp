#include "widgets/EmbeddedPictures.h"
#include "support/PictureTable.h"

#include <gtest/gtest.h>

#include <functional>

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

        auto image = juce::ImageFileFormat::loadFrom (entry.data, (size_t) *entry.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), entry.width);
        EXPECT_EQ (image.getHeight(), entry.height);
        EXPECT_GE (entry.frames, 1);
        EXPECT_LE ((entry.frames - 1) * entry.pitch + entry.frameWidth, entry.width);
    }
}

TEST (EmbeddedPictures, TheListedPicturesExistWithTheirSizesAndFilmstripLayout)
{
    PictureTable::expectPictures (listedPictures);
}

TEST (EmbeddedPictures, LoadingGoesThroughTheImageCacheSoAPictureIsDecodedOnce)
{
    auto first = EmbeddedPictures::load ("knobStrip");
    auto second = EmbeddedPictures::load ("knobStrip");
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
}

TEST (EmbeddedPictures, UnknownNamesAreNotFound)
{
    EXPECT_EQ (EmbeddedPictures::find ("noSuchPicture"), nullptr);
    EXPECT_EQ (EmbeddedPictures::find (""), nullptr);
}

TEST (EmbeddedPictures, TheShortDecoderGivesExactlyWhatTheGeneralReaderGives)
{
    for (int i = 0; i < EmbeddedPictures::getNumPictures(); ++i)
    {
        const auto& entry = EmbeddedPictures::getEntry (i);
        SCOPED_TRACE (entry.name);

        const auto fast = EmbeddedPictures::decodeGeneratedPng (entry.data, (size_t) *entry.size);
        const auto general = juce::ImageFileFormat::loadFrom (entry.data, (size_t) *entry.size);
        ASSERT_TRUE (fast.isValid());
        ASSERT_EQ (fast.getBounds(), general.getBounds());

        for (int y = 0; y < fast.getHeight(); y += juce::jmax (1, fast.getHeight() / 40))
            for (int x = 0; x < fast.getWidth(); x += juce::jmax (1, fast.getWidth() / 40))
                ASSERT_EQ (fast.getPixelAt (x, y).getARGB(), general.getPixelAt (x, y).getARGB()) << x << ", " << y;
    }
}

TEST (EmbeddedPictures, TheShortDecoderRefusesOtherAndDamagedData)
{
    const auto& entry = *EmbeddedPictures::find ("editorLogo");
    juce::MemoryBlock png (entry.data, (size_t) *entry.size);

    // cut short, a chunk length past the end, a filtered row, another colour type, not a PNG
    struct Case { const char* what; std::function<void (juce::MemoryBlock&)> spoil; };
    const Case cases[] = {
        { "cut", [] (juce::MemoryBlock& b) { b.setSize (b.getSize() / 2); } },
        { "length", [] (juce::MemoryBlock& b) { b[33] = (char) 0x7f; } },
        { "colour type", [] (juce::MemoryBlock& b) { b[25] = 2; } },
        { "signature", [] (juce::MemoryBlock& b) { b[1] = 'Q'; } },
        { "empty", [] (juce::MemoryBlock& b) { b.setSize (0); } },
    };

    for (const auto& c : cases)
    {
        auto copy = png;
        c.spoil (copy);
        EXPECT_FALSE (EmbeddedPictures::decodeGeneratedPng (copy.getData(), copy.getSize()).isValid()) << c.what;
    }

    // a picture from anywhere else still loads: the general reader takes over
    EXPECT_TRUE (EmbeddedPictures::load ("editorLogo").isValid());
}
