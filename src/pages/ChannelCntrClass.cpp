#include "pages/ChannelCntrClass.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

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
    scale = newScale * 0.5f;
    setBounds (x, y, (int) (scale * (float) baseWidth), (int) (scale * (float) baseHeight));
}

int ChannelCntrClass::getIndicatorValue (int slider) const noexcept
{
    return juce::isPositiveAndBelow (slider, (int) numSliders) ? sliders[(size_t) slider] : 0;
}

int ChannelCntrClass::sliderX (int slider) noexcept
{
    static constexpr int xs[numSliders] = { -1000, -1000, -1000, -1000, 74, 88, 102, 116, 130 };
    return juce::isPositiveAndBelow (slider, (int) numSliders) ? xs[slider] : -1000;
}

int ChannelCntrClass::levelFor (int value) noexcept
{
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
    const auto x = sliderX (slider);

    if (x >= 0)
        repaint (x, 0, 12, getHeight());
}

void ChannelCntrClass::repaintWheels()
{
    repaint (0, 0, (int) (72.0f * scale), getHeight());
}

void ChannelCntrClass::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void ChannelCntrClass::paint (juce::Graphics& g)
{
    const auto s = scale;

    // The picture's rounded corners show the page's colour.
    g.fillAll (juce::Colour (EditorColours::pageBackground));
    g.setOpacity (1.0f);
    g.drawImage (background, 0, 0, getWidth(), getHeight(), 0, 0, background.getWidth(), background.getHeight());

    g.setColour (juce::Colour (EditorColours::textDim));
    g.setFont (getArialFont (24.0f * s));
    g.drawText (juce::String (channel + 1), (int) (12.0f * s), (int) (20.0f * s), 20, (int) (16.0f * s),
                juce::Justification::left, false);

    for (int k = 0; k < numSliders; ++k)
    {
        const auto x = sliderX (k);

        if (x < 0)
            continue;

        const auto v = (float) sliders[(size_t) k];
        g.drawImageAt (sliderCap, x, (int) ((68.0f + 34.0f) * s - 68.0f * s / 127.0f * v));
        g.drawImage (levelStrip, x + 7, 18, 3, 42, 3 * levelFor (sliders[(size_t) k]), 0, 3, 42);
    }

    const auto capW = (int) (13.0f * s), capH = (int) (17.0f * s);
    auto capY = [s] (int v) { return (int) ((61.0f + 60.0f) * s - 60.0f * s / 127.0f * (float) v); };

    g.drawImage (wheelCap, (int) (31.0f * s), capY (pitchValue), capW, capH, 0, 0, wheelCap.getWidth(), wheelCap.getHeight());
    g.drawImage (wheelCap, (int) (60.0f * s), capY (modValue), capW, capH, 0, 0, wheelCap.getWidth(), wheelCap.getHeight());
}

void ChannelCntrClass::resized()
{
}
