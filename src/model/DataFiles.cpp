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

    // A file that replaces another reaches the disk before the rename, so a crash leaves the
    // old file or the new one. A new file is not forced out (that costs milliseconds at every
    // first start): a crash can lose only itself.
    const auto replacesFile = file.existsAsFile();

    {
        // Unbuffered: the block goes out in one write whose failure is seen here.
        juce::FileOutputStream out (temp.getFile(), 0);

        if (! out.openedOk())
            return false;

        if (block.getSize() > 0 && ! out.write (block.getData(), block.getSize()))
            return false;

        if (replacesFile)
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
