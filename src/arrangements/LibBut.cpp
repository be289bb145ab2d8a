/*
 * A picture push button: paint draws a body and an end image in a 24-pixel band centred
 * vertically, with the label centred on top. A mouse press or click() calls each listener with the
 * button's id, the last added first.
 */
#include "arrangements/LibBut.h"

#include "widgets/ArialFont.h"
#include "widgets/EmbeddedPictures.h"

LibBut::LibBut (const juce::String& text, int buttonId, float height)
    : label (text), id (buttonId), fontHeight (height)
{
    body = EmbeddedPictures::load (PictureNames::libButBody);
    end = EmbeddedPictures::load (PictureNames::libButEnd);
    setSize (60, 40);
}

LibBut::~LibBut() = default;

void LibBut::addListener (LibButListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void LibBut::mouseDown (const juce::MouseEvent&)
{
    click();
}

void LibBut::click()
{
    // A listener may hide or re-label this button, never delete it from here.
    for (int i = listeners.size(); --i >= 0;)
        if (auto* l = listeners[i])
            l->libButtonClicked (this, id);
}

void LibBut::paint (juce::Graphics& g)
{
    // For example, a 40-pixel-high button draws its band from y 8 to y 32.
    const auto y0 = (getHeight() - 24) / 2;

    if (body.isValid())
        g.drawImage (body, 0, y0, 100, 24, 0, 0, body.getWidth(), body.getHeight());

    if (end.isValid())
        g.drawImage (end, getWidth() - 5, y0, 5, 24, 0, 0, end.getWidth(), end.getHeight());

    // With an empty label, only the pictures are drawn.
    if (label.isEmpty())
        return;

    g.setColour (juce::Colour (0xfff7f7f7));
    g.setFont (getArialFont (fontHeight));
    g.drawText (label, getLocalBounds(), juce::Justification::centred, true);
}
