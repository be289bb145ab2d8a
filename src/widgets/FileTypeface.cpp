/*
 * On Linux, reads one font file through FreeType into a Face that owns the library and face
 * handles, and builds glyphs only when they are asked for. loadGlyphIfPossible loads the glyph's
 * unscaled, unhinted outline and turns it into a path whose units are the font's full height. It
 * adds that path with its advance, then adds every kerning pair that starts with the character.
 * The candidate right-hand glyphs come from the Face's index of the kern table, built once on
 * first use, or from every mapped character when that table cannot be read. On other systems
 * create gives null and no glyph loads.
 */
#include "widgets/FileTypeface.h"

#if JUCE_LINUX

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <map>
#include <vector>

// Owns the FreeType handles of one typeface and the kerning index built from its table; deleted
// with the typeface.
struct FileTypeface::Face
{
    ~Face()
    {
        // The face is freed before the library because FT_Done_FreeType also frees its faces, so
        // the reverse order would free the face twice.
        if (face != nullptr)
            FT_Done_Face (face);

        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    /** Finds, once, which glyphs can follow each glyph with a kerning of their own: the pairs
        of the font's kerning table, and the characters of each glyph. False when the table
        cannot be read, and then every character has to be tried. */
    bool indexKerning()
    {
        // The flag is set before parsing, so a table that failed to read is not read again and
        // later calls keep answering false.
        if (kerningIndexed)
            return kerningReadable;

        kerningIndexed = true;
        FT_ULong length = 0;

        // A null buffer asks FreeType only for the table's length; fewer than 4 bytes cannot hold
        // the version and subtable count.
        if (FT_Load_Sfnt_Table (face, TTAG_kern, 0, nullptr, &length) != 0 || length < 4)
            return false;

        std::vector<FT_Byte> table (length);

        if (FT_Load_Sfnt_Table (face, TTAG_kern, 0, table.data(), &length) != 0)
            return false;

        // Big-endian 16-bit read; each caller checks the bounds before reading.
        auto read16 = [&table] (size_t at) { return (unsigned) ((table[at] << 8) | table[at + 1]); };

        // the classic table: version 0, then subtables; only the pair lists (format 0) kern
        if (read16 (0) != 0)
            return false;

        // The header holds the version at 0 and the subtable count at 2, and the subtables follow
        // from byte 4.
        const auto numTables = read16 (2);
        size_t offset = 4;

        for (unsigned t = 0; t < numTables; ++t)
        {
            if (offset + 6 > length)
                return false;

            // Each subtable header has a length at +2 and, in the high byte of the word at +4, the
            // format; a format 0 list starts its pairs at +14.
            const auto subtableLength = (size_t) read16 (offset + 2);
            const auto format = read16 (offset + 4) >> 8;

            if (format == 0)
            {
                if (offset + 14 > length)
                    return false;

                const auto numPairs = (size_t) read16 (offset + 6);
                // For example, 100 pairs in a subtable at offset 4 end at 4 + 14 + 600 = 618,
                // which must not pass the table's length.
                const auto pairsEnd = offset + 14 + numPairs * 6;

                // a subtable's 16-bit length cannot hold a long list: only the last may be long
                if (pairsEnd > length || (t + 1 < numTables && pairsEnd > offset + subtableLength))
                    return false;

                // Each 6-byte pair holds the left glyph and then the right glyph; the value is not
                // read here, because FT_Get_Kerning supplies it later.
                for (auto p = offset + 14; p < pairsEnd; p += 6)
                    followers[(FT_UInt) read16 (p)].push_back ((FT_UInt) read16 (p + 2));
            }

            // A length under the 6-byte header would not move past this subtable, so the next pass
            // would read it again.
            if (subtableLength < 6)
                return false;

            offset += subtableLength;
        }

        // Sorted and deduplicated so that a pair listed in several subtables adds its kerning only
        // once.
        for (auto& [left, rights] : followers)
        {
            std::sort (rights.begin(), rights.end());
            rights.erase (std::unique (rights.begin(), rights.end()), rights.end());
        }

        FT_UInt glyph = 0;

        // Walks the whole character map until FreeType gives glyph 0; one glyph can have several
        // characters, so each gets a list.
        for (auto c = FT_Get_First_Char (face, &glyph); glyph != 0; c = FT_Get_Next_Char (face, c, &glyph))
            charactersOf[glyph].push_back (c);

        kerningReadable = true;
        return true;
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;

    bool kerningIndexed = false, kerningReadable = false;
    std::map<FT_UInt, std::vector<FT_UInt>> followers;
    std::map<FT_UInt, std::vector<FT_ULong>> charactersOf;
};

namespace
{
    /** The outline as a path in units of the font's height (ascender - descender = 1), y up
        negated, conic control points halved between off-curve neighbours. False for an outline
        whose cubic points do not come in pairs. */
    bool outlineToPath (const FT_Outline& outline, float scale, juce::Path& path)
    {
        // FreeType's y grows upward and the path's y grows downward, hence the negated y scale.
        const auto scaleX = scale, scaleY = -scale;
        const auto* points = outline.points;
        const auto* tags = outline.tags;

        auto xAt = [&] (int i) { return scaleX * (float) points[i].x; };
        auto yAt = [&] (int i) { return scaleY * (float) points[i].y; };

        for (int c = 0; c < outline.n_contours; ++c)
        {
            // contours[c] is the index of contour c's last point, so each contour starts just
            // after the previous one ends.
            const int startPoint = c == 0 ? 0 : outline.contours[c - 1] + 1;
            const int endPoint = outline.contours[c];

            for (int p = startPoint; p <= endPoint; ++p)
            {
                const auto x = xAt (p), y = yAt (p);

                if (p == startPoint)
                {
                    // A contour that starts on a conic control begins at its last point if that
                    // point is on the curve, else at the midpoint between the last and first
                    // points.
                    if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_CONIC)
                    {
                        auto x2 = xAt (endPoint), y2 = yAt (endPoint);

                        if (FT_CURVE_TAG (tags[endPoint]) != FT_CURVE_TAG_ON)
                        {
                            x2 = (x + x2) * 0.5f;
                            y2 = (y + y2) * 0.5f;
                        }

                        path.startNewSubPath (x2, y2);
                    }
                    else
                    {
                        path.startNewSubPath (x, y);
                    }
                }

                // The first on-curve point was already used to start the subpath, so only later
                // ones draw lines.
                if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_ON)
                {
                    if (p != startPoint)
                        path.lineTo (x, y);
                }
                else if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_CONIC)
                {
                    // The control after a contour's last point is its first point. Two conic
                    // controls in a row imply an on-curve point halfway between them, e.g.
                    // controls at (0,0) and (10,0) end the curve at (5,0), and the next control is
                    // not consumed; an on-curve next point ends the curve and is skipped with ++p.
                    const int next = p == endPoint ? startPoint : p + 1;
                    auto x2 = xAt (next), y2 = yAt (next);

                    if (FT_CURVE_TAG (tags[next]) == FT_CURVE_TAG_CONIC)
                    {
                        x2 = (x + x2) * 0.5f;
                        y2 = (y + y2) * 0.5f;
                    }
                    else
                    {
                        ++p;
                    }

                    path.quadraticTo (x, y, x2, y2);
                }
                else if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_CUBIC)
                {
                    // A cubic needs a second control and then an on-curve point, which wraps to
                    // the contour's start when the second control is the last point.
                    const int next1 = p + 1;
                    const int next2 = p == endPoint - 1 ? startPoint : p + 2;

                    if (p >= endPoint
                         || FT_CURVE_TAG (tags[next1]) != FT_CURVE_TAG_CUBIC
                         || FT_CURVE_TAG (tags[next2]) != FT_CURVE_TAG_ON)
                        return false;

                    path.cubicTo (x, y, xAt (next1), yAt (next1), xAt (next2), yAt (next2));
                    p += 2;
                }
            }

            // Closing the subpath draws the segment back to the contour's start.
            path.closeSubPath();
        }

        return true;
    }
}

juce::Typeface::Ptr FileTypeface::create (const juce::File& fontFile)
{
    // Built first so that every early return below frees whatever handles were already opened.
    auto f = std::make_unique<Face>();

    if (! fontFile.existsAsFile() || FT_Init_FreeType (&f->library) != 0)
        return {};

    if (FT_New_Face (f->library, fontFile.getFullPathName().toRawUTF8(), 0, &f->face) != 0)
    {
        // Cleared so that ~Face frees only the library.
        f->face = nullptr;
        return {};
    }

    // Bitmap-only faces and faces without a positive height are refused, because every glyph is
    // divided by that height.
    if ((f->face->face_flags & FT_FACE_FLAG_SCALABLE) == 0 || f->face->ascender - f->face->descender <= 0)
        return {};

    // Characters are looked up by Unicode code point; a face without a Unicode map falls back to
    // its first map.
    if (FT_Select_Charmap (f->face, FT_ENCODING_UNICODE) != 0 && f->face->num_charmaps > 0)
        FT_Set_Charmap (f->face, f->face->charmaps[0]);

    return new FileTypeface (std::move (f));
}

FileTypeface::FileTypeface (std::unique_ptr<Face> f)
    : face (std::move (f))
{
    auto* ft = face->face;
    // The ascent is a fraction of the full height, e.g. ascender 800 and descender -200 give 0.8.
    setCharacteristics (ft->family_name, ft->style_name,
                        (float) ft->ascender / (float) (ft->ascender - ft->descender), L' ');
}

FileTypeface::~FileTypeface() = default;

bool FileTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    auto* ft = face->face;
    // A character the map lacks gets glyph index 0, which is loaded like any other glyph.
    const auto glyphIndex = FT_Get_Char_Index (ft, (FT_ULong) character);

    // Font units are kept (no scaling, hinting or transform), so the outline and advance are
    // scaled here by 1 / height; outlines are the only format accepted.
    if (FT_Load_Glyph (ft, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) != 0
         || ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;

    const auto height = (float) (ft->ascender - ft->descender);
    const auto scale = 1.0f / height;
    juce::Path shape;

    if (! outlineToPath (ft->glyph->outline, scale, shape))
        return false;

    // For example, an advance of 600 units in a 1000-unit height becomes 0.6.
    addGlyph (character, shape, (float) ft->glyph->metrics.horiAdvance * scale);

    if ((ft->face_flags & FT_FACE_FLAG_KERNING) != 0)
    {
        // every pair that starts with this character, as the framework's typefaces keep them
        auto addPair = [&] (FT_UInt rightGlyph, FT_ULong rightCharacter)
        {
            FT_Vector kerning;

            // Unscaled kerning is in font units and is divided by the same height; pairs whose
            // kerning is 0 are not stored.
            if (FT_Get_Kerning (ft, glyphIndex, rightGlyph, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
                addKerningPair (character, (juce::juce_wchar) rightCharacter, (float) kerning.x / height);
        };

        if (face->indexKerning())
        {
            // only the glyphs that the table pairs with this one can have a kerning
            if (auto pairs = face->followers.find (glyphIndex); pairs != face->followers.end())
                for (auto rightGlyph : pairs->second)
                    if (auto characters = face->charactersOf.find (rightGlyph); characters != face->charactersOf.end())
                        for (auto rightCharacter : characters->second)
                            addPair (rightGlyph, rightCharacter);
        }
        else
        {
            FT_UInt rightGlyph = 0;

            // Without the index, FT_Get_Kerning is asked for every mapped character, so each glyph
            // load costs one call per entry of the character map.
            for (auto c = FT_Get_First_Char (ft, &rightGlyph); rightGlyph != 0; c = FT_Get_Next_Char (ft, c, &rightGlyph))
                addPair (rightGlyph, c);
        }
    }

    return true;
}

#else

// Off Linux the Face is empty, create always gives null, and no glyph ever loads.
struct FileTypeface::Face {};

juce::Typeface::Ptr FileTypeface::create (const juce::File&)
{
    return {};
}

FileTypeface::FileTypeface (std::unique_ptr<Face> f) : face (std::move (f)) {}
FileTypeface::~FileTypeface() = default;

bool FileTypeface::loadGlyphIfPossible (juce::juce_wchar)
{
    return false;
}

#endif
