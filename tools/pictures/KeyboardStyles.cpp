// The on-screen keyboard's styles: its top bar, the wells of its wheels, the velocity value
// window and the octave strip's miniature keyboard.
#include "PictureCore.h"

namespace picgen
{
namespace
{
    /** The grip bar along the keyboard's top: dark brushed metal lit along its top edge, with
        ridged grips near both ends of the drawn part. */
    void drawKeyboardTopBar (Picture& p, const Spec& s)
    {
        auto top = s.colour ("top", 0xff3c3e41);
        auto bottom = s.colour ("bottom", 0xff1b1c1e);
        auto light = s.colour ("light", 0x50ffffff);
        auto ridge = s.colour ("ridge", 0xff5a5d61);
        auto drawn = s.number ("drawn", 1024);
        auto h = (double) p.height;
        Dice dice (7);
        std::vector<double> streak ((size_t) p.height * 4);

        for (auto& v : streak)
            v = (dice.next() - 0.5) * 0.025;

        render (p, [&] (double x, double y)
        {
            auto c = top.lerp (bottom, y / h).brighter (streak[(size_t) std::clamp (y * 4.0, 0.0, h * 4 - 1)]);

            if (y < 1.0)
                return light.over (c);

            if (y > h - 1.0)
                return Colour::fromArgb (0xff050505);

            // grips: short vertical ridges, 3 pixels apart
            auto gripLeft = x > 40 && x < 96;
            auto gripRight = x > drawn - 96 && x < drawn - 40;

            if ((gripLeft || gripRight) && y > h * 0.3 && y < h * 0.7)
            {
                auto phase = std::fmod (x, 3.0);

                if (phase < 1.0)
                    return ridge;

                if (phase < 2.0)
                    return Colour::fromArgb (0xff0e0e0f);
            }

            return c;
        });
    }

    /** The recess a wheel turns in: a rounded slot with a light rim, a dark inside and a
        shadow under its top edge. */
    void drawWheelWell (Picture& p, const Spec& s)
    {
        auto rim = s.colour ("rim", 0xff55585c);
        auto rimDark = s.colour ("rimDark", 0xff202224);
        auto inside = s.colour ("inside", 0xff0a0a0b);
        auto radius = s.number ("radius", 16);
        auto rimWidth = s.number ("rimWidth", 5);
        auto w = (double) p.width, h = (double) p.height;

        render (p, [&] (double x, double y)
        {
            auto qx = std::max (std::abs (x - w / 2) - (w / 2 - radius), 0.0);
            auto qy = std::max (std::abs (y - h / 2) - (h / 2 - radius), 0.0);
            auto d = std::min ({ radius - std::hypot (qx, qy), x, w - x, y, h - y });

            if (d <= 0)
                return Colour();

            if (d < rimWidth)
                return rim.lerp (rimDark, y / h).lerp (rimDark, d / rimWidth * 0.6);

            // the inside, shaded darker under the top rim
            auto shade = std::clamp ((y - rimWidth) / 22.0, 0.0, 1.0);
            return Colour::fromArgb (0xff000000).lerp (inside, shade);
        });
    }

    /** A small display window: a dark blue-black face in a thin frame. */
    void drawValueWindow (Picture& p, const Spec& s)
    {
        auto frame = s.colour ("frame", 0xff46555b);
        auto faceTop = s.colour ("faceTop", 0xff0b1a20);
        auto faceBottom = s.colour ("faceBottom", 0xff050b0e);
        auto w = (double) p.width, h = (double) p.height;
        auto radius = 2.0;

        render (p, [&] (double x, double y)
        {
            auto qx = std::max (std::abs (x - w / 2) - (w / 2 - radius), 0.0);
            auto qy = std::max (std::abs (y - h / 2) - (h / 2 - radius), 0.0);
            auto d = std::min ({ radius - std::hypot (qx, qy), x, w - x, y, h - y });

            if (d <= 0)
                return Colour();

            if (d < 1.0)
                return frame;

            auto c = faceTop.lerp (faceBottom, y / h);

            // a faint reflection across the upper half
            return y < h * 0.45 ? Colour::fromArgb (0x10ffffff).over (c) : c;
        });
    }

    /** A miniature keyboard of 25 pixels an octave (seven white keys), black keys over their
        boundaries. */
    void drawOctaveStrip (Picture& p, const Spec& s)
    {
        auto octave = s.number ("octave", 25);
        auto whiteTop = s.colour ("whiteTop", 0xffe6e6e4);
        auto whiteBottom = s.colour ("whiteBottom", 0xffb4b6b6);
        auto black = s.colour ("black", 0xff111213);
        auto gap = s.colour ("gap", 0xff2a2b2d);
        auto key = octave / 7.0;
        auto h = (double) p.height;
        const int blackAfter[] = { 1, 2, 4, 5, 6 };      // boundaries after white keys C, D, F, G, A

        render (p, [&] (double x, double y)
        {
            auto inOctave = std::fmod (x, octave);

            if (y < h * 0.6)
                for (auto b : blackAfter)
                    if (std::abs (inOctave - b * key) < key * 0.32)
                        return black.lerp (Colour::fromArgb (0xff4a4c4f), std::max (0.0, 1.0 - y / 2.5) * 0.7);

            auto inKey = std::fmod (inOctave, key);

            if (inKey < 0.55 || y > h - 0.6)
                return gap;

            return whiteTop.lerp (whiteBottom, y / h);
        });
    }

    /** A wheel filmstrip: a ridged rubber cylinder seen from the front, lit from the front,
        turned from -50 to +50 degrees across the frames; its lit marker rises with the frame. */
    void drawWheelStrip (Picture& p, const Spec& s)
    {
        auto dark = s.colour ("dark", 0xff101112);
        auto light = s.colour ("light", 0xff5e6166);
        auto marker = s.colour ("marker", 0xff71adff);
        auto sweep = s.number ("sweep", 50) * pi / 180.0;
        auto ridgeStep = s.number ("ridge", 5) * pi / 180.0;
        auto size = (double) p.frameWidth;
        auto h = (double) p.height;
        auto radius = h / 2.0 + 2.0;

        render (p, [&] (double x, double y)
        {
            auto frame = (int) (x / p.pitch);
            auto fx = x - frame * p.pitch;

            if (frame >= p.frames || fx >= size)
                return Colour();

            if (fx < 2.5 || fx > size - 2.5)
                return Colour::fromArgb (0xff0a0a0a);

            auto turn = p.frames > 1 ? -sweep + 2.0 * sweep * frame / (p.frames - 1) : 0.0;
            auto along = (y - h / 2.0) / radius;
            auto phi = std::asin (std::clamp (along, -1.0, 1.0));
            auto u = phi + turn;

            // lit from the front: bright in the middle, dark where the surface turns away, and
            // rounded off towards the sides
            auto across = std::abs (fx - size / 2.0) / (size / 2.0);
            auto c = dark.lerp (light, std::pow (std::cos (phi), 1.6) * (1.0 - 0.55 * across * across));

            auto ridge = std::fmod (std::fmod (u, ridgeStep) + ridgeStep, ridgeStep) / ridgeStep;

            if (ridge < 0.3)
                c = c.lerp (Colour::fromArgb (0xff000000), 0.55 * std::cos (phi));
            else if (ridge < 0.45)
                c = c.brighter (0.05 * std::cos (phi));

            if (std::abs (u) < 2.2 * pi / 180.0)
                c = marker.lerp (c, 0.25 + 0.5 * (1.0 - std::cos (phi)));

            return c;
        });
    }

    const StyleRegistration wheelStripStyle { "wheel", drawWheelStrip };

    const StyleRegistration topBar { "kbdtopbar", drawKeyboardTopBar },
                            wheelWell { "wheelwell", drawWheelWell },
                            valueWindow { "valuewindow", drawValueWindow },
                            octaveStrip { "octavestrip", drawOctaveStrip };
}
}
