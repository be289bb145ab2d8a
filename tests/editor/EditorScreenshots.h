#pragma once

#include "widgets/PaintingHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Renders a component as the screen would show it and keeps the picture as a PNG beside the
    test program (build/tests/screenshots), for a person to look at. */
inline juce::Image saveScreenshot (juce::Component& component, const juce::String& name)
{
    auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);

    auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                      .getParentDirectory().getChildFile ("screenshots");
    folder.createDirectory();

    auto file = folder.getChildFile (name + ".png");
    file.deleteFile();

    if (juce::FileOutputStream out (file); out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);

    return image;
}

/** How many pixels of the area differ from its top-left pixel: 0 for a blank area. */
inline int countDetail (const juce::Image& image, juce::Rectangle<int> area)
{
    const auto first = image.getPixelAt (area.getX(), area.getY());
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
            if (image.getPixelAt (x, y) != first)
                ++count;

    return count;
}
