// The library window's styles: the push button's body and end, and the strip of program
// category icons (pictograms on small dark badges).
#include "PictureCore.h"

#include <array>

namespace picgen
{
namespace
{
    /** Distance inside a rounded rectangle (negative outside). */
    double insideRoundRect (double x, double y, double left, double top, double right, double bottom, double radius)
    {
        auto cx = (left + right) / 2, cy = (top + bottom) / 2;
        auto hw = (right - left) / 2, hh = (bottom - top) / 2;
        auto qx = std::max (std::abs (x - cx) - (hw - radius), 0.0);
        auto qy = std::max (std::abs (y - cy) - (hh - radius), 0.0);
        auto d = radius - std::hypot (qx, qy);
        return std::min ({ d, x - left, right - x, y - top, bottom - y });
    }

    /** A hardware key of the library window: matte dark face, soft top sheen, black rim.
        part=body: rounded on the left and open on the right; part=end: the rounded right cap
        that closes a body. Both are drawn at twice the size they are shown at. */
    void drawLibButton (Picture& p, const Spec& s)
    {
        auto isEnd = s.text ("part", "body") == "end";
        auto radius = s.number ("radius", 10);
        auto faceTop = s.colour ("faceTop", 0xff51545c);
        auto faceBottom = s.colour ("faceBottom", 0xff24262b);
        auto rim = s.colour ("rim", 0xff050506);
        auto sheen = s.colour ("sheen", 0x40ffffff);
        auto w = (double) p.width, h = (double) p.height;

        // The shape runs past the open side so that its corners are only on the closed side.
        auto left = isEnd ? -radius * 2 : 0.0;
        auto right = isEnd ? w : w + radius * 2;

        render (p, [&] (double x, double y)
        {
            auto d = insideRoundRect (x, y, left, 1.0, right, h - 1.0, radius);

            if (d <= 0)
                return Colour();

            if (d < 2.5)
                return rim;

            auto t = (y - 2.5) / (h - 5.0);
            auto c = faceTop.lerp (faceBottom, std::pow (t, 0.8));

            // a thin lit edge just inside the rim at the top, a darker one at the bottom
            if (d < 4.0 && y < h / 2)
                c = sheen.over (c);
            else if (d < 4.0)
                c = Colour::fromArgb (0x50000000).over (c);

            // a broad soft sheen over the upper third
            if (y < h * 0.42)
                c = Colour::fromArgb (0xffffffff).withAlpha (0.07 * (1.0 - y / (h * 0.42))).over (c);

            return c;
        });
    }

    //==============================================================================
    /** Coverage helpers for the pictograms, in cell coordinates. */
    double segmentDistance (double x, double y, double ax, double ay, double bx, double by)
    {
        auto dx = bx - ax, dy = by - ay;
        auto len2 = dx * dx + dy * dy;
        auto t = len2 > 0 ? std::clamp (((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot (x - (ax + t * dx), y - (ay + t * dy));
    }

    bool inRect (double x, double y, double l, double t, double r, double b)
    {
        return x >= l && x <= r && y >= t && y <= b;
    }

    bool onRectOutline (double x, double y, double l, double t, double r, double b, double width)
    {
        return inRect (x, y, l - width / 2, t - width / 2, r + width / 2, b + width / 2)
            && ! inRect (x, y, l + width / 2, t + width / 2, r - width / 2, b - width / 2);
    }

    bool inCircle (double x, double y, double cx, double cy, double r)
    {
        return std::hypot (x - cx, y - cy) <= r;
    }

    bool inEllipse (double x, double y, double cx, double cy, double rx, double ry)
    {
        auto u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    }

    /** A polyline of points, stroked. */
    bool onPolyline (double x, double y, const std::vector<std::pair<double, double>>& pts, double width)
    {
        for (size_t i = 1; i < pts.size(); ++i)
            if (segmentDistance (x, y, pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second) <= width / 2)
                return true;

        return false;
    }

    using Points = std::vector<std::pair<double, double>>;

    /** The points of a wave between x0 and x1 around the centre line. */
    Points wavePoints (double x0, double x1, double centre, double amplitude, double cycles,
                       const std::function<double (double)>& shape)
    {
        Points pts;
        constexpr int steps = 48;

        for (int i = 0; i <= steps; ++i)
        {
            auto t = (double) i / steps;
            pts.push_back ({ x0 + (x1 - x0) * t, centre - amplitude * shape (std::fmod (t * cycles, 1.0)) });
        }

        return pts;
    }

    double sineShape (double t)     { return std::sin (t * 2 * pi); }
    double sawShape (double t)      { return 1.0 - 2.0 * t; }

    /** A small keyboard: white keys with separators and black keys. */
    bool onKeys (double x, double y, double left, double top, double right, double bottom, int whiteKeys)
    {
        auto keyWidth = (right - left) / whiteKeys;

        if (onRectOutline (x, y, left, top, right, bottom, 1.3))
            return true;

        if (! inRect (x, y, left, top, right, bottom))
            return false;

        for (int i = 1; i < whiteKeys; ++i)
        {
            auto sx = left + keyWidth * i;

            // the black keys sit on the separators, except between the third and fourth key
            if (i % 7 != 3 && i % 7 != 0 && inRect (x, y, sx - keyWidth * 0.32, top, sx + keyWidth * 0.32, top + (bottom - top) * 0.58))
                return true;

            if (std::abs (x - sx) <= 0.5)
                return true;
        }

        return false;
    }

    /** The pictogram of one icon column; true where the glyph covers the point. */
    bool glyphCovers (int column, double x, double y)
    {
        static const auto ePianoWave = wavePoints (14, 35, 7, 2.4, 1.5, sineShape);
        static const auto sawWave = wavePoints (12, 37, 12.5, 5, 3, sawShape);
        static const Points padWaves[] = { wavePoints (12, 37, 8, 1.8, 1.5, sineShape),
                                           wavePoints (12, 37, 12.5, 1.8, 1.5, sineShape),
                                           wavePoints (12, 37, 17, 1.8, 1.5, sineShape) };

        // every pictogram stays inside this box
        if (x < 9 || x > 41 || y < 1.5 || y > 23)
            return false;

        switch (column)
        {
            case 0:     // no category: a dim dash
                return segmentDistance (x, y, 19, 12.5, 30, 12.5) <= 1.0;

            case 1:     // piano
                return onKeys (x, y, 13, 5, 36, 19, 4);

            case 2:     // electric piano: keys under a sine
                return onKeys (x, y, 14, 11, 35, 20, 4)
                    || onPolyline (x, y, ePianoWave, 1.3);

            case 3:     // clavinet: keys under a plucked zigzag
                return onKeys (x, y, 14, 11, 35, 20, 4)
                    || onPolyline (x, y, { { 14, 7 }, { 18, 4 }, { 22, 9 }, { 26, 5 }, { 30, 8 }, { 35, 7 } }, 1.3);

            case 4:     // organ: drawbars with their knobs
            {
                const double heights[] = { 9, 13, 6, 11, 8 };

                for (int i = 0; i < 5; ++i)
                {
                    auto cx = 15.5 + i * 4.5;
                    auto top = 20 - heights[i];

                    if (inRect (x, y, cx - 0.8, top, cx + 0.8, 20) || inRect (x, y, cx - 1.8, top - 1.5, cx + 1.8, top + 1.0))
                        return true;
                }

                return segmentDistance (x, y, 12, 20.5, 37, 20.5) <= 0.6;
            }

            case 5:     // lead synth: a sawtooth
                return onPolyline (x, y, sawWave, 1.4);

            case 6:     // bowed strings: a bow across four strings
                return (segmentDistance (x, y, 13, 18, 36, 6) <= 0.8)
                    || (inRect (x, y, 12, 7.5, 37, 8.2) || inRect (x, y, 12, 10.5, 37, 11.2)
                        || inRect (x, y, 12, 13.5, 37, 14.2) || inRect (x, y, 12, 16.5, 37, 17.2));

            case 7:     // synthesizer: a square wave
                return onPolyline (x, y, { { 12, 17 }, { 16, 17 }, { 16, 7 }, { 22, 7 }, { 22, 17 }, { 28, 17 },
                                           { 28, 7 }, { 34, 7 }, { 34, 17 }, { 37, 17 } }, 1.4);

            case 8:     // sequenced synth: a rising step pattern
                return onPolyline (x, y, { { 12, 18 }, { 17, 18 }, { 17, 14 }, { 22, 14 }, { 22, 10 }, { 27, 10 },
                                           { 27, 6 }, { 32, 6 }, { 32, 14 }, { 37, 14 } }, 1.4);

            case 9:     // strings and pads: three soft layered waves
                return onPolyline (x, y, padWaves[0], 1.1) || onPolyline (x, y, padWaves[1], 1.1)
                    || onPolyline (x, y, padWaves[2], 1.1);

            case 10:    // brass: a horn with its bell
            {
                if (inRect (x, y, 11, 11.3, 27, 13.7))
                    return true;

                if (inRect (x, y, 11, 9.5, 13, 15.5))
                    return true;

                // the bell widens from the tube to the rim
                if (x >= 26 && x <= 37)
                {
                    auto half = 1.2 + (x - 26) / 11.0 * 5.8;
                    return std::abs (y - 12.5) <= half && (x > 35.5 || std::abs (y - 12.5) >= half - 1.4);
                }

                return false;
            }

            case 11:    // woodwind: a flute with its holes
            {
                if (! inRect (x, y, 11, 10.5, 38, 14.5))
                    return false;

                for (int i = 0; i < 4; ++i)
                    if (inCircle (x, y, 20 + i * 4.2, 12.5, 1.1))
                        return false;

                return true;
            }

            case 13:    // guitar
            case 14:    // bass guitar: a longer neck
            {
                auto neckEnd = column == 13 ? 35.0 : 38.0;

                if (inCircle (x, y, 16, 13.5, 5.2) || inCircle (x, y, 22, 12.5, 4.0))
                    return ! inCircle (x, y, 20.5, 12.7, 1.5);

                return inRect (x, y, 24, 11.4, neckEnd, 13.6) || inRect (x, y, neckEnd - 0.5, 10, neckEnd + 2.5, 15);
            }

            case 15:    // drums: a drum and two sticks
                return (inEllipse (x, y, 24.5, 10, 8, 2.6) && ! inEllipse (x, y, 24.5, 10, 6.6, 1.5))
                    || (inRect (x, y, 16.5, 10, 17.9, 18.5) || inRect (x, y, 31.1, 10, 32.5, 18.5))
                    || (inEllipse (x, y, 24.5, 18.5, 8, 2.2) && y >= 18.5)
                    || segmentDistance (x, y, 18, 3, 25, 9) <= 0.7
                    || segmentDistance (x, y, 31, 3, 24, 9) <= 0.7;

            case 16:    // percussion: a shaker and its motion
                return inEllipse (x, y, 22, 12.5, 6, 4)
                    || segmentDistance (x, y, 27, 12.5, 34, 12.5) <= 1.0
                    || segmentDistance (x, y, 14, 6, 12, 8) <= 0.6
                    || segmentDistance (x, y, 14, 19, 12, 17) <= 0.6;

            case 20:    // miscellaneous: a spark
                return segmentDistance (x, y, 24.5, 5, 24.5, 20) <= 0.8
                    || segmentDistance (x, y, 18, 8.5, 31, 16.5) <= 0.8
                    || segmentDistance (x, y, 18, 16.5, 31, 8.5) <= 0.8;

            default:    // further categories: a diamond with a centre dot
                return (std::abs (std::abs (x - 24.5) + std::abs (y - 12.5) - 6.5) <= 0.7)
                    || inCircle (x, y, 24.5, 12.5, 1.5);
        }
    }

    /** The accent colour of an icon column, as a lit display would show it. */
    Colour glyphColour (int column)
    {
        switch (column)
        {
            case 0:                 return Colour::fromArgb (0xff6a6d75);
            case 1:                 return Colour::fromArgb (0xffece6d2);
            case 2:                 return Colour::fromArgb (0xffffa64a);
            case 3:                 return Colour::fromArgb (0xffffd75a);
            case 4:                 return Colour::fromArgb (0xffff6450);
            case 5: case 7: case 8: return Colour::fromArgb (0xff52d6ff);
            case 6: case 9:         return Colour::fromArgb (0xff78e08a);
            case 10: case 11:       return Colour::fromArgb (0xffffc652);
            case 13: case 14:       return Colour::fromArgb (0xffe8a878);
            case 15: case 16:       return Colour::fromArgb (0xffff78d8);
            case 20:                return Colour::fromArgb (0xffbca8ff);
            default:                return Colour::fromArgb (0xff9fb4c8);
        }
    }

    /** The strip of category icons: cells of cellWidth x cellHeight, each a dark badge with
        the column's pictogram; rows below the first mark their variant with 1 to 4 dots. */
    void drawCategoryIcons (Picture& p, const Spec& s)
    {
        auto cellWidth = s.number ("cellWidth", 50);
        auto cellHeight = s.number ("cellHeight", 25);
        auto badgeTop = s.colour ("badgeTop", 0xff2c2e35);
        auto badgeBottom = s.colour ("badgeBottom", 0xff121317);
        auto border = s.colour ("border", 0xff4e525c);
        auto columns = (int) (p.width / cellWidth), rows = (int) (p.height / cellHeight);

        render (p, [&] (double x, double y)
        {
            auto column = (int) (x / cellWidth), row = (int) (y / cellHeight);

            if (column >= columns || row >= rows)
                return Colour();

            auto lx = x - column * cellWidth, ly = y - row * cellHeight;

            // the badge fills the 49 x 24 part of the cell that is drawn
            auto d = insideRoundRect (lx, ly, 0.5, 0.5, cellWidth - 1.5, cellHeight - 1.5, 4);

            if (d <= 0)
                return Colour();

            if (d < 1.0)
                return border;

            auto c = badgeTop.lerp (badgeBottom, ly / cellHeight);

            if (d < 2.0 && ly < cellHeight / 2)
                c = Colour::fromArgb (0x28ffffff).over (c);

            auto accent = glyphColour (column);
            auto lit = accent.brighter (0.12 * (1.0 - ly / cellHeight));

            if (glyphCovers (column, lx, ly))
                return lit;

            // variant dots along the bottom right
            for (int i = 0; i < row && i < 4; ++i)
                if (inCircle (lx, ly, 44.0 - i * 3.4, 19.5, 1.15))
                    return accent.withAlpha (0.85);

            // a faint glow around the glyph, as of a lit display behind glass
            for (auto [ox, oy] : std::array<std::pair<double, double>, 4> { { { 1.2, 0 }, { -1.2, 0 }, { 0, 1.2 }, { 0, -1.2 } } })
                if (glyphCovers (column, lx + ox, ly + oy))
                    return accent.withAlpha (0.22).over (c);

            return c;
        });
    }

    const StyleRegistration libButton { "libButton", drawLibButton },
                            categoryIcons { "categoryIcons", drawCategoryIcons };
}
}
