#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

/** A transparent ARGB canvas to paint into without a display. */
inline juce::Image makeCanvas (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true);
}

/** Colours equal within a small rounding difference per channel. */
inline bool nearlySame (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getAlpha() - b.getAlpha()) <= tolerance
        && std::abs (a.getRed() - b.getRed()) <= tolerance
        && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

inline int brightness (juce::Colour c)
{
    return c.getRed() + c.getGreen() + c.getBlue();
}

/** Same size and every pixel equal. */
inline bool imagesEqual (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}
