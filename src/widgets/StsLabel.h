#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text label with its own typeface, size and colour, optionally framed; a press inside it is
    announced with a change message.
*/
class StsLabel  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    StsLabel();
    ~StsLabel() override;

    /** Stores text and style, centred and plain; the owner repaints when it needs to. */
    void setStyledText (const juce::String& text, const juce::String& typefaceName, float fontHeight, juce::Colour textColour);
    void setText (const juce::String& text);
    void setFramed();

    const juce::String& getText() const noexcept        { return text; }
    bool isFramed() const noexcept                      { return framed; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    bool framed = false;
    float fontHeight = 12.0f;
    juce::Colour textColour { 0xffffffff };
    juce::String typefaceName, text;
    juce::Justification justification { juce::Justification::centred };
    int fontStyle = juce::Font::plain;
    juce::Colour fillColour, outlineColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsLabel)
};
