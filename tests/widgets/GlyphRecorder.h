#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** A software renderer that also keeps every glyph drawn through it: its number, its font and
    where its ink lies, in the coordinates it was drawn in (the painted component's own, as long
    as its paint moves no origin). Glyphs outside the clip are kept too, so text cut off by a
    component's edge still shows where it ran. */
class GlyphRecorder  : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct Glyph
    {
        int number;
        juce::Font font;
        juce::Rectangle<float> ink;
    };

    explicit GlyphRecorder (const juce::Image& target)
        : juce::LowLevelGraphicsSoftwareRenderer (target)
    {
    }

    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
    {
        const auto font = getFont();
        juce::Path outline;

        if (auto typeface = font.getTypefacePtr())
            typeface->getOutlineForGlyph (glyphNumber, outline);

        const auto placed = juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(), font.getHeight())
                                .followedBy (transform);

        glyphs.push_back ({ glyphNumber, font, outline.getBoundsTransformed (placed) });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
    }

    /** The glyphs a component's own paint draws (its children are not painted). */
    static std::vector<Glyph> record (juce::Component& component)
    {
        juce::Image canvas (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        GlyphRecorder recorder (canvas);

        {
            juce::Graphics g (recorder);
            component.paint (g);
        }

        return recorder.glyphs;
    }

    /** The glyph number of the full stop in a font: the ellipsis is drawn as three of them. */
    static int fullStopOf (const juce::Font& font)
    {
        juce::Array<int> numbers;
        juce::Array<float> offsets;
        font.getGlyphPositions (".", numbers, offsets);
        return numbers.isEmpty() ? -1 : numbers.getFirst();
    }

    std::vector<Glyph> glyphs;
};
