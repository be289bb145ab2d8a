#include "editor/AppSetBarBut.h"

namespace
{
    // The button's geometry, in its own namespace: the sources are compiled in batches.
    namespace AppSetBarButLayout
    {
        // Three bars, one under the other.
        constexpr int barX = 8, barWidth = 20, barHeight = 3;
        constexpr int barY[] = { 8, 14, 20 };
        constexpr juce::uint32 barColour = 0xff999999;
    }
}

AppSetBarBut::AppSetBarBut()
{
    setSize (size, size);
}

AppSetBarBut::~AppSetBarBut() = default;

void AppSetBarBut::paint (juce::Graphics& g)
{
    using namespace AppSetBarButLayout;

    g.setColour (juce::Colour (barColour));

    for (auto y : barY)
        g.fillRect (barX, y, barWidth, barHeight);
}

void AppSetBarBut::mouseUp (const juce::MouseEvent&)
{
    // The release reports wherever it happens: a press here always ends in the command.
    reportedValue = 128;

    sendChangeMessage();
}
