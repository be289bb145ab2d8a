#include "editor/WoodSide.h"
#include "widgets/EmbeddedPictures.h"

WoodSide::WoodSide()
{
    setOpaque (true);
    picture = EmbeddedPictures::load ("woodSide");
}

WoodSide::~WoodSide() = default;

void WoodSide::paint (juce::Graphics& g)
{
    if (picture.isValid())
        g.drawImage (picture, 0, 0, getWidth(), getHeight(), 0, 0, picture.getWidth(), picture.getHeight());
}
