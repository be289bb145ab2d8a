/*
 * Draws one line of text in its own typeface, size and colour, optionally over a filled and
 * outlined frame, and broadcasts a change when pressed inside. The style set by setStyledText is
 * applied at the next paint.
 */
#include "widgets/StsLabel.h"
#include "widgets/ArialFont.h"

StsLabel::StsLabel() = default;
StsLabel::~StsLabel() = default;

void StsLabel::setStyledText (const juce::String& newText, const juce::String& newTypeface, float newHeight, juce::Colour newColour)
{
    text = newText;
    typefaceName = newTypeface;
    fontHeight = newHeight;
    textColour = newColour;
    // Justification and style go back to centred and plain on every call, and nothing is repainted
    // here.
    justification = juce::Justification::centred;
    fontStyle = juce::Font::plain;
}

void StsLabel::setText (const juce::String& newText)
{
    text = newText;
    repaint();
}

void StsLabel::setFramed()
{
    framed = true;
    // The frame colours are fixed, and setFramed does not repaint.
    fillColour = juce::Colour (0xff282828);
    outlineColour = juce::Colour (0xff575757);
}

void StsLabel::mouseDown (const juce::MouseEvent& e)
{
    // The border pixels do not count as inside.
    if (e.x > 0 && e.x < getWidth() && e.y > 0 && e.y < getHeight())
        sendChangeMessage();
}

void StsLabel::paint (juce::Graphics& g)
{
    if (framed)
    {
        g.setColour (fillColour);
        g.fillRect (0, 0, getWidth(), getHeight());
        g.setColour (outlineColour);
        g.drawRect (0, 0, getWidth(), getHeight(), 1);
    }

    // "Arial" goes through the lookup that finds its stand-in where the system has no Arial.
    if (typefaceName.isEmpty() || typefaceName == "Arial")
        g.setFont (getArialFont (fontHeight, fontStyle));
    else
        g.setFont (juce::Font (typefaceName, fontHeight, fontStyle));

    g.setColour (textColour);
    // Without ellipses, text wider than the label is cut off at its edges.
    g.drawText (text, 0, 0, getWidth(), getHeight(), justification, false);
}
