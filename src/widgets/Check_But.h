#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A check box whose caption the parent paints (paintLabel). Each press toggles it and is announced
    with a change message, after which the owner reads isTicked().
*/
class Check_But  : public juce::Component,
                   public juce::ChangeBroadcaster
{
public:
    Check_But();
    ~Check_But() override;

    /** Caption, opaque white, and the box's place at (20, y, width, 15) in the parent. */
    void setup (const juce::String& text, int y, int width, float fontSize);

    bool isTicked() const noexcept                 { return ticked; }
    /** Shows a state chosen by the owner; sends nothing. */
    void setTicked (bool shouldBeTicked);
    bool isPressed() const noexcept                { return pressed; }
    const juce::String& getCaption() const noexcept { return caption; }

    /** Draws the caption into the parent's graphics context, right of the box. */
    void paintLabel (juce::Graphics& g) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    bool ticked = false, pressed = false;
    juce::String caption;
    juce::Colour captionColour { 0xffffffff };
    float fontSize = 14.0f;
    juce::Image tickedBox, untickedBox, pressedBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Check_But)
};
