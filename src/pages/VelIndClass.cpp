#include "pages/VelIndClass.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EmbeddedPictures.h"

VelIndClass::VelIndClass (MidiCntrState& e)
    : engine (e)
{
    setSize (70, 118);
}

VelIndClass::~VelIndClass() = default;

void VelIndClass::setVelocity (int v)
{
    v = juce::jlimit (0, 127, v);

    if (v == shownVelocity)
        return;

    shownVelocity = v;
    engine.setKeyboardVelocity (v);
    repaint (0, (int) (16.0f * scale), (int) (60.0f * scale), (int) (102.0f * scale));
}

juce::String VelIndClass::getValueText() const
{
    return shownVelocity < 5 ? juce::String ("KBD") : juce::String (shownVelocity);
}

void VelIndClass::mouseDown (const juce::MouseEvent& e)
{
    dragging = 40.0f * scale > (float) e.x;
}

void VelIndClass::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        setVelocity (127 - e.y);
}

void VelIndClass::paint (juce::Graphics& g)
{
    const auto s = scale;
    const auto v = juce::jmax (0, shownVelocity);

    if (valueWindow.isNull())
        valueWindow = EmbeddedPictures::load (PictureNames::keyboardValueWindow);

    g.setOpacity (1.0f);
    g.drawImage (valueWindow, (int) (26 * s), (int) (16 * s), (int) (27 * s), (int) (13 * s), 0, 0, 27, 13);

    g.setColour (juce::Colour (0x66374c53));
    g.fillRoundedRectangle (0.0f, 16 * s, 15 * s, 103 * s, 3 * s);

    g.setColour (juce::Colour (0xff101010));
    g.fillRoundedRectangle (0.0f, 16 * s, 15 * s, (float) (127 - v) * 103 * s / 127.0f, 3 * s);

    g.setColour (juce::Colour (0xff4d5051));
    g.drawRoundedRectangle (0.0f, 16 * s, 15 * s, 103 * s, 3 * s, 1.6f * s);

    g.setColour (juce::Colour (0xff76bdd2));
    g.setFont (getArialFont (11.0f * s));
    g.drawText (getValueText(), (int) (26 * s), (int) (16 * s), (int) (25 * s), (int) (13 * s), juce::Justification::centred, true);

    g.setColour (juce::Colours::white);
    g.setFont (getArialFont (10.0f * s));
    g.drawText ("Note Velocity", 0, 0, (int) (80 * s), (int) (13 * s), juce::Justification::centredLeft, true);
}
