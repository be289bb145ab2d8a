/*
 * Keeps a wheel position as a float clamped to 0-127 and draws the matching frame of a strip
 * picture, decoded on first paint. A drag sets the value one step per pixel from where the press
 * began, a wheel notch steps by one, and a spring wheel is set back to restValue on release. Every
 * user change goes through setValue, which repaints and sends a change message only when the
 * clamped value differs from the stored one.
 */
#include "widgets/WheelCnt.h"
#include "widgets/EmbeddedPictures.h"

WheelCnt::WheelCnt (juce::Component*, int, int initialValue, bool springBack)
    : spring (springBack)
{
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    storeValue (juce::jlimit (minimum, maximum, (float) initialValue));
}

WheelCnt::~WheelCnt() = default;

void WheelCnt::storeValue (float newValue)
{
    value = newValue;
    // Single precision on purpose: 127 gives frame 34, 126 frame 33.
    const float product = value * frameFactor;
    // 64 * 0.26771653 is about 17.13, so the rest position shows frame 17.
    frameIndex = (int) product;
}

void WheelCnt::setValue (int newValue, bool notify)
{
    const auto v = juce::jlimit (minimum, maximum, (float) newValue);

    if (v == value)
        return;

    storeValue (v);

    if (notify)
        sendChangeMessage();

    repaint();
}

void WheelCnt::setBaseBounds (int x, int y, int width, int height)
{
    baseX = (float) x;
    baseY = (float) y;
    baseWidth = (float) width;
    baseHeight = (float) height;
    drawnWidth = width;
    drawnHeight = height;
    setBounds (x, y, width, height);
}

void WheelCnt::setScale (float newScale)
{
    scale = newScale;
    // Scales the bounds stored by setBaseBounds, which must run first; a scale of 1.5 on a base
    // width of 25 gives 37.
    drawnWidth = (int) (scale * baseWidth);
    drawnHeight = (int) (scale * baseHeight);
    setBounds ((int) (scale * baseX), (int) (scale * baseY), drawnWidth, drawnHeight);
}

void WheelCnt::mouseDown (const juce::MouseEvent& e)
{
    pressY = e.y;
    valueAtPress = (int) value;
}

void WheelCnt::mouseDrag (const juce::MouseEvent& e)
{
    // One step per pixel; moving up raises the value.
    const auto v = valueAtPress + pressY - e.y;

    // A press at y 50 with value 64 and a drag up to y 40 gives 74; values past either end are
    // clamped by setValue.
    if ((float) v != value)
        setValue (v, true);
}

void WheelCnt::mouseUp (const juce::MouseEvent&)
{
    if (spring)
        setValue (restValue, true);
}

void WheelCnt::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0.0f)
        setValue ((int) value + 1, true);
    else if (wheel.deltaY < 0.0f)
        setValue ((int) value - 1, true);
}

void WheelCnt::resized()
{
}

void WheelCnt::paint (juce::Graphics& g)
{
    // decoded when first seen: the keyboard that holds the wheels is often never shown
    if (strip.isNull())
        strip = EmbeddedPictures::load (PictureNames::wheelStrip);

    g.fillAll (juce::Colour (0xff0e0d0d));
    g.setOpacity (1.0f);
    // Frame 34 reads source columns 2313 to 2377; the 65 x 260 frame is stretched to the drawn
    // size.
    g.drawImage (strip, 0, 0, drawnWidth, drawnHeight, 68 * frameIndex + 1, 0, 65, 260);
}
