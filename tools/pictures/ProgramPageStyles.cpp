// Styles of the program page: the organ panel strip, the synthesis panel and the drawbars.
#include "PictureCore.h"

namespace picgen
{
namespace
{
    double clamp01 (double v)     { return std::clamp (v, 0.0, 1.0); }

    /** Coverage (0..1) of a shape whose signed distance is d (negative inside), one pixel soft. */
    double coverage (double d)    { return clamp01 (0.5 - d); }

    /** Signed distance from a rounded rectangle (negative inside), radii rx and ry. */
    double roundedRect (double x, double y, double left, double top, double right, double bottom,
                        double rx, double ry)
    {
        auto cx = (left + right) / 2, cy = (top + bottom) / 2;
        auto hw = (right - left) / 2, hh = (bottom - top) / 2;
        auto qx = std::abs (x - cx) - (hw - rx);
        auto qy = (std::abs (y - cy) - (hh - ry)) * (rx / std::max (ry, 0.001));
        auto outside = std::hypot (std::max (qx, 0.0), std::max (qy, 0.0));
        auto inside = std::min (std::max (qx, qy), 0.0);
        return outside + inside - rx;
    }

    double segmentDistance (double px, double py, double ax, double ay, double bx, double by)
    {
        auto dx = bx - ax, dy = by - ay;
        auto len2 = dx * dx + dy * dy;
        auto t = len2 > 0 ? clamp01 (((px - ax) * dx + (py - ay) * dy) / len2) : 0.0;
        return std::hypot (px - (ax + t * dx), py - (ay + t * dy));
    }

    //==============================================================================
    // Numerals as strokes in a unit box (x right, y down), for the drawbar scales.
    using Stroke = std::vector<std::pair<double, double>>;

    const std::vector<Stroke>& digitStrokes (int digit)
    {
        static const std::vector<std::vector<Stroke>> digits =
        {
            { { { 0.2, 0 }, { 0.8, 0 }, { 1, 0.2 }, { 1, 0.8 }, { 0.8, 1 }, { 0.2, 1 }, { 0, 0.8 }, { 0, 0.2 }, { 0.2, 0 } } },
            { { { 0.2, 0.25 }, { 0.55, 0 }, { 0.55, 1 } }, { { 0.2, 1 }, { 0.9, 1 } } },
            { { { 0, 0.2 }, { 0.2, 0 }, { 0.8, 0 }, { 1, 0.2 }, { 1, 0.4 }, { 0, 1 }, { 1, 1 } } },
            { { { 0, 0 }, { 1, 0 }, { 0.45, 0.42 }, { 0.8, 0.42 }, { 1, 0.62 }, { 1, 0.82 }, { 0.8, 1 }, { 0.2, 1 }, { 0, 0.85 } } },
            { { { 0.75, 1 }, { 0.75, 0 }, { 0, 0.68 }, { 1, 0.68 } } },
            { { { 1, 0 }, { 0.05, 0 }, { 0, 0.45 }, { 0.75, 0.42 }, { 1, 0.62 }, { 1, 0.82 }, { 0.8, 1 }, { 0, 1 } } },
            { { { 0.9, 0 }, { 0.35, 0 }, { 0, 0.4 }, { 0, 0.82 }, { 0.2, 1 }, { 0.8, 1 }, { 1, 0.82 }, { 1, 0.62 }, { 0.8, 0.45 }, { 0, 0.5 } } },
            { { { 0, 0 }, { 1, 0 }, { 0.35, 1 } } },
            { { { 0.2, 0 }, { 0.8, 0 }, { 1, 0.15 }, { 1, 0.3 }, { 0.8, 0.46 }, { 0.2, 0.46 }, { 0, 0.3 }, { 0, 0.15 }, { 0.2, 0 } },
              { { 0.2, 0.46 }, { 0.8, 0.46 }, { 1, 0.62 }, { 1, 0.84 }, { 0.8, 1 }, { 0.2, 1 }, { 0, 0.84 }, { 0, 0.62 }, { 0.2, 0.46 } } },
            { { { 1, 0.5 }, { 0.2, 0.55 }, { 0, 0.35 }, { 0, 0.18 }, { 0.2, 0 }, { 0.8, 0 }, { 1, 0.18 }, { 1, 0.6 }, { 0.65, 1 }, { 0.1, 1 } } }
        };

        return digits[(size_t) std::clamp (digit, 0, 9)];
    }

    /** Distance from a numeral drawn in the box (left, top, w, h). */
    double digitDistance (int digit, double x, double y, double left, double top, double w, double h)
    {
        double d = 1e9;

        for (const auto& stroke : digitStrokes (digit))
            for (size_t i = 1; i < stroke.size(); ++i)
                d = std::min (d, segmentDistance (x, y,
                                                  left + stroke[i - 1].first * w, top + stroke[i - 1].second * h,
                                                  left + stroke[i].first * w, top + stroke[i].second * h));

        return d;
    }

    //==============================================================================
    /** Fine horizontal streaks, -0.5..0.5, the same for every build. */
    struct Streaks
    {
        Streaks (int w, int h, unsigned seed) : width (w), values ((size_t) (w * h))
        {
            Dice dice (seed);

            for (int y = 0; y < h; ++y)
            {
                auto level = dice.next() - 0.5;
                auto drift = 0.0;

                for (int x = 0; x < w; ++x)
                {
                    drift = drift * 0.96 + (dice.next() - 0.5) * 0.1;
                    values[(size_t) (y * w + x)] = std::clamp (level * 0.6 + drift + (dice.next() - 0.5) * 0.25, -0.5, 0.5);
                }
            }
        }

        double at (double x, double y) const
        {
            auto ix = std::clamp ((int) x, 0, width - 1);
            auto iy = std::clamp ((int) y, 0, (int) values.size() / width - 1);
            return values[(size_t) (iy * width + ix)];
        }

        int width;
        std::vector<double> values;
    };

    /** Wood grain: long wavy bands in the given browns. */
    Colour woodAt (double x, double y, const Colour& light, const Colour& dark, const Streaks& streaks)
    {
        auto wave = std::sin (y * 0.9 + std::sin (x * 0.013) * 2.2 + std::sin (x * 0.051) * 0.6);
        auto t = 0.5 + 0.35 * wave + streaks.at (x, y) * 0.5;
        return dark.lerp (light, t);
    }

    /** A bevelled edge line: light above, shadow below, at row y0. */
    Colour groove (const Colour& base, double y, double y0)
    {
        auto d = y - y0;

        if (d >= -1.0 && d < 0.0)  return Colour::fromArgb (0xff070707).lerp (base, 0.25);
        if (d >= 0.0 && d < 1.0)   return base.brighter (0.09);
        return base;
    }

    //==============================================================================
    /** The organ panel strip: a recessed display bay at the left, then the drawbar section with
        a wooden top trim, the brushed face that carries the knob and switch rows, and the
        drawbar rail with one slot per drawbar along the bottom. The bay and the face stay the
        same along x where the page repeats or stretches parts of the strip. */
    void drawOrganPanel (Picture& p, const Spec& s)
    {
        auto face = s.colour ("face", 0xff2a2c2f);
        auto bay = s.colour ("bay", 0xff17181a);
        auto rail = s.colour ("rail", 0xff101112);
        auto woodLight = s.colour ("woodLight", 0xff7a4a26);
        auto woodDark = s.colour ("woodDark", 0xff3e2210);
        auto accent = s.colour ("accent", 0xff0063e8);
        auto sectionLeft = s.number ("sectionLeft", 206);
        auto bayBottom = s.number ("bayBottom", 184);
        auto slotTop = s.number ("slotTop", 200);
        auto firstSlot = s.number ("firstSlot", 260);
        auto slotPitch = s.number ("slotPitch", 66);
        auto slotWidth = s.number ("slotWidth", 35);
        auto railTop = s.number ("railTop", 186);
        const auto h = (double) p.height;
        const Streaks streaks (p.width, p.height, 23);

        render (p, [&] (double x, double y) -> Colour
        {
            const auto black = Colour::fromArgb (0xff050505);

            if (x < sectionLeft)
            {
                // Display bay: a dark inset with a lit top edge and a soft lower rim.
                if (y >= bayBottom)
                    return {};

                auto c = bay.brighter (streaks.at (x, y) * 0.025);

                if (y < 1.0)                    c = c.brighter (0.16);
                else if (y < 2.0)               c = c.brighter (0.05);

                if (y > bayBottom - 2.0)        c = Colour::fromArgb (0xff3a3c40);
                else if (y > bayBottom - 4.0)   c = c.lerp (black, 0.5);

                if (x > sectionLeft - 3.0)      c = c.lerp (black, 0.7);

                return c;
            }

            // Wooden top trim of the drawbar section.
            if (y < 8.0)
            {
                auto c = woodAt (x, y, woodLight, woodDark, streaks);

                if (y < 1.0)        c = c.brighter (0.18);
                if (y > 7.0)        c = c.lerp (black, 0.6);

                return c;
            }

            // Left end of the section: a chrome edge.
            if (x < sectionLeft + 3.0)
            {
                auto t = (x - sectionLeft) / 3.0;
                return Colour::fromArgb (0xff8a8d92).lerp (Colour::fromArgb (0xff2a2b2d), t);
            }

            if (y < railTop)
            {
                auto c = face.brighter (streaks.at (x, y) * 0.05);

                // A light under the trim, fading down the face.
                c = Colour::fromArgb (0xffffffff).withAlpha (0.07 * clamp01 (1.0 - (y - 8.0) / 40.0)).over (c);

                c = groove (c, y, 116.0);               // between knob row and switches
                c = groove (c, y, 9.0);

                // A thin accent line under the trim, as on the editor's lit buttons.
                if (y >= 8.0 && y < 9.0)
                    c = accent.withAlpha (0.55).over (c);

                return c;
            }

            // The drawbar rail: a darker bevelled bar with the slots.
            auto c = rail.brighter (streaks.at (x, y) * 0.03);

            if (y < railTop + 1.0)          c = Colour::fromArgb (0xff55585d);
            else if (y < railTop + 3.0)     c = c.brighter (0.05);

            if (y > h - 2.0)                c = Colour::fromArgb (0xff6d7075).lerp (c, (y - (h - 2.0)) / 2.0 * 0.6);

            const auto slot = std::floor ((x - firstSlot) / slotPitch);

            if (slot >= 0 && slot < 9)
            {
                auto left = firstSlot + slot * slotPitch;
                auto d = roundedRect (x, y, left, slotTop - 5.0, left + slotWidth, h + 6.0, 4.0, 4.0);
                auto lip = roundedRect (x, y, left - 2.0, slotTop - 7.0, left + slotWidth + 2.0, h + 8.0, 5.0, 5.0);

                // A lit lip around the slot, then the slot's dark inside, darkest at its top.
                if (lip < 0.0 && d >= 0.0)
                    c = Colour::fromArgb (0xff4d5055).lerp (c, clamp01 (d / 2.0) * 0.6);

                auto inside = coverage (d);

                if (inside > 0.0)
                {
                    auto depth = clamp01 ((y - (slotTop - 5.0)) / 18.0);
                    auto hole = Colour::fromArgb (0xff020202).lerp (Colour::fromArgb (0xff0d0e0f), depth);
                    c = hole.withAlpha (inside).over (c);
                }
            }

            return c;
        });
    }

    //==============================================================================
    /** The synthesis panel. The page stretches rows 0-142 to 198 pixels, so shapes are drawn in
        the page's proportions (y scaled by 198 / 142) and come out round. Columns 960-970 and
        the bottom lip (rows 142-166) stay the same along x: the page stretches them sideways.
        Sections, in page pixels: the display bay, the level and pan section, the effects
        section and a small section for the program's actions. */
    void drawSynthPanel (Picture& p, const Spec& s)
    {
        auto face = s.colour ("face", 0xff26282b);
        auto well = s.colour ("well", 0xff1a1b1d);
        auto bay = s.colour ("bay", 0xff141516);
        auto accent = s.colour ("accent", 0xff0063e8);
        const double headerRows = 142.0, pageHeaderRows = 198.0, lipRows = 24.0;
        const double stretch = pageHeaderRows / headerRows;
        const Streaks streaks (p.width, p.height, 31);

        struct Section { double left, top, right, bottom; bool isBay; };
        const Section sections[] =
        {
            { 4, 4, 302, 194, true },           // display and status line
            { 310, 4, 462, 194, false },        // level and pan
            { 470, 4, 804, 194, false },        // insert and aux effects with their sends
            { 812, 4, 956, 194, false }         // program actions
        };

        render (p, [&] (double x, double y) -> Colour
        {
            const auto black = Colour::fromArgb (0xff050505);

            if (x >= 970.0 || y >= headerRows + lipRows)
                return {};

            if (y >= headerRows)
            {
                // Bottom lip: a lit chrome edge, then a shadow falling onto the page.
                auto t = y - headerRows;

                if (t < 1.0)    return Colour::fromArgb (0xff6d7075);
                if (t < 3.0)    return Colour::fromArgb (0xff3b3d41);
                if (t < 5.0)    return Colour::fromArgb (0xff1c1d1f);

                return Colour::fromArgb (0xff131313).lerp (black, 0.45 * (1.0 - (t - 5.0) / (lipRows - 5.0)));
            }

            const auto py = y * stretch;        // page row
            const auto sx = x >= 960.0 ? 960.0 : x;
            auto c = face.brighter (streaks.at (sx, y) * 0.05);

            // Top edge: lit rim and an accent line, as along the organ strip.
            if (py < 1.5)                   c = c.brighter (0.16);
            else if (py < 3.0)              c = accent.withAlpha (0.45).over (c);

            c = Colour::fromArgb (0xffffffff).withAlpha (0.05 * clamp01 (1.0 - py / 60.0)).over (c);

            if (x >= 960.0)
                return c;

            for (const auto& sec : sections)
            {
                auto d = roundedRect (x, py, sec.left, sec.top, sec.right, sec.bottom, 7.0, 7.0);

                if (d > 2.0)
                    continue;

                // Rim: a dark line outside, a light line inside the well's lower and right edges.
                auto inner = sec.isBay ? bay : well;
                inner = inner.brighter (streaks.at (x, y) * 0.02);

                // Inner shadow along the top and left edges of the well.
                auto shade = clamp01 (1.0 - std::min (py - sec.top, x - sec.left) / 7.0);
                inner = inner.lerp (black, 0.45 * shade);

                auto cover = coverage (d);
                auto result = inner.withAlpha (cover).over (c);

                if (std::abs (d + 0.5) < 1.0)
                {
                    // Lit along the lower and right edges, dark along the upper and left ones.
                    auto nearLowerRight = std::min (sec.bottom - py, sec.right - x) < std::min (py - sec.top, x - sec.left);
                    auto lit = nearLowerRight ? Colour::fromArgb (0xff45484d) : Colour::fromArgb (0xff0a0a0b);
                    result = lit.withAlpha (1.0 - std::abs (d + 0.5)).over (result);
                }

                return result;
            }

            return c;
        });
    }

    //==============================================================================
    /** One drawbar, pulled out of its slot: the flat bar with its scale from 1 to 8 (1 at the
        top, 8 next to the handle) and the handle at the bottom, lit from the upper left. */
    void drawDrawbar (Picture& p, const Spec& s)
    {
        auto body = s.colour ("body", 0xff6b3a1e);
        auto ink = s.colour ("ink", 0xfff2ece0);
        const double w = p.width, h = p.height;
        const double barLeft = 8.0, barRight = 24.0, handleTop = 101.0;
        const double markStep = 0.72 * 127.0 / 8.0;    // the drawbar's travel per scale step

        render (p, [&] (double x, double y) -> Colour
        {
            if (y < handleTop + 2.0)
            {
                // The bar.
                auto d = std::max (barLeft - x, x - barRight);

                if (d > 0.5)
                    return {};

                auto across = (x - barLeft) / (barRight - barLeft);
                auto c = body.lerp (body.brighter (0.18), clamp01 (1.0 - std::abs (across - 0.3) * 2.2) * 0.6);
                c = c.lerp (Colour::fromArgb (0xff000000), across > 0.85 ? (across - 0.85) * 2.0 : 0.0);

                // Scale: a tick at each step and the step's numeral just under it.
                for (int step = 0; step <= 8; ++step)
                {
                    auto mark = 3.0 + step * markStep;

                    if (std::abs (y - mark) < 0.5 && x > barLeft + 1.5 && x < barRight - 1.5)
                        c = ink.withAlpha (0.75).over (c);

                    if (step > 0 && y > mark + 1.5 && y < mark + 8.5)
                    {
                        auto dd = digitDistance (step, x, y, 13.5, mark + 2.0, 5.0, 6.5);
                        c = ink.withAlpha (coverage (dd - 0.55)).over (c);
                    }
                }

                return c.withAlpha (coverage (d));
            }

            // The handle: a neck, then the rounded block with a hollow front.
            auto neck = roundedRect (x, y, 6.0, handleTop, w - 6.0, handleTop + 10.0, 2.0, 2.0);
            auto block = roundedRect (x, y, 0.5, handleTop + 5.0, w - 0.5, h - 0.5, 6.0, 6.0);
            auto d = std::min (neck, block);

            if (d > 0.5)
                return {};

            auto c = body;

            if (block <= 0.5)
            {
                auto fx = x / w, fy = (y - handleTop - 5.0) / (h - handleTop - 5.0);

                // Lit from the upper left; a hollow across the middle of the front.
                c = body.brighter (0.16 * (1.0 - fx) + 0.08 * (1.0 - fy) - 0.1);
                auto hollow = std::exp (-std::pow ((fy - 0.55) / 0.22, 2.0));
                c = c.lerp (Colour::fromArgb (0xff000000), 0.22 * hollow);

                // Highlight stripe near the left edge, an edge rim all round.
                c = Colour::fromArgb (0xffffffff).withAlpha (0.22 * std::exp (-std::pow ((x - 6.0) / 1.6, 2.0)) * (1.0 - fy * 0.7)).over (c);

                if (block > -1.5)
                    c = c.lerp (Colour::fromArgb (0xff000000), 0.35 * (1.0 - (-block) / 1.5));
            }
            else
            {
                c = body.lerp (Colour::fromArgb (0xff000000), 0.25);
            }

            return c.withAlpha (coverage (d));
        });
    }

    const StyleRegistration organPanel { "organPanel", drawOrganPanel },
                            synthPanel { "synthPanel", drawSynthPanel },
                            drawbar { "drawbar", drawDrawbar };
}
}
