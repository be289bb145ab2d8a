#include "pages/KeyBrd.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

KeyBrd::KeyBrd (MidiCntrState& e)
    : engine (e)
{
    setOpaque (true);

    velocityStrip = std::make_unique<VelIndClass> (engine);
    velocityStrip->setVelocity (engine.getKeyboardVelocity());
    addAndMakeVisible (*velocityStrip);

    pad = std::make_unique<PianoPad> (engine);
    pad->setLayout (848, 1000, 151);
    pad->setScale (1.0f);
    addAndMakeVisible (*pad);

    octaveStrip = std::make_unique<OctaveKeyClass>();
    octaveStrip->setBaseNote (12 * engine.getKeyboardOctave());
    addAndMakeVisible (*octaveStrip);

    pitchWheel = std::make_unique<WheelCnt> (this, 0, WheelCnt::restValue, true);
    pitchWheel->setBaseBounds (86, 45, 31, 112);
    addAndMakeVisible (*pitchWheel);

    modWheel = std::make_unique<WheelCnt> (this, 1, 0, false);
    modWheel->setBaseBounds (136, 45, 31, 112);
    addAndMakeVisible (*modWheel);

    shownChannel = engine.getCurrentMidiChannel();
    setScale (1.0f);
}

KeyBrd::~KeyBrd()
{
    pitchWheel.reset();
    modWheel.reset();
    octaveStrip.reset();
    pad.reset();
    velocityStrip.reset();
}

void KeyBrd::setKeyboardBounds (int y, int width, int height)
{
    baseX = 16.0f;
    baseY = (float) y;
    baseWidth = (float) width;
    baseHeight = (float) height;

    octaveStrip->setTopLeftPosition ((int) ((float) (width - octaveStrip->getWidth()) * 0.5f), octaveStrip->getY());

    if ((int) (width - 180) > 100)
        pad->setLayout (20, width - 180, 156);

    setBounds (16, y, width, height);
}

void KeyBrd::setScale (float s)
{
    scale = s;
    setBounds ((int) (baseX * s), (int) (baseY * s), (int) (baseWidth * s), (int) (baseHeight * s));

    const auto t = 0.7f * s;
    octaveStrip->setScale (t);
    octaveStrip->setBounds ((int) (610 * t), (int) (11 * t), (int) (269 * t), (int) (16 * t));

    pitchWheel->setScale (s);
    modWheel->setScale (s);
    pad->setScale (s);

    velocityStrip->setScale (s);
    velocityStrip->setBounds ((int) (15 * s), (int) (32 * s), (int) (70 * s), (int) (120 * s));
}

void KeyBrd::showModWheel (int channel, int value)
{
    if (channel + 1 == engine.getCurrentMidiChannel())
        modWheel->setValue (value, false);
}

void KeyBrd::showPitchWheel (int channel, int value)
{
    if (channel + 1 == engine.getCurrentMidiChannel())
        pitchWheel->setValue (value, false);
}

void KeyBrd::showChannel()
{
    const auto channel = engine.getCurrentMidiChannel();

    if (channel == shownChannel)
        return;

    shownChannel = channel;
    repaint (0, 0, getWidth(), (int) (20 * scale));
}

//==============================================================================
void KeyBrd::mouseMove (const juce::MouseEvent& e)
{
    const auto s = scale;
    const auto x = (float) e.x, y = (float) e.y;
    const auto inCorner = x > 10 * s && x < 19 * s && y > 7 * s && y < 16 * s;

    setMouseCursor (y < 20.0f && ! inCorner ? juce::MouseCursor::UpDownResizeCursor
                                            : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown (const juce::MouseEvent& e)
{
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    xAtPress = getX();
    pressY = e.y;
    dragging = e.y < 20;
}

void KeyBrd::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    const auto s = scale;
    auto newY = getY() - pressY + e.y;

    // Pulled low it drops out of sight; it never rises over the top bar.
    if ((float) newY > 680.0f * s)
        newY = (int) (730.0f * s);

    if (newY < 64)
        newY = 64;

    baseY = (float) newY;
    setBounds (xAtPress, newY, getWidth(), getHeight());
}

void KeyBrd::paint (juce::Graphics& g)
{
    const auto s = scale;

    // decoded when first seen: the keyboard is often never shown
    if (topBar.isNull())
    {
        topBar = EmbeddedPictures::load (PictureNames::keyboardTopBar);
        wheelWell = EmbeddedPictures::load (PictureNames::keyboardWheelWell);
    }

    g.fillAll (juce::Colour (EditorColours::keyboardBackground));
    g.setOpacity (1.0f);
    g.drawImage (topBar, 0, 0, (int) ((float) getWidth() * s), (int) (20 * s), 0, 0, 1024, 24);
    g.drawImage (wheelWell, (int) (85 * s), (int) (43 * s), (int) (43 * s), (int) (116 * s), 0, 0, 81, 206);
    g.drawImage (wheelWell, (int) (135 * s), (int) (43 * s), (int) (43 * s), (int) (116 * s), 0, 0, 81, 206);

    g.setColour (juce::Colour (EditorColours::textLight));
    g.setFont (getArialFont (11.0f * s, juce::Font::bold));
    g.drawText (getChannelText(), (int) (30 * s), 0, (int) (120 * s), (int) (20 * s), juce::Justification::centredLeft, false);
}
