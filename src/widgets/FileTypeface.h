#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

/** A typeface read from one font file with FreeType, built as the framework's own Linux
    typefaces are (the same glyph outlines, advances, ascent and kerning), but without the scan
    of every installed font file that the framework's first typeface costs. Linux only: on other
    systems create() gives null and the framework's typefaces are used.
*/
class FileTypeface  : public juce::CustomTypeface
{
public:
    /** The typeface of the file's first face; null when the file cannot be read as a font. */
    static juce::Typeface::Ptr create (const juce::File& fontFile);

    ~FileTypeface() override;

protected:
    bool loadGlyphIfPossible (juce::juce_wchar character) override;

private:
    struct Face;
    explicit FileTypeface (std::unique_ptr<Face>);

    std::unique_ptr<Face> face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileTypeface)
};
