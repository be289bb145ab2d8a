#include "widgets/EmbeddedPictures.h"
#include "widgets/PaintingHelpers.h"
#include "widgets/StsResor.h"

#include <gtest/gtest.h>

namespace
{
    juce::Image paintKnob (StsResor& resor, int frame, bool alternate)
    {
        auto canvas = makeCanvas (120, 100);
        juce::Graphics g (canvas);
        resor.drawKnob (g, 20, 30, frame, alternate);
        return canvas;
    }

    /** The knob frame is drawn at (x, y-14) = (20, 16). */
    bool showsFrame (const juce::Image& canvas, const juce::Image& strip, int frame)
    {
        for (int y = 0; y < 46; ++y)
            for (int x = 0; x < 46; ++x)
            {
                auto source = strip.getPixelAt (frame * 47 + x, y);

                if (source.getAlpha() == 255 && ! nearlySame (canvas.getPixelAt (20 + x, 16 + y), source))
                    return false;
            }

        return true;
    }
}

TEST (StsResor, DrawKnobShowsTheChosenFrameOfTheChosenStrip)
{
    StsResor resor;
    auto strip = EmbeddedPictures::load ("knobStrip");
    auto alternate = EmbeddedPictures::load ("knobStripAlt");

    EXPECT_TRUE (showsFrame (paintKnob (resor, 0, false), strip, 0));
    EXPECT_TRUE (showsFrame (paintKnob (resor, 54, false), strip, 54));
    EXPECT_TRUE (showsFrame (paintKnob (resor, 27, true), alternate, 27));

    EXPECT_FALSE (showsFrame (paintKnob (resor, 0, false), strip, 54));
    EXPECT_FALSE (showsFrame (paintKnob (resor, 27, false), alternate, 27));
}

TEST (StsResor, DrawKnobKeepsFramesOutsideTheStripToItsEnds)
{
    StsResor resor;
    auto strip = EmbeddedPictures::load ("knobStrip");

    EXPECT_TRUE (showsFrame (paintKnob (resor, 99, false), strip, 54));
    EXPECT_TRUE (showsFrame (paintKnob (resor, -3, false), strip, 0));
}

TEST (StsResor, DrawKnobPutsTheShadowRightOfAndBelowTheKnob)
{
    StsResor resor;
    auto canvas = paintKnob (resor, 0, false);
    auto shadow = EmbeddedPictures::load ("knobShadow");

    // shadow at (30, 30), only its top-left 47x47: nothing of it in column 77 or row 77
    int shadowPixels = 0;

    for (int y = 0; y < 47; ++y)
        for (int x = 0; x < 47; ++x)
            if (shadow.getPixelAt (x, y).getAlpha() > 0 && canvas.getPixelAt (30 + x, 30 + y).getAlpha() > 0)
                ++shadowPixels;

    EXPECT_GT (shadowPixels, 100);

    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ (canvas.getPixelAt (77, i).getAlpha(), 0);
        EXPECT_EQ (canvas.getPixelAt (i, 77).getAlpha(), 0);
    }
}

TEST (StsResor, ValueBoxHasATranslucentBackingShiftedWhenHighlighted)
{
    StsResor resor;

    for (bool highlighted : { false, true })
    {
        SCOPED_TRACE (highlighted ? "highlighted" : "plain");
        auto canvas = makeCanvas (60, 30);
        {
            juce::Graphics g (canvas);
            resor.drawValueBox (g, 5, 5, highlighted);
        }

        // the backing reaches x+38 plain and x+39 highlighted, beyond the 36-wide picture
        const juce::Colour backing (0xaa070707);
        EXPECT_TRUE (nearlySame (canvas.getPixelAt (5 + 38, 5 + 9), backing));
        EXPECT_EQ (nearlySame (canvas.getPixelAt (5 + 39, 5 + 9), backing), highlighted);
        EXPECT_EQ (canvas.getPixelAt (5 + 40, 5 + 9).getAlpha(), 0);

        // the picture itself, unscaled at (x, y)
        auto box = EmbeddedPictures::load ("valueBox");
        EXPECT_TRUE (nearlySame (canvas.getPixelAt (5 + 18, 5 + 6), box.getPixelAt (18, 6)));
    }
}

TEST (StsResor, KeyPicturesHaveKeySizesAndLookLikeKeys)
{
    StsResor resor;

    struct Case { bool black, down; int w, h; };
    const Case cases[] = { { false, false, 25, 152 }, { false, true, 25, 152 },
                           { true, false, 16, 100 }, { true, true, 16, 100 } };

    for (const auto& c : cases)
    {
        const auto& key = c.black ? resor.getBlackKey (c.down) : resor.getWhiteKey (c.down);
        ASSERT_TRUE (key.isValid());
        EXPECT_EQ (key.getWidth(), c.w);
        EXPECT_EQ (key.getHeight(), c.h);

        // the middle of a white key is bright, of a black key dark; both are opaque there
        const auto middle = key.getPixelAt (c.w / 2, c.h / 2);
        EXPECT_EQ (middle.getAlpha(), 255);
        EXPECT_EQ (brightness (middle) > 600, ! c.black);
    }

    // a pressed key looks different from a key at rest
    EXPECT_NE (resor.getWhiteKey (false).getPixelAt (12, 148), resor.getWhiteKey (true).getPixelAt (12, 148));
    EXPECT_NE (resor.getBlackKey (false).getPixelAt (8, 92), resor.getBlackKey (true).getPixelAt (8, 92));
}

TEST (StsResor, DrawKeyScalesTheWholePictureIntoTheRectangle)
{
    StsResor resor;
    auto canvas = makeCanvas (60, 320);
    {
        juce::Graphics g (canvas);
        resor.drawKey (g, false, false, 5, 10, 50, 304);
    }

    EXPECT_EQ (canvas.getPixelAt (2, 100).getAlpha(), 0);
    EXPECT_GT (brightness (canvas.getPixelAt (30, 150)), 600);
    EXPECT_EQ (canvas.getPixelAt (57, 100).getAlpha(), 0);

    // an octave at twice the size, the second white and the first black key pressed, kept
    // beside the test program for a person to look at
    auto octave = juce::Image (juce::Image::ARGB, 7 * 50, 304, true);
    {
        juce::Graphics g (octave);
        g.fillAll (juce::Colour (0xff111111));

        for (int i = 0; i < 7; ++i)
            resor.drawKey (g, false, i == 1, i * 50, 0, 50, 304);

        for (int i : { 0, 1, 3, 4, 5 })
            resor.drawKey (g, true, i == 0, i * 50 + 34, 0, 32, 200);
    }

    auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("screenshots");
    folder.createDirectory();
    auto file = folder.getChildFile ("keys.png");
    file.deleteFile();

    if (juce::FileOutputStream out (file); out.openedOk())
        juce::PNGImageFormat().writeImageToStream (octave, out);

    EXPECT_LT (brightness (octave.getPixelAt (50, 100)), 200);      // the black key over the gap
}

TEST (StsResor, APictureIsDecodedWhenFirstAskedForAndThenKept)
{
    StsResor resor;
    EXPECT_FALSE (resor.isWhiteKeyDecoded (false));

    const auto& key = resor.getWhiteKey (false);
    EXPECT_TRUE (resor.isWhiteKeyDecoded (false));
    EXPECT_FALSE (resor.isWhiteKeyDecoded (true));

    // the same picture as the embedded one, and the same object on the next call
    auto embedded = EmbeddedPictures::load ("keyWhiteUp");
    EXPECT_EQ (key.getPixelData(), embedded.getPixelData());
    EXPECT_EQ (&resor.getWhiteKey (false), &key);
}
