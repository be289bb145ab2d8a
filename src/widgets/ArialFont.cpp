#include "widgets/ArialFont.h"
#include "widgets/FileTypeface.h"

#include <array>
#include <mutex>

namespace
{
    /** The four styles of the family, read straight from their files where the system keeps
        them in a known place (Linux): the framework would otherwise scan every installed font
        file the first time any text is drawn. Empty where no known file is found; each style
        is read when first asked for.

        Deleted at shutdown, as the framework's own typeface cache is: the glyphs the typefaces
        keep must be gone before the leak detector counts them. */
    class KnownFamily  : private juce::DeletedAtShutdown
    {
    public:
        KnownFamily()
        {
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

                name = c.family;

                for (size_t i = 0; i < c.files.size(); ++i)
                    files[i] = folder.getChildFile (c.files[i]);

                std::call_once (read[0], [&] { styles[0] = regular; });
                break;
            }
           #endif
        }

        ~KnownFamily() override
        {
            clearSingletonInstance();
        }

        juce::Typeface::Ptr getStyle (int styleFlags)
        {
            const auto i = (size_t) (((styleFlags & juce::Font::bold) != 0 ? 1 : 0) + ((styleFlags & juce::Font::italic) != 0 ? 2 : 0));

            std::call_once (read[i], [this, i]
            {
                if (files[i] != juce::File())
                    if (auto t = FileTypeface::create (files[i]); t != nullptr && t->getName() == name)
                        styles[i] = t;
            });

            return styles[i];
        }

        juce::String name;

        JUCE_DECLARE_SINGLETON (KnownFamily, false)

    private:
        std::array<juce::File, 4> files;                // plain, bold, italic, bold italic
        std::array<std::once_flag, 4> read;
        std::array<juce::Typeface::Ptr, 4> styles;

        JUCE_DECLARE_NON_COPYABLE (KnownFamily)
    };

    JUCE_IMPLEMENT_SINGLETON (KnownFamily)

    KnownFamily& getKnownFamily()
    {
        return *KnownFamily::getInstance();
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
    if (auto typeface = getKnownFamily().getStyle (styleFlags); typeface != nullptr)
    {
        juce::Font font (typeface);
        font.setHeight (height);
        font.setUnderline ((styleFlags & juce::Font::underlined) != 0);
        return font;
    }

    return juce::Font (getArialFamilyName(), height, styleFlags);
}
