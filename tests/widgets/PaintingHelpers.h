#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <cstring>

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

/** How many pixels of area differ, byte for byte, between two images of one format; every pixel
    of it when the formats differ or the area does not lie in both. */
inline int countDifferingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    if (a.getFormat() != b.getFormat() || ! a.getBounds().contains (area) || ! b.getBounds().contains (area))
        return area.getWidth() * area.getHeight();

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    int differing = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            differing += std::memcmp (pa.getPixelPointer (x, y), pb.getPixelPointer (x, y), (size_t) pa.pixelStride) != 0 ? 1 : 0;

    return differing;
}

/** How many pixels differ, byte for byte, between two images of one size and format. */
inline int countDifferingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return juce::jmax (a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight());

    return countDifferingPixels (a, b, a.getBounds());
}
