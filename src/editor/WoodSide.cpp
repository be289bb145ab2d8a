#include "editor/WoodSide.h"
#include "widgets/EmbeddedPictures.h"

WoodSide::WoodSide()
{
    setOpaque (true);
}

WoodSide::~WoodSide() = default;

void WoodSide::paint (juce::Graphics& g)
{
    // decoded when first seen: while the splash covers the window nothing needs it
    if (picture.isNull())
        picture = EmbeddedPictures::load (PictureNames::woodSide);

    if (! picture.isValid())
        return;

    // Stretched once for the size and the place in the window (the place decides the renderer's
    // rounding), then laid with the pixels a stretch there gives; a scaled window stretches it
    // at its own resolution.
    const auto origin = getTopLevelComponent()->getLocalPoint (this, juce::Point<int>());
    const auto oneToOne = g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;

    if (oneToOne && (stretched.image.getBounds() != getLocalBounds() || stretchedOrigin != origin))
    {
        stretched = PictureStretch::stretchAt (picture, getWidth(), getHeight(), origin);
        stretchedOrigin = origin;
    }

    if (oneToOne && stretched.isValid())
        PictureStretch::layStretched (g, stretched, 255);
    else
        g.drawImage (picture, 0, 0, getWidth(), getHeight(), 0, 0, picture.getWidth(), picture.getHeight());
}
