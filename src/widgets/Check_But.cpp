/*
 * A check box drawn from three pictures: it toggles on each press, shows its pressed picture while
 * the button is held, and leaves its caption for the parent to paint through paintLabel.
 */
#include "widgets/Check_But.h"
#include "widgets/ArialFont.h"
#include "widgets/EmbeddedPictures.h"

Check_But::Check_But()
{
    tickedBox = EmbeddedPictures::load (PictureNames::checkBoxTicked);
    untickedBox = EmbeddedPictures::load (PictureNames::checkBoxUnticked);
    pressedBox = EmbeddedPictures::load (PictureNames::checkBoxPressed);
}

Check_But::~Check_But() = default;

void Check_But::setup (const juce::String& text, int y, int width, float newFontSize)
{
    caption = text;
    captionColour = juce::Colour (0xffffffff);
    fontSize = newFontSize;
    setBounds (20, y, width, 15);
}

void Check_But::setTicked (bool shouldBeTicked)
{
    if (ticked == shouldBeTicked)
        return;

    ticked = shouldBeTicked;
    repaint();
}

void Check_But::paintLabel (juce::Graphics& g) const
{
    g.setFont (getArialFont (fontSize, juce::Font::plain));
    g.setColour (captionColour);
    // In the parent's coordinates: 30 px right of the box's left edge, in a 300 by 15 area.
    g.drawText (caption, getX() + 30, getY(), 300, 15, juce::Justification::centredLeft, true);
}

void Check_But::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    // The tick flips and the message goes out on the press itself; mouseUp only ends the pressed
    // look.
    ticked = ! ticked;
    repaint();
    sendChangeMessage();
}

void Check_But::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void Check_But::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.drawImageAt (pressed ? pressedBox : (ticked ? tickedBox : untickedBox), 2, 2);
}
