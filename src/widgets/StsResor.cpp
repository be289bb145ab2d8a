/*
 * Keeps the shared knob, value-box and key pictures and draws from them. get decodes each picture
 * on first use and keeps it in a mutable cache, so const getters and drawKey can fill the cache
 * too.
 */
#include "widgets/StsResor.h"
#include "widgets/EmbeddedPictures.h"

StsResor::StsResor() = default;
StsResor::~StsResor() = default;

const juce::Image& StsResor::get (Slot slot) const
{
    // names follows the order of Slot, so a slot indexes its picture's name.
    static const char* const names[numSlots] = { PictureNames::knobShadow, PictureNames::knobStrip,
                                                  PictureNames::knobStripAlt, PictureNames::valueBox,
                                                  PictureNames::keyWhiteUp, PictureNames::keyWhiteDown,
                                                  PictureNames::keyBlackUp, PictureNames::keyBlackDown };
    auto& picture = pictures[slot];

    // A null image marks a slot that is not yet loaded; once loaded, the picture is kept.
    if (picture.isNull())
        picture = EmbeddedPictures::load (names[slot]);

    return picture;
}

void StsResor::drawKnob (juce::Graphics& g, int x, int y, int frame, bool alternate)
{
    // a frame outside the strip would show part of a neighbour or nothing
    frame = juce::jlimit (0, numKnobFrames - 1, frame);

    g.drawImage (get (knobShadow), x + 10, y, 47, 47, 0, 0, 47, 47);
    // Frame 10 is cut from x = 470 of the strip, 46 pixels square, and drawn 14 pixels above y.
    // The 47-pixel shadow sits at x + 10.
    g.drawImage (get (alternate ? knobStripAlt : knobStrip), x, y - 14, knobFrameSize, knobFrameSize,
                 frame * knobFramePitch, 0, knobFrameSize, knobFrameSize);
}

void StsResor::drawValueBox (juce::Graphics& g, int x, int y, bool highlighted)
{
    g.setColour (juce::Colour (0xaa070707));
    // The backing is a dark, rounded 38 by 15 rectangle drawn under the value box picture.
    g.fillRoundedRectangle ((float) (highlighted ? x + 2 : x + 1), (float) (y + 1), 38.0f, 15.0f, 5.0f);

    g.setColour (juce::Colour (0xff000000));
    g.drawImageAt (get (valueBox), x, y);
}

void StsResor::drawKey (juce::Graphics& g, bool black, bool down, int x, int y, int w, int h) const
{
    const auto& picture = black ? getBlackKey (down) : getWhiteKey (down);

    g.setOpacity (1.0f);
    g.drawImage (picture, x, y, w, h, 0, 0, picture.getWidth(), picture.getHeight());
}
