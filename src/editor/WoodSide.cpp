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

    stretched.lay (g, *this, picture, 255);
}
