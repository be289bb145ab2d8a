#include "pages/OctaveKeyClass.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

OctaveKeyClass::OctaveKeyClass()
{
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

OctaveKeyClass::~OctaveKeyClass() = default;

int OctaveKeyClass::noteFromStripX (double a)
{
    const auto position = a / 3.573;
    const auto whole = (int) (position / 7.0);
    const auto rest = (int) (position - 7.0 * whole);
    static const int steps[7] = { 0, 1, 2, 2, 3, 4, 5 };
    const auto d = (rest >= 1 && rest <= 6) ? steps[rest] : 0;
    return (int) (position + d) + 5 * whole;
}

int OctaveKeyClass::stripXOfNote (int note)
{
    static const int positions[12] = { 0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26 };
    const auto n = juce::jmax (0, note);
    return 25 * (n / 12) + positions[n % 12];
}

void OctaveKeyClass::setBaseNote (int note)
{
    baseNote = juce::jlimit (0, 72, note < 0 ? 0 : note / 12 * 12);
    repaint();
}

void OctaveKeyClass::mouseDown (const juce::MouseEvent& e)
{
    const auto x = (float) e.x;

    if (x < 0.0f || x > (float) getWidth())
        return;

    setBaseNote (noteFromStripX ((double) (x / scale - 25.0f * scale)));
    octave = baseNote / 12;
    sendChangeMessage();
}

void OctaveKeyClass::paint (juce::Graphics& g)
{
    const auto t = scale;

    if (miniature.isNull())
        miniature = EmbeddedPictures::load (PictureNames::keyboardOctaveStrip);

    g.fillAll (juce::Colour (EditorColours::keyboardBackground));
    g.setOpacity (1.0f);
    g.drawImage (miniature, 0, 0, (int) (269 * t), (int) (18 * t), 0, 0, 269, 18);

    g.setColour (juce::Colour (EditorColours::shade));
    g.fillRect (juce::jmax ((int) ((float) stripXOfNote (baseNote + 61) * t), 0), 0, juce::roundToInt (270 * t), (int) (18 * t));
    g.fillRect (0, 0, (int) ((float) stripXOfNote (baseNote) * t), (int) (18 * t));
}
