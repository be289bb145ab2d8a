/*
 * Draws a note-velocity indicator: a bar filled to the current value, with the number shown in a
 * small window. A drag on the indicator's left part sets that value. setVelocity clamps the value
 * to 0-127, skips unchanged values, passes the value to the engine's keyboard velocity and
 * repaints only the bar and window strip. paint multiplies every layout number by scale.
 */
#include "pages/VelIndClass.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // The indicator's geometry at scale 1, in its own namespace: the sources are compiled in batches.
    namespace VelIndLayout
    {
        constexpr int width = 70, height = 118;

        // The bar at the left, 103 px for the 127 steps; a drag starts left of dragEdge.
        constexpr int barTop = 16, barWidth = 15, barHeight = 103, barCorner = 3;
        constexpr float barLineThickness = 1.6f;
        constexpr float dragEdge = 40.0f;
        // The strip repainted on a change; at scale 1 it is (0, 16, 60, 102), which covers the bar
        // and the value window.
        constexpr float repaintTop = 16.0f, repaintWidth = 60.0f, repaintHeight = 102.0f;

        // The value window and its text.
        constexpr int windowX = 26, windowY = 16, windowWidth = 27, windowHeight = 13;
        constexpr int valueTextWidth = 25;
        constexpr float valueFontHeight = 11.0f;

        // The caption above.
        constexpr float captionFontHeight = 10.0f;
        constexpr int captionWidth = 80, captionHeight = 13;

        constexpr juce::uint32 barBackColour = 0x66374c53, barCoverColour = 0xff101010,
                               barOutlineColour = 0xff4d5051, valueColour = 0xff76bdd2;
    }
}

VelIndClass::VelIndClass (MidiCntrState& e)
    : engine (e)
{
    setSize (VelIndLayout::width, VelIndLayout::height);
}

VelIndClass::~VelIndClass() = default;

void VelIndClass::setVelocity (int v)
{
    // The value is clamped first, so a drag to e.y -20 (which gives 147) stores 127. An unchanged
    // value calls neither the engine nor repaint.
    v = juce::jlimit (0, 127, v);

    if (v == shownVelocity)
        return;

    shownVelocity = v;
    engine.setKeyboardVelocity (v);
    repaint (0, (int) (VelIndLayout::repaintTop * scale), (int) (VelIndLayout::repaintWidth * scale),
             (int) (VelIndLayout::repaintHeight * scale));
}

juce::String VelIndClass::getValueText() const
{
    // Values 0-4 show KBD instead of a number.
    return shownVelocity < 5 ? juce::String ("KBD") : juce::String (shownVelocity);
}

void VelIndClass::mouseDown (const juce::MouseEvent& e)
{
    // Decided once per press: at scale 1 a press at x 30 starts a drag, while a press at x 50
    // gives no drag until the next press.
    dragging = VelIndLayout::dragEdge * scale > (float) e.x;
}

void VelIndClass::mouseDrag (const juce::MouseEvent& e)
{
    // Higher up means louder, one step per pixel counted from the top: e.y 27 gives 100 and e.y 0
    // gives 127. The bar itself is only 103 px tall.
    if (dragging)
        setVelocity (127 - e.y);
}

void VelIndClass::paint (juce::Graphics& g)
{
    using namespace VelIndLayout;

    const auto s = scale;
    // A negative stored value is drawn as 0.
    const auto v = juce::jmax (0, shownVelocity);

    // The window picture is loaded on the first paint and then kept.
    if (valueWindow.isNull())
        valueWindow = EmbeddedPictures::load (PictureNames::keyboardValueWindow);

    g.setOpacity (1.0f);
    g.drawImage (valueWindow, (int) (windowX * s), (int) (windowY * s), (int) (windowWidth * s), (int) (windowHeight * s),
                 0, 0, windowWidth, windowHeight);

    g.setColour (juce::Colour (barBackColour));
    g.fillRoundedRectangle (0.0f, barTop * s, barWidth * s, barHeight * s, barCorner * s);

    g.setColour (juce::Colour (barCoverColour));
    // The dark cover hides the top (127 - v)/127 of the bar. At v 64 and scale 1 that is 63 * 103
    // / 127, about 51 px, and the lighter back below it shows the level.
    g.fillRoundedRectangle (0.0f, barTop * s, barWidth * s, (float) (127 - v) * barHeight * s / 127.0f, barCorner * s);

    g.setColour (juce::Colour (barOutlineColour));
    g.drawRoundedRectangle (0.0f, barTop * s, barWidth * s, barHeight * s, barCorner * s, barLineThickness * s);

    g.setColour (juce::Colour (valueColour));
    g.setFont (getArialFont (valueFontHeight * s));
    g.drawText (getValueText(), (int) (windowX * s), (int) (windowY * s), (int) (valueTextWidth * s), (int) (windowHeight * s),
                juce::Justification::centred, true);

    g.setColour (juce::Colours::white);
    g.setFont (getArialFont (captionFontHeight * s));
    g.drawText ("Note Velocity", 0, 0, (int) (captionWidth * s), (int) (captionHeight * s), juce::Justification::centredLeft, true);
}
