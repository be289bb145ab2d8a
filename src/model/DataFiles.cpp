#include "model/DataFiles.h"

juce::File getFileInFolder (const juce::File& folder, const char* name)
{
    return folder == juce::File() ? juce::File() : folder.getChildFile (name);
}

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
    if (file == juce::File() || file.isDirectory() || ! file.getParentDirectory().createDirectory().wasOk())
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

bool saveMemoryBlockToFileWhenDifferent (const juce::MemoryBlock& block, const juce::File& file)
{
    if (file.existsAsFile() && file.getSize() == (juce::int64) block.getSize())
    {
        juce::MemoryBlock onDisk;

        if (file.loadFileAsData (onDisk) && onDisk == block)
            return true;
    }

    return saveMemoryBlockToFile (block, file);
}
