// The controls page's miniature pictures: the channel miniature's panel, the slider cap, the
// segmented level strip and the wheel cap.
#include "PictureCore.h"

namespace picgen
{
namespace
{
    /** Signed distance inside a rounded rectangle (negative outside). */
    double insideRoundedRect (double x, double y, double left, double top, double w, double h, double radius)
    {
        const auto cx = left + w / 2, cy = top + h / 2;
        const auto qx = std::max (std::abs (x - cx) - (w / 2 - radius), 0.0);
        const auto qy = std::max (std::abs (y - cy) - (h / 2 - radius), 0.0);
        const auto corner = radius - std::hypot (qx, qy);
        return std::min ({ corner, w / 2 - std::abs (x - cx), h / 2 - std::abs (y - cy) });
    }

    /** A recessed well: dark floor, a shadow along its top and left inner edges and a light lip
        along its bottom and right outer edges, as if cut into the panel. */
    Colour wellColour (double x, double y, double left, double top, double w, double h, double radius,
                       const Colour& floor, const Colour& below)
    {
        const auto d = insideRoundedRect (x, y, left, top, w, h, radius);

        if (d < -1.0)
            return below;

        if (d < 0.0)
        {
            // the lip: lit below and right, dark above and left
            const auto lit = (y > top + h / 2 || x > left + w / 2) ? 0.10 : -0.06;
            return below.brighter (lit);
        }

        auto c = floor;

        // shade near the upper and left walls
        const auto fromTop = y - top, fromLeft = x - left;

        if (fromTop < 2.5)
            c = c.lerp (Colour::fromArgb (0xff000000), (2.5 - fromTop) / 2.5 * 0.7);

        if (fromLeft < 1.5)
            c = c.lerp (Colour::fromArgb (0xff000000), (1.5 - fromLeft) / 1.5 * 0.5);

        return c;
    }

    /** The channel miniature: a dark plate with a number badge, the pitch and mod wheel wells,
        five slider slots each beside the recess of its level strip, and a vent grille. */
    void drawMiniPanel (Picture& p, const Spec& s)
    {
        const auto top = s.colour ("top", 0xff2b2f33);
        const auto bottom = s.colour ("bottom", 0xff15171a);
        const auto border = s.colour ("border", 0xff555a5f);
        const auto well = s.colour ("well", 0xff060708);
        const auto tick = s.colour ("tick", 0xff8a8f94);
        const auto w = (double) p.width, h = (double) p.height;
        const double sliders[] = { 74, 88, 102, 116, 130 };

        render (p, [&] (double x, double y)
        {
            const auto d = insideRoundedRect (x, y, 0.0, 0.0, w, h, 5.0);

            if (d <= 0.0)
                return Colour();

            auto base = top.lerp (bottom, y / h);

            // faint horizontal grain
            base = base.brighter (0.012 * std::sin (y * 2.7 + std::sin (x * 0.05) * 1.3));

            if (d < 1.0)
                return border;

            if (d < 2.0 && y < h / 2)
                base = base.brighter (0.06);

            // the channel-number badge
            if (x < 32 && y < 26)
            {
                const auto badge = insideRoundedRect (x, y, 3.0, 4.0, 26.0, 19.0, 3.0);

                if (badge > -1.0)
                    return wellColour (x, y, 3.0, 4.0, 26.0, 19.0, 3.0, Colour::fromArgb (0xff0c1013), base);
            }

            // the two wheel wells, pitch then mod, with the pitch wheel's centre mark
            for (auto left : { 13.0, 28.0 })
            {
                if (x > left - 2 && x < left + 12 && y > 26 && y < 73)
                    return wellColour (x, y, left, 28.0, 10.0, 43.0, 2.0, well, base);
            }

            if (x > 10 && x < 12.5 && std::abs (y - 49.0) < 0.6)
                return tick;

            // the slider slots and the level-strip recesses
            for (auto sx : sliders)
            {
                if (x > sx + 1 && x < sx + 5.5 && y > 17 && y < 67)
                    return wellColour (x, y, sx + 2.0, 19.0, 2.5, 46.0, 1.2, well, base);

                if (x > sx + 5.5 && x < sx + 12 && y > 15 && y < 63)
                    return wellColour (x, y, sx + 6.5, 17.0, 4.5, 44.0, 1.0, well, base);
            }

            // scale marks under the slots
            if (y > 68.5 && y < 69.5)
                for (auto sx : sliders)
                    if (x > sx + 1 && x < sx + 11)
                        return tick.withAlpha (0.55);

            // the vent grille: staggered rows of round holes, whole holes only
            if (x > 156 && x < 224 && y > 10 && y < 70)
            {
                const auto row = std::floor ((y - 11.0) / 7.0);
                const auto shift = std::fmod (row, 2.0) * 4.0;
                const auto cx = 162.0 + shift + 8.0 * std::floor ((x - 158.0 - shift) / 8.0) ;
                const auto cy = 14.5 + 7.0 * row;
                const auto hx = x - cx, hy = y - cy;
                const auto r = std::hypot (hx, hy);

                if (cx >= 160.0 && cx <= 220.0 && row >= 0.0 && row <= 7.0)
                {
                    if (r < 2.1)
                        return Colour::fromArgb (0xff050505).lerp (base, std::max (0.0, r - 1.4));

                    if (r < 2.8 && hy > 0)
                        return base.brighter (0.07);
                }
            }

            return base;
        });
    }

    /** A small fader cap: a brushed light body with a dark rim and a white index line. */
    void drawSliderCap (Picture& p, const Spec& s)
    {
        const auto light = s.colour ("light", 0xffe2e2e2);
        const auto dark = s.colour ("dark", 0xff7a7a7a);
        const auto rim = s.colour ("rim", 0xff1a1a1a);
        const auto line = s.colour ("line", 0xff0063e8);
        const auto w = (double) p.width, h = (double) p.height;

        render (p, [&] (double x, double y)
        {
            const auto d = insideRoundedRect (x, y, 0.0, 0.0, w, h, 1.5);

            if (d <= 0.0)
                return Colour();

            if (d < 0.8)
                return rim;

            // ridged: light and dark bands across the cap, the index line in the middle
            if (std::abs (y - h / 2) < 0.8)
                return line;

            const auto ridge = 0.5 + 0.5 * std::cos ((y - h / 2) * pi / 2.0);
            return dark.lerp (light, ridge * (1.0 - x / w * 0.35));
        });
    }

    /** Frame n of a segmented level strip has its lowest n segments lit (green, amber, red from
        the bottom); the unlit segments are faint. */
    void drawLevelStrip (Picture& p, const Spec& s)
    {
        const auto segments = (int) s.number ("segments", 10);
        const auto green = s.colour ("green", 0xff28d250);
        const auto amber = s.colour ("amber", 0xffffc020);
        const auto red = s.colour ("red", 0xffff3a28);
        const auto h = (double) p.height;
        const auto pitch = h / segments;

        render (p, [&] (double x, double y)
        {
            const auto frame = (int) (x / p.pitch);
            const auto fx = x - frame * p.pitch;

            if (frame >= p.frames || fx >= p.frameWidth)
                return Colour();

            const auto fromBottom = h - y;
            const auto segment = (int) (fromBottom / pitch);
            const auto within = fromBottom - segment * pitch;

            if (within > pitch - 1.0 || segment >= segments)
                return Colour::fromArgb (0xff050505);

            auto c = segment >= segments - 2 ? red : (segment >= segments - 4 ? amber : green);

            if (segment >= frame)
                return c.lerp (Colour::fromArgb (0xff0a0a0a), 0.82);

            // a lit segment is brighter in its middle
            return c.brighter (0.12 * (1.0 - std::abs (fx - p.frameWidth / 2.0)));
        });
    }

    /** The wheel position marker: a rounded light cap with grip lines. */
    void drawWheelCap (Picture& p, const Spec& s)
    {
        const auto body = s.colour ("body", 0xff71adff);
        const auto shade = s.colour ("shade", 0xff1d4f9a);
        const auto rim = s.colour ("rim", 0xff0b1a30);
        const auto w = (double) p.width, h = (double) p.height;

        render (p, [&] (double x, double y)
        {
            const auto d = insideRoundedRect (x, y, 0.0, 0.0, w, h, 3.0);

            if (d <= 0.0)
                return Colour();

            if (d < 1.0)
                return rim;

            auto c = body.lerp (shade, y / h);

            if (std::fmod (y, 4.0) < 1.0 && d > 2.0)
                c = c.brighter (-0.18);

            return c;
        });
    }

    const StyleRegistration miniPanel { "miniPanel", drawMiniPanel }, sliderCap { "sliderCap", drawSliderCap },
                            levelStrip { "levelStrip", drawLevelStrip }, wheelCap { "wheelCap", drawWheelCap };
}
}
