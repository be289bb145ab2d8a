#include "pages/KeyOverlay.h"
#include "pages/PianoKey.h"

KeyOverlay::KeyOverlay() = default;
KeyOverlay::~KeyOverlay() = default;

void KeyOverlay::setKeys (const juce::Array<PianoKey*>& keysInOrder)
{
    keys = keysInOrder;
}

int KeyOverlay::findKey (int x, int y) const
{
    const auto count = juce::jmin (keyCount, keys.size());

    if (count < 2 || x < 0)
        return -1;

    auto found = -1;

    if (y < (int) keys[1]->h)
    {
        for (int k = 0; k < count; ++k)
            if (keys[k]->isVisible() && keys[k]->hitLeft <= (float) x)
                found = k;

        if (found < 0)
            return -1;

        // Past the last shown key's own edge (the 2-pixel margin right of a black key counts).
        const auto* key = keys[found];
        const auto margin = key->getKind() == PianoKey::black ? 2.0f * key->getScale() : 0.0f;
        return (float) x < key->x + key->w + margin ? found : -1;
    }

    for (int k = 0; k < count; ++k)
        if (keys[k]->getKind() == PianoKey::white && keys[k]->isVisible() && keys[k]->x <= (float) x)
            found = k;

    if (found >= 0 && (float) x >= keys[found]->x + keys[found]->w)
        return -1;

    return found;
}

void KeyOverlay::mouseDown (const juce::MouseEvent& e)
{
    const auto k = findKey (e.x, e.y);

    // The pressed key is the held one, so that a glide from it silences it.
    if (juce::isPositiveAndBelow (k, juce::jmin (keyCount, keys.size())))
    {
        heldIndex = k;
        keys[k]->press (e.y);
    }
}

void KeyOverlay::mouseDrag (const juce::MouseEvent& e)
{
    const auto k = findKey (e.x, e.y);

    if (! juce::isPositiveAndBelow (k, juce::jmin (keyCount, keys.size())) || k == heldIndex)
        return;

    // A glide takes two steps: the first releases the old key, the next presses the new one.
    if (heldIndex >= 0)
    {
        keys[heldIndex]->release();
        heldIndex = -1;
    }
    else
    {
        heldIndex = k;
        keys[k]->press (e.y);
    }
}

void KeyOverlay::mouseUp (const juce::MouseEvent&)
{
    for (auto* key : keys)
        if (key->isPressed())
            key->release();
}
