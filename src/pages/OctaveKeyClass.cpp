/*
 * Draws the octave strip from an embedded keyboard picture scaled by scale, shading the keys
 * outside the 61 notes from the base note up. Clicks and drags become a new base note through
 * noteFromStripX and setBaseNote, and each one broadcasts a change.
 */
#include "pages/OctaveKeyClass.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // The strip's geometry at scale 1, in its own namespace: the sources are compiled in batches.
    namespace OctaveKeyLayout
    {
        // An octave takes 25 px of the picture; each semitone starts this far into it.
        constexpr int octaveWidth = 25;
        const int semitonePositions[12] = { 0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26 };

        constexpr int pictureWidth = 269, pictureHeight = 18;

        // The shade right of the played range: it starts shownNotes above the base note.
        constexpr int shownNotes = 61;
        constexpr int rightShadeWidth = 270;

        constexpr float clickOffset = 25.0f;
    }
}

OctaveKeyClass::OctaveKeyClass()
{
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

OctaveKeyClass::~OctaveKeyClass() = default;

// Worked: a = 82.5 gives position 23.09, whole 3, rest 2 and d 2, so the result is (int) 25.09 +
// 15 = 40.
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
    using namespace OctaveKeyLayout;

    const auto n = juce::jmax (0, note);
    return octaveWidth * (n / 12) + semitonePositions[n % 12];
}

void OctaveKeyClass::setBaseNote (int note)
{
    // Negative notes read as 0; 50 rounds down to 48, and 100 rounds to 96 and then clamps to 72.
    baseNote = juce::jlimit (0, 72, note < 0 ? 0 : note / 12 * 12);
    repaint();
}

void OctaveKeyClass::mouseDown (const juce::MouseEvent& e)
{
    const auto x = (float) e.x;

    if (x < 0.0f || x > (float) getWidth())
        return;

    // At scale 0.7 a click at x = 70 passes 100 - 17.5 = 82.5, which gives note 40 and base note
    // 36.
    setBaseNote (noteFromStripX ((double) (x / scale - OctaveKeyLayout::clickOffset * scale)));
    // setBaseNote leaves octave alone, so only clicks and drags change what getOctave reports.
    octave = baseNote / 12;
    sendChangeMessage();
}

void OctaveKeyClass::paint (juce::Graphics& g)
{
    using namespace OctaveKeyLayout;

    const auto t = scale;

    // The picture is loaded on the first paint and kept after that.
    if (miniature.isNull())
        miniature = EmbeddedPictures::load (PictureNames::keyboardOctaveStrip);

    g.fillAll (juce::Colour (EditorColours::keyboardBackground));
    g.setOpacity (1.0f);
    g.drawImage (miniature, 0, 0, (int) (pictureWidth * t), (int) (pictureHeight * t), 0, 0, pictureWidth, pictureHeight);

    g.setColour (juce::Colour (EditorColours::shade));
    g.fillRect (juce::jmax ((int) ((float) stripXOfNote (baseNote + shownNotes) * t), 0), 0,
                juce::roundToInt (rightShadeWidth * t), (int) (pictureHeight * t));
    g.fillRect (0, 0, (int) ((float) stripXOfNote (baseNote) * t), (int) (pictureHeight * t));
}
