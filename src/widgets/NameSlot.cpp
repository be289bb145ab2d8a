/*
 * Draws one mixer program slot and reports its clicks. setName and setTexts keep the component's
 * name and the two name lines in step through splitName. paint chooses the small or large picture
 * by kind and draws the texts over it. A release queues a page-request event word carrying the
 * slot's index, then sends a change message, so the owner takes the queued words when it hears
 * that message.
 */
#include "widgets/NameSlot.h"
#include "model/EditorEvent.h"
#include "widgets/ArialFont.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/FeelAndLook.h"

namespace
{
    // The large slot's texts start this far from its left edge and end this far from its right.
    constexpr int nameSlotTextLeft = 6, nameSlotTextRightMargin = 3;
}

NameSlot::NameSlot (int slotKind, int slotIndex)
    : index (slotIndex), kind (slotKind)
{
    setOpaque (true);
    // Fills the name lines at once: "Standard Grand" has 14 characters and its space at 8, so it
    // splits into "Standard" and "Grand".
    setName ("Standard Grand");
    smallPicture = EmbeddedPictures::load (PictureNames::nameSlotSmall);
    largePicture = EmbeddedPictures::load (PictureNames::nameSlotLarge);
}

NameSlot::~NameSlot() = default;

void NameSlot::splitName (const juce::String& name, juce::String& line1, juce::String& line2)
{
    line1 = name;
    line2 = {};

    if (name.length() < 10)
        return;

    auto split = name.indexOfChar (' ');

    if (split < 0)
        return;

    // A short first word stays with the next one.
    if (split < 5)
    {
        // For "The Big Piano" the first space is at 3, below 5, and the next is at 7, giving "The
        // Big" and "Piano"; without a second space the split stays at the first.
        const auto second = name.indexOfChar (split + 1, ' ');

        if (second >= 0)
            split = second;
    }

    line1 = name.substring (0, split);
    // The space at the split belongs to neither line.
    line2 = name.substring (split + 1);
}

void NameSlot::setName (const juce::String& name)
{
    juce::Component::setName (name);
    splitName (name, nameLine1, nameLine2);
}

void NameSlot::setShortText (const juce::String& text)
{
    shortText = text;
    repaint();
}

void NameSlot::setTexts (const juce::String& newBankText, const juce::String& name)
{
    bankText = newBankText;
    setName (name);
    repaint();
}

void NameSlot::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void NameSlot::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
    // The change message arrives later, so several clicks can queue their words before the owner
    // reads them.
    eventQueue.post (EditorEvent::make (clickCode, 0, programSlotType, index, 0));
    sendChangeMessage();
}

void NameSlot::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();

    // The slot is opaque; the picture's rounded corners must not show what lies behind.
    g.fillAll (juce::Colours::black);
    g.setOpacity (1.0f);

    if (kind == smallSlot)
    {
        g.drawImageAt (smallPicture, 0, 0);
        g.setColour (shortTextColour);
        g.setFont (getArialFont (10.0f));
        // The small kind shows only the short text and never the pressed frame.
        drawFittedLine (g, shortText, { 2, 1, w - 4, 16 }, juce::Justification::centred);
        return;
    }

    g.drawImageAt (largePicture, 0, 0);

    // One-pixel lines on whole pixels.
    if (pressed)
    {
        // A pressed slot gets black top and left edges and grey bottom and right edges.
        g.setColour (juce::Colours::black);
        g.fillRect (0, 0, w - 1, 1);
        g.fillRect (0, 0, 1, h);
        g.setColour (juce::Colour (0xff777777));
        g.fillRect (0, h - 1, w, 1);
        g.fillRect (w - 1, 0, 1, h - 1);
    }

    g.setColour (bankColour);
    g.setFont (getArialFont (10.0f));
    // In a 58-pixel slot the texts get 58 - 6 - 3 = 49 pixels.
    drawFittedLine (g, bankText, { nameSlotTextLeft, 1, w - nameSlotTextLeft - nameSlotTextRightMargin, 14 }, juce::Justification::centredLeft);

    // Long names narrow and then end with an ellipsis inside the slot's frame.
    g.setColour (nameColour);
    g.setFont (getArialFont (11.0f));
    drawFittedLine (g, nameLine1, { nameSlotTextLeft, 16, w - nameSlotTextLeft - nameSlotTextRightMargin, 13 }, juce::Justification::centredLeft);
    drawFittedLine (g, nameLine2, { nameSlotTextLeft, 27, w - nameSlotTextLeft - nameSlotTextRightMargin, 13 }, juce::Justification::centredLeft);
}

void NameSlot::resized()
{
}
