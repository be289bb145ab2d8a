// Shared by the picture generator and its drawing styles: colours, the picture being drawn,
// its description line, the sampling renderer, deterministic noise and the style registry.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace picgen
{
    constexpr double pi = 3.14159265358979323846;

    //==============================================================================
    struct Colour
    {
        // Channels are kept apart from alpha, not premultiplied, and stay within 0..1 as long as
        // the inputs do.
        double a = 0, r = 0, g = 0, b = 0;     // straight alpha, 0..1

        // Bytes run alpha, red, green, blue from high to low: 0xff0063e8 gives a = 1, r = 0, g =
        // 99/255 ≈ 0.39, b = 232/255 ≈ 0.91.
        static Colour fromArgb (uint32_t argb)
        {
            return { ((argb >> 24) & 0xff) / 255.0, ((argb >> 16) & 0xff) / 255.0,
                     ((argb >> 8) & 0xff) / 255.0, (argb & 0xff) / 255.0 };
        }

        Colour lerp (const Colour& other, double t) const
        {
            // Clamping t means the result never overshoots either end, so t = 1.5 simply returns
            // other.
            t = std::clamp (t, 0.0, 1.0);
            return { a + (other.a - a) * t, r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t };
        }

        Colour withAlpha (double newAlpha) const    { return { newAlpha, r, g, b }; }
        Colour brighter (double amount) const
        {
            // Adds the same amount to every colour channel (negative darkens) and keeps alpha;
            // each channel saturates at 0 and 1.
            return { a, std::clamp (r + amount, 0.0, 1.0), std::clamp (g + amount, 0.0, 1.0), std::clamp (b + amount, 0.0, 1.0) };
        }

        /** This colour painted over another one. */
        Colour over (const Colour& below) const
        {
            // Straight-alpha source-over: each channel is weighted by how much its layer shows,
            // then divided by outA so the result stays unpremultiplied. Half-transparent white
            // over opaque black gives outA = 1 and r = 0.5.
            auto outA = a + below.a * (1.0 - a);

            // Both layers fully transparent: returning early avoids dividing by zero.
            if (outA <= 0.0)
                return {};

            auto mix = [&] (double top, double bottom) { return (top * a + bottom * below.a * (1.0 - a)) / outA; };
            return { outA, mix (r, below.r), mix (g, below.g), mix (b, below.b) };
        }
    };

    //==============================================================================
    struct Picture
    {
        std::string name;
        int width = 0, height = 0;
        // Styles that lay frames side by side, such as the level strip, take a column's frame as x
        // / pitch and leave columns at or past frameWidth within it empty.
        int frames = 1, frameWidth = 0, pitch = 0;
        bool stored = false;        // written without compression: decoded fastest
        std::vector<uint8_t> rgba;
    };

    using Params = std::map<std::string, std::string>;

    struct Spec
    {
        std::string name, style;
        int width = 0, height = 0;
        Params params;

        std::string text (const std::string& key, const std::string& fallback = {}) const
        {
            auto it = params.find (key);
            return it != params.end() ? it->second : fallback;
        }

        double number (const std::string& key, double fallback) const
        {
            auto it = params.find (key);
            // Text that is not a number makes std::stod throw rather than fall back.
            return it != params.end() ? std::stod (it->second) : fallback;
        }

        Colour colour (const std::string& key, uint32_t fallback) const
        {
            auto it = params.find (key);
            // Values are read as hexadecimal, with or without a 0x prefix. Alpha comes from the
            // top byte, so "0063e8" gives a transparent colour.
            return Colour::fromArgb (it != params.end() ? (uint32_t) std::stoul (it->second, nullptr, 16) : fallback);
        }
    };

    /** Fills a picture by sampling fn at 4x4 points of every pixel (edges come out smooth). */
    inline void render (Picture& p, const std::function<Colour (double, double)>& fn)
    {
        // The zero fill matters because a pixel with no coverage gets only its alpha byte written
        // and stays 0, 0, 0, 0.
        p.rgba.assign ((size_t) p.width * (size_t) p.height * 4, 0);
        constexpr int n = 4;

        for (int y = 0; y < p.height; ++y)
        {
            for (int x = 0; x < p.width; ++x)
            {
                double a = 0, r = 0, g = 0, b = 0;

                for (int sy = 0; sy < n; ++sy)
                {
                    for (int sx = 0; sx < n; ++sx)
                    {
                        // Sample centres sit at 0.125, 0.375, 0.625 and 0.875 of the pixel along
                        // each axis.
                        auto c = fn (x + (sx + 0.5) / n, y + (sy + 0.5) / n);
                        a += c.a;
                        r += c.r * c.a;
                        g += c.g * c.a;
                        b += c.b * c.a;
                    }
                }

                auto* px = &p.rgba[((size_t) y * (size_t) p.width + (size_t) x) * 4];
                auto toByte = [] (double v) { return (uint8_t) std::lround (std::clamp (v, 0.0, 1.0) * 255.0); };

                if (a > 0)
                {
                    px[0] = toByte (r / a);
                    px[1] = toByte (g / a);
                    px[2] = toByte (b / a);
                }

                // Alpha is the mean coverage: 8 opaque samples of 16 give 0.5, written as 128.
                px[3] = toByte (a / (n * n));
            }
        }
    }

    /** Small deterministic noise, so that every build makes the same pictures. */
    struct Dice
    {
        // The seed is mixed by a multiply before the first step, so neighbouring seeds start far
        // apart.
        explicit Dice (unsigned seed) : state (seed * 2654435761u + 12345u) {}

        double next()
        {
            // A linear congruential step on wrapping unsigned arithmetic; next returns 16 bits
            // from the middle of the state, scaled to 0..1 inclusive.
            state = state * 1664525u + 1013904223u;
            return ((state >> 8) & 0xffff) / 65535.0;
        }

        unsigned state;
    };


    //==============================================================================
    using StyleFunction = void (*) (Picture&, const Spec&);

    /** Every drawing style by its name in the description lines. */
    inline std::map<std::string, StyleFunction>& styleRegistry()
    {
        // A function-local static is built on first use, so registrations running during other
        // files' static initialisation always find it constructed.
        static std::map<std::string, StyleFunction> styles;
        return styles;
    }

    /** Registers styles from a file of its own: `static const picgen::StyleRegistration r { "name", fn };` */
    struct StyleRegistration
    {
        // A name registered twice keeps whichever function was assigned last.
        StyleRegistration (const char* name, StyleFunction fn)    { styleRegistry()[name] = fn; }
    };
}
