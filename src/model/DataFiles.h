#pragma once

#include <juce_core/juce_core.h>

/** Whole-file reads and writes of the plug-in's data files. */

/** A file inside the folder, or an empty File when the folder is an empty File. */
juce::File getFileInFolder (const juce::File& folder, const char* name);

/** The whole content of a file that exists and is not a folder; otherwise an empty block. */
juce::MemoryBlock loadFileToMemoryBlock (const juce::File& file);

/** Writes the whole block (an empty block leaves an empty file), creating missing folders.
    The data goes to a temporary file in the same folder that is then renamed over the
    target, so a failed or interrupted write leaves the old file as it was.
    Returns false when nothing was replaced, also for an empty File. */
bool saveMemoryBlockToFile (const juce::MemoryBlock& block, const juce::File& file);

/** saveMemoryBlockToFile for a new file that others look for by its extension and may take
    as soon as it is there: the temporary file has the extension given, so no such search
    finds it half-written, and the data reaches the disk before the rename, so a crash soon
    after does not leave the file short. */
bool saveMemoryBlockToFileForOthers (const juce::MemoryBlock& block, const juce::File& file, const juce::String& temporaryExtension);

/** saveMemoryBlockToFile, skipped when the file already holds exactly these bytes.
    Returns true when the file holds them afterwards. */
bool saveMemoryBlockToFileWhenDifferent (const juce::MemoryBlock& block, const juce::File& file);
