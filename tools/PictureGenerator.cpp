// Draws the editor's pictures from the descriptions in resources/pictures/*.txt and writes
// each one as a PNG file, plus the assembler file that embeds them and the table that lists
// them. Run by the build; plain C++ so that it runs the same way in every build (Wine included).
//
// usage: nv8picgen <output folder> <description> [description...]
//
// A description line is: name width height style key=value... ('#' starts a comment).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
    constexpr double pi = 3.14159265358979323846;

    //==============================================================================
    struct Colour
    {
        double a = 0, r = 0, g = 0, b = 0;     // straight alpha, 0..1

        static Colour fromArgb (uint32_t argb)
        {
            return { ((argb >> 24) & 0xff) / 255.0, ((argb >> 16) & 0xff) / 255.0,
                     ((argb >> 8) & 0xff) / 255.0, (argb & 0xff) / 255.0 };
        }

        Colour lerp (const Colour& other, double t) const
        {
            t = std::clamp (t, 0.0, 1.0);
            return { a + (other.a - a) * t, r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t };
        }

        Colour withAlpha (double newAlpha) const    { return { newAlpha, r, g, b }; }
        Colour brighter (double amount) const
        {
            return { a, std::clamp (r + amount, 0.0, 1.0), std::clamp (g + amount, 0.0, 1.0), std::clamp (b + amount, 0.0, 1.0) };
        }

        /** This colour painted over another one. */
        Colour over (const Colour& below) const
        {
            auto outA = a + below.a * (1.0 - a);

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
        int frames = 1, frameWidth = 0, pitch = 0;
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
            return it != params.end() ? std::stod (it->second) : fallback;
        }

        Colour colour (const std::string& key, uint32_t fallback) const
        {
            auto it = params.find (key);
            return Colour::fromArgb (it != params.end() ? (uint32_t) std::stoul (it->second, nullptr, 16) : fallback);
        }
    };

    /** Fills a picture by sampling fn at 4x4 points of every pixel (edges come out smooth). */
    void render (Picture& p, const std::function<Colour (double, double)>& fn)
    {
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

                px[3] = toByte (a / (n * n));
            }
        }
    }

    /** Small deterministic noise, so that every build makes the same pictures. */
    struct Dice
    {
        explicit Dice (unsigned seed) : state (seed * 2654435761u + 12345u) {}

        double next()
        {
            state = state * 1664525u + 1013904223u;
            return ((state >> 8) & 0xffff) / 65535.0;
        }

        unsigned state;
    };

    //==============================================================================
    // Styles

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

    //==============================================================================
    // PNG writer: RGBA, 8 bits per channel, no filtering, zlib with fixed-code deflate.

    uint32_t crc32 (const uint8_t* data, size_t size, uint32_t crc = 0)
    {
        static const auto table = []
        {
            std::array<uint32_t, 256> t {};

            for (uint32_t i = 0; i < 256; ++i)
            {
                auto c = i;

                for (int k = 0; k < 8; ++k)
                    c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;

                t[i] = c;
            }

            return t;
        }();

        crc = ~crc;

        for (size_t i = 0; i < size; ++i)
            crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);

        return ~crc;
    }

    uint32_t adler32 (const std::vector<uint8_t>& data)
    {
        uint32_t a = 1, b = 0;

        for (auto byte : data)
        {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }

        return (b << 16) | a;
    }

    struct BitWriter
    {
        std::vector<uint8_t> bytes;
        uint32_t buffer = 0;
        int count = 0;

        void put (uint32_t bits, int n)     // least significant bit first
        {
            buffer |= bits << count;
            count += n;

            while (count >= 8)
            {
                bytes.push_back ((uint8_t) buffer);
                buffer >>= 8;
                count -= 8;
            }
        }

        void putReversed (uint32_t code, int n)     // Huffman codes go most significant bit first
        {
            uint32_t r = 0;

            for (int i = 0; i < n; ++i)
                r |= ((code >> i) & 1) << (n - 1 - i);

            put (r, n);
        }

        void flush()
        {
            if (count > 0)
                bytes.push_back ((uint8_t) buffer);

            buffer = 0;
            count = 0;
        }
    };

    void putLiteralOrLength (BitWriter& out, int symbol)
    {
        if (symbol < 144)       out.putReversed (0x30 + (uint32_t) symbol, 8);
        else if (symbol < 256)  out.putReversed (0x190 + (uint32_t) (symbol - 144), 9);
        else if (symbol < 280)  out.putReversed ((uint32_t) (symbol - 256), 7);
        else                    out.putReversed (0xc0 + (uint32_t) (symbol - 280), 8);
    }

    void putMatch (BitWriter& out, int length, int distance)
    {
        static const int lengthBase[] = { 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258 };
        static const int lengthExtra[] = { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0 };
        static const int distBase[] = { 1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577 };
        static const int distExtra[] = { 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11,
                                         12, 12, 13, 13 };

        int li = 28;
        while (lengthBase[li] > length) --li;
        putLiteralOrLength (out, 257 + li);
        out.put ((uint32_t) (length - lengthBase[li]), lengthExtra[li]);

        int di = 29;
        while (distBase[di] > distance) --di;
        out.putReversed ((uint32_t) di, 5);
        out.put ((uint32_t) (distance - distBase[di]), distExtra[di]);
    }

    /** One fixed-code deflate block with greedy matching through a hash of 3-byte prefixes. */
    std::vector<uint8_t> deflate (const std::vector<uint8_t>& data)
    {
        constexpr int window = 32768, maxLength = 258, hashSize = 1 << 16, chainLimit = 32;
        std::vector<int> head (hashSize, -1), previous (data.size(), -1);
        auto hashAt = [&] (size_t i) { return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (hashSize - 1); };
        auto insert = [&] (size_t i)
        {
            if (i + 2 < data.size())
            {
                auto h = hashAt (i);
                previous[i] = head[(size_t) h];
                head[(size_t) h] = (int) i;
            }
        };

        BitWriter out;
        out.put (1, 1);     // last block
        out.put (1, 2);     // fixed codes

        size_t i = 0;

        while (i < data.size())
        {
            int bestLength = 0, bestDistance = 0;

            if (i + 2 < data.size())
            {
                auto candidate = head[(size_t) hashAt (i)];

                for (int tries = 0; candidate >= 0 && (int) i - candidate <= window && tries < chainLimit; ++tries)
                {
                    auto limit = (int) std::min<size_t> (maxLength, data.size() - i);
                    int length = 0;

                    while (length < limit && data[(size_t) candidate + (size_t) length] == data[i + (size_t) length])
                        ++length;

                    if (length > bestLength)
                    {
                        bestLength = length;
                        bestDistance = (int) i - candidate;
                    }

                    candidate = previous[(size_t) candidate];
                }
            }

            if (bestLength >= 3)
            {
                putMatch (out, bestLength, bestDistance);

                for (int k = 0; k < bestLength; ++k)
                    insert (i + (size_t) k);

                i += (size_t) bestLength;
            }
            else
            {
                putLiteralOrLength (out, data[i]);
                insert (i);
                ++i;
            }
        }

        putLiteralOrLength (out, 256);
        out.flush();
        return out.bytes;
    }

    void putBigEndian (std::vector<uint8_t>& out, uint32_t v)
    {
        out.push_back ((uint8_t) (v >> 24));
        out.push_back ((uint8_t) (v >> 16));
        out.push_back ((uint8_t) (v >> 8));
        out.push_back ((uint8_t) v);
    }

    void putChunk (std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& content)
    {
        putBigEndian (png, (uint32_t) content.size());
        std::vector<uint8_t> typed (type, type + 4);
        typed.insert (typed.end(), content.begin(), content.end());
        png.insert (png.end(), typed.begin(), typed.end());
        putBigEndian (png, crc32 (typed.data(), typed.size()));
    }

    std::vector<uint8_t> encodePng (const Picture& p)
    {
        std::vector<uint8_t> png { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };

        std::vector<uint8_t> header;
        putBigEndian (header, (uint32_t) p.width);
        putBigEndian (header, (uint32_t) p.height);
        header.insert (header.end(), { 8, 6, 0, 0, 0 });   // 8 bits, RGBA, deflate, no filter, no interlace
        putChunk (png, "IHDR", header);

        std::vector<uint8_t> raw;
        auto rowBytes = (size_t) p.width * 4;
        raw.reserve ((rowBytes + 1) * (size_t) p.height);

        for (int y = 0; y < p.height; ++y)
        {
            raw.push_back (0);
            raw.insert (raw.end(), p.rgba.begin() + (std::ptrdiff_t) (rowBytes * (size_t) y),
                        p.rgba.begin() + (std::ptrdiff_t) (rowBytes * (size_t) (y + 1)));
        }

        std::vector<uint8_t> zlib { 0x78, 0x01 };
        auto compressed = deflate (raw);
        zlib.insert (zlib.end(), compressed.begin(), compressed.end());
        putBigEndian (zlib, adler32 (raw));
        putChunk (png, "IDAT", zlib);
        putChunk (png, "IEND", {});
        return png;
    }

    //==============================================================================
    std::string trim (const std::string& s)
    {
        auto first = s.find_first_not_of (" \t\r");
        auto last = s.find_last_not_of (" \t\r");
        return first == std::string::npos ? std::string() : s.substr (first, last - first + 1);
    }

    std::vector<Spec> readDescription (const std::string& path)
    {
        std::ifstream in (path);

        if (! in)
            throw std::runtime_error ("cannot read " + path);

        std::vector<Spec> specs;
        int lineNumber = 0;

        for (std::string text; std::getline (in, text);)
        {
            ++lineNumber;
            text = trim (text.substr (0, text.find ('#')));

            if (text.empty())
                continue;

            std::istringstream words (text);
            Spec s;

            if (! (words >> s.name >> s.width >> s.height >> s.style) || s.width <= 0 || s.height <= 0)
                throw std::runtime_error (path + ":" + std::to_string (lineNumber) + ": expected name width height style");

            for (std::string word; words >> word;)
            {
                auto eq = word.find ('=');

                if (eq == std::string::npos)
                    throw std::runtime_error (path + ":" + std::to_string (lineNumber) + ": expected key=value, got " + word);

                s.params[word.substr (0, eq)] = word.substr (eq + 1);
            }

            specs.push_back (s);
        }

        return specs;
    }

    Picture draw (const Spec& s)
    {
        Picture p;
        p.name = s.name;
        p.width = s.width;
        p.height = s.height;
        p.frames = (int) s.number ("frames", 1);
        p.frameWidth = (int) s.number ("frame", s.width);
        p.pitch = (int) s.number ("pitch", p.frameWidth);

        if (p.frames < 1 || p.frameWidth < 1 || p.pitch < p.frameWidth
             || (p.frames - 1) * p.pitch + p.frameWidth > p.width)
            throw std::runtime_error (s.name + ": frames do not fit the width");

        static const std::map<std::string, void (*) (Picture&, const Spec&)> styles {
            { "band", drawBand }, { "brushed", drawBrushed }, { "vignette", drawVignette },
            { "shadow", drawShadow }, { "knob", drawKnobStrip }, { "roundbox", drawRoundBox }, { "cap", drawCap }
        };

        auto style = styles.find (s.style);

        if (style == styles.end())
            throw std::runtime_error (s.name + ": unknown style " + s.style);

        style->second (p, s);
        return p;
    }

    void writeFile (const std::string& path, const std::string& content)
    {
        std::ofstream out (path, std::ios::binary | std::ios::trunc);
        out << content;

        if (! out)
            throw std::runtime_error ("cannot write " + path);
    }
}

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: nv8picgen <output folder> <description> [description...]\n";
        return 2;
    }

    try
    {
        std::string folder = argv[1];
        std::vector<Spec> specs;
        std::set<std::string> names;

        for (int i = 2; i < argc; ++i)
            for (auto& s : readDescription (argv[i]))
            {
                if (! names.insert (s.name).second)
                    throw std::runtime_error ("picture " + s.name + " is described twice");

                specs.push_back (s);
            }

        std::sort (specs.begin(), specs.end(), [] (const Spec& a, const Spec& b) { return a.name < b.name; });

        // The assembler file embeds each PNG with a start symbol and a size; hidden so that the
        // plug-in exports nothing new.
        std::ostringstream assembly, table, rows;
        assembly << "#ifdef _WIN32\n    .section .rdata,\"dr\"\n#else\n    .section .rodata.nv8pictures,\"a\"\n#endif\n";
        table << "// Generated by nv8picgen.\n#include \"widgets/EmbeddedPictures.h\"\n\n";

        for (size_t i = 0; i < specs.size(); ++i)
        {
            auto picture = draw (specs[i]);
            auto png = encodePng (picture);
            auto path = folder + "/" + picture.name + ".png";
            writeFile (path, std::string (png.begin(), png.end()));

            auto sym = "nv8Picture" + std::to_string (i);
            assembly << "    .global " << sym << "\n#ifndef _WIN32\n    .hidden " << sym << "\n#endif\n"
                     << "    .balign 16\n" << sym << ":\n    .incbin \"" << path << "\"\n" << sym << "End:\n"
                     << "    .global " << sym << "Size\n#ifndef _WIN32\n    .hidden " << sym << "Size\n#endif\n"
                     << "    .balign 8\n" << sym << "Size:\n    .quad " << sym << "End - " << sym << "\n";
            table << "extern \"C\" const unsigned char " << sym << "[];\n"
                  << "extern \"C\" const unsigned long long " << sym << "Size;\n";
            rows << "    { \"" << picture.name << "\", " << sym << ", &" << sym << "Size, " << picture.width << ", "
                 << picture.height << ", " << picture.frames << ", " << picture.frameWidth << ", " << picture.pitch << " },\n";
        }

        assembly << "#ifndef _WIN32\n    .section .note.GNU-stack,\"\",@progbits\n#endif\n";

        table << "\nconst EmbeddedPictures::Entry EmbeddedPictures::table[] =\n{\n" << rows.str() << "};\n\nconst int EmbeddedPictures::tableSize = " << specs.size() << ";\n";

        writeFile (folder + "/EmbeddedPictureData.S", assembly.str());
        writeFile (folder + "/EmbeddedPictureTable.cpp", table.str());
    }
    catch (const std::exception& e)
    {
        std::cerr << "nv8picgen: " << e.what() << "\n";
        return 1;
    }

    return 0;
}
