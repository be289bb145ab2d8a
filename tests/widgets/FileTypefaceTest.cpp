/*
 * Tests that FileTypeface::create, given a TrueType file, yields a typeface equal to the
 * framework's own typeface of the same family at the same height. Name, style, ascent, descent,
 * glyph numbers, glyph offsets, pair spacing and outlines must all match. A file that is not a
 * font, or a path that does not exist, must give null.
 */
#include "widgets/FileTypeface.h"

#include <gtest/gtest.h>

namespace
{
    const juce::File liberationRegular ("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    const juce::File liberationBold ("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf");
}

TEST (FileTypeface, GlyphsMetricsAndKerningAreThoseOfTheFrameworksOwnTypeface)
{
   #if ! JUCE_LINUX
    // Off Linux the test is skipped, and on Linux it needs the Liberation Sans files at the fixed
    // paths.
    GTEST_SKIP() << "read from files on Linux only";
   #else
    if (! liberationRegular.existsAsFile())
        GTEST_SKIP() << "no Liberation Sans here";

    for (const auto& [file, style] : { std::pair { liberationRegular, (int) juce::Font::plain }, { liberationBold, (int) juce::Font::bold } })
    {
        SCOPED_TRACE (file.getFileName());
        auto ours = FileTypeface::create (file);
        ASSERT_NE (ours, nullptr);

        // Both fonts are set to height 17, so offsets can be compared as floats with no difference
        // in scale.
        const juce::Font fromFile = juce::Font (ours).withHeight (17.0f);
        const juce::Font framework ("Liberation Sans", 17.0f, style);
        auto theirs = framework.getTypefacePtr();
        ASSERT_NE (theirs, nullptr);

        EXPECT_EQ (ours->getName(), theirs->getName());
        EXPECT_EQ (ours->getStyle(), theirs->getStyle());
        EXPECT_FLOAT_EQ (ours->getAscent(), theirs->getAscent());
        EXPECT_FLOAT_EQ (ours->getDescent(), theirs->getDescent());

        // kerned pairs (AV, To, Ye) and plain text measure the same, glyph by glyph
        const juce::String text ("AVATAR To Ye NV8 SE Vendra 0123456789 (c) \xc3\xa9");
        juce::Array<int> ourGlyphs, theirGlyphs;
        juce::Array<float> ourOffsets, theirOffsets;
        fromFile.getGlyphPositions (text, ourGlyphs, ourOffsets);
        framework.getGlyphPositions (text, theirGlyphs, theirOffsets);

        EXPECT_EQ (ourGlyphs, theirGlyphs);
        ASSERT_EQ (ourOffsets.size(), theirOffsets.size());

        for (int i = 0; i < ourOffsets.size(); ++i)
            EXPECT_FLOAT_EQ (ourOffsets[i], theirOffsets[i]) << i;

        // AV measuring less than A plus V shows that kerning is applied on top of plain advance
        // widths.
        EXPECT_LT (fromFile.getStringWidthFloat ("AV"), fromFile.getStringWidthFloat ("A") + fromFile.getStringWidthFloat ("V"));

        // every pair of printable characters is spaced the same
        int pairs = 0, kernedPairs = 0;

        // Characters run from 32 to 126 and then 160 to 255, skipping 127 to 159: that is 95 + 96
        // = 191 characters and 191 × 191 = 36481 pairs, above the 30000 required.
        for (juce::juce_wchar a = 32; a < 256; a = a == 126 ? 160 : a + 1)
            for (juce::juce_wchar b = 32; b < 256; b = b == 126 ? 160 : b + 1)
            {
                const auto pair = juce::String::charToString (a) + juce::String::charToString (b);
                const auto width = fromFile.getStringWidthFloat (pair);
                ++pairs;

                // A pair whose width differs from the sum of its single widths counts as kerned,
                // and more than 100 must exist, so the comparison covers real kerning.
                if (width != fromFile.getStringWidthFloat (juce::String::charToString (a)) + fromFile.getStringWidthFloat (juce::String::charToString (b)))
                    ++kernedPairs;

                if (width != framework.getStringWidthFloat (pair))
                    ADD_FAILURE() << "pair " << (int) a << " " << (int) b;
            }

        EXPECT_GT (pairs, 30000);
        EXPECT_GT (kernedPairs, 100);

        for (auto c : { 'a', 'g', 'Q', '8', '@' })
        {
            juce::Path ourPath, theirPath;
            // The character codes are passed as glyph numbers to both typefaces alike, and the
            // outlines are compared through their path strings.
            ours->getOutlineForGlyph ((int) c, ourPath);
            theirs->getOutlineForGlyph ((int) c, theirPath);
            EXPECT_FALSE (ourPath.isEmpty()) << c;
            EXPECT_EQ (ourPath.toString(), theirPath.toString()) << c;
        }
    }
   #endif
}

TEST (FileTypeface, AFileThatIsNoFontGivesNoTypeface)
{
    juce::TemporaryFile notAFont;
    notAFont.getFile().replaceWithText ("not a font");

    // A text file and a path that does not exist both give null rather than a typeface.
    EXPECT_EQ (FileTypeface::create (notAFont.getFile()), nullptr);
    EXPECT_EQ (FileTypeface::create (juce::File ("/no/such/folder/font.ttf")), nullptr);
}
