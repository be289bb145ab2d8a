/*
 * Tests run the FeelAndLook painter and the free drawing helpers on transparent canvases and probe
 * the pixels. They cover the brushed background with its 5-pixel inset, its one-to-one tiling or
 * squeezing and its tint scaled by alpha, plus the dark framed panel and the frame drawn outside a
 * rectangle. They also check that picture groups load on first use, that built pictures are cached
 * by size and tint, and that the background matches a direct rendering pixel for pixel. The
 * centred black panel layer, drawProgPanelBackground's title band and the resolved Arial font are
 * covered too.
 */
#include "widgets/ArialFont.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/FeelAndLook.h"
#include "widgets/PaintingHelpers.h"

#include <gtest/gtest.h>

namespace
{
    // Paints one background on a new canvas of the given size and returns it; the overlay is an
    // ARGB colour whose alpha sets the tint strength.
    juce::Image paintBackground (FeelAndLook& look, int canvasW, int canvasH, int x, int y, int w, int h, juce::uint32 overlay)
    {
        auto canvas = makeCanvas (canvasW, canvasH);
        juce::Graphics g (canvas);
        look.drawBackground (g, x, y, w, h, overlay);
        return canvas;
    }
}

TEST (FeelAndLook, BackgroundIgnoresXAndYAndCoversExactlyWByH)
{
    FeelAndLook look;
    // Though x and y are 40, the result covers 0 to 199 by 0 to 63, so the painter draws from the
    // graphics origin.
    auto canvas = paintBackground (look, 300, 120, 40, 40, 200, 64, 0xff000000);

    EXPECT_EQ (canvas.getPixelAt (0, 0).getAlpha(), 255);
    EXPECT_EQ (canvas.getPixelAt (199, 63).getAlpha(), 255);
    EXPECT_EQ (canvas.getPixelAt (200, 0).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (0, 64).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (250, 100).getAlpha(), 0);
}

TEST (FeelAndLook, BackgroundTilesTheBrushedPictureOneToOneInNarrowBands)
{
    // with a fully transparent overlay the brushed picture shows as it is
    struct Case { int w, h; int x, y; int sourceX, sourceY; };
    // Bands start 5 pixels in, so source x is x minus 5, and tiles are the picture's 114 rows. For
    // h = 300, one tile sits at 5 and another at 119, and the remaining 300 - 233 - 5 = 62 rows go
    // at 233, so (590, 290) reads source (585, 57).
    const Case cases[] = {
        { 600,  64, 100,  58,  95,  53 },   // top bar: one band of 54 rows at top 5
        { 600, 113, 100, 107,  95, 102 },   // one band of 103 rows
        { 600, 114, 100, 108,  95, 103 },   // one whole tile at top 5
        { 600, 300, 100, 130,  95,  11 },   // second tile at top 119
        { 600, 300, 100, 240,  95,   7 },   // last band at top 233, 62 rows
        { 600, 300, 590, 290, 585,  57 },   // last band's last row and column
    };

    auto brushed = EmbeddedPictures::load ("brushedMetal");
    FeelAndLook look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + " at " + juce::String (c.x) + "," + juce::String (c.y));
        auto canvas = paintBackground (look, c.w, c.h, 0, 0, c.w, c.h, 0x00000000);
        EXPECT_TRUE (nearlySame (canvas.getPixelAt (c.x, c.y), brushed.getPixelAt (c.sourceX, c.sourceY)));
    }
}

TEST (FeelAndLook, BackgroundSqueezesTheWholeBrushedPictureIntoWideBands)
{
    // 1009 source columns into 1000: the band's last column shows the picture's last columns
    auto brushed = EmbeddedPictures::load ("brushedMetal");
    FeelAndLook look;
    // With w = 1010 the band is 1000 columns wide from x = 5, so canvas x 1004 is its last column
    // and shows source column 1008; the tolerance of 12 allows for resampling.
    auto canvas = paintBackground (look, 1010, 64, 0, 0, 1010, 64, 0x00000000);

    EXPECT_TRUE (nearlySame (canvas.getPixelAt (5, 20), brushed.getPixelAt (0, 15), 12));
    EXPECT_TRUE (nearlySame (canvas.getPixelAt (1004, 20), brushed.getPixelAt (1008, 15), 12));
}

TEST (FeelAndLook, BackgroundTintIsLaidOverAtTheOverlayColoursAlpha)
{
    FeelAndLook look;
    auto none = paintBackground (look, 600, 300, 0, 0, 600, 300, 0x00000000);
    auto quarter = paintBackground (look, 600, 300, 0, 0, 600, 300, 0x44000000);
    auto full = paintBackground (look, 600, 300, 0, 0, 600, 300, 0xff000000);

    // near the edge the tint darkens most
    const int x = 20, y = 280;
    EXPECT_GT (brightness (none.getPixelAt (x, y)), brightness (quarter.getPixelAt (x, y)));
    EXPECT_GT (brightness (quarter.getPixelAt (x, y)), brightness (full.getPixelAt (x, y)));
}

TEST (FeelAndLook, FramedPanelIsOpaqueDarkWithPictureEdgesAtItsPlace)
{
    FeelAndLook look;
    auto canvas = makeCanvas (140, 100);
    {
        juce::Graphics g (canvas);
        look.drawFramedPanel (g, 10, 10, 100, 60);
    }

    auto edgeTop = EmbeddedPictures::load ("panelEdgeTop");
    auto edgeLeft = EmbeddedPictures::load ("panelEdgeLeft");

    // The inside is filled 0xff161616, and the panel covers exactly 10 to 109 by 10 to 69 with
    // nothing drawn outside.
    EXPECT_EQ (canvas.getPixelAt (60, 40), juce::Colour (0xff161616));
    EXPECT_EQ (canvas.getPixelAt (10, 10).getAlpha(), 255);
    EXPECT_EQ (canvas.getPixelAt (109, 69).getAlpha(), 255);
    EXPECT_EQ (canvas.getPixelAt (9, 9).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (110, 40).getAlpha(), 0);
    // Halfway along each side maps to the middle of the 50-pixel edge picture, column or row 25.
    EXPECT_TRUE (nearlySame (canvas.getPixelAt (60, 10), edgeTop.getPixelAt (25, 0)));
    EXPECT_TRUE (nearlySame (canvas.getPixelAt (10, 40), edgeLeft.getPixelAt (0, 25)));
}

TEST (FeelAndLook, PanelFrameSitsTwoPixelsOutsideTheRectangleAndLeavesTheInsideAlone)
{
    FeelAndLook look;
    auto canvas = makeCanvas (160, 100);
    {
        juce::Graphics g (canvas);
        look.drawPanelFrame (g, 20, 20, 100, 50);
    }

    // left strip covers columns 14-17, right strip 122-125, top rows 14-17, bottom 72-75
    EXPECT_GT (canvas.getPixelAt (15, 45).getAlpha(), 0);
    EXPECT_GT (canvas.getPixelAt (123, 45).getAlpha(), 0);
    EXPECT_GT (canvas.getPixelAt (70, 15).getAlpha(), 0);
    EXPECT_GT (canvas.getPixelAt (70, 73).getAlpha(), 0);
    // Columns 13 and 126 just past the strips, the middle at (70, 45) and the rectangle's own
    // corner at (20, 20) all stay transparent.
    EXPECT_EQ (canvas.getPixelAt (13, 45).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (126, 45).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (70, 45).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (20, 20).getAlpha(), 0);
}

TEST (FeelAndLook, PanelFrameOfATinyRectangleStillDrawsItsCorners)
{
    FeelAndLook look;
    auto canvas = makeCanvas (40, 40);
    {
        juce::Graphics g (canvas);
        // Even at 3 by 3 the frame's corner is drawn at (14, 14), six pixels up and left of the
        // rectangle, the same as for larger rectangles.
        look.drawPanelFrame (g, 20, 20, 3, 3);
    }

    // top-left corner at (14, 14)
    EXPECT_GT (canvas.getPixelAt (14, 16).getAlpha(), 0);
}

TEST (FeelAndLook, EachPictureGroupLoadsOnceOnFirstUse)
{
    FeelAndLook look;
    auto canvas = makeCanvas (200, 100);
    juce::Graphics g (canvas);

    // Construction loads nothing, and getNumGroupLoads counts group loads, so drawing the frame
    // twice still gives 1.
    EXPECT_FALSE (look.isFrameGroupLoaded());
    EXPECT_FALSE (look.isPanelGroupLoaded());

    look.drawPanelFrame (g, 10, 10, 50, 50);
    look.drawPanelFrame (g, 10, 10, 50, 50);
    EXPECT_TRUE (look.isFrameGroupLoaded());
    EXPECT_FALSE (look.isPanelGroupLoaded());
    EXPECT_EQ (look.getNumGroupLoads(), 1);

    // the framed panel and the background share one group
    look.drawFramedPanel (g, 0, 0, 50, 50);
    look.drawBackground (g, 0, 0, 200, 64, 0xff000000);
    EXPECT_TRUE (look.isPanelGroupLoaded());
    EXPECT_EQ (look.getNumGroupLoads(), 2);
}

TEST (FeelAndLook, APanelOrBackgroundPaintedAgainIsTheSamePictureDrawnOnce)
{
    // Draws a background band and a framed panel on one 300 by 200 canvas; each part may build one
    // picture, counted by getNumPictureBuilds.
    auto paintBoth = [] (FeelAndLook& look, juce::Rectangle<int> panel, int bandHeight, juce::uint32 tint)
    {
        auto canvas = makeCanvas (300, 200);
        {
            juce::Graphics g (canvas);
            look.drawBackground (g, 0, 0, 300, bandHeight, tint);
            look.drawFramedPanel (g, panel.getX(), panel.getY(), panel.getWidth(), panel.getHeight());
        }
        return canvas;
    };

    FeelAndLook look;
    const auto first = paintBoth (look, { 40, 30, 120, 90 }, 64, 0xff000000);
    // The first call builds two pictures, one for the background and one for the panel.
    EXPECT_EQ (look.getNumPictureBuilds(), 2);

    // the same sizes again: nothing drawn anew, and the very same pixels (at another place too)
    EXPECT_TRUE (imagesEqual (paintBoth (look, { 40, 30, 120, 90 }, 64, 0xff000000), first));
    EXPECT_EQ (look.getNumPictureBuilds(), 2);
    {
        FeelAndLook fresh;
        // A fresh painter builds both pictures from nothing, so equal pixels show the cached ones
        // are reused unchanged at a new position.
        EXPECT_TRUE (imagesEqual (paintBoth (look, { 60, 50, 120, 90 }, 64, 0xff000000),
                                  paintBoth (fresh, { 60, 50, 120, 90 }, 64, 0xff000000)));
    }
    EXPECT_EQ (look.getNumPictureBuilds(), 2);

    // another size or another tint is its own picture
    FeelAndLook fresh;
    EXPECT_TRUE (imagesEqual (paintBoth (look, { 40, 30, 121, 90 }, 80, 0x44000000),
                              paintBoth (fresh, { 40, 30, 121, 90 }, 80, 0x44000000)));
    // Panel width 121 and band height 80 with tint 0x44 make two new pictures, so the count goes
    // from 2 to 4.
    EXPECT_EQ (look.getNumPictureBuilds(), 4);

    // only the last few are kept: after many other sizes the first is drawn anew
    for (int i = 0; i < 8; ++i)
        paintBoth (look, { 10, 10, 50 + i, 40 }, 20 + i, 0xff000000);

    // Eight rounds of new sizes add 16 builds and push the first pair out, so redrawing it costs
    // two builds and still matches the first pixels.
    const auto builds = look.getNumPictureBuilds();
    EXPECT_TRUE (imagesEqual (paintBoth (look, { 40, 30, 120, 90 }, 64, 0xff000000), first));
    EXPECT_EQ (look.getNumPictureBuilds(), builds + 2);
}

TEST (FeelAndLook, BackgroundsNarrowerThanTheBrushedPictureHaveTheRenderersPixels)
{
    // Inside the 7-pixel edges and corners: the brushed tiles laid one to one by the renderer, a last
    // band taller than a tile cut at the tile, then the tint stretched over everything.
    const int edgeMargin = 7;
    // Builds the expected image with plain Graphics calls. Bands of the brushed picture are copied
    // one to one, w - 10 columns wide at left and top 5, over black, and then the tint picture is
    // stretched over w by h at the overlay's alpha.
    auto drawnByTheRenderer = [] (int w, int h, juce::uint32 overlay)
    {
        const auto brushed = EmbeddedPictures::load (PictureNames::brushedMetal);
        const auto tint = EmbeddedPictures::load (PictureNames::tintOverlay);
        const auto tileHeight = brushed.getHeight();

        juce::Image background (juce::Image::RGB, w, h, true);
        juce::Graphics g (background);
        g.setColour (juce::Colours::black);

        // Source and destination have the same size, so nothing is scaled; that holds only while w
        // - 10 is at most the picture's 1009 columns, which is why every case is 1000 or narrower.
        auto band = [&] (int top, int rows) { g.drawImage (brushed, 5, top, w - 10, rows, 0, 0, w - 10, rows); };

        if (h < tileHeight)
        {
            band (5, h - 10);
        }
        else
        {
            for (int top = 5;; top += tileHeight)
            {
                band (top, tileHeight);

                // Tiles repeat until the next one would leave less than a tile plus the 10-pixel
                // margin, and the rest goes into one last band. For h = 242, after the tile at 5,
                // 119 > 242 - 124, so the last band starts at 119 with 118 rows, more than the
                // picture's 114.
                if (top + tileHeight > h - (tileHeight + 10))
                {
                    band (top + tileHeight, h - top - tileHeight - 5);
                    break;
                }
            }
        }

        g.setColour (juce::Colour (overlay));
        g.drawImage (tint, 0, 0, w, h, 0, 0, tint.getWidth(), tint.getHeight());
        return background;
    };

    struct Case { int w, h; juce::uint32 overlay; };
    const Case cases[] = { { 950, 352, 0xff000000 }, { 996, 670, 0xff000000 }, { 600, 100, 0xff000000 },
                           { 1000, 242, 0x44000000 }, { 984, 678, 0x44000000 } };

    for (const auto& c : cases)
    {
        FeelAndLook look;
        const auto painted = paintBackground (look, c.w, c.h, 0, 0, c.w, c.h, c.overlay);
        const auto expected = drawnByTheRenderer (c.w, c.h, c.overlay);
        int differing = 0;

        // Only pixels inside the 7-pixel margin are compared, and they must match exactly rather
        // than nearly.
        for (int y = edgeMargin; y < c.h - edgeMargin; ++y)
            for (int x = edgeMargin; x < c.w - edgeMargin; ++x)
                if (painted.getPixelAt (x, y) != expected.getPixelAt (x, y))
                    ++differing;

        EXPECT_EQ (differing, 0) << c.w << " x " << c.h;
    }
}

TEST (PanelLayer, BlackBackdropIsCentredOnTheInnerRectangle)
{
    struct Case { int x, y, w, h, innerW, innerH; juce::Rectangle<int> expected; };
    // The backdrop is w by h at x - (w - innerW) / 2 and y - (h - innerH) / 2, giving (50 - 20, 40
    // - 20) = (30, 20); for 101 by 81 both halves are 20.5 and truncate to 20.
    const Case cases[] = {
        { 50, 40, 100, 80, 60, 40, { 30, 20, 100, 80 } },
        { 50, 40, 60, 40, 60, 40, { 50, 40, 60, 40 } },
        { 50, 40, 101, 81, 60, 40, { 30, 20, 101, 81 } },   // halves truncated
    };

    for (const auto& c : cases)
    {
        auto canvas = makeCanvas (200, 160);
        {
            juce::Graphics g (canvas);
            drawPanelLayer (g, c.x, c.y, c.w, c.h, c.innerW, c.innerH);
        }

        const auto r = c.expected;
        // Opaque black at the two inner corners, with transparency just left of, right of and
        // below them, pins the rectangle's edges.
        EXPECT_EQ (canvas.getPixelAt (r.getX(), r.getY()), juce::Colour (0xff000000));
        EXPECT_EQ (canvas.getPixelAt (r.getRight() - 1, r.getBottom() - 1), juce::Colour (0xff000000));
        EXPECT_EQ (canvas.getPixelAt (r.getX() - 1, r.getY()).getAlpha(), 0);
        EXPECT_EQ (canvas.getPixelAt (r.getRight(), r.getBottom() - 1).getAlpha(), 0);
        EXPECT_EQ (canvas.getPixelAt (r.getX(), r.getBottom()).getAlpha(), 0);
    }
}

TEST (ProgPanelBackground, TitleBandOutlineAndTitleText)
{
    auto canvas = makeCanvas (260, 240);
    {
        juce::Graphics g (canvas);
        drawProgPanelBackground (g, 20, 10, 220, "WWWW");
    }

    // band fill away from the title, the outline's bottom edge, the empty inside
    EXPECT_EQ (canvas.getPixelAt (40, 12), juce::Colour (0xffa8a8a8));
    EXPECT_TRUE (nearlySame (canvas.getPixelAt (130, 219), juce::Colour (0xffb1b1b1), 16));
    EXPECT_EQ (canvas.getPixelAt (130, 120).getAlpha(), 0);

    // the title is drawn in dark text on the band
    int darkPixels = 0;

    // Counts pixels with brightness under 200 in x 100 to 159 by y 10 to 23, around the band's
    // centre, where the title text should land.
    for (int x = 100; x < 160; ++x)
        for (int y = 10; y < 24; ++y)
            if (brightness (canvas.getPixelAt (x, y)) < 200)
                ++darkPixels;

    EXPECT_GT (darkPixels, 10);
}

TEST (ArialFont, ResolvesToAnInstalledFamilyThatHasGlyphs)
{
    auto name = getArialFamilyName();
    // The family returned by getArialFamilyName must be installed, and on Linux with no Arial
    // installed it must be Liberation Sans.
    EXPECT_TRUE (juce::Font::findAllTypefaceNames().contains (name)) << name;

   #if JUCE_LINUX
    if (! juce::Font::findAllTypefaceNames().contains ("Arial"))
    {
        EXPECT_EQ (name, "Liberation Sans");
    }
   #endif

    auto font = getArialFont (12.0f);
    // A width over 10 for the word shows the typeface has real glyphs, not empty ones.
    EXPECT_GT (font.getStringWidthFloat ("Arial"), 10.0f);
    EXPECT_EQ (font.getTypefacePtr()->getName(), name);
}

TEST (ArialFont, TheWidgetFontHasItsFamilyStyleAndHeight)
{
    // Plain, bold, italic and bold italic must each keep the family and the height of 13 and
    // reflect their own bold and italic flags.
    for (int style : { (int) juce::Font::plain, (int) juce::Font::bold, (int) juce::Font::italic, juce::Font::bold | juce::Font::italic })
    {
        SCOPED_TRACE (style);
        auto font = getArialFont (13.0f, style);
        EXPECT_EQ (font.getTypefaceName(), getArialFamilyName());
        EXPECT_FLOAT_EQ (font.getHeight(), 13.0f);
        EXPECT_EQ (font.isBold(), (style & juce::Font::bold) != 0);
        EXPECT_EQ (font.isItalic(), (style & juce::Font::italic) != 0);
        EXPECT_GT (font.getStringWidthFloat ("Vendra"), 20.0f);
    }

    // The underlined flag passes through as well.
    EXPECT_TRUE (getArialFont (12.0f, juce::Font::underlined).isUnderlined());
}
