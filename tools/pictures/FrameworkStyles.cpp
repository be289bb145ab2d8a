// Styles of the page framework: the keys of the on-screen keyboard.
#include "PictureCore.h"

namespace picgen
{
namespace
{
    double smooth (double edge0, double edge1, double x)
    {
        auto t = std::clamp ((x - edge0) / (edge1 - edge0), 0.0, 1.0);
        return t * t * (3.0 - 2.0 * t);
    }

    /** Coverage of a rounded rectangle (x0, y0)-(x1, y1) with corner radius r at (x, y). */
    bool insideRounded (double x, double y, double x0, double y0, double x1, double y1, double r)
    {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;

        auto cx = std::clamp (x, x0 + r, x1 - r);
        auto cy = std::clamp (y, y0 + r, y1 - r);
        return std::hypot (x - cx, y - cy) <= r;
    }

    /** An ivory key seen from above: a lit top face with a darker front lip at the bottom,
        a thin gap at both sides and soft shading. A pressed key sinks: shorter lip, a shadow
        at the top where the neighbours' edges overhang it. */
    void drawWhiteKey (Picture& p, const Spec& s)
    {
        auto down = s.number ("down", 0) != 0;
        auto face = s.colour ("face", 0xfff4f1ea);
        auto shade = s.colour ("shade", 0xffc9c5bb);
        auto gap = s.colour ("gap", 0xff151515);
        auto w = (double) p.width, h = (double) p.height;
        auto lip = down ? 4.0 : 9.0;

        render (p, [&] (double x, double y)
        {
            // the gap between keys is the dark background of the keybed
            if (! insideRounded (x, y, 0.6, -4.0, w - 0.6, h - 0.4, 2.5))
                return gap;

            auto across = std::abs (x - w / 2.0) / (w / 2.0);
            auto c = face;

            if (y > h - lip)
            {
                // the front lip, a little darker and shaded downwards
                auto t = (y - (h - lip)) / lip;
                c = shade.lerp (shade.brighter (-0.18), t);

                if (y < h - lip + 1.0)
                    c = c.brighter (0.12);
            }
            else
            {
                // the face darkens slightly towards its sides and its far end
                c = c.lerp (shade, 0.35 * smooth (0.55, 1.0, across));
                c = c.lerp (shade, 0.25 * (1.0 - smooth (0.0, 30.0, y)));

                if (down)
                    c = c.lerp (shade.brighter (-0.25), 0.55 * (1.0 - smooth (0.0, 14.0, y)));
            }

            return c;
        });
    }

    /** An ebony key seen from above: a raised, slightly lighter top face with bevelled sides
        and a front bevel; a pressed key shows less bevel and a duller face. */
    void drawBlackKey (Picture& p, const Spec& s)
    {
        auto down = s.number ("down", 0) != 0;
        auto body = s.colour ("body", 0xff101012);
        auto top = s.colour ("top", 0xff3a3b40);
        auto edge = s.colour ("edge", 0xff050505);
        auto w = (double) p.width, h = (double) p.height;
        auto side = down ? 1.6 : 2.4;
        auto front = down ? 5.0 : 11.0;

        render (p, [&] (double x, double y)
        {
            if (! insideRounded (x, y, 0.0, -3.0, w, h, 2.0))
                return Colour();

            if (x < 0.8 || x > w - 0.8 || y > h - 0.8)
                return edge;

            auto c = body;
            auto onTop = x > side && x < w - side && y < h - front;

            if (onTop)
            {
                // the top face: a soft sheen along its middle, fading towards the player
                auto across = std::abs (x - w / 2.0) / (w / 2.0 - side);
                auto t = y / (h - front);
                c = top.lerp (body, 0.3 + 0.5 * t);
                c = c.brighter ((down ? 0.03 : 0.07) * (1.0 - across) * (1.0 - t));
            }
            else if (y >= h - front)
            {
                // the front bevel catches a little light
                auto t = (y - (h - front)) / front;
                c = body.lerp (top, down ? 0.25 : 0.45 * (1.0 - t));
            }
            else
            {
                c = body.brighter (0.04);
            }

            return c;
        });
    }

    const StyleRegistration whiteKey { "whitekey", drawWhiteKey };
    const StyleRegistration blackKey { "blackkey", drawBlackKey };
}
}
