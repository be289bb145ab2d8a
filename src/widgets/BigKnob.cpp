/*
 * Turns mouse drags and wheel turns into one of 36 knob positions and draws the matching frame
 * from four nine-frame filmstrips, each decoded on first use. A drag maps a point to an angle
 * round the centre through bigKnobPositionAt. Both drags and wheel turns go through
 * askForPosition, which records the direction in step, announces the change and repaints. paint
 * then derives the frame from position.
 */
#include "widgets/BigKnob.h"
#include "widgets/EmbeddedPictures.h"

#include <cmath>

namespace
{
    // nine frames a strip
    const char* const bigKnobStripNames[] = { PictureNames::bigKnobStrip1, PictureNames::bigKnobStrip2,
                                              PictureNames::bigKnobStrip3, PictureNames::bigKnobStrip4 };
}

int bigKnobPositionAt (int x, int y)
{
    constexpr int centre = 50;

    if (x == centre && y == centre)
        return 0;

    float angle = 0.0f;

    if (x == centre)
    {
        angle = y < centre ? 180.0f : 0.0f;
    }
    else if (y == centre)
    {
        angle = x > centre ? 270.0f : 90.0f;
    }
    else
    {
        // Degrees off the vertical through the centre, at 57.2958 per radian. For example, (40,
        // 60) gives t = -45, so the angle is 45 and the position is (int) (45 * 35 / 360) = 4.
        const auto t = std::atan ((float) (x - centre) / (float) (y - centre)) * 57.295828f;

        if (x > centre)
            angle = y < centre ? 180.0f - t : 360.0f - t;
        else
            angle = y > centre ? -t : 180.0f - t;
    }

    angle = juce::jlimit (0.0f, 360.0f, angle);
    return juce::jlimit (0, BigKnob::highestPosition, (int) (angle * 35.0f / 360.0f));
}

//==============================================================================
BigKnob::BigKnob()
{
    setSize (120, 120);
}

BigKnob::~BigKnob() = default;

void BigKnob::setDefaultBounds()
{
    baseBounds = { 620, 30, 120, 120 };
    setBounds (baseBounds);
}

// Translates baseBounds, which only setDefaultBounds sets; before that call it is an empty
// rectangle at the origin.
void BigKnob::placeAt (int dx, int dy)
{
    setBounds (baseBounds.translated (dx, dy));
}

int BigKnob::getFrameIndex() const noexcept
{
    // Comes out at about the position itself, then clamped. Position 17 gives (360 - 18 * 10.29) /
    // 10 = 17.5, so 17; position 35 gives 36, clamped to 35. The strip, frameIndex / 9, is then 0
    // to 3.
    const auto index = (int) ((360.0 - (highestPosition - position) * (360.0 / 35.0)) / 10.0);
    return juce::jlimit (0, highestPosition, index);
}

void BigKnob::askForPosition (int newPosition)
{
    if (newPosition == position)
        return;

    step = newPosition > position ? 1 : -1;
    position = newPosition;
    sendChangeMessage();
    repaint();
}

void BigKnob::mouseDrag (const juce::MouseEvent& e)
{
    askForPosition (bigKnobPositionAt (e.x, e.y));
}

void BigKnob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0.0f)
        askForPosition (position == highestPosition ? 0 : position + 1);
    else if (wheel.deltaY < 0.0f)
        askForPosition (position == 0 ? highestPosition : position - 1);
}

void BigKnob::resized()
{
}

void BigKnob::paint (juce::Graphics& g)
{
    frameIndex = getFrameIndex();

    g.setColour (juce::Colour (0xaa000000));
    g.fillEllipse (3.0f, 3.0f, 102.0f, 102.0f);

    // each strip decoded when a frame of it is first drawn
    auto& strip = strips[frameIndex / 9];

    if (strip.isNull())
        strip = EmbeddedPictures::load (bigKnobStripNames[frameIndex / 9]);

    g.setOpacity (1.0f);
    g.drawImage (strip, 0, 0, 100, 100, (frameIndex % 9) * 101, 0, 100, 100);
}
