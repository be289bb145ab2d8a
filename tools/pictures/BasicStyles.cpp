// The basic styles: bands, brushed metal, vignettes, shadows, knob filmstrips, rounded boxes
// and panel end caps.
#include "PictureCore.h"

namespace picgen
{
namespace
{

    /** A band along the named sides (t, b, l, r), shaded from outer to inner colour across its
        width; where two sides meet, the outer corner is rounded. Frame strips, frame corners,
        panel edges and panel corners are all bands. */
    void drawBand (Picture& p, const Spec& s)
    {
        auto sides = s.text ("sides");
        auto width = s.number ("width", 4);
        auto outer = s.colour ("outer", 0xff606060);
        auto inner = s.colour ("inner", 0xff202020);
        auto light = s.colour ("light", 0x00000000);
        auto round = s.number ("round", 0);
        auto w = (double) p.width, h = (double) p.height;
        auto has = [&] (char c) { return sides.find (c) != std::string::npos; };

        render (p, [&] (double x, double y)
        {
            double d = 1e9;

            if (has ('t')) d = std::min (d, y);
            if (has ('b')) d = std::min (d, h - y);
            if (has ('l')) d = std::min (d, x);
            if (has ('r')) d = std::min (d, w - x);

            if (round > 0 && (has ('t') || has ('b')) && (has ('l') || has ('r')))
            {
                auto cx = has ('l') ? round : w - round;
                auto cy = has ('t') ? round : h - round;
                auto inX = has ('l') ? x < cx : x > cx;
                auto inY = has ('t') ? y < cy : y > cy;

                if (inX && inY)
                {
                    auto dist = std::hypot (x - cx, y - cy);

                    if (dist > round)
                        return Colour();

                    d = round - dist;
                }
            }

            if (d >= width)
                return Colour();

            auto t = d / width;
            auto c = outer.lerp (inner, t);

            // a thin highlight line along the outer edge's inside
            if (light.a > 0 && d >= 0.5 && d < 1.5)
                c = light.over (c);

            return c;
        });
    }

    /** Brushed metal: fine horizontal streaks of random brightness around a base grey. */
    void drawBrushed (Picture& p, const Spec& s)
    {
        auto base = s.colour ("base", 0xff3a3a3a);
        auto spread = s.number ("spread", 0.06);
        Dice dice ((unsigned) s.number ("seed", 1));

        // each row is a slowly varying random curve
        std::vector<std::vector<double>> rows ((size_t) p.height);

        for (auto& row : rows)
        {
            row.resize ((size_t) p.width);
            auto level = dice.next() - 0.5;
            auto drift = 0.0;

            for (auto& v : row)
            {
                drift = drift * 0.97 + (dice.next() - 0.5) * 0.08;
                v = level + drift + (dice.next() - 0.5) * 0.3;
            }
        }

        p.rgba.assign ((size_t) p.width * (size_t) p.height * 4, 0);

        for (int y = 0; y < p.height; ++y)
        {
            for (int x = 0; x < p.width; ++x)
            {
                auto c = base.brighter (rows[(size_t) y][(size_t) x] * spread);
                auto* px = &p.rgba[((size_t) y * (size_t) p.width + (size_t) x) * 4];
                px[0] = (uint8_t) std::lround (c.r * 255.0);
                px[1] = (uint8_t) std::lround (c.g * 255.0);
                px[2] = (uint8_t) std::lround (c.b * 255.0);
                px[3] = 255;
            }
        }
    }

    /** A darkening towards the edges (elliptic), with a faint light band at the top. */
    void drawVignette (Picture& p, const Spec& s)
    {
        auto centre = s.colour ("centre", 0x00000000);
        auto edge = s.colour ("edge", 0xc0000000);
        auto top = s.colour ("top", 0x00ffffff);
        auto topHeight = s.number ("topHeight", 0.2);
        auto w = (double) p.width, h = (double) p.height;

        render (p, [&] (double x, double y)
        {
            auto dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
            auto c = centre.lerp (edge, std::pow (std::min (1.0, std::sqrt (dx * dx + dy * dy) / std::sqrt (2.0)), 1.6));
            auto t = y / h;

            if (t < topHeight)
                c = top.withAlpha (top.a * (1.0 - t / topHeight)).over (c);

            return c;
        });
    }

    /** A soft round shadow. */
    void drawShadow (Picture& p, const Spec& s)
    {
        auto cx = s.number ("centreX", p.width / 2.0);
        auto cy = s.number ("centreY", p.height / 2.0);
        auto radius = s.number ("radius", p.width / 2.0);
        auto colour = s.colour ("colour", 0x90000000);

        render (p, [&] (double x, double y)
        {
            auto d = std::hypot (x - cx, y - cy) / radius;
            auto fall = d >= 1.0 ? 0.0 : (1.0 - d) * (1.0 - d) * (3.0 - 2.0 * (1.0 - d)) ;
            return colour.withAlpha (colour.a * std::clamp (fall, 0.0, 1.0));
        });
    }

    /** A knob filmstrip: one knob per frame, its pointer turned from start to end angle (degrees,
        0 = up, clockwise) across the frames; with an arc colour, the travelled arc is lit. */
    void drawKnobStrip (Picture& p, const Spec& s)
    {
        auto body = s.colour ("body", 0xff2b2b2b);
        auto bodyLight = s.colour ("bodyLight", 0xff5a5a5a);
        auto rim = s.colour ("rim", 0xff8a8a8a);
        auto pointer = s.colour ("pointer", 0xffe8e8e8);
        auto arc = s.colour ("arc", 0x00000000);
        auto track = s.colour ("track", 0x00000000);
        auto start = s.number ("start", -135) * pi / 180.0;
        auto end = s.number ("end", 135) * pi / 180.0;
        auto size = (double) p.frameWidth;
        auto centre = size / 2.0;
        auto knobRadius = size / 2.0 - 6.0;
        auto arcRadius = size / 2.0 - 2.5;

        render (p, [&] (double x, double y)
        {
            auto frame = (int) (x / p.pitch);
            auto fx = x - frame * p.pitch;

            if (frame >= p.frames || fx >= size)
                return Colour();

            auto angle = p.frames > 1 ? start + (end - start) * frame / (p.frames - 1) : start;
            auto dx = fx - centre, dy = y - centre;
            auto dist = std::hypot (dx, dy);
            auto at = std::atan2 (dx, -dy);     // 0 up, clockwise
            Colour c;

            // the value arc around the knob
            if (dist > arcRadius - 1.2 && dist < arcRadius + 1.2 && at >= start && at <= end)
                c = (at <= angle && arc.a > 0 ? arc : track);

            if (dist <= knobRadius + 1.0)
                c = rim.over (c);

            if (dist <= knobRadius)
            {
                // lit from the top left
                auto shade = std::clamp (0.5 - (dx + dy) / (4.0 * knobRadius), 0.0, 1.0);
                c = body.lerp (bodyLight, shade * (1.0 - dist / knobRadius * 0.5));

                // pointer: a line from near the centre towards the rim at the frame's angle
                auto ux = std::sin (angle), uy = -std::cos (angle);
                auto along = dx * ux + dy * uy;
                auto across = std::abs (dx * uy - dy * ux);

                if (along > knobRadius * 0.35 && along < knobRadius - 1.5 && across < 1.3)
                    c = pointer;
            }

            return c;
        });
    }

    /** A rounded box with a border and a vertical gradient fill. */
    void drawRoundBox (Picture& p, const Spec& s)
    {
        auto radius = s.number ("radius", 3);
        auto fillTop = s.colour ("fillTop", 0xff101010);
        auto fillBottom = s.colour ("fillBottom", 0xff1c1c1c);
        auto border = s.colour ("border", 0xff6a6a6a);
        auto borderWidth = s.number ("borderWidth", 1);
        auto w = (double) p.width, h = (double) p.height;

        render (p, [&] (double x, double y)
        {
            // distance inside the rounded rectangle (negative outside)
            auto qx = std::max (std::abs (x - w / 2) - (w / 2 - radius), 0.0);
            auto qy = std::max (std::abs (y - h / 2) - (h / 2 - radius), 0.0);
            auto inside = radius - std::hypot (qx, qy);
            inside = std::min ({ inside, x, w - x, y, h - y });

            if (inside <= 0)
                return Colour();

            return inside < borderWidth ? border : fillTop.lerp (fillBottom, y / h);
        });
    }

    /** An end cap of a titled panel: the rounded outer corner of the title band, filled for the
        band's rows, and below it the panel's rounded outline running down. */
    void drawCap (Picture& p, const Spec& s)
    {
        auto right = s.text ("side", "left") == "right";
        auto band = s.number ("band", 14);
        auto radius = s.number ("radius", 12);
        auto fill = s.colour ("fill", 0xffa8a8a8);
        auto line = s.colour ("line", 0xffb1b1b1);
        auto lineWidth = s.number ("lineWidth", 1.9);
        auto w = (double) p.width;

        render (p, [&] (double x, double y)
        {
            auto lx = right ? w - x : x;       // distance from the outer side
            auto half = lineWidth / 2;
            auto cx = radius, cy = radius;
            double edge;                        // distance from the outline's centre line, inwards

            // the outline's centre line runs along the picture's outer side, as the panel's
            // rounded outline does along the panel's edge
            if (lx < cx && y < cy)
                edge = radius - std::hypot (lx - cx, y - cy);
            else
                edge = std::min (lx, y);

            if (edge < -half)
                return Colour();

            if (y < band && edge >= -half)
                return fill;

            return std::abs (edge) <= half ? line : Colour();
        });
    }

    const StyleRegistration band { "band", drawBand }, brushed { "brushed", drawBrushed },
                            vignette { "vignette", drawVignette }, shadow { "shadow", drawShadow },
                            knob { "knob", drawKnobStrip }, roundbox { "roundbox", drawRoundBox },
                            cap { "cap", drawCap };
}
}
