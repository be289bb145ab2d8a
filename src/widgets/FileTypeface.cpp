#include "widgets/FileTypeface.h"

#if JUCE_LINUX

#include <ft2build.h>
#include FT_FREETYPE_H

struct FileTypeface::Face
{
    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face (face);

        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

namespace
{
    /** The outline as a path in units of the font's height (ascender - descender = 1), y up
        negated, conic control points halved between off-curve neighbours. False for an outline
        whose cubic points do not come in pairs. */
    bool outlineToPath (const FT_Outline& outline, float scale, juce::Path& path)
    {
        const auto scaleX = scale, scaleY = -scale;
        const auto* points = outline.points;
        const auto* tags = outline.tags;

        auto xAt = [&] (int i) { return scaleX * (float) points[i].x; };
        auto yAt = [&] (int i) { return scaleY * (float) points[i].y; };

        for (int c = 0; c < outline.n_contours; ++c)
        {
            const int startPoint = c == 0 ? 0 : outline.contours[c - 1] + 1;
            const int endPoint = outline.contours[c];

            for (int p = startPoint; p <= endPoint; ++p)
            {
                const auto x = xAt (p), y = yAt (p);

                if (p == startPoint)
                {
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

                if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_ON)
                {
                    if (p != startPoint)
                        path.lineTo (x, y);
                }
                else if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_CONIC)
                {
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

            path.closeSubPath();
        }

        return true;
    }
}

juce::Typeface::Ptr FileTypeface::create (const juce::File& fontFile)
{
    auto f = std::make_unique<Face>();

    if (! fontFile.existsAsFile() || FT_Init_FreeType (&f->library) != 0)
        return {};

    if (FT_New_Face (f->library, fontFile.getFullPathName().toRawUTF8(), 0, &f->face) != 0)
    {
        f->face = nullptr;
        return {};
    }

    if ((f->face->face_flags & FT_FACE_FLAG_SCALABLE) == 0 || f->face->ascender - f->face->descender <= 0)
        return {};

    if (FT_Select_Charmap (f->face, FT_ENCODING_UNICODE) != 0 && f->face->num_charmaps > 0)
        FT_Set_Charmap (f->face, f->face->charmaps[0]);

    return new FileTypeface (std::move (f));
}

FileTypeface::FileTypeface (std::unique_ptr<Face> f)
    : face (std::move (f))
{
    auto* ft = face->face;
    setCharacteristics (ft->family_name, ft->style_name,
                        (float) ft->ascender / (float) (ft->ascender - ft->descender), L' ');
}

FileTypeface::~FileTypeface() = default;

bool FileTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    auto* ft = face->face;
    const auto glyphIndex = FT_Get_Char_Index (ft, (FT_ULong) character);

    if (FT_Load_Glyph (ft, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) != 0
         || ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;

    const auto height = (float) (ft->ascender - ft->descender);
    const auto scale = 1.0f / height;
    juce::Path shape;

    if (! outlineToPath (ft->glyph->outline, scale, shape))
        return false;

    addGlyph (character, shape, (float) ft->glyph->metrics.horiAdvance * scale);

    if ((ft->face_flags & FT_FACE_FLAG_KERNING) != 0)
    {
        // every pair that starts with this character, as the framework's typefaces keep them
        FT_UInt rightGlyph = 0;
        auto rightCharacter = FT_Get_First_Char (ft, &rightGlyph);

        while (rightGlyph != 0)
        {
            FT_Vector kerning;

            if (FT_Get_Kerning (ft, glyphIndex, rightGlyph, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
                addKerningPair (character, (juce::juce_wchar) rightCharacter, (float) kerning.x / height);

            rightCharacter = FT_Get_Next_Char (ft, rightCharacter, &rightGlyph);
        }
    }

    return true;
}

#else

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
