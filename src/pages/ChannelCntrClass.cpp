/*
 * Draws a miniature of one channel's controls: a background picture, the 1-based channel number,
 * slider caps with level strips, and caps for the pitch and mod wheels. Each setter stores its
 * value and repaints only the area it affects: one slider column, or the wheel area. setScale sets
 * the drawing scale to half the page's and sizes the component from it. A click only sends a
 * change message, so listeners decide what it means.
 */
#include "pages/ChannelCntrClass.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // The miniature's geometry, in its own namespace: the sources are compiled in batches.
    namespace ChannelCntrLayout
    {
        // The picture is drawn at half the page's scale.
        constexpr float pictureScale = 0.5f;

        // x of each slider column, unscaled; the first four stand off the picture.
        constexpr int sliderXs[ChannelCntrClass::numSliders] = { -1000, -1000, -1000, -1000, 74, 88, 102, 116, 130 };
        // Any slider whose x is negative is skipped by both paint and repaintSlider, so the first
        // four sliders are stored but never drawn.
        constexpr int offPicture = -1000;

        // Coordinates times the scale unless said otherwise.
        constexpr float numberFontHeight = 24.0f;
        constexpr float numberX = 12.0f, numberY = 20.0f, numberHeight = 16.0f;
        constexpr int numberWidth = 20;                         // unscaled

        // Slider caps travel 68 from the top of their range at 34; the level strips are unscaled.
        constexpr float sliderTravel = 68.0f, sliderTop = 34.0f;
        constexpr int levelStripOffset = 7, levelStripY = 18, levelStripWidth = 3, levelStripHeight = 42;
        constexpr int sliderRepaintWidth = 12;                  // unscaled

        // The wheels' caps travel 60 from the top of their range at 61.
        constexpr float wheelTravel = 60.0f, wheelTop = 61.0f;
        constexpr float wheelCapWidth = 13.0f, wheelCapHeight = 17.0f;
        constexpr float pitchWheelX = 31.0f, modWheelX = 60.0f;
        constexpr float wheelsWidth = 72.0f;

        constexpr float maxValue = 127.0f;
    }
}

ChannelCntrClass::ChannelCntrClass (int channelIndex)
    : channel (channelIndex)
{
    setOpaque (true);
    background = EmbeddedPictures::load (PictureNames::miniPanel);
    sliderCap = EmbeddedPictures::load (PictureNames::miniSliderCap);
    levelStrip = EmbeddedPictures::load (PictureNames::miniLevelStrip);
    wheelCap = EmbeddedPictures::load (PictureNames::miniWheelCap);
}

ChannelCntrClass::~ChannelCntrClass() = default;

void ChannelCntrClass::setScale (float newScale, int x, int y)
{
    using namespace ChannelCntrLayout;

    // A page scale of 2 gives a drawing scale of 1, which makes the component baseWidth by
    // baseHeight.
    scale = newScale * pictureScale;
    setBounds (x, y, (int) (scale * (float) baseWidth), (int) (scale * (float) baseHeight));
}

int ChannelCntrClass::getIndicatorValue (int slider) const noexcept
{
    // A slider index outside 0..numSliders-1 reads as 0.
    return juce::isPositiveAndBelow (slider, (int) numSliders) ? sliders[(size_t) slider] : 0;
}

int ChannelCntrClass::sliderX (int slider) noexcept
{
    using namespace ChannelCntrLayout;

    return juce::isPositiveAndBelow (slider, (int) numSliders) ? sliderXs[slider] : offPicture;
}

int ChannelCntrClass::levelFor (int value) noexcept
{
    // Counts the thresholds the value exceeds: 0 or 1 gives 0, 2..14 gives 1, 15 gives 2 and 127
    // gives 10. The level picks which 3-pixel column of the strip picture is drawn.
    static constexpr int thresholds[] = { 1, 14, 28, 42, 56, 70, 84, 98, 112, 126 };
    int level = 0;

    for (auto t : thresholds)
        if (value > t)
            ++level;

    return level;
}

void ChannelCntrClass::setIndicatorValue (int slider, int value)
{
    if (! juce::isPositiveAndBelow (slider, (int) numSliders))
        return;

    sliders[(size_t) slider] = (juce::int8) value;
    // Only that slider's column is repainted; an off-picture slider repaints nothing.
    repaintSlider (slider);
}

void ChannelCntrClass::setPitchValue (int value)
{
    pitchValue = (juce::int8) value;
    repaintWheels();
}

void ChannelCntrClass::setModValue (int value)
{
    modValue = (juce::int8) value;
    repaintWheels();
}

void ChannelCntrClass::repaintSlider (int slider)
{
    using namespace ChannelCntrLayout;

    const auto x = sliderX (slider);

    if (x >= 0)
        repaint (x, 0, sliderRepaintWidth, getHeight());
}

void ChannelCntrClass::repaintWheels()
{
    using namespace ChannelCntrLayout;

    // Both wheel caps lie in this left band (x 31 and 60, scaled), so either wheel repaints the
    // whole band.
    repaint (0, 0, (int) (wheelsWidth * scale), getHeight());
}

void ChannelCntrClass::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void ChannelCntrClass::paint (juce::Graphics& g)
{
    using namespace ChannelCntrLayout;

    const auto s = scale;

    // The picture's rounded corners show the page's colour.
    g.fillAll (juce::Colour (EditorColours::pageBackground));
    g.setOpacity (1.0f);
    g.drawImage (background, 0, 0, getWidth(), getHeight(), 0, 0, background.getWidth(), background.getHeight());

    g.setColour (juce::Colour (EditorColours::textDim));
    g.setFont (getArialFont (numberFontHeight * s));
    // The position and height are scaled, but the width stays 20 pixels.
    g.drawText (juce::String (channel + 1), (int) (numberX * s), (int) (numberY * s), numberWidth, (int) (numberHeight * s),
                juce::Justification::left, false);

    for (int k = 0; k < numSliders; ++k)
    {
        const auto x = sliderX (k);

        if (x < 0)
            continue;

        const auto v = (float) sliders[(size_t) k];
        // Cap x is unscaled while y is scaled: value 0 puts the cap at 102*s and 127 at 34*s. With
        // s = 1 and v = 64, y = 102 - 68/127*64 ≈ 67.7, drawn at 67.
        g.drawImageAt (sliderCap, x, (int) ((sliderTravel + sliderTop) * s - sliderTravel * s / maxValue * v));
        // The strip is drawn unscaled at x + 7, and its source column is 3 * level; level 4, for
        // example, takes source x 12.
        g.drawImage (levelStrip, x + levelStripOffset, levelStripY, levelStripWidth, levelStripHeight,
                     levelStripWidth * levelFor (sliders[(size_t) k]), 0, levelStripWidth, levelStripHeight);
    }

    const auto capW = (int) (wheelCapWidth * s), capH = (int) (wheelCapHeight * s);
    // A wheel at value 0 puts its cap at 121*s and at 127 puts it at 61*s, so larger values draw
    // higher.
    auto capY = [s] (int v) { return (int) ((wheelTop + wheelTravel) * s - wheelTravel * s / maxValue * (float) v); };

    g.drawImage (wheelCap, (int) (pitchWheelX * s), capY (pitchValue), capW, capH, 0, 0, wheelCap.getWidth(), wheelCap.getHeight());
    g.drawImage (wheelCap, (int) (modWheelX * s), capY (modValue), capW, capH, 0, 0, wheelCap.getWidth(), wheelCap.getHeight());
}

void ChannelCntrClass::resized()
{
}
