#include "pages/KeyBrd.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/FeelAndLook.h"

namespace
{
    // The keyboard strip's geometry at scale 1, in its own namespace: the sources are compiled in batches.
    namespace KeyBrdLayout
    {
        // The strip stands this far from the editor's left edge.
        constexpr float stripX = 16.0f;
        constexpr int stripXPixels = 16;

        // The top bar: dragging it moves the strip; the corner at its left is not a handle.
        constexpr int topBarHeight = 20;
        constexpr float topBarHeightF = 20.0f;
        constexpr int topBarSourceWidth = 1024, topBarSourceHeight = 24;
        constexpr int cornerLeft = 10, cornerRight = 19, cornerTop = 7, cornerBottom = 16;

        // How far the strip may be dragged: past lowestY it drops to hiddenY, never above topY.
        constexpr float lowestY = 680.0f, hiddenY = 730.0f;
        constexpr int topY = 64;

        // The piano keys: first placed for a wide editor, then for the strip's width less the
        // part left of them, when that leaves more than minimumPadWidth.
        constexpr int firstPadY = 848, firstPadWidth = 1000, firstPadHeight = 151;
        constexpr int padY = 20, padHeight = 156, padWidthLess = 180, minimumPadWidth = 100;

        // The wheels and the wells drawn behind them.
        const juce::Rectangle<int> pitchWheelBounds { 86, 45, 31, 112 };
        const juce::Rectangle<int> modWheelBounds { 136, 45, 31, 112 };
        constexpr int pitchWellX = 85, modWellX = 135, wellY = 43, wellWidth = 43, wellHeight = 116;
        constexpr int wellSourceWidth = 81, wellSourceHeight = 206;

        // The octave strip is drawn at 0.7 of the strip's scale.
        constexpr float octaveScale = 0.7f;
        constexpr int octaveX = 610, octaveY = 11, octaveWidth = 269, octaveHeight = 16;

        constexpr int velocityX = 15, velocityY = 32, velocityWidth = 70, velocityHeight = 120;

        // The channel text in the top bar, just right of the bar's left grip (drawn between
        // these x of the picture's 1024 pixels).
        constexpr float channelFontHeight = 11.0f;
        constexpr int channelTextGap = 8, channelTextWidth = 120;
        constexpr int topBarGripEnd = 96;
    }
}

KeyBrd::KeyBrd (MidiCntrState& e)
    : engine (e)
{
    using namespace KeyBrdLayout;

    setOpaque (true);

    velocityStrip = std::make_unique<VelIndClass> (engine);
    velocityStrip->setVelocity (engine.getKeyboardVelocity());
    addAndMakeVisible (*velocityStrip);

    pad = std::make_unique<PianoPad> (engine);
    pad->setLayout (firstPadY, firstPadWidth, firstPadHeight);
    pad->setScale (1.0f);
    addAndMakeVisible (*pad);

    octaveStrip = std::make_unique<OctaveKeyClass>();
    octaveStrip->setBaseNote (12 * engine.getKeyboardOctave());
    addAndMakeVisible (*octaveStrip);

    pitchWheel = std::make_unique<WheelCnt> (this, 0, WheelCnt::restValue, true);
    pitchWheel->setBaseBounds (pitchWheelBounds.getX(), pitchWheelBounds.getY(), pitchWheelBounds.getWidth(), pitchWheelBounds.getHeight());
    addAndMakeVisible (*pitchWheel);

    modWheel = std::make_unique<WheelCnt> (this, 1, 0, false);
    modWheel->setBaseBounds (modWheelBounds.getX(), modWheelBounds.getY(), modWheelBounds.getWidth(), modWheelBounds.getHeight());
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
    using namespace KeyBrdLayout;

    baseX = stripX;
    baseY = (float) y;
    baseWidth = (float) width;
    baseHeight = (float) height;

    octaveStrip->setTopLeftPosition ((int) ((float) (width - octaveStrip->getWidth()) * 0.5f), octaveStrip->getY());

    if ((int) (width - padWidthLess) > minimumPadWidth)
        pad->setLayout (padY, width - padWidthLess, padHeight);

    setBounds (stripXPixels, y, width, height);
}

void KeyBrd::setScale (float s)
{
    using namespace KeyBrdLayout;

    scale = s;
    setBounds ((int) (baseX * s), (int) (baseY * s), (int) (baseWidth * s), (int) (baseHeight * s));

    const auto t = octaveScale * s;
    octaveStrip->setScale (t);
    octaveStrip->setBounds ((int) (octaveX * t), (int) (octaveY * t), (int) (octaveWidth * t), (int) (octaveHeight * t));

    pitchWheel->setScale (s);
    modWheel->setScale (s);
    pad->setScale (s);

    velocityStrip->setScale (s);
    velocityStrip->setBounds ((int) (velocityX * s), (int) (velocityY * s), (int) (velocityWidth * s), (int) (velocityHeight * s));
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
    repaint (0, 0, getWidth(), (int) (KeyBrdLayout::topBarHeight * scale));
}

//==============================================================================
void KeyBrd::mouseMove (const juce::MouseEvent& e)
{
    using namespace KeyBrdLayout;

    const auto s = scale;
    const auto x = (float) e.x, y = (float) e.y;
    const auto inCorner = x > cornerLeft * s && x < cornerRight * s && y > cornerTop * s && y < cornerBottom * s;

    setMouseCursor (y < topBarHeightF && ! inCorner ? juce::MouseCursor::UpDownResizeCursor
                                            : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown (const juce::MouseEvent& e)
{
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    xAtPress = getX();
    pressY = e.y;
    dragging = e.y < KeyBrdLayout::topBarHeight;
}

void KeyBrd::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    const auto s = scale;
    auto newY = getY() - pressY + e.y;

    // Pulled low it drops out of sight; it never rises over the top bar.
    if ((float) newY > KeyBrdLayout::lowestY * s)
        newY = (int) (KeyBrdLayout::hiddenY * s);

    if (newY < KeyBrdLayout::topY)
        newY = KeyBrdLayout::topY;

    baseY = (float) newY;
    setBounds (xAtPress, newY, getWidth(), getHeight());
}

void KeyBrd::paint (juce::Graphics& g)
{
    using namespace KeyBrdLayout;

    const auto s = scale;

    // decoded when first seen: the keyboard is often never shown
    if (topBar.isNull())
    {
        topBar = EmbeddedPictures::load (PictureNames::keyboardTopBar);
        wheelWell = EmbeddedPictures::load (PictureNames::keyboardWheelWell);
    }

    g.fillAll (juce::Colour (EditorColours::keyboardBackground));
    g.setOpacity (1.0f);
    g.drawImage (topBar, 0, 0, (int) ((float) getWidth() * s), (int) (topBarHeight * s), 0, 0, topBarSourceWidth, topBarSourceHeight);
    g.drawImage (wheelWell, (int) (pitchWellX * s), (int) (wellY * s), (int) (wellWidth * s), (int) (wellHeight * s),
                 0, 0, wellSourceWidth, wellSourceHeight);
    g.drawImage (wheelWell, (int) (modWellX * s), (int) (wellY * s), (int) (wellWidth * s), (int) (wellHeight * s),
                 0, 0, wellSourceWidth, wellSourceHeight);

    g.setColour (juce::Colour (EditorColours::textLight));
    g.setFont (getArialFont (channelFontHeight * s, juce::Font::bold));
    const auto gripEnd = (int) ((float) getWidth() * s * (float) topBarGripEnd / (float) topBarSourceWidth);
    drawFittedLine (g, getChannelText(), { gripEnd + (int) (channelTextGap * s), 0, (int) (channelTextWidth * s), (int) (topBarHeight * s) },
                    juce::Justification::centredLeft);
}
