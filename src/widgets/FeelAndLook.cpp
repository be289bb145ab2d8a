/*
 * Paints the editor's metal panels and frames from embedded pictures, loading each group of
 * pictures on first use and counting those loads in groupLoads. buildFramedPanel and
 * buildBackground compose framed panels and backgrounds into off-screen images. getKept holds
 * these in a short most-recently-used list keyed by kind, size and overlay colour, so repaints at
 * the same size draw one ready image. pictureBuilds counts every composition. Free functions draw
 * a black layer behind a panel, a program panel's capped title band, and single lines of text
 * shrunk to fit.
 */
#include "widgets/FeelAndLook.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/PictureMemory.h"
#include "widgets/PictureStretch.h"

#include <algorithm>

namespace
{
    bool isFullyOpaque (const juce::Image& picture)
    {
        // An invalid or non-ARGB picture counts as not opaque, so it takes the renderer's path in
        // buildBackground.
        if (! picture.isValid())
            return false;

        if (picture.getFormat() != juce::Image::ARGB)
            return false;

        const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < data.height; ++y)
        {
            const auto* pixel = data.getLinePointer (y);

            for (int x = 0; x < data.width; ++x, pixel += data.pixelStride)
                if (reinterpret_cast<const juce::PixelARGB*> (pixel)->getAlpha() != 255)
                    return false;
        }

        return true;
    }

    /** The top-left w x rows of an opaque picture put at (x, y) of an RGB image, clipped to it:
        the pixels the renderer gives when it lays the picture there one to one. */
    void copyOpaqueRows (juce::Image& dest, const juce::Image& picture, int x, int y, int w, int rows)
    {
        // The area is limited to the picture's size and clipped to dest. The source is read from
        // the same offset, so columns clipped off the left are skipped in the picture too.
        const auto area = juce::Rectangle<int> (x, y, juce::jmin (w, picture.getWidth()), juce::jmin (rows, picture.getHeight()))
                              .getIntersection (dest.getBounds());

        if (area.isEmpty())
            return;

        const juce::Image::BitmapData to (dest, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::Image::BitmapData::writeOnly);
        // A second handle on the same pixels, for the BitmapData constructor that takes an area
        // and a mode.
        auto source = picture;
        const juce::Image::BitmapData from (source, area.getX() - x, area.getY() - y, area.getWidth(), area.getHeight(), juce::Image::BitmapData::readOnly);

        for (int row = 0; row < area.getHeight(); ++row)
        {
            auto* d = to.getLinePointer (row);
            const auto* s = from.getLinePointer (row);

            for (int i = 0; i < area.getWidth(); ++i, d += to.pixelStride, s += from.pixelStride)
                reinterpret_cast<juce::PixelRGB*> (d)->set (*reinterpret_cast<const juce::PixelARGB*> (s));
        }
    }

    /** The whole picture stretched onto the destination; nothing for an empty destination. */
    void drawStretched (juce::Graphics& g, const juce::Image& image, int x, int y, int w, int h)
    {
        if (w > 0 && h > 0 && image.isValid())
            g.drawImage (image, x, y, w, h, 0, 0, image.getWidth(), image.getHeight());
    }
}

FeelAndLook::FeelAndLook() = default;
FeelAndLook::~FeelAndLook() = default;

void FeelAndLook::loadFrameGroup()
{
    frameCornerTopLeft     = EmbeddedPictures::load (PictureNames::frameCornerTopLeft);
    frameCornerTopRight    = EmbeddedPictures::load (PictureNames::frameCornerTopRight);
    frameCornerBottomRight = EmbeddedPictures::load (PictureNames::frameCornerBottomRight);
    frameCornerBottomLeft  = EmbeddedPictures::load (PictureNames::frameCornerBottomLeft);
    frameStripTop          = EmbeddedPictures::load (PictureNames::frameStripTop);
    frameStripBottom       = EmbeddedPictures::load (PictureNames::frameStripBottom);
    frameStripLeft         = EmbeddedPictures::load (PictureNames::frameStripLeft);
    frameStripRight        = EmbeddedPictures::load (PictureNames::frameStripRight);
    frameLoaded = true;
    ++groupLoads;
}

void FeelAndLook::loadPanelGroup()
{
    panelEdgeTop           = EmbeddedPictures::load (PictureNames::panelEdgeTop);
    panelEdgeBottom        = EmbeddedPictures::load (PictureNames::panelEdgeBottom);
    panelEdgeLeft          = EmbeddedPictures::load (PictureNames::panelEdgeLeft);
    panelEdgeRight         = EmbeddedPictures::load (PictureNames::panelEdgeRight);
    panelCornerTopLeft     = EmbeddedPictures::load (PictureNames::panelCornerTopLeft);
    panelCornerTopRight    = EmbeddedPictures::load (PictureNames::panelCornerTopRight);
    panelCornerBottomLeft  = EmbeddedPictures::load (PictureNames::panelCornerBottomLeft);
    panelCornerBottomRight = EmbeddedPictures::load (PictureNames::panelCornerBottomRight);
    brushedMetal           = EmbeddedPictures::load (PictureNames::brushedMetal);
    tintOverlay            = EmbeddedPictures::load (PictureNames::tintOverlay);
    // Worked out once per load, so buildBackground can choose the copying path without scanning
    // the picture again.
    brushedMetalOpaque     = isFullyOpaque (brushedMetal);
    panelLoaded = true;
    ++groupLoads;
}

void FeelAndLook::drawPanelFrame (juce::Graphics& g, int x, int y, int w, int h)
{
    if (! frameLoaded)
        loadFrameGroup();

    // opaque colour: the pictures are drawn at full opacity
    g.setColour (juce::Colour (0xff000000));

    // The frame sits 2 px outside the given area, and its pictures reach 4 px further. Strips
    // start 6 px in and are 12 px shorter, so they meet the 10 px corners. For example, w 100
    // gives W 104, a top strip 92 px wide from X + 6, and the top-right corner at X + 98.
    const int X = x - 2, Y = y - 2, W = w + 4, H = h + 4;

    drawStretched (g, frameCornerTopLeft,     X - 4,     Y - 4,     10, 10);
    drawStretched (g, frameCornerTopRight,    X + W - 6, Y - 4,     10, 10);
    drawStretched (g, frameCornerBottomRight, X + W - 6, Y + H - 6, 10, 10);
    drawStretched (g, frameCornerBottomLeft,  X - 4,     Y + H - 6, 10, 10);

    // strips are stretched, not tiled
    drawStretched (g, frameStripLeft,   X - 4, Y + 6, 4, H - 12);
    drawStretched (g, frameStripRight,  X + W, Y + 6, 4, H - 12);
    drawStretched (g, frameStripTop,    X + 6, Y - 4, W - 12, 4);
    drawStretched (g, frameStripBottom, X + 6, Y + H, W - 12, 4);
}

void FeelAndLook::drawPanelEdges (juce::Graphics& g, int w, int h) const
{
    // Edges are 7 px deep and stretched along each whole side; the corners drawn afterwards cover
    // their ends.
    drawStretched (g, panelEdgeTop,    0,     0,     w, 7);
    drawStretched (g, panelEdgeBottom, 0,     h - 7, w, 7);
    drawStretched (g, panelEdgeLeft,   0,     0,     7, h);
    drawStretched (g, panelEdgeRight,  w - 7, 0,     7, h);

    // corners unscaled; the offset is the top-left corner's width
    const int c = panelCornerTopLeft.getWidth();
    g.drawImageAt (panelCornerTopLeft,     0,     0);
    g.drawImageAt (panelCornerTopRight,    w - c, 0);
    g.drawImageAt (panelCornerBottomLeft,  0,     h - c);
    g.drawImageAt (panelCornerBottomRight, w - c, h - c);
}

void FeelAndLook::drawFramedPanel (juce::Graphics& g, int x, int y, int w, int h)
{
    if (! panelLoaded)
        loadPanelGroup();

    if (w <= 0 || h <= 0)
        return;

    // A framed panel is kept under overlay colour 0, since the colour plays no part in it.
    g.drawImageAt (getKept (Kind::framedPanel, w, h, 0), x, y);
}

void FeelAndLook::drawFramedPanelOn (juce::Graphics& g, juce::Rectangle<int> panel, juce::Colour around)
{
    {
        juce::Graphics::ScopedSaveState state (g);

        // At a physical scale of 1 the panel's area is left out of the fill. At other scales the
        // fill covers it too, and the panel drawn afterwards paints over it.
        if (! panel.isEmpty() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
            g.excludeClipRegion (panel);

        g.fillAll (around);
    }

    drawFramedPanel (g, panel.getX(), panel.getY(), panel.getWidth(), panel.getHeight());
}

juce::Image FeelAndLook::buildFramedPanel (int w, int h) const
{
    auto panel = PictureMemory::make (juce::Image::RGB, w, h, false);

    {
        juce::Graphics pg (panel);
        // panelFill covers the whole picture before the edges go on top.
        pg.fillAll (juce::Colour (EditorColours::panelFill));
        drawPanelEdges (pg, w, h);
    }

    return panel;
}

void FeelAndLook::drawBackground (juce::Graphics& g, int, int, int w, int h, juce::uint32 overlayColour)
{
    if (! panelLoaded)
        loadPanelGroup();

    if (w <= 0 || h <= 0)
        return;

    g.setColour (juce::Colour (0xff000000));
    // Drawn at the origin of g whatever x and y are; w, h and the overlay colour pick the kept
    // picture.
    g.drawImageAt (getKept (Kind::background, w, h, overlayColour), 0, 0);
}

juce::Image FeelAndLook::makeBackground (int w, int h, juce::uint32 overlayColour)
{
    if (! panelLoaded)
        loadPanelGroup();

    if (w <= 0 || h <= 0)
        return {};

    // Built fresh on every call and not kept, but still counted in pictureBuilds.
    ++pictureBuilds;
    return buildBackground (w, h, overlayColour);
}

juce::Image FeelAndLook::getKept (Kind kind, int w, int h, juce::uint32 overlayColour)
{
    for (auto it = kept.begin(); it != kept.end(); ++it)
    {
        // A linear search. A hit moves to the back, so [A, B, C] with B found becomes [A, C, B],
        // and the front is always the least recently used entry.
        if (it->kind == kind && it->width == w && it->height == h && it->overlayColour == overlayColour)
        {
            // the most recently used last
            std::rotate (it, it + 1, kept.end());
            return kept.back().image;
        }
    }

    // When the list is full, the front entry makes room before the new picture is built.
    if (kept.size() >= maxKeptPictures)
        kept.erase (kept.begin());

    auto image = kind == Kind::background ? buildBackground (w, h, overlayColour) : buildFramedPanel (w, h);
    kept.push_back ({ kind, w, h, overlayColour, image });
    ++pictureBuilds;
    return image;
}

juce::Image FeelAndLook::buildBackground (int w, int h, juce::uint32 overlayColour) const
{
    auto background = PictureMemory::make (juce::Image::RGB, w, h, true);

    {
        juce::Graphics bg (background);
        drawPanelEdges (bg, w, h);

        bg.setColour (juce::Colour (0xff000000));

        // brushed tiles in the band from x 5 to w-5: the whole picture squeezed when the band is
        // wide enough, else one to one
        const int tileWidth = brushedMetal.getWidth(), tileHeight = brushedMetal.getHeight();
        const int destWidth = w - 10;
        // With a 200 px tile, w 150 lays 140 source columns one to one, w 210 maps 200 onto 200,
        // and w 300 stretches all 200 onto 290.
        const int sourceWidth = w >= tileWidth ? tileWidth : w - 10;

        auto drawBand = [&] (int top, int rows)
        {
            if (rows <= 0 || destWidth <= 0 || sourceWidth <= 0)
                return;

            // Only an opaque tile laid one to one is copied directly; anything else goes through
            // the renderer.
            if (sourceWidth == destWidth && brushedMetalOpaque)
                copyOpaqueRows (background, brushedMetal, 5, top, destWidth, juce::jmin (rows, tileHeight));
            else
                bg.drawImage (brushedMetal, 5, top, destWidth, rows, 0, 0, sourceWidth, rows);
        };

        // A picture shorter than one tile gets a single band from 5 to h - 5.
        if (h < tileHeight)
        {
            drawBand (5, h - 10);
        }
        else
        {
            for (int tile = 0, top = 5; tile < 10; ++tile, top += tileHeight)
            {
                drawBand (top, tileHeight);
                const int next = top + tileHeight;

                // Stops once another whole tile plus the 10 px margins would not fit, and fills
                // the rest down to h - 5. With tile height 100 and h 350, tiles go at 5, 105 and
                // 205, then a 40-row band at 305.
                if (next > h - (tileHeight + 10))
                {
                    drawBand (next, h - next - 5);
                    break;
                }
            }
        }
    }

    // the tint over the whole of it: the same pixels as the renderer's stretch, a few times faster
    const auto tintAlpha = juce::Colour (overlayColour).getAlpha();

    // drawOver is given only the overlay colour's alpha; when it returns false, the renderer
    // stretches the tint using the full overlay colour.
    if (! PictureStretch::drawOver (background, tintOverlay, tintAlpha))
    {
        juce::Graphics bg (background);
        bg.setColour (juce::Colour (overlayColour));
        bg.drawImage (tintOverlay, 0, 0, w, h, 0, 0, tintOverlay.getWidth(), tintOverlay.getHeight());
    }

    return background;
}

void drawPanelLayer (juce::Graphics& g, int x, int y, int w, int h, int innerW, int innerH)
{
    g.setColour (juce::Colour (0xff000000));
    // A black w by h rectangle centred on the inner area at (x, y): x 10, w 20 and innerW 10 give
    // a rectangle from 5 to 25.
    g.fillRect (x - (w - innerW) / 2, y - (h - innerH) / 2, w, h);
}

void drawProgPanelBackground (juce::Graphics& g, int x, int y, int w, const juce::String& title)
{
    // small pictures: the image cache answers them without decoding again
    auto left = EmbeddedPictures::load (PictureNames::progPanelCapLeft);
    auto right = EmbeddedPictures::load (PictureNames::progPanelCapRight);

    g.setColour (juce::Colour (0xff000000));
    g.drawImageAt (left, x, y);
    // The caps sit at each end with 12 px between them and the sides, the 14 px title band fills
    // the gap, and the outline is a fixed 210 px tall.
    g.drawImageAt (right, x + w - 12, y);

    g.setColour (juce::Colour (EditorColours::panelTitleBand));
    g.fillRect (x + 12, y, w - 24, 14);

    g.setColour (juce::Colour (EditorColours::panelOutline));
    g.drawRoundedRectangle ((float) x, (float) y, (float) w, 210.0f, 12.0f, 1.9f);

    g.setColour (juce::Colour (0xff000000));
    g.setFont (getArialFont (12.0f));
    g.drawText (title, x, y, w, 14, juce::Justification::centred, true);
}

juce::GlyphArrangement arrangeFittedLine (const juce::Font& font, const juce::String& text,
                                          juce::Rectangle<float> box, juce::Justification justification)
{
    juce::GlyphArrangement glyphs;

    if (box.isEmpty())
        return glyphs;

    // one line: line breaks would make several
    const auto line = text.replaceCharacters ("\r\n", "  ");
    glyphs.addFittedText (font, line, box.getX(), box.getY(), box.getWidth(), box.getHeight(),
                          justification, 1, minimumFittedTextScale);
    return glyphs;
}

void drawFittedLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
                     juce::Justification justification)
{
    // Nothing is laid out for empty text, an empty box, or a box wholly outside the clip; the line
    // uses g's current font.
    if (text.isEmpty() || box.isEmpty() || ! g.clipRegionIntersects (box))
        return;

    arrangeFittedLine (g.getCurrentFont(), text, box.toFloat(), justification).draw (g);
}
