#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Writes a component's picture as a PNG into the build folder's "renders" folder, for a person
    to look at; returns the file. */
inline juce::File renderToPng (juce::Component& component, const juce::String& name, float scale = 1.0f)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory().getParentDirectory().getChildFile ("renders");
    folder.createDirectory();

    const auto file = folder.getChildFile (name + ".png");
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, scale);

    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}
