/*
 * Saves a component's rendered pixels as a PNG in a screenshots folder two levels above the
 * running executable's directory, replacing any earlier file of the same name.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Writes what a component shows to build/screenshots/<name>.png, for a person to look at. */
inline juce::File writePageSnapshot (juce::Component& c, const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory().getParentDirectory().getChildFile ("screenshots");
    folder.createDirectory();

    const auto file = folder.getChildFile (name + ".png");
    /* JUCE's FileOutputStream writes after any existing content, so the old file is removed first. */
    file.deleteFile();

    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}
