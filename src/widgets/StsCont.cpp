/*
 * Implements one control component whose integer type picks its pictures, geometry, mouse
 * behaviour and drawing. setup stores the range and type, then loads the type's pictures and
 * computes step sizes; setValueAndText clamps the accepted value and derives the knob frame or
 * handle position that paint reads. The mouse handlers pass to pressAt, dragTo, releaseAt, wheel
 * and hover, which only work out a requested value and send it through report as an event word to
 * the listeners. The shown value changes only when the owner calls setValueAndText again. pressed,
 * dragging, valueAtPress and pressX/pressY carry state from a press to its drag and release.
 */
#include "widgets/StsCont.h"

#include "widgets/ArialFont.h"
#include "model/EditorEvent.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/FeelAndLook.h"
#include "widgets/StsResor.h"

#include <cmath>

namespace
{
    // the value box's arrow at its right end
    constexpr int stsValueBoxArrowWidth = 14;
    // The value display's box, and the room its text keeps from the box's frame.
    constexpr int stsValueDisplayWidth = 54, stsValueDisplayMargin = 3;
}

StsCont::StsCont (StsResor* sharedPictures)
    : resor (sharedPictures)
{
}

StsCont::~StsCont() = default;

//==============================================================================
void StsCont::setup (int newId, const juce::String& newName, int x, int y, int w, int h,
                     int newMin, int newMax, int newType)
{
    id = newId;
    name = newName;
    named = name.isNotEmpty();
    setBounds (x, y, w, h);
    minimum = newMin;
    maximum = newMax;
    // Starts one below the minimum, a value outside the range, until setValueAndText clamps one
    // in.
    value = newMin - 1;
    type = newType;

    // Colours are reset on every setup, so a setNameColour made before setup is lost; value boxes
    // and the list button then get their own colours.
    nameColour = EditorColours::controlName;
    valueColour = 0xFFFFFFFF;

    if (type == typeValueBox)          valueColour = EditorColours::controlValue;
    else if (type == typeDimValueBox)     valueColour = EditorColours::controlValueDim;
    else if (type == typeListButton)   { nameColour = 0xFF555555; valueColour = 0xFF6E6E6E; }

    // Both calls read type, minimum and maximum, so they must follow the assignments above.
    loadTypePictures();
    updateGeometry();
}

void StsCont::updateGeometry()
{
    range = maximum - minimum;
    knobFrame = 0;

    switch (type)
    {
        case typeSlider:
        case typeFader:
            handleSize = 13;
            // The handle travels 137 steps: for 0-127 the step is about 0.927 and the starting
            // handlePosition is near 138, the bottom; an empty range gives step 0, and the guard
            // then keeps the position at 1 rather than divide by zero.
            step = (float) (maximum - minimum) / 137.0f;
            handlePosition = step != 0.0f ? (int) ((float) (maximum - minimum) / step + 1.0f) : 1;
            break;

        case typeDrawbar:
            handleSize = 41;
            // The drawbar's step is used only for dragging; its drawn offset comes from
            // drawbarOffset at paint time.
            step = (float) (maximum - minimum) / 109.0f;
            break;

        case typeWheelOnly:
            // knobFrame is reset to 0 for the other types; only knobs recompute it per value.
            knobFrame = 2;
            break;

        default:
            break;
    }
}

void StsCont::setValueAndText (int newValue, const juce::String& text)
{
    value = juce::jmax (minimum, juce::jmin (newValue, maximum));

    if (type == typeKnob)
        knobFrame = knobFrameFor (range, value - minimum);
    else if (type == typeSlider || type == typeFader)
        handlePosition = step != 0.0f ? (int) ((float) (maximum - value) / step + 1.0f) : 1;

    valueText = text;
    repaint();
}

int StsCont::knobFrameFor (int knobRange, int d) noexcept
{
    // An empty range has no travel: the knob rests on its first frame.
    if (knobRange == 0)
        return 0;

    // A 300-unit sweep at 5.3 units a frame, clamped and rounded to the nearest: for range 127, d
    // 0 gives 0, d 64 gives about 28.52 and so 29, and d 127 gives about 56.6, which is above 53
    // and gives 54.
    const auto rest = (double) ((float) knobRange - (float) d);
    const auto c = (300.0 - rest * (300.0 / knobRange)) / 5.3;

    if (c > 53.0)   return 54;
    if (c < 0.0)    return 0;

    return (int) std::nearbyint (c);
}

float StsCont::drawbarOffset (int v, int min, int max) noexcept
{
    // Offsets for a nine-position drawbar (max 8); the value is clamped to 0-8 before indexing,
    // and min is not consulted.
    static constexpr float nineSteps[] = { -3.0f, -14.0f, -25.0f, -36.0f, -46.0f, -55.0f, -67.0f, -78.0f, -91.0f };

    if (max == 8)
        return nineSteps[juce::jlimit (0, 8, v)];

    // A 0-127 drawbar moves 0.72 pixels per value from -3; e.g. value 127 gives -94.44.
    if (max == 127)
        return -((float) v * 0.72f + 3.0f);

    // Other ranges are scaled onto the 0-127 travel.
    if (max <= min)
        return -3.0f;

    // Clamps, maps onto 0-127, then uses the same slope; e.g. for 0-64, value 32 maps to 63.5 and
    // gives -48.72.
    const auto scaled = (float) (juce::jlimit (min, max, v) - min) * 127.0f / (float) (max - min);
    return -(scaled * 0.72f + 3.0f);
}

void StsCont::renderBackground (const juce::Image& background)
{
    const auto w = getWidth(), h = getHeight();

    // A zero-sized control makes no cache and leaves any earlier cache as it was.
    if (w <= 0 || h <= 0)
        return;

    setOpaque (true);
    // The picture is read at the control's own position, so the background must be laid out in the
    // parent's coordinates; setOpaque holds because paint starts by drawing this full-size cache.
    cachedBackground = juce::Image (juce::Image::ARGB, w, h, true);

    {
        juce::Graphics g (cachedBackground);

        // An invalid background still yields a cache, left transparent because the image was
        // created cleared.
        if (background.isValid())
            g.drawImage (background, 0, 0, w, h, getX(), getY(), w, h);
    }

    backgroundCached = true;
}

//==============================================================================
void StsCont::addListener (StsContListener* listener)
{
    const juce::ScopedLock sl (listenerLock);

    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void StsCont::removeListener (StsContListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

void StsCont::setEventAddress (int newId, int newKind, int newChannel) noexcept
{
    // Overrides the id given to setup; report puts id, kind and channel into every event word.
    id = newId;
    kind = newKind;
    channel = newChannel;
}

void StsCont::setPicture (int slot, const juce::Image& picture)
{
    if (juce::isPositiveAndBelow (slot, 4))
        pictures[slot] = picture;
}

const juce::Image& StsCont::getPicture (int slot) const noexcept
{
    // A static empty image lets out-of-range slots still return a reference.
    static const juce::Image none;
    return juce::isPositiveAndBelow (slot, 4) ? pictures[slot] : none;
}

//==============================================================================
void StsCont::report (int code, int reportedValue)
{
    // Only the three value-changing codes update requestedValue; clicks and hover leave it alone.
    if (code == EditorEvent::valueDragged || code == EditorEvent::switchToggled || code == EditorEvent::valueStepped)
        requestedValue = reportedValue;

    const auto word = EditorEvent::make (code, id, kind, channel, reportedValue);

    // Last registered first; a listener may remove itself while being called.
    for (int i = listeners.size(); --i >= 0;)
        if (i < listeners.size())
            listeners.getUnchecked (i)->stsContChanged (this, word);
}

void StsCont::toggle()
{
    int r;

    // A toggle button flips between its minimum and maximum, e.g. 0 and 127; other types flip
    // between 0 and 1, and the clamp moves that onto the range's nearest end when the range holds
    // neither.
    if (type == typeToggleButton)
        r = (value == minimum) ? maximum : minimum;
    else
        r = (value == 0) ? 1 : 0;

    report (EditorEvent::switchToggled, juce::jmax (minimum, juce::jmin (r, maximum)));
}

void StsCont::stepUp (int code)
{
    auto r = value + 1;

    // Wraps past the maximum to the minimum: with 0-3, value 3 steps to 0.
    if (r > maximum)
        r = minimum;

    report (code, juce::jmax (minimum, juce::jmin (r, maximum)));
}

void StsCont::pressAt (int x, int y)
{
    pressX = x;
    pressY = y;

    switch (type)
    {
        // The press counts only below y 10, off the name row; the release must then fall below y
        // 13.
        case typeValueBox:     pressed = y > 10; break;
        case typeDimValueBox:     pressed = y > 10; repaint(); break;
        case typeKnob:
        // The value at the press is kept, since drags are measured from it and from pressX/pressY.
        case typeWheelOnly:     valueAtPress = value; dragging = true; break;
        case typeSlider:
        case typeFader:
        case typeDrawbar:    valueAtPress = value; dragging = true; repaint(); break;
        case typeSmallSwitch:
            // Only the left 25 pixels react, and the switch toggles at once on the press.
            if (x < 25)
            {
                toggle();
                pressed = true;
                repaint();
            }
            break;
        case typeSmallSwitchBelow:
        {
            // A 20-pixel band centred in the width, exclusive at both ends: width 40 accepts x 11
            // to 29.
            const auto left = (getWidth() - 20) / 2;

            if (x > left && x < left + 20)
            {
                toggle();
                pressed = true;
                repaint();
            }
            break;
        }
        case typeToggleButton:    toggle(); pressed = true; repaint(); break;
        // Reports the toggle but sets no pressed state and does not repaint.
        case typeHiddenToggle:     toggle(); break;
        case typeValueDisplay:     pressed = true; break;
        case typeListButton:   pressed = true; repaint(); break;
        default:    break;
    }
}

void StsCont::dragTo (int x, int y)
{
    if (! dragging)
        return;

    int r;

    switch (type)
    {
        case typeKnob:
        {
            const auto dx = x - pressX, dy = y - pressY;
            // A maximum under 15 takes 15 pixels per step, and moving right or up raises the
            // value: dx 30, dy -15 from 5 asks for 8. Integer division truncates, so 14 pixels do
            // nothing.
            r = maximum < 15 ? valueAtPress + dx / 15 - dy / 15
                             : valueAtPress + dx - dy;
            break;
        }
        case typeSlider:
            // Read from the pointer's height below a start 6 pixels down (20 when named), scaled
            // by step; pointers above the start ask for more than the maximum and are clamped.
            r = maximum - (int) ((float) (y - (6 + (named ? 14 : 0))) * step);
            break;
        case typeFader:
        case typeDrawbar:
            // Measured from half the handle size: 6 pixels for a fader, 20 for a drawbar.
            r = maximum - (int) ((float) (y - handleSize / 2) * step);
            break;
        default:
            return;
    }

    r = juce::jmax (minimum, juce::jmin (r, maximum));

    // Unchanged values are not reported, so a drag within one step sends nothing.
    if (r != value)
        report (EditorEvent::valueDragged, r);
}

void StsCont::releaseAt (int, int y)
{
    switch (type)
    {
        case typeValueBox:
            // Reports a click with the current value only when both press and release fell low
            // enough to be on the box.
            if (pressed && y > 13)
                report (EditorEvent::valueClicked, value);
            break;
        case typeValueDisplay:
            if (pressed)
                report (EditorEvent::valueClicked, value);
            break;
        case typeSmallSwitch:
        case typeToggleButton:
        case typeSmallSwitchBelow:
            if (pressed)
                repaint();
            break;
        case typeDimValueBox:
            if (pressed && y > 13)
            {
                // The dim value box steps, wrapping as stepUp does, instead of reporting a click.
                stepUp (EditorEvent::valueStepped);
                repaint();
            }
            break;
        case typeListButton:
            if (pressed)
            {
                stepUp (EditorEvent::valueStepped);
                repaint();
            }
            break;
        default:
            break;
    }

    // Cleared after every release, whatever the type.
    pressed = false;
    dragging = false;
}

void StsCont::wheel (float deltaY)
{
    auto r = value;

    // One step per wheel event whatever the delta's size; a zero delta asks for nothing.
    if (deltaY > 0.0f)      r = value + 1;
    else if (deltaY < 0.0f) r = value - 1;

    r = juce::jmax (minimum, juce::jmin (r, maximum));

    if (r != value)
        report (EditorEvent::valueStepped, r);
}

void StsCont::hover (bool entered)
{
    // Hover reports carry value 0 and go out only once setHoverReporting has enabled them.
    if (hoverReporting)
        report (entered ? EditorEvent::mouseEntered : EditorEvent::mouseExited, 0);
}

void StsCont::mouseEnter (const juce::MouseEvent&)      { hover (true); }
void StsCont::mouseExit (const juce::MouseEvent&)       { hover (false); }
void StsCont::mouseDown (const juce::MouseEvent& e)     { pressAt (e.x, e.y); }
void StsCont::mouseDrag (const juce::MouseEvent& e)     { dragTo (e.x, e.y); }
void StsCont::mouseUp (const juce::MouseEvent& e)       { releaseAt (e.x, e.y); }

void StsCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheelDetails)
{
    wheel (wheelDetails.deltaY);
}

//==============================================================================
void StsCont::drawText (juce::Graphics& g, const juce::String& text, float size, juce::uint32 colour,
                        int x, int y, int w, int h, juce::Justification justification, bool bold)
{
    g.setColour (juce::Colour (colour));
    g.setFont (getArialFont (size, bold ? juce::Font::bold : juce::Font::plain));
    g.drawText (text, x, y, w, h, justification, false);
}

void StsCont::paintSwitch (juce::Graphics& g, int x, int y, int w)
{
    const auto& picture = pictures[value != 0 ? 1 : 0];
    // Graphics draws images at the current colour's opacity, so the on picture appears at alpha
    // 0xE6 and the off picture at 0x66; the other branches set opaque black before drawing
    // pictures for the same reason.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) (value != 0 ? 0xE6 : 0x66)));

    if (picture.isValid())
        g.drawImage (picture, x, y, w, 12, 0, 0, w, 12);
}

void StsCont::paint (juce::Graphics& g)
{
    if (backgroundCached)
        g.drawImageAt (cachedBackground, 0, 0);

    const auto w = getWidth(), h = getHeight();

    switch (type)
    {
        case typeValueBox:
        case typeDimValueBox:
            g.setColour (juce::Colours::black);
            // Slot 0 is drawn 200 wide whatever the width, slot 1 sits 14 wide at the right edge,
            // and slot 2 is stretched over the width from a 100-pixel source.
            if (pictures[0].isValid()) g.drawImage (pictures[0], 0, 16, 200, 16, 0, 0, 200, 18);
            if (pictures[1].isValid()) g.drawImage (pictures[1], w - 14, 16, 14, 16, 0, 0, 14, 18);
            if (pictures[2].isValid()) g.drawImage (pictures[2], 0, 16, w, 18, 0, 0, 100, 18);
            drawText (g, name, 12.0f, nameColour, 0, 0, w, 12);

            // The value stays left of the box's arrow.
            g.setColour (juce::Colour (valueColour));
            g.setFont (getArialFont (12.0f));
            drawFittedLine (g, valueText, { 2, 16, w - stsValueBoxArrowWidth - 2, 16 }, juce::Justification::centred);
            break;

        case typeSmallSwitch:
            paintSwitch (g, (w - 19) / 2, (h - 12) / 2, 19);
            if (name.isNotEmpty())
                drawText (g, name, 12.0f, nameColour, 36, 0, w, h, juce::Justification::topLeft);
            break;

        case typeSmallSwitchBelow:
            paintSwitch (g, (w - 19) / 2, 0, juce::jmin (w, 19));
            if (name.isNotEmpty())
                drawText (g, name, 12.0f, nameColour, 0, 10, w, 16);
            break;

        case typeKnob:
        {
            // 23 pixels left of the centre; a name moves the knob 16 pixels down and the value
            // text 18.
            const auto x = w / 2 - 23;

            if (name.isNotEmpty())
            {
                if (resor != nullptr)
                    resor->drawKnob (g, x, 30, knobFrame, alternateKnob);

                drawText (g, name, 12.0f, nameColour, 0, 0, w, 14);
                drawText (g, valueText, 11.0f, valueColour, 0, 64, w, 14);
            }
            else
            {
                if (resor != nullptr)
                    resor->drawKnob (g, x, 14, knobFrame, alternateKnob);

                drawText (g, valueText, 11.0f, valueColour, 0, 46, w, 14);
            }
            break;
        }

        case typeSlider:
        {
            // A name moves the track, ticks and handle down by 14 pixels, matching the offset
            // dragTo uses.
            const auto top = named ? 18 : 4;
            const auto tickBase = (float) (named ? 14 : 0);

            g.setColour (juce::Colour (0xFFBBBBBB));

            for (auto dy : { 8, 74, 140 })
                g.fillRect (36.0f, tickBase + (float) dy, 10.0f, 2.0f);

            for (auto dy : { 24, 40, 56, 90, 106, 122 })
                g.fillRect (36.0f, tickBase + (float) dy, 6.5f, 1.0f);

            const juce::Rectangle<float> track (14.0f, (float) top, 8.0f, 140.0f);
            g.setColour (juce::Colour (0xFF000000));
            g.fillRoundedRectangle (track, 7.0f);
            g.setColour (juce::Colour (0xFF434242));
            g.drawRoundedRectangle (track, 7.0f, 1.0f);

            // handlePosition is the handle's top, drawn by resor's drawValueBox; dragging is
            // passed so it can show the held look.
            if (resor != nullptr)
                resor->drawValueBox (g, 0, handlePosition + (named ? 14 : 0), dragging);

            if (named)
                drawText (g, name, 12.0f, nameColour, 0, 0, w, 12);

            drawText (g, valueText, 11.0f, valueColour, 0, named ? 170 : 158, w, 12);
            break;
        }

        case typeFader:
        {
            const auto x = (w - 28) / 2 + 7;
            g.setColour (juce::Colours::black);

            // The handle picture is in slot 1; it moves 1 pixel right while dragging and 12 down
            // when named.
            if (pictures[1].isValid())
                g.drawImageAt (pictures[1], dragging ? x + 1 : x, name.isNotEmpty() ? handlePosition + 12 : handlePosition);

            if (name.isNotEmpty())
            {
                drawText (g, name, 12.0f, nameColour, 2, 0, w, 12);
                drawText (g, valueText, 11.0f, valueColour, 2, 170, w, 12);
            }
            else
            {
                drawText (g, valueText, 11.0f, valueColour, 2, 158, w, 12);
            }
            break;
        }

        case typeDrawbar:
        {
            // The negative offset raises the bar picture and its shadows as the value rises; the
            // bands at the top are drawn afterwards so they lie over the bar.
            const auto y = (int) drawbarOffset (value, minimum, maximum);
            const auto x = (w - 32) / 2;

            g.setColour (juce::Colour (0x44000000));
            g.fillRect (x + 5, y + 101, 32, 54);
            g.fillRect (x + 26, y, 8, 100);

            g.setColour (juce::Colours::black);

            if (pictures[0].isValid())
                g.drawImageAt (pictures[0], x, y);

            drawText (g, valueText, 11.0f, valueColour, 0, 150, w, 12);

            g.setColour (juce::Colour (0x44000000));
            g.fillRect (x, 0, 32, 7);
            g.setColour (juce::Colour (0x33000000));
            g.fillRect (x, 7, 32, 2);
            g.setColour (juce::Colour (0x22000000));
            g.fillRect (x, 9, 32, 1);
            break;
        }

        case typeToggleButton:
        {
            if (name.isNotEmpty())
                drawText (g, name, 12.0f, 0xFFFFFFFF, 0, 0, w, 14);

            const juce::Rectangle<float> box (2.0f, (float) (h - 20), (float) (w - 4), 19.0f);
            g.setColour (juce::Colour (EditorColours::buttonBody));
            g.fillRoundedRectangle (box, 2.0f);

            juce::uint32 current = EditorColours::buttonUnlit;

            // Any value above 0 lights the button; litStyle 1 picks the pink colour over the
            // standard lit one.
            if (value > 0)
                current = litStyle == 1 ? 0xFFFF80C0 : EditorColours::buttonLit;

            if (caption.isNotEmpty())
                drawText (g, caption, 14.0f, current, 2, h - 20, w - 4, 19, juce::Justification::centred, true);

            g.setColour (juce::Colour (current));
            g.drawRoundedRectangle (box, 2.0f, 2.0f);
            break;
        }

        case typeIndicator:
        case typeIndicatorAlternate:
        {
            // Any non-zero value shows the picture in slot 1.
            const auto& picture = pictures[value == 0 ? 0 : 1];
            g.setColour (juce::Colours::black);

            if (picture.isValid())
                g.drawImageAt (picture, 0, 0);
            break;
        }

        case typeValueDisplay:
        {
            // The 54-pixel box is centred, and the text keeps 3 pixels from each side, leaving 48.
            const auto boxX = (w - stsValueDisplayWidth) / 2;
            g.setColour (juce::Colours::black);

            if (pictures[0].isValid())
                g.drawImageAt (pictures[0], boxX, h - 13);

            drawText (g, name, 12.0f, nameColour, 0, 0, w, 12);

            // A long chain name is narrowed to fit inside the box's frame, then cut with an ellipsis.
            g.setColour (juce::Colour (valueColour));
            g.setFont (getArialFont (9.0f));
            drawFittedLine (g, valueText, { boxX + stsValueDisplayMargin, h - 13, stsValueDisplayWidth - 2 * stsValueDisplayMargin, 13 },
                            juce::Justification::centred);
            break;
        }

        case typeListButton:
        {
            // A value outside the list shows an empty item.
            const auto item = juce::isPositiveAndBelow (value, listItems.size()) ? listItems[value] : juce::String();
            g.setColour (juce::Colours::black);

            if (pressed)
            {
                if (pictures[1].isValid())
                    g.drawImageAt (pictures[1], 0, 0);

                drawText (g, item, 10.0f, nameColour, 0, 0, 34, 11);
            }
            else
            {
                if (pictures[0].isValid())
                    g.drawImageAt (pictures[0], 0, 0);

                drawText (g, item, 9.0f, valueColour, 0, 1, 34, 11);
            }
            break;
        }

        default:
            break;
    }
}

void StsCont::loadTypePictures()
{
    // All four slots are cleared first, so a type change keeps no picture from the old type.
    for (auto& p : pictures)
        p = juce::Image();

    auto load = [this] (std::initializer_list<const char*> names)
    {
        int slot = 0;

        for (auto* n : names)
        {
            // A null name leaves its slot empty but still advances, which puts the fader handle in
            // slot 1, where paint reads it.
            if (n != nullptr)
                pictures[slot] = EmbeddedPictures::load (n);

            ++slot;
        }
    };

    switch (type)
    {
        case typeValueBox:
        case typeDimValueBox:     load ({ PictureNames::stsBoxBar22, PictureNames::stsBoxEnd22, PictureNames::stsBoxFace }); break;
        case typeSmallSwitch:
        case typeSmallSwitchBelow:   load ({ PictureNames::stsSwitchOff, PictureNames::stsSwitchOn }); break;
        case typeFader:    load ({ nullptr, PictureNames::stsFaderHandle }); break;
        case typeIndicator:   load ({ PictureNames::stsIndicatorOff, PictureNames::stsIndicatorOn }); break;
        case typeIndicatorAlternate:   load ({ PictureNames::stsIndicator2Off, PictureNames::stsIndicator2On }); break;
        case typeValueDisplay:   load ({ PictureNames::stsValueDisplay }); break;
        case typeListButton:   load ({ PictureNames::stsListButton, PictureNames::stsListButtonPressed }); break;
        default:    break;
    }
}
