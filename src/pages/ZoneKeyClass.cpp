#include "pages/ZoneKeyClass.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // The strip's geometry, in its own namespace: the sources are compiled in batches.
    namespace ZoneKeyLayout
    {
        // An octave is 35 px of the key picture; each semitone starts this far into it.
        constexpr int octaveWidth = 35;
        const int semitoneOffsets[12] = { 0, 4, 5, 9, 10, 15, 19, 20, 24, 25, 29, 30 };

        // The strip's left edge in the zone rows.
        constexpr int stripX = 206;
    }
}

ZoneKeyClass::ZoneKeyClass()
{
    strip = EmbeddedPictures::load (PictureNames::zoneKeyStrip);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

ZoneKeyClass::~ZoneKeyClass() = default;

int ZoneKeyClass::keyPosition (int key) noexcept
{
    using namespace ZoneKeyLayout;

    if (key < 0)
        return octaveWidth * (key / 12);

    return octaveWidth * (key / 12) + semitoneOffsets[key % 12];
}

void ZoneKeyClass::setRange (int low, int high)
{
    lowKey = low;
    highKey = high;
    repaint();
}

void ZoneKeyClass::setScaleAndPlace (float newScale, int y)
{
    scale = newScale;
    setBounds (ZoneKeyLayout::stripX, y, (int) ((float) stripWidth * scale), (int) ((float) stripHeight * scale));
}

//==============================================================================
void ZoneKeyClass::mouseDown (const juce::MouseEvent& e)
{
    pressX = e.x;
    highAtPress = highKey;
    dragging = true;
}

void ZoneKeyClass::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // Whole keys, in floating point: 341 pixels hold the 127 steps of the key range.
    const auto pixelsPerKey = (double) stripWidth * (double) scale / (double) highestKey;
    const auto newHigh = highAtPress - (int) ((double) (pressX - e.x) / pixelsPerKey);

    if (newHigh == highKey)
        return;

    const auto width = highKey - lowKey;
    highKey = juce::jlimit (width, highestKey, newHigh);
    lowKey = highKey - width;
    repaint();
    sendChangeMessage();
}

void ZoneKeyClass::mouseUp (const juce::MouseEvent& e)
{
    if (getLocalBounds().contains (e.getPosition()))
        sendChangeMessage();
}

//==============================================================================
void ZoneKeyClass::paint (juce::Graphics& g)
{
    const auto w = (float) stripWidth * scale, h = (float) stripHeight * scale;

    g.setColour (juce::Colour (0xff232528));
    g.fillRect (0.0f, 0.0f, w, h);

    if (strip.isValid())
        g.drawImage (strip, 0, 0, (int) w, (int) h, 0, 0, strip.getWidth(), strip.getHeight());

    // Keys past the strip's right end are drawn at its end.
    const auto c = juce::jlimit (0.0f, w, (float) keyPosition (lowKey) * scale);
    const auto end = juce::jlimit (c, w, (float) keyPosition (highKey + 1) * scale);

    g.setColour (juce::Colour (EditorColours::shade));
    g.fillRect (0.0f, 0.0f, c, h);
    g.fillRect (end, 0.0f, (float) getWidth() - end, h);
}
