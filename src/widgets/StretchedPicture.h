#pragma once

#include <juce_graphics/juce_graphics.h>

/** A picture stretched over a whole RGB image and blended onto it at an opacity.

    blendOver gives the same pixels as Graphics::drawImage (picture, image bounds) at that
    opacity, but resamples the picture only once per size, with the renderer's own arithmetic
    and without its per-pixel overheads: the inner columns are blended from the kept stretched
    pixels, and only the two edge columns, which the renderer draws on their own or covers
    partly, are still drawn by the renderer. Other image formats go to the renderer.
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
    void stretchTo (int width, int height);

    juce::Image picture, stretched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StretchedPicture)
};
