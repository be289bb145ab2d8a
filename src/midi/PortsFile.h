#pragma once

#include <juce_core/juce_core.h>
#include "model/DataFiles.h"

/** The ports file "nv8seports.dat": item 0, 0F, item 1, 10, item 2, 11; no header, no
    terminator. Names are UTF-8, so a device name outside ASCII reopens. */
struct PortsFile
{
    static constexpr const char* fileName = "nv8seports.dat";
    static constexpr const char* noPort = "NONE";

    static juce::File getFile (const juce::File& dataFolder)     { return getFileInFolder (dataFolder, fileName); }

    /** The file's bytes for the first three names. */
    static juce::MemoryBlock encode (const juce::StringArray& names);

    /** Reads items 0 and 1 from the file's bytes into names (item 2 is not read back).
        False when the bytes are fewer than 3 and the file should be written anew; names
        stay unchanged, too, when a marker is missing from past the first byte. */
    static bool decode (const juce::MemoryBlock& bytes, juce::StringArray& names);

    /** Writes through a temporary file in the same folder; false when it failed. */
    static bool write (const juce::File& file, const juce::StringArray& names);
};
