// Letters drawn as strokes: the picture generator has no font, so the product name is lettered
// from polylines (straight runs and elliptic arcs) and rendered by distance to the strokes.
#pragma once

#include "PictureCore.h"

namespace picgen
{
    struct Point2
    {
        double x = 0, y = 0;
    };

    struct Segment
    {
        Point2 a, b;
    };

    /** Distance from p to the segment ab. */
    inline double distanceToSegment (const Point2& p, const Segment& s)
    {
        auto dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
        auto lengthSquared = dx * dx + dy * dy;
        auto t = lengthSquared > 0 ? std::clamp (((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
        return std::hypot (p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
    }

    /** A lettered line of text: its strokes in pixels, with the bounds of each letter so that
        a renderer only measures the strokes near a point. */
    class StrokeText
    {
    public:
        /** Letters of cap height `height` (pixels) starting at (x, baseline); `weight` is the
            stroke width in pixels. Knows N, V, 8, S, E, e, n, d, r, a and the space. */
        StrokeText (const std::string& text, double x, double baseline, double height, double weight,
                     double tracking = 0.2)
            : halfWidth (weight / 2.0)
        {
            auto pen = x;

            for (auto c : text)
            {
                Glyph g;
                auto advance = buildGlyph (c, g.lines);
                g.x0 = pen - weight;
                g.x1 = pen + advance * height + weight;
                g.y0 = baseline - height - weight;
                g.y1 = baseline + weight;

                for (auto& line : g.lines)
                    for (auto& pt : line)
                        pt = { pen + pt.x * height, baseline - height + pt.y * height };

                for (auto& line : g.lines)
                    for (size_t i = 1; i < line.size(); ++i)
                        g.segments.push_back ({ line[i - 1], line[i] });

                glyphs.push_back (std::move (g));
                pen += (advance + tracking) * height;
            }

            width = pen - tracking * height - x;
        }

        /** Width of the text in pixels, from the first letter's left to the last one's right. */
        double getWidth() const noexcept        { return width; }

        /** Distance from (x, y) to the nearest stroke centre line (a large number far away). */
        double distance (double x, double y) const
        {
            double d = 1e9;
            Point2 p { x, y };

            for (auto& g : glyphs)
            {
                if (x < g.x0 - 8 || x > g.x1 + 8 || y < g.y0 - 8 || y > g.y1 + 8)
                    continue;

                for (auto& s : g.segments)
                    d = std::min (d, distanceToSegment (p, s));
            }

            return d;
        }

        /** 0 on a stroke's centre line, 1 at its edge, above 1 outside. */
        double depth (double x, double y) const  { return distance (x, y) / halfWidth; }

    private:
        using Line = std::vector<Point2>;

        struct Glyph
        {
            std::vector<Line> lines;
            std::vector<Segment> segments;
            double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        };

        /** Points of an elliptic arc; angles in degrees, counter-clockwise on the screen. */
        static Line arc (double cx, double cy, double rx, double ry, double from, double to)
        {
            Line line;
            const int steps = std::max (6, (int) (std::abs (to - from) / 6.0));

            for (int i = 0; i <= steps; ++i)
            {
                auto a = (from + (to - from) * i / steps) * pi / 180.0;
                line.push_back ({ cx + rx * std::cos (a), cy - ry * std::sin (a) });
            }

            return line;
        }

        /** The strokes of one letter in a box of cap height 1 (y 0 at the top, 1 on the
            baseline); returns the letter's advance. */
        static double buildGlyph (char c, std::vector<Line>& lines)
        {
            switch (c)
            {
                case 'N':
                    lines.push_back ({ { 0, 1 }, { 0, 0 }, { 0.62, 1 }, { 0.62, 0 } });
                    return 0.62;

                case 'V':
                    lines.push_back ({ { 0, 0 }, { 0.32, 1 }, { 0.64, 0 } });
                    return 0.64;

                case '8':
                    lines.push_back (arc (0.28, 0.255, 0.22, 0.245, 0, 360));
                    lines.push_back (arc (0.28, 0.745, 0.27, 0.255, 0, 360));
                    return 0.56;

                case 'S':
                {
                    auto top = arc (0.28, 0.265, 0.26, 0.255, 25, 270);
                    auto bottom = arc (0.28, 0.745, 0.28, 0.255, 90, -155);
                    top.insert (top.end(), bottom.begin(), bottom.end());
                    lines.push_back (top);
                    return 0.56;
                }

                case 'E':
                    lines.push_back ({ { 0.5, 0 }, { 0, 0 }, { 0, 1 }, { 0.5, 1 } });
                    lines.push_back ({ { 0, 0.5 }, { 0.42, 0.5 } });
                    return 0.5;

                case 'e':
                {
                    auto bowl = arc (0.25, 0.685, 0.25, 0.315, 0, 320);
                    bowl.insert (bowl.begin(), Point2 { 0.0, 0.685 });
                    lines.push_back (bowl);
                    return 0.5;
                }

                case 'n':
                {
                    lines.push_back ({ { 0, 1 }, { 0, 0.37 } });
                    auto arch = arc (0.23, 0.6, 0.23, 0.23, 180, 0);
                    arch.push_back ({ 0.46, 1 });
                    lines.push_back (arch);
                    return 0.46;
                }

                case 'd':
                    lines.push_back (arc (0.24, 0.685, 0.24, 0.315, 0, 360));
                    lines.push_back ({ { 0.48, 0 }, { 0.48, 1 } });
                    return 0.48;

                case 'r':
                    lines.push_back ({ { 0, 1 }, { 0, 0.37 } });
                    lines.push_back (arc (0.2, 0.6, 0.2, 0.23, 180, 55));
                    return 0.34;

                case 'a':
                    lines.push_back (arc (0.24, 0.685, 0.24, 0.315, 0, 360));
                    lines.push_back ({ { 0.48, 0.37 }, { 0.48, 1 } });
                    return 0.48;

                default:
                    return 0.3;
            }
        }

        std::vector<Glyph> glyphs;
        double halfWidth = 1;
        double width = 0;
    };
}
