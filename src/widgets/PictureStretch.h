#pragma once

#include <juce_graphics/juce_graphics.h>

/** Stretches a picture over a whole image a few times faster than the software renderer does,
    with the same pixels.

    The renderer works out each pixel from four source pixels; here each source row is first
    weighted across once for a whole row of the destination, and the rows that share source rows
    (the destination is taller than the source) reuse it. The integer sums are the same, so the
    result is the same to the bit. Message thread only.
*/
class PictureStretch
{
public:
    /** Lays the whole of source (ARGB) stretched over the whole of dest (ARGB or RGB) at the
        given opacity: the pixels that

            juce::Graphics g (dest);
            g.setColour (juce::Colours::black.withAlpha (opacity));
            g.drawImage (source, 0, 0, dest.getWidth(), dest.getHeight(),
                         0, 0, source.getWidth(), source.getHeight());

        gives at the default resampling quality. False, with nothing drawn, for pictures of
        other formats; the caller then draws them as above.
    */
    static bool drawOver (juce::Image& dest, const juce::Image& source, juce::uint8 opacity);
};
