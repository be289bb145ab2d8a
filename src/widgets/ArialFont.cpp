#include "widgets/ArialFont.h"

juce::String getArialFamilyName()
{
    static const juce::String name = []
    {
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
    return juce::Font (getArialFamilyName(), height, styleFlags);
}
