// The editor's lettered art: the logo badge of the top bar and the about panel's picture of the
// instrument, in the dark hardware style of the panels (graphite, brushed chrome, blue light).
#include "PictureCore.h"
#include "StrokeLettering.h"

namespace picgen
{
namespace
{
    const Colour chromeDark = Colour::fromArgb (0xff5f666f);
    const Colour chromeLight = Colour::fromArgb (0xfff5f7fa);
    const Colour blueDark = Colour::fromArgb (0xff1f5fc8);
    const Colour blueLight = Colour::fromArgb (0xffb4d6ff);

    /** A stroke lit from above like a polished tube: bright along its crest and its upper
        half, darker towards the edges and below the letter's middle (a chrome horizon). */
    Colour shadeStroke (double depth, double heightInLetter, const Colour& dark, const Colour& light)
    {
        auto crest = std::sqrt (std::max (0.0, 1.0 - depth * depth));
        auto horizon = heightInLetter > 0.52 ? 0.78 : 1.0;
        auto t = (0.25 + 0.75 * crest) * horizon * (1.0 - 0.3 * heightInLetter);
        return dark.lerp (light, t);
    }

    /** Rounded rectangle test with its corner radius. */
    bool inRoundedRect (double x, double y, double x0, double y0, double x1, double y1, double r)
    {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;

        auto cx = std::clamp (x, x0 + r, x1 - r), cy = std::clamp (y, y0 + r, y1 - r);
        return std::hypot (x - cx, y - cy) <= r;
    }

    /** The product name: "NV8 SE" in chrome, "Vendra" in blue light, centred on centreX. */
    struct ProductName
    {
        ProductName (double centreX, double baseline, double capHeight)
            : top (baseline - capHeight), height (capHeight),
              model ("NV8 SE", 0, baseline, capHeight, capHeight * 0.17),
              name ("Vendra", 0, baseline, capHeight, capHeight * 0.12, 0.16)
        {
            auto gap = capHeight * 0.5;
            auto total = model.getWidth() + gap + name.getWidth();
            modelX = centreX - total / 2.0;
            nameX = modelX + model.getWidth() + gap;
        }

        /** The letters over whatever lies below, with a soft shadow down and to the right. */
        Colour over (double x, double y, const Colour& below) const
        {
            auto inLetter = std::clamp ((y - top) / height, 0.0, 1.0);
            auto md = model.depth (x - modelX, y), nd = name.depth (x - nameX, y);

            if (md < 1.0)
                return shadeStroke (md, inLetter, chromeDark, chromeLight);

            if (nd < 1.0)
                return shadeStroke (nd, inLetter, blueDark, blueLight);

            auto shadowDepth = std::min (model.depth (x - modelX - 1.5, y - 2.0), name.depth (x - nameX - 1.5, y - 2.0));

            if (shadowDepth < 1.6)
                return Colour::fromArgb (0xff000000).withAlpha (0.55 * std::clamp (1.6 - shadowDepth, 0.0, 1.0)).over (below);

            // a faint blue glow round the name
            if (nd < 2.6)
                return blueDark.withAlpha (0.18 * (2.6 - nd) / 1.6).over (below);

            return below;
        }

        double top, height;
        StrokeText model, name;
        double modelX = 0, nameX = 0;
    };

    //==============================================================================
    /** The logo badge: a graphite plate with a bevelled rim, the lettered product name and a
        thin line of blue light under it. */
    void drawLogotype (Picture& p, const Spec& s)
    {
        auto w = (double) p.width, h = (double) p.height;
        auto capHeight = s.number ("capHeight", h * 0.55);
        ProductName letters (w / 2.0, h / 2.0 + capHeight / 2.0 - 1.0, capHeight);

        auto plateTop = Colour::fromArgb (0xff2a2d33), plateBottom = Colour::fromArgb (0xff0b0c0e);
        auto rim = Colour::fromArgb (0xff50555c);

        render (p, [&] (double x, double y)
        {
            if (! inRoundedRect (x, y, 0.5, 0.5, w - 0.5, h - 0.5, 9.0))
                return Colour();

            Colour c = rim;

            if (inRoundedRect (x, y, 1.8, 1.8, w - 1.8, h - 1.8, 7.8))
            {
                c = plateTop.lerp (plateBottom, y / h);

                // the rim's lit upper edge
                if (y < 3.2)
                    c = Colour::fromArgb (0x50ffffff).over (c);

                auto lineY = h - 6.0;

                if (std::abs (y - lineY) < 0.9)
                {
                    auto along = 1.0 - std::abs (x - w / 2.0) / (w / 2.0 - 20.0);
                    c = blueLight.withAlpha (0.75 * std::clamp (along, 0.0, 1.0)).over (c);
                }
            }

            return letters.over (x, y, c);
        });
    }

    //==============================================================================
    /** One knob seen from above: a dark cap with a lit rim and a white pointer. */
    Colour knobAt (double x, double y, double cx, double cy, double r, double angle, const Colour& below)
    {
        auto d = std::hypot (x - cx, y - cy);

        if (d > r + 2.5)
            return below;

        if (d > r)
            return Colour::fromArgb (0xff000000).withAlpha (0.5 * (r + 2.5 - d) / 2.5).over (below);

        auto c = Colour::fromArgb (0xff3c4046).lerp (Colour::fromArgb (0xff121315), (y - (cy - r)) / (2 * r));

        if (d > r - 1.6)
            c = c.brighter (0.18 * (1.0 - (y - (cy - r)) / (2 * r)));

        // the pointer from the centre towards the rim
        auto px = std::sin (angle), py = -std::cos (angle);
        auto along = (x - cx) * px + (y - cy) * py;
        auto across = std::abs ((x - cx) * py - (y - cy) * px);

        if (along > r * 0.25 && along < r - 2.0 && across < 1.1)
            c = Colour::fromArgb (0xffeeeeee);

        return c;
    }

    /** Wood with a grain along y. */
    Colour woodAt (double x, double y)
    {
        auto grain = 0.5 + 0.5 * std::sin (x * 1.7 + std::sin (y * 0.05) * 3.0 + std::sin (y * 0.013 + x) * 1.5);
        return Colour::fromArgb (0xff3b2414).lerp (Colour::fromArgb (0xff6a4327), 0.25 + 0.5 * grain);
    }

    /** The about panel's picture: the product name over a top view of the instrument (wooden
        cheeks, display, knobs, buttons and a three-octave keyboard). */
    void drawProductArt (Picture& p, const Spec&)
    {
        auto w = (double) p.width, h = (double) p.height;
        ProductName letters (w / 2.0, 88.0, 42.0);

        const double bodyX0 = 38, bodyX1 = w - 38, bodyY0 = 150, bodyY1 = 340;
        const double keysX0 = 56, keysX1 = w - 56, keysY0 = 252, keysY1 = 330;
        const int whiteKeys = 22;
        const double keyWidth = (keysX1 - keysX0) / whiteKeys;

        render (p, [&] (double x, double y)
        {
            // backdrop: dark graphite with a soft light from above
            auto light = 1.0 - std::min (1.0, std::hypot ((x - w / 2.0) / w, (y - 40.0) / h) * 1.6);
            Colour c = Colour::fromArgb (0xff0a0b0d).lerp (Colour::fromArgb (0xff24272c), light);

            // the line of blue light under the name
            if (std::abs (y - 112.0) < 0.8)
                c = blueLight.withAlpha (0.6 * std::clamp (1.0 - std::abs (x - w / 2.0) / 150.0, 0.0, 1.0)).over (c);

            c = letters.over (x, y, c);

            // the instrument's shadow on the floor
            auto shadow = std::hypot ((x - w / 2.0) / (w * 0.5), (y - bodyY1 - 6.0) / 14.0);

            if (shadow < 1.0)
                c = Colour::fromArgb (0xff000000).withAlpha (0.6 * (1.0 - shadow)).over (c);

            // wooden cheeks
            if (inRoundedRect (x, y, bodyX0 - 16, bodyY0 - 6, bodyX0 + 2, bodyY1 + 2, 4)
                 || inRoundedRect (x, y, bodyX1 - 2, bodyY0 - 6, bodyX1 + 16, bodyY1 + 2, 4))
                return woodAt (x, y);

            if (! inRoundedRect (x, y, bodyX0, bodyY0, bodyX1, bodyY1, 6))
                return c;

            // the body: graphite, lit at its front edge
            c = Colour::fromArgb (0xff33373d).lerp (Colour::fromArgb (0xff17191c), (y - bodyY0) / (bodyY1 - bodyY0));

            if (y < bodyY0 + 1.5)
                c = c.brighter (0.2);

            // display
            if (inRoundedRect (x, y, 66, 170, 196, 218, 3))
            {
                c = Colour::fromArgb (0xff0c3540).lerp (Colour::fromArgb (0xff082129), (y - 170) / 48.0);

                // two lines of characters as lit dots
                auto inLine = (y > 180 && y < 188) || (y > 198 && y < 206);
                auto dotX = std::fmod (x - 74, 6.0), dotY = std::fmod (y - 180, 2.0);

                if (inLine && x > 74 && x < (y < 190 ? 170 : 138) && dotX < 4.2 && dotY < 1.4)
                    c = Colour::fromArgb (0xff7fe3ff).withAlpha (0.85).over (c);

                return c;
            }

            if (inRoundedRect (x, y, 64, 168, 198, 220, 4))
                return Colour::fromArgb (0xff050505);

            // knobs
            for (int i = 0; i < 5; ++i)
            {
                auto k = knobAt (x, y, 240.0 + 44.0 * i, 190.0, 13.0, -2.2 + 1.1 * i, c);

                if (! (k.a == c.a && k.r == c.r && k.g == c.g && k.b == c.b))
                    return k;
            }

            // a row of small buttons, two of them lit
            for (int i = 0; i < 8; ++i)
            {
                auto bx = 224.0 + 26.0 * i;

                if (inRoundedRect (x, y, bx, 222, bx + 18, 230, 2))
                    return (i == 1 || i == 5) ? Colour::fromArgb (0xff3d9bff).lerp (blueLight, (230 - y) / 16.0)
                                              : Colour::fromArgb (0xff4a4e55).lerp (Colour::fromArgb (0xff2a2d31), (y - 222) / 8.0);
            }

            // keyboard well
            if (x >= keysX0 - 3 && x <= keysX1 + 3 && y >= keysY0 - 3 && y <= keysY1 + 2)
            {
                if (x < keysX0 || x > keysX1 || y < keysY0)
                    return Colour::fromArgb (0xff060606);

                // black keys: after white keys 0, 1, 3, 4, 5 of each octave
                auto pos = (x - keysX0) / keyWidth;
                auto white = (int) pos;
                auto frac = pos - white;

                if (y < keysY0 + 48)
                {
                    for (int edge : { white, white + 1 })
                    {
                        auto degree = ((edge - 1) % 7 + 7) % 7;
                        auto hasBlack = edge > 0 && edge < whiteKeys && degree != 2 && degree != 6;
                        auto offset = (edge == white) ? frac : frac - 1.0;

                        if (hasBlack && std::abs (offset) < 0.3)
                        {
                            auto front = y > keysY0 + 42;
                            return front ? Colour::fromArgb (0xff2c2d31) : Colour::fromArgb (0xff101113).brighter (0.08 * (1.0 - std::abs (offset) / 0.3));
                        }
                    }
                }

                // white keys: ivory, a gap between them, a darker front lip
                if (frac < 0.06 || frac > 0.94)
                    return Colour::fromArgb (0xff1a1a1a);

                auto ivory = Colour::fromArgb (0xfff1eee6).lerp (Colour::fromArgb (0xffc9c5bb), (y - keysY0) / (keysY1 - keysY0) * 0.5);
                return y > keysY1 - 5 ? ivory.brighter (-0.2) : ivory;
            }

            return c;
        });
    }

    const StyleRegistration logotype { "logotype", drawLogotype };
    const StyleRegistration productArt { "productart", drawProductArt };
}
}
