/*
 * Implements a latency bar from 0 to 1000: holding an arrow zone at either end moves the level one
 * unit per timer tick, and dragging in the middle sets the level from the mouse position. Each
 * user request clamps the level, repaints and broadcasts a change message; setLevel shows a value
 * silently. Paint covers the part of the bar beyond the level in black.
 */
#include "widgets/RateSlider.h"
#include "widgets/ArialFont.h"
#include "widgets/EmbeddedPictures.h"

RateSlider::RateSlider()
{
    bar = EmbeddedPictures::load (PictureNames::rateSliderBar);
    pressedArrows = EmbeddedPictures::load (PictureNames::rateSliderPressed);
    maximum = 1000.0f;
    // 164 pixels over 1000 units gives 0.164 pixels per unit.
    scale = (float) barLength / maximum;
    setSize (200, 18);
}

RateSlider::~RateSlider()
{
    // Stopping the timer here ensures no tick arrives after destruction.
    stopTimer();
}

void RateSlider::setLevel (int newLevel)
{
    level = newLevel < 0 ? 0.0f : juce::jmin (maximum, (float) newLevel);
    repaint();
}

void RateSlider::request (float r)
{
    level = r < 0.0f ? 0.0f : juce::jmin (maximum, r);
    repaint();
    // Sent for every request, also when the level stays where it was.
    sendChangeMessage();
}

void RateSlider::mouseDown (const juce::MouseEvent& e)
{
    leftPressed = rightPressed = dragging = false;

    // x below 18 is the left arrow and x above 182 the right; a press on the bar itself changes
    // nothing until the mouse drags.
    if (e.x < arrowWidth)
    {
        leftPressed = true;
        direction = -1;
        startTimer (repeatIntervalMs);
    }
    else if (e.x > arrowWidth + barLength)
    {
        rightPressed = true;
        direction = 1;
        startTimer (repeatIntervalMs);
    }
    else
    {
        pressX = e.x;
        dragging = true;
    }

    repaint();
}

void RateSlider::mouseDrag (const juce::MouseEvent& e)
{
    // For example, x 100 gives (100 - 18) / 0.164 = 500.
    if (dragging)
        request (std::trunc ((float) (e.x - arrowWidth) / scale));
}

void RateSlider::mouseUp (const juce::MouseEvent&)
{
    leftPressed = rightPressed = false;
    // dragging stays set until the next mouseDown clears it.
    stopTimer();
    repaint();
}

void RateSlider::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
}

void RateSlider::mouseDoubleClick (const juce::MouseEvent&)
{
}

void RateSlider::timerCallback()
{
    // At either end the level stays clamped, but every tick still sends a change message.
    request (std::trunc (level + (float) direction));
}

void RateSlider::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
    g.setOpacity (1.0f);
    g.drawImage (bar, 0, 0, 200, 18, 0, 0, bar.getWidth(), bar.getHeight());

    if (leftPressed)
        g.drawImage (pressedArrows, 0, 0, arrowWidth, 18, 0, 0, arrowWidth, 18);

    if (rightPressed)
        g.drawImage (pressedArrows, 182, 0, arrowWidth, 18, 182, 0, arrowWidth, 18);

    // a is the lit length in pixels; black covers the rest of the bar, from arrowWidth + a to its
    // end.
    const auto a = (int) (scale * level);
    g.setColour (juce::Colours::black);
    g.fillRect (arrowWidth + a, 1, barLength - a, 16);

    g.setColour (juce::Colour (0xfffff2ff));
    g.setFont (getArialFont (13.0f, juce::Font::plain));
    g.drawText (juce::String ((int) level) + " ms", 28, 0, 140, 18, juce::Justification::centred, true);
}
