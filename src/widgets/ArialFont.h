#pragma once

#include <juce_graphics/juce_graphics.h>

/** The font that all widget text is drawn in: "Arial", or where the system has no Arial (most
    Linux systems) its metric twin "Liberation Sans". JUCE's Linux font code looks family names
    up among the installed files only and draws nothing for a missing family, so a plain
    Font ("Arial", ...) would show no text there. Where the family's files are in a known place
    (Linux) they are read directly (see FileTypeface), which spares the scan of every installed
    font that the framework's first typeface costs.
*/
juce::Font getArialFont (float height, int styleFlags = juce::Font::plain);

/** The family name that getArialFont uses on this system. */
juce::String getArialFamilyName();
