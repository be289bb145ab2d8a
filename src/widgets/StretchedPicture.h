#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** A picture stretched over a whole RGB image and blended onto it at an opacity.

    blendOver gives the same pixels as Graphics::drawImage (picture, image bounds) at that
    opacity, at a fraction of the cost: the inner columns are resampled line by line with the
    renderer's own arithmetic, without its per-pixel overheads, and blended at once; only the
    two edge columns, which the renderer draws on their own or covers partly, are still drawn
    by the renderer. Other image formats go to the renderer.
*/
class StretchedPicture
{
public:
    StretchedPicture() = default;

    void setPicture (const juce::Image& newPicture);

    /** Blends the picture, stretched to the target's size, onto the target. */
    void blendOver (juce::Image& target, float opacity);
    /** The same pixels as filling the target black and then calling blendOver. */
    void fillOverBlack (juce::Image& target, float opacity);

private:
    void blend (juce::Image& target, float opacity, bool overBlack);
    void drawByRenderer (juce::Image& target, float opacity, const juce::RectangleList<int>& area) const;
    /** Resamples the inner columns (1 to width - 2), one line at a time, each ARGB. */
    void stretchLines (int width, int height, const std::function<void (int, const juce::uint8*)>& useLine) const;

    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StretchedPicture)
};
