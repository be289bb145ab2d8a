/*
 * Works out where the plug-in keeps its data: one folder under the user's application-data folder,
 * and a fixed file name inside it for each kind of stored data, each joined to the folder through
 * getFileInFolder.
 */
#include "plugin/DataFolder.h"

const char* const pluginDataFolderName = "Vendra NV8 SE";

juce::File getPluginDataFolder()
{
    // Without an application-data folder there is no data folder: a bare child name would
    // land at the root of the drive.
    const auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

    if (base.getFullPathName().isEmpty())
        return {};

    return base.getChildFile (pluginDataFolderName);
}

// Each of these resolves the data folder again on every call instead of caching it, so they always
// follow getPluginDataFolder, including its empty result.
juce::File settingsListFile()              { return getFileInFolder (getPluginDataFolder(), "zodezevu8zi.dat"); }
juce::File portsFile()                     { return getFileInFolder (getPluginDataFolder(), "nv8seports.dat"); }
juce::File programCacheFile()              { return getFileInFolder (getPluginDataFolder(), "T_ProgramData.dat"); }
juce::File setupCacheFile()                { return getFileInFolder (getPluginDataFolder(), "T_SetupData.dat"); }
juce::File fxChainCacheFile()              { return getFileInFolder (getPluginDataFolder(), "T_FX_Chain_Data.dat"); }
juce::File defaultArrangementFile()        { return getFileInFolder (getPluginDataFolder(), "preset.nv8searr"); }
juce::File defaultArrangementBankFile()    { return getFileInFolder (getPluginDataFolder(), "preset bank.nv8searrbank"); }
juce::File defaultLibraryFile()            { return getFileInFolder (getPluginDataFolder(), "Lib.nv8searrlib"); }
