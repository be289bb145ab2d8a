#include "widgets/PictureMemory.h"
#include "widgets/PaintingHelpers.h"

#include <gtest/gtest.h>

namespace
{
    /** Gradients, a rotated picture and text: the renderer's spans, blends and resampling. */
    void drawScene (juce::Image& image)
    {
        juce::Image picture (juce::Image::ARGB, 37, 23, true);
        {
            juce::Graphics p (picture);
            p.setGradientFill (juce::ColourGradient (juce::Colour (0xc0ff8020), 0.0f, 0.0f,
                                                     juce::Colour (0x2020a0ff), 37.0f, 23.0f, false));
            p.fillAll();
        }

        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff204060), 0.0f, 0.0f,
                                                 juce::Colour (0x80e0c0a0), (float) image.getWidth(), (float) image.getHeight(), false));
        g.fillAll();
        g.drawImage (picture, 5, 7, image.getWidth() - 11, image.getHeight() - 13, 0, 0, 37, 23);
        g.drawImageTransformed (picture, juce::AffineTransform::rotation (0.3f).translated (40.0f, 10.0f));
        g.setColour (juce::Colours::white);
        g.setFont (15.0f);
        g.drawText ("Virtual Parameter Table", 10, 10, 200, 20, juce::Justification::left);
    }

    bool allZero (const juce::Image& image)
    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < data.height; ++y)
            for (int i = 0; i < data.width * data.pixelStride; ++i)
                if (data.getLinePointer (y)[i] != 0)
                    return false;

        return true;
    }
}

// A picture in large pages is drawn on, drawn from, copied and cut exactly as the framework's
// own image: pages built on it are compared pixel for pixel with what they were.
TEST (PictureMemory, DrawsTheSamePixelsAsTheFrameworksImages)
{
    struct Case { juce::Image::PixelFormat format; int width, height; bool large; };
    const Case cases[] =
    {
        { juce::Image::RGB,           996, 670, true },     // a page's background: just under 2 MB
        { juce::Image::RGB,          1001, 700, true },     // lines padded to four bytes, over 2 MB
        { juce::Image::ARGB,          810, 540, true },     // a stretched grid
        { juce::Image::SingleChannel, 1500, 800, true },
        { juce::Image::ARGB,          200, 100, false },    // small: the framework's own
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + " format " + juce::String ((int) c.format));

        auto made = PictureMemory::make (c.format, c.width, c.height, true);
        juce::Image plain (c.format, c.width, c.height, true);

        ASSERT_TRUE (made.isValid());
        EXPECT_EQ (made.getFormat(), c.format);
        EXPECT_EQ (made.getBounds(), plain.getBounds());
       #if JUCE_LINUX
        EXPECT_EQ (PictureMemory::isInLargePages (made), c.large);
       #endif
        EXPECT_TRUE (allZero (made));

        drawScene (made);
        drawScene (plain);
        EXPECT_TRUE (imagesEqual (made, plain));

        // drawn from: whole, and a part of it cut out
        juce::Image canvasA (juce::Image::ARGB, 300, 200, true), canvasB (juce::Image::ARGB, 300, 200, true);
        {
            juce::Graphics a (canvasA), b (canvasB);
            a.drawImage (made, 0, 0, 300, 200, 0, 0, c.width, c.height);
            b.drawImage (plain, 0, 0, 300, 200, 0, 0, c.width, c.height);
            a.drawImageAt (made.getClippedImage ({ 13, 17, 90, 60 }), 150, 100);
            b.drawImageAt (plain.getClippedImage ({ 13, 17, 90, 60 }), 150, 100);
        }
        EXPECT_TRUE (imagesEqual (canvasA, canvasB));

        // a copy is a picture of its own
        auto copy = made.createCopy();
        EXPECT_TRUE (imagesEqual (copy, plain));
        copy.clear (copy.getBounds(), juce::Colours::red);
        EXPECT_TRUE (imagesEqual (made, plain));
    }
}

TEST (PictureMemory, AnEmptySizeGivesTheFrameworksAnswer)
{
    EXPECT_EQ (PictureMemory::make (juce::Image::RGB, 0, 500, true).isValid(), juce::Image (juce::Image::RGB, 0, 500, true).isValid());
    EXPECT_FALSE (PictureMemory::isInLargePages (juce::Image()));
}
