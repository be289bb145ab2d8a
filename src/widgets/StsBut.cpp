/*
 * Implements a button that keeps its own copy of its bounds and draws its body, frame, optional
 * lamp and label from that copy, not from the component's size. Owners place it with placeButton,
 * moveTo or placeAtHome, and each of these ends in setBounds with the stored values. Presses go to
 * the listeners on mouse down. Toggle state, text colour and lamp repaint only when they actually
 * change.
 */
#include "widgets/StsBut.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

// The unnamed integer is dropped; bodyHeight is the drawn body's height, which paint and
// drawSelectionOutline centre vertically in the stored bounds height.
StsBut::StsBut (const juce::String& labelText, int buttonId, int, bool shouldHideThePress, float labelFontSize, int bodyHeightToUse)
    : id (buttonId),
      label (labelText),
      fontSize (labelFontSize),
      bodyHeight (bodyHeightToUse),
      noPressLook (shouldHideThePress)
{
}

StsBut::~StsBut() = default;

void StsBut::addListener (stsbutListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void StsBut::notifyListeners()
{
    // Walks from the last listener to the first, skips null entries and passes the button's id
    // with it.
    for (int i = listeners.size(); --i >= 0;)
        if (auto* listener = listeners[i])
            listener->stsButtonClicked (this, id);
}

void StsBut::setToggleState (bool shouldBeOn)
{
    if (shouldBeOn == toggleState)
        return;

    toggleState = shouldBeOn;
    repaint();
}

void StsBut::placeButton (int x, int y, int width, int height)
{
    boundsX = x;
    boundsY = y;
    boundsWidth = width;
    boundsHeight = height;
    setBounds (x, y, width, height);
}

void StsBut::moveTo (int x, int y)
{
    boundsX = x;
    boundsY = y;
    // Keeps the stored width and height, so before any placeButton the component is given a zero
    // size.
    setBounds (boundsX, boundsY, boundsWidth, boundsHeight);
}

void StsBut::moveBy (int dx, int dy)
{
    moveTo (boundsX + dx, boundsY + dy);
}

void StsBut::moveToHome()
{
    moveTo (homeX, homeY);
}

void StsBut::setHomeRectangle (juce::Rectangle<int> home)
{
    homeX = home.getX();
    homeY = home.getY();
    homeWidth = home.getWidth();
    homeHeight = home.getHeight();
}

void StsBut::placeAtHome (int dx, int dy)
{
    placeButton (homeX + dx, homeY + dy, homeWidth, homeHeight);
}

void StsBut::setTextColour (juce::Colour colour)
{
    if (colour == textColour)
        return;

    textColour = colour;
    repaint();
}

void StsBut::setLampShown (bool shouldShowLamp)
{
    if (shouldShowLamp == lampShown)
        return;

    lampShown = shouldShowLamp;
    repaint();
}

void StsBut::drawSelectionOutline (juce::Graphics& g, int dx, int dy, float grow, float cornerSize)
{
    if (! isVisible())
        return;

    g.setColour (juce::Colour (0x6c000000));
    // Drawn in the owner's coordinates: the stored position plus (dx, dy), inset 2 pixels, at the
    // body's top; e.g. grow 4 on a 60-wide button gives a width of 62.
    g.fillRoundedRectangle ((float) (boundsX + dx + 2), (float) (boundsY + dy + getBodyTop() + 2),
                            (float) boundsWidth + grow - 2.0f, (float) bodyHeight + grow + 1.0f, cornerSize);
}

void StsBut::mouseDown (const juce::MouseEvent&)
{
    // With noPressLook the press still repaints and notifies, but the pressed look is never drawn.
    if (! noPressLook)
        pressed = true;

    repaint();
    notifyListeners();
}

void StsBut::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void StsBut::paint (juce::Graphics& g)
{
    const int bodyTop = getBodyTop();
    // Inset 2 pixels at each side and centred vertically; e.g. bounds height 24 with body height
    // 20 puts the top at 2.
    const juce::Rectangle<float> body (2.0f, (float) bodyTop, (float) (boundsWidth - 4), (float) bodyHeight);

    g.setColour (juce::Colour (EditorColours::buttonBody));
    g.fillRoundedRectangle (body, 2.0f);

    // A held press on a lit button shows a brighter blue frame; an unlit button keeps its unlit
    // frame and only gains the inner dark line.
    const auto frame = toggleState ? juce::Colour (pressed ? 0xff0096d7 : EditorColours::buttonLit) : juce::Colour (EditorColours::buttonUnlit);
    const auto text = toggleState ? juce::Colour (EditorColours::highlight) : textColour;

    g.setColour (frame);
    g.drawRoundedRectangle (body, 2.0f, 2.0f);

    if (pressed)
    {
        g.setColour (juce::Colour (0xff363636));
        g.drawRoundedRectangle (body, 1.0f, 1.0f);
    }

    if (lampShown)
    {
        const juce::Rectangle<float> lamp (body.getRight() - 9.0f, body.getCentreY() - 2.5f, 5.0f, 5.0f);
        g.setColour (toggleState ? juce::Colour (0xff3d9bff) : juce::Colour (0xff3a3a3a));
        g.fillEllipse (lamp);
        g.setColour (toggleState ? juce::Colour (0xffb8dcff) : juce::Colour (0xff1a1a1a));
        g.drawEllipse (lamp, 0.8f);
    }

    if (label.isNotEmpty())
    {
        g.setColour (text);
        g.setFont (getArialFont (fontSize));
        g.drawText (label, 0, bodyTop, boundsWidth, bodyHeight, juce::Justification::centred, false);
    }
}

void StsBut::resized()
{
}
