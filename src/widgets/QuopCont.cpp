/*
 * Implements a value control bound to one instrument parameter. setParameter sets the range and
 * resets the value to the minimum, and setLook then picks the style (0, 50 or 54), colours and
 * pictures; setLook reads the range, so it must follow setParameter. Mouse and wheel input goes
 * through pressAt, dragTo, releaseAt and wheel into applyUserValue, which clamps the value,
 * repaints, queues an instrumentValue event with a change message and, if sendsUserChanges is set,
 * sends the parameter message. A value picked from the menu is queued but never sent here.
 */
#include "widgets/QuopCont.h"
#include "model/EditorEvent.h"

#include "widgets/ValueMenu.h"
#include "model/MR6Class.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/FeelAndLook.h"

namespace
{
    // the value keeps clear of the box's rounded ends
    constexpr int quopTextMargin = 3;
}

QuopCont::QuopCont (ParameterMessageSender& senderToUse, const MR6Class& modelToUse)
    : sender (senderToUse), model (modelToUse)
{
}

QuopCont::~QuopCont() = default;

//==============================================================================
void QuopCont::setParameter (int newId, const juce::String& newName, int newMin, int newMax, int formatId)
{
    id = newId;
    name = newName;
    minimum = newMin;
    maximum = newMax;
    valueFormatId = formatId;
    // Starting at the minimum means a later setValue of the minimum repaints nothing.
    value = newMin;
}

void QuopCont::setLook (int x, int y, int w, int h, int newStyle)
{
    style = newStyle;

    nameColour = EditorColours::controlName;
    nameFontSize = 13.0f;
    valueFontSize = 13.0f;
    valueBold = false;
    nameJustification = juce::Justification::centred;
    valueJustification = juce::Justification::centred;

    // A style-50 range of fewer than four steps (for example 0..3) steps on each click instead of
    // dragging, and shows brighter text.
    if (style == 50)
        valueColour = (maximum - minimum < 4) ? EditorColours::textBright : EditorColours::controlValueDim;
    else
        valueColour = EditorColours::controlValue;

    // For a maximum of 15 or more the divisor keeps its earlier value, which is 1 unless
    // setDragDivisor changed it.
    if (maximum < 15)
        dragDivisor = 15.0f;

    // Cleared first so that a style loading fewer pictures keeps none from an earlier style; paint
    // skips empty slots.
    for (auto& p : pictures)
        p = juce::Image();

    loadStylePictures();
    setBounds (x, y, w, h);
}

void QuopCont::loadImages (int variant)
{
    // Only variant 1 changes anything.
    if (variant != 1)
        return;

    loadNameBoxPicture();
    valueColour = 0xFFFFFFFF;
    valueBold = true;
    valueJustification = juce::Justification::centred;
    repaint();
}

//==============================================================================
void QuopCont::setValue (int newValue)
{
    // Clamps without posting or sending: with range 0..10, setValue (12) shows 10, and an
    // unchanged value repaints nothing.
    const auto v = juce::jmax (minimum, juce::jmin (newValue, maximum));

    if (v == value)
        return;

    value = v;
    repaint();
}

void QuopCont::sendValue()
{
    // A zero a1 means no address, so nothing is sent.
    if (a1 != 0)
        sender.sendParameterMessage (mapMode, a1, channel, a2, a3, a4, a5, value);
}

void QuopCont::postValueEvent()
{
    eventQueue.post (EditorEvent::make (EditorEvent::instrumentValue, id, kind, channel, value));
    // The change message tells the owner to collect the queued words with takeEvents.
    sendChangeMessage();
}

void QuopCont::postEvent (int code)
{
    eventQueue.post (EditorEvent::make (code, id, 0, channel, 0));
    sendChangeMessage();
}

//==============================================================================
void QuopCont::applyUserValue (int r)
{
    // Blocks wheel, drag and step changes; a menu pick does not pass through here.
    if (showsValueOnly)
        return;

    r = juce::jmax (minimum, juce::jmin (r, maximum));

    // Drag moves that land on the same value queue no repeated events.
    if (r == value)
        return;

    setValue (r);
    postValueEvent();

    if (sendsUserChanges)
        sendValue();
}

void QuopCont::step()
{
    // Counts up and wraps: with range 0..3 the value goes 0, 1, 2, 3, 0.
    if (value == minimum || value < maximum)
        applyUserValue (value + 1);
    else
        applyUserValue (minimum);

    repaint();
}

void QuopCont::pressAt (int x, int y)
{
    // A disabled control still announces the press with a bare change message, with nothing
    // queued.
    if (disabled)
    {
        sendChangeMessage();
        return;
    }

    pressX = x;
    pressY = y;

    // In a non-compact control the top 12 pixels are the name row, so presses there do nothing
    // beyond storing the position.
    if (! compact && y < 12)
        return;

    if (style == 0)
    {
        // The press only arms the box; the step or menu comes on release.
        pressed = true;
    }
    else if (style == 50)
    {
        if (maximum - minimum < 4)
        {
            step();
        }
        else
        {
            // The drag works out each new value from the value and position at the press, so small
            // moves do not build up rounding.
            valueAtPress = value;
            dragging = true;
            repaint();
        }
    }
    else if (style == 54)
    {
        pressed = true;

        if (y > 10)
            repaint();
    }
}

void QuopCont::dragTo (int x, int y)
{
    if (disabled || ! dragging || style != 50)
        return;

    // Rightward and upward movement raise the value, each axis truncated separately: with divisor
    // 15, dx 31 and dy -16 give 2 - (-1), so valueAtPress + 3.
    const auto r = (int) ((float) (x - pressX) / dragDivisor) + valueAtPress
                 - (int) ((float) (y - pressY) / dragDivisor);
    applyUserValue (r);
}

void QuopCont::releaseAt (int, int y)
{
    if (disabled)
        return;

    if (style == 0 && pressed)
    {
        // A narrow range steps on release; a wider one opens the menu only for a release below the
        // name row, or anywhere in a compact control.
        if (maximum - minimum < 4)
        {
            step();
        }
        else if (compact || y >= 14)
        {
            pressed = false;

            // The pick arrives later; valueMenu goes with this control, and the callback with it.
            ValueMenu::show (valueMenu, getLocalBounds(), valueFormatId, minimum, maximum, model.getObjectNames(),
                             [this] (int chosen) { valueMenuChosen (chosen); });
        }
    }
    else if (style == 54 && pressed && (compact || y >= 14))
    {
        // A button click is only queued for the owner; nothing goes to the instrument.
        postEvent (EditorEvent::instrumentClick);
    }

    // Every release that is not disabled clears both flags, ending any drag.
    pressed = false;
    dragging = false;
}

void QuopCont::valueMenuChosen (int chosen)
{
    // A dismissed menu changes nothing.
    if (chosen == ValueMenu::dismissed)
        return;

    // The pick is queued but not sent, whatever sendsUserChanges says.
    setValue (chosen);
    postValueEvent();
}

void QuopCont::wheel (float deltaY)
{
    // Only the sign counts: one step per wheel event, and a zero delta does nothing.
    if (deltaY > 0.0f)
        applyUserValue (value + 1);
    else if (deltaY < 0.0f)
        applyUserValue (value - 1);
}

void QuopCont::mouseDown (const juce::MouseEvent& e)    { pressAt (e.x, e.y); }
void QuopCont::mouseDrag (const juce::MouseEvent& e)    { dragTo (e.x, e.y); }
void QuopCont::mouseUp (const juce::MouseEvent& e)      { releaseAt (e.x, e.y); }

void QuopCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheelDetails)
{
    wheel (wheelDetails.deltaY);
}

//==============================================================================
const juce::Image& QuopCont::getPicture (int slot) const noexcept
{
    static const juce::Image none;
    // An out-of-range slot gets a shared empty image; it is static so the returned reference stays
    // valid.
    return juce::isPositiveAndBelow (slot, 3) ? pictures[slot] : none;
}

juce::String QuopCont::getValueText() const
{
    return model.getValueText (valueFormatId, value);
}

void QuopCont::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    // A non-compact control keeps its top 16 pixels for the name.
    const auto y0 = compact ? 0 : 16;
    auto textY = y0;

    // An opaque colour makes drawImage draw the pictures at full opacity.
    g.setColour (juce::Colours::black);

    auto draw = [&g] (const juce::Image& picture, int dx, int dy, int dw, int dh, int sw, int sh)
    {
        if (picture.isValid())
            g.drawImage (picture, dx, dy, dw, dh, 0, 0, sw, sh);
    };

    if (style == 0)
    {
        draw (pictures[0], 0, y0, 200, 22, 200, 22);
        draw (pictures[1], w - 14, y0, 14, 22, 14, 22);
        // The face is stretched across the whole width from a 100-pixel-wide source, over the
        // fixed-width bar and the right end.
        draw (pictures[2], 0, y0, w, 18, 100, 22);
        textY = y0 + 4;
    }
    else if (style == 50)
    {
        draw (pictures[0], 0, y0, 200, 16, 200, 18);

        // Only the rounded right half of the end: its left edge would stand across the value.
        if (pictures[1].isValid())
            g.drawImage (pictures[1], w - 7, y0, 7, 16, 7, 0, 7, 18);

        draw (pictures[2], 0, y0, w, 18, 100, 18);
        textY = y0 + 1;
    }
    else if (style == 54)
    {
        draw (pictures[0], 0, y0, 180, 24, 180, 24);
        textY = y0 + 5;
    }

    // The value is fitted into a 14-pixel line inset by quopTextMargin on each side.
    g.setColour (juce::Colour (valueColour));
    g.setFont (getArialFont (valueFontSize, valueBold ? juce::Font::bold : juce::Font::plain));
    drawFittedLine (g, getValueText(), { quopTextMargin, textY, w - 2 * quopTextMargin, 14 }, valueJustification);

    if (! compact)
    {
        g.setColour (juce::Colour (nameColour));
        g.setFont (getArialFont (nameFontSize));
        g.drawText (name, 0, 0, w, 14, nameJustification, false);
    }
}

void QuopCont::loadStylePictures()
{
    if (style == 0)
    {
        pictures[0] = EmbeddedPictures::load (PictureNames::stsBoxBar22);
        pictures[1] = EmbeddedPictures::load (PictureNames::stsBoxEnd22);
        pictures[2] = EmbeddedPictures::load (PictureNames::stsBoxFace);
    }
    else if (style == 50)
    {
        pictures[0] = EmbeddedPictures::load (PictureNames::stsBoxBar18);
        pictures[1] = EmbeddedPictures::load (PictureNames::stsBoxEnd18);
        pictures[2] = EmbeddedPictures::load (PictureNames::stsBoxFace);
    }
    else if (style == 54)
    {
        // Style 54 uses only the bar; any other style loads nothing and draws only text.
        pictures[0] = EmbeddedPictures::load (PictureNames::stsBoxBar22);
    }
}

void QuopCont::loadNameBoxPicture()
{
    // Only slot 0 is replaced, so slots 1 and 2 keep the style's pictures.
    pictures[0] = EmbeddedPictures::load (PictureNames::quopNameBox);
}
