#include "plugin/DataFolder.h"

const char* const pluginDataFolderName = "Vendra NV8 SE";

juce::File getPluginDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile (pluginDataFolderName);
}

juce::File settingsListFile()              { return getPluginDataFolder().getChildFile ("zodezevu8zi.dat"); }
juce::File portsFile()                     { return getPluginDataFolder().getChildFile ("nv8seports.dat"); }
juce::File programCacheFile()              { return getPluginDataFolder().getChildFile ("T_ProgramData.dat"); }
juce::File setupCacheFile()                { return getPluginDataFolder().getChildFile ("T_SetupData.dat"); }
juce::File fxChainCacheFile()              { return getPluginDataFolder().getChildFile ("T_FX_Chain_Data.dat"); }
juce::File defaultArrangementFile()        { return getPluginDataFolder().getChildFile ("preset.nv8searr"); }
juce::File defaultArrangementBankFile()    { return getPluginDataFolder().getChildFile ("preset bank.nv8searrbank"); }
juce::File defaultLibraryFile()            { return getPluginDataFolder().getChildFile ("Lib.nv8searrlib"); }

juce::MemoryBlock loadFileToMemoryBlock (const juce::File& file)
{
    juce::MemoryBlock block;

    if (file.existsAsFile())
        if (! file.loadFileAsData (block))
            block.reset();

    return block;
}

bool saveMemoryBlockToFile (const juce::MemoryBlock& block, const juce::File& file)
{
    if (file.isDirectory() || ! file.getParentDirectory().createDirectory().wasOk())
        return false;

    juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temp.getFile());

        if (! out.openedOk())
            return false;

        if (block.getSize() > 0 && ! out.write (block.getData(), block.getSize()))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temp.overwriteTargetFileWithTemporary();
}
