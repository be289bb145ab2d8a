#include "widgets/ArialFont.h"
#include "widgets/FileTypeface.h"

#include <array>

namespace
{
    /** The four styles of the family, read straight from their files where the system keeps
        them in a known place (Linux): the framework would otherwise scan every installed font
        file the first time any text is drawn. Empty where no known file is found. */
    struct KnownFamily
    {
        juce::String name;
        std::array<juce::Typeface::Ptr, 4> styles;     // plain, bold, italic, bold italic

        static int indexFor (int styleFlags) noexcept
        {
            return ((styleFlags & juce::Font::bold) != 0 ? 1 : 0) + ((styleFlags & juce::Font::italic) != 0 ? 2 : 0);
        }
    };

    const KnownFamily& getKnownFamily()
    {
        static const KnownFamily family = []
        {
            KnownFamily found;

           #if JUCE_LINUX
            struct Candidate
            {
                const char* family;
                const char* folder;
                std::array<const char*, 4> files;
            };

            // in the order the family names are preferred
            const Candidate candidates[] =
            {
                { "Arial", "/usr/share/fonts/truetype/msttcorefonts",
                  { "Arial.ttf", "Arial_Bold.ttf", "Arial_Italic.ttf", "Arial_Bold_Italic.ttf" } },
                { "Liberation Sans", "/usr/share/fonts/truetype/liberation",
                  { "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf" } },
                { "Liberation Sans", "/usr/share/fonts/truetype/liberation2",
                  { "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf" } },
                { "Liberation Sans", "/usr/share/fonts/liberation-sans",
                  { "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf" } },
            };

            for (const auto& c : candidates)
            {
                const juce::File folder (c.folder);
                auto regular = FileTypeface::create (folder.getChildFile (c.files[0]));

                if (regular == nullptr || regular->getName() != c.family)
                    continue;

                found.name = c.family;
                found.styles[0] = regular;

                for (size_t i = 1; i < c.files.size(); ++i)
                    if (auto t = FileTypeface::create (folder.getChildFile (c.files[i])); t != nullptr && t->getName() == c.family)
                        found.styles[i] = t;

                break;
            }
           #endif

            return found;
        }();

        return family;
    }
}

juce::String getArialFamilyName()
{
    static const juce::String name = []
    {
        if (const auto& known = getKnownFamily(); known.name.isNotEmpty())
            return known.name;

        auto families = juce::Font::findAllTypefaceNames();

        for (auto* candidate : { "Arial", "Liberation Sans", "Arimo" })
            if (families.contains (candidate))
                return juce::String (candidate);

        return juce::Font::getDefaultSansSerifFontName();
    }();

    return name;
}

juce::Font getArialFont (float height, int styleFlags)
{
    const auto& known = getKnownFamily();

    if (auto& typeface = known.styles[(size_t) KnownFamily::indexFor (styleFlags)]; typeface != nullptr)
    {
        juce::Font font (typeface);
        font.setHeight (height);
        font.setUnderline ((styleFlags & juce::Font::underlined) != 0);
        return font;
    }

    return juce::Font (getArialFamilyName(), height, styleFlags);
}
