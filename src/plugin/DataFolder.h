#pragma once

#include <juce_core/juce_core.h>

/** The name of the plug-in's folder inside the user's application-data folder. */
extern const char* const pluginDataFolderName;

/** The data folder: the user's application-data folder joined with pluginDataFolderName;
    an empty File when the system has no application-data folder. */
juce::File getPluginDataFolder();

/** A file inside the folder, or an empty File when the folder is an empty File. */
juce::File getFileInFolder (const juce::File& folder, const char* name);

juce::File settingsListFile();
juce::File portsFile();
juce::File programCacheFile();
juce::File setupCacheFile();
juce::File fxChainCacheFile();
juce::File defaultArrangementFile();
juce::File defaultArrangementBankFile();
juce::File defaultLibraryFile();

/** The whole content of a file that exists and is not a folder; otherwise an empty block. */
juce::MemoryBlock loadFileToMemoryBlock (const juce::File& file);

/** Writes the whole block (an empty block leaves an empty file), creating missing folders.
    The data goes to a temporary file in the same folder that is then renamed over the
    target, so a failed or interrupted write leaves the old file as it was.
    Returns false when nothing was replaced, also for an empty File. */
bool saveMemoryBlockToFile (const juce::MemoryBlock& block, const juce::File& file);
