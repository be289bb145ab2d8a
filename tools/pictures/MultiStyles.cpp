// The multi chooser's style: the zone display's small keyboard strip.
#include "PictureCore.h"

namespace picgen
{
namespace
{
    /** A small keyboard of 35 pixels an octave: white keys 5 pixels wide with a dark gap, black
        keys 3 pixels wide over their boundaries, two thirds of the height. */
    void drawZoneStrip (Picture& p, const Spec& s)
    {
        auto back = s.colour ("back", 0xff1a1b1d);
        auto whiteTop = s.colour ("whiteTop", 0xffe4e4e2);
        auto whiteBottom = s.colour ("whiteBottom", 0xffa9abab);
        auto black = s.colour ("black", 0xff121314);
        auto blackLight = s.colour ("blackLight", 0xff4a4c4f);
        auto octave = s.number ("octave", 35);
        auto h = (double) p.height;
        auto blackDepth = h * 0.56;
        const double blackCentres[] = { 5, 10, 20, 25, 30 };     // white-key boundaries

        render (p, [&] (double x, double y)
        {
            auto inOctave = std::fmod (x, octave);

            for (auto centre : blackCentres)
            {
                if (std::abs (inOctave - centre) < 1.2 && y < blackDepth)
                {
                    // lit along its top and left edge, darker towards the tip
                    auto c = black.lerp (blackLight, std::max (0.0, 1.0 - y / 2.0) * 0.8);
                    return inOctave - centre < -0.7 ? c.lerp (blackLight, 0.3) : c;
                }
            }

            auto inKey = std::fmod (inOctave, 5.0);

            if (y < 0.6 || y > h - 0.6)
                return back;

            // the seam between two white keys
            if (inKey < 0.7)
                return whiteBottom.lerp (back, 0.55);

            auto c = whiteTop.lerp (whiteBottom, y / h);

            // a soft shade under the black keys' row and a lighter key front
            if (y > h - 2.2)
                c = c.brighter (0.06);

            return c;
        });
    }

    const StyleRegistration zoneStrip { "zonestrip", drawZoneStrip };
}
}
