#include "pages/PianoPad.h"
#include "widgets/EditorColours.h"

namespace
{
    const int kindPattern[12] = { 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0 };

    // The pad's geometry at scale 1, in its own namespace: the sources are compiled in batches.
    namespace PianoPadLayout
    {
        // Each black key's left edge from its octave's start (white keys' entries are unused).
        const int offsetPattern[12] = { 25, 15, 25, 44, 25, 25, 90, 25, 116, 25, 144, 25 };

        // The pad stands at padX and is this much narrower than the width it is given;
        // whole white keys fill what is left.
        constexpr int padX = 180, widthLess = 30;
        constexpr int whiteKeyPitch = 25;

        // A black key's hit area ends this far left of the next key's.
        constexpr float blackHitMargin = 2.0f;
    }
}

int PianoPad::kindOf (int key) noexcept           { return kindPattern[((key % 12) + 12) % 12]; }
int PianoPad::blackOffsetOf (int key) noexcept    { return PianoPadLayout::offsetPattern[((key % 12) + 12) % 12]; }

PianoPad::PianoPad (MidiCntrState& e)
    : engine (e)
{
    setOpaque (true);

    for (int i = 0; i < 144; ++i)
    {
        kinds[i] = kindOf (i);
        blackOffsets[i] = blackOffsetOf (i);
    }

    addAndMakeVisible (overlay);

    juce::Array<PianoKey*> order;

    for (int k = 0; k < numKeys; ++k)
    {
        auto* key = keys.add (new PianoKey (engine, kinds[k], k));
        addAndMakeVisible (key);
        order.add (key);
    }

    overlay.setKeys (order);
}

PianoPad::~PianoPad()
{
    keys.clear();
}

void PianoPad::setLayout (int y, int width, int height)
{
    baseY = (float) y;
    using namespace PianoPadLayout;

    baseWidth = (float) (width - widthLess);
    baseHeight = (float) height;

    const auto limit = (float) ((width - widthLess) / whiteKeyPitch * whiteKeyPitch);
    PianoKey* lastShown = nullptr;

    for (auto* key : keys)
    {
        const auto shown = key->x < limit;
        key->setVisible (shown);

        if (shown)
            lastShown = key;
    }

    // A black key at the end would hang over the edge with no white key beside it.
    if (lastShown != nullptr && lastShown->getKind() == PianoKey::black)
        lastShown->setVisible (false);

    setBounds (padX, y, width - widthLess, height);
}

void PianoPad::setScale (float s)
{
    scale = s;
    setBounds ((int) (baseX * s), (int) (baseY * s), (int) (baseWidth * s), (int) (baseHeight * s));

    const auto whiteWidth = (int) (PianoKey::whiteKeyWidth * s);
    auto whiteX = 0;

    for (auto* key : keys)
    {
        key->setScale (s);

        if (key->getKind() != PianoKey::white)
            continue;

        key->x = (float) whiteX;
        key->y = 0;
        key->w = (float) whiteWidth;
        key->h = (float) (int) (PianoKey::whiteKeyHeight * s);
        key->setBounds (whiteX, 0, (int) key->w, (int) key->h);
        key->hitLeft = key->x;
        key->hitWidth = key->w;
        whiteX += whiteWidth;
    }

    for (int k = 0; k < keys.size(); ++k)
    {
        auto* key = keys[k];

        if (key->getKind() != PianoKey::black)
            continue;

        key->x = (float) (int ((float) (whiteWidth * 7 * (k / 12)) + (float) blackOffsets[k] * s));
        key->y = 0;
        key->w = (float) (int) (PianoKey::blackKeyWidth * s);
        key->h = (float) (int) (PianoKey::blackKeyHeight * s);
        key->setBounds ((int) key->x, 0, (int) key->w, (int) key->h);
        key->hitLeft = key->x;
        key->hitWidth = key->w;

        if (k + 1 < keys.size())
            keys[k + 1]->hitLeft = key->x + key->w + PianoPadLayout::blackHitMargin * s;

        key->setAlwaysOnTop (false);
        key->setAlwaysOnTop (true);
    }

    overlay.setBounds (0, 0, getWidth(), (int) (PianoKey::whiteKeyHeight * s));
    overlay.setAlwaysOnTop (false);
    overlay.setAlwaysOnTop (true);
    overlay.toFront (false);
    overlay.setKeyCount (numKeys);
}

void PianoPad::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (EditorColours::keyboardBackground));
}
