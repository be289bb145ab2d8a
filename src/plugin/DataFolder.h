#pragma once

#include "model/DataFiles.h"

#include <juce_core/juce_core.h>

/** The name of the plug-in's folder inside the user's application-data folder. */
extern const char* const pluginDataFolderName;

/** The data folder: the user's application-data folder joined with pluginDataFolderName;
    an empty File when the system has no application-data folder. */
juce::File getPluginDataFolder();

juce::File settingsListFile();
juce::File portsFile();
juce::File programCacheFile();
juce::File setupCacheFile();
juce::File fxChainCacheFile();
juce::File defaultArrangementFile();
juce::File defaultArrangementBankFile();
juce::File defaultLibraryFile();
