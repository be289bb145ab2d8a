#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The panel painter: frames panels and paints backgrounds for the main component, the pages
    and the dialogs. Never shown; one lives in the engine object.

    Each painter loads its picture group from the image cache on its first call and keeps it.
    Message thread only.
*/
class FeelAndLook : public juce::Component
{
public:
    FeelAndLook();
    ~FeelAndLook() override;

    /** A picture frame 4 pixels wide around (x, y, w, h), 2 pixels outside it. */
    void drawPanelFrame (juce::Graphics& g, int x, int y, int w, int h);

    /** An opaque dark w x h panel with picture edges and corners, at (x, y). The last few
        panels and backgrounds are kept, so painting one again at its size only copies it. */
    void drawFramedPanel (juce::Graphics& g, int x, int y, int w, int h);

    /** The framed panel over panel, and the rest of g's clip filled with the colour around it.
        The panel is opaque: unscaled, the colour is filled only around it. */
    void drawFramedPanelOn (juce::Graphics& g, juce::Rectangle<int> panel, juce::Colour around);

    /** The brushed, tinted background of w x h with picture edges, always at (0, 0): x and y
        are not used. The tint is laid over at the overlay colour's alpha. */
    void drawBackground (juce::Graphics& g, int x, int y, int w, int h, juce::uint32 overlayColour);

    /** A new picture of the background drawBackground paints, for a holder that keeps its own
        and draws over it; not kept here. */
    juce::Image makeBackground (int w, int h, juce::uint32 overlayColour);

    bool isFrameGroupLoaded() const noexcept    { return frameLoaded; }
    bool isPanelGroupLoaded() const noexcept    { return panelLoaded; }

    /** How many times a picture group has been loaded (each group loads once). */
    int getNumGroupLoads() const noexcept       { return groupLoads; }

    /** How many panels and backgrounds have been drawn anew rather than found among the kept ones. */
    int getNumPictureBuilds() const noexcept    { return pictureBuilds; }

private:
    void loadFrameGroup();
    void loadPanelGroup();
    void drawPanelEdges (juce::Graphics& g, int w, int h) const;

    enum class Kind { background, framedPanel };

    juce::Image getKept (Kind, int w, int h, juce::uint32 overlayColour);
    juce::Image buildBackground (int w, int h, juce::uint32 overlayColour) const;
    juce::Image buildFramedPanel (int w, int h) const;

    struct KeptPicture
    {
        Kind kind;
        int width, height;
        juce::uint32 overlayColour;
        juce::Image image;
    };

    // the main component's band and what a page and a dialog above it paint
    static constexpr size_t maxKeptPictures = 6;
    std::vector<KeptPicture> kept;

    bool frameLoaded = false, panelLoaded = false, brushedMetalOpaque = false;
    int groupLoads = 0, pictureBuilds = 0;

    juce::Image frameCornerTopLeft, frameCornerTopRight, frameCornerBottomRight, frameCornerBottomLeft;
    juce::Image frameStripTop, frameStripBottom, frameStripLeft, frameStripRight;

    juce::Image panelEdgeTop, panelEdgeBottom, panelEdgeLeft, panelEdgeRight;
    juce::Image panelCornerTopLeft, panelCornerTopRight, panelCornerBottomLeft, panelCornerBottomRight;
    juce::Image brushedMetal, tintOverlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeelAndLook)
};

/** An opaque black w x h rectangle centred on the innerW x innerH rectangle whose top-left is
    (x, y): the backdrop of an inner component placed at (x, y). */
void drawPanelLayer (juce::Graphics& g, int x, int y, int w, int h, int innerW, int innerH);

/** A titled panel outline: a title band with end caps, an outline 210 high and the title
    centred in the band. */
void drawProgPanelBackground (juce::Graphics& g, int x, int y, int w, const juce::String& title);

/** How far a line of text that is too wide for its box is narrowed before it is cut: below
    this it is no longer easily read. */
constexpr float minimumFittedTextScale = 0.6f;

/** The glyphs of one line of text in the box: a line too wide is narrowed, down to
    minimumFittedTextScale, and what is still too wide ends with an ellipsis. No glyph lies
    outside the box. */
juce::GlyphArrangement arrangeFittedLine (const juce::Font& font, const juce::String& text,
                                          juce::Rectangle<float> box, juce::Justification justification);

/** Draws one line of text fitted into the box (arrangeFittedLine) in g's font and colour. */
void drawFittedLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
                     juce::Justification justification);
