#include "editor/AppSetBarBut.h"

AppSetBarBut::AppSetBarBut()
{
    setSize (36, 36);
}

AppSetBarBut::~AppSetBarBut() = default;

void AppSetBarBut::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff999999));
    g.fillRect (8, 8, 20, 3);
    g.fillRect (8, 14, 20, 3);
    g.fillRect (8, 20, 20, 3);
}

void AppSetBarBut::mouseUp (const juce::MouseEvent&)
{
    // The release reports wherever it happens: a press here always ends in the command.
    reportedValue = 128;

    sendChangeMessage();
}
