#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stretches a picture faster than the software renderer does, with the same pixels.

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

    /** A picture stretched for one place, and the picture it came from. */
    struct Stretched
    {
        juce::Image image, source;
        bool partialRight = false, partialBottom = false;

        bool isValid() const noexcept    { return image.isValid(); }
    };

    /** The whole of source (ARGB) stretched to w x h, premultiplied at full opacity, as the
        renderer resamples it when a w x h component whose top left lies at origin in the
        painted window draws it over its whole area, each row one run:

            g.drawImage (source, 0, 0, w, h, 0, 0, source.getWidth(), source.getHeight());

        Laid with layStretched, it gives the pixels that call gives at that opacity, without
        resampling again. Invalid for a picture of another format or at its own size.
    */
    static Stretched stretchAt (const juce::Image& source, int w, int h, juce::Point<int> origin);

    /** Lays a picture made by stretchAt at (0, 0) as the renderer lays the stretched picture at
        this opacity. Leaves g's colour changed. */
    static void layStretched (juce::Graphics& g, const Stretched& stretched, juce::uint8 opacity);

    /** A picture stretched over the whole of one component, kept for the component's size and
        its place in the window (the place decides the renderer's rounding). */
    class Kept
    {
    public:
        /** Lays source over the whole of component at this opacity, with the pixels the
            renderer's stretch gives there: from the kept stretch, made again when the size or
            the place has changed. A scaled context stretches it at its own resolution through
            the renderer. Leaves g's colour changed. */
        void lay (juce::Graphics& g, const juce::Component& component, const juce::Image& source, juce::uint8 opacity);

    private:
        Stretched stretched;
        juce::Point<int> origin;
    };
};
