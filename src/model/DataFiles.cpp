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

namespace
{
    namespace DataFilesWriting
    {
        bool canWriteTo (const juce::File& file)
        {
            return file != juce::File() && ! file.isDirectory() && file.getParentDirectory().createDirectory().wasOk();
        }

        bool writeThrough (const juce::MemoryBlock& block, const juce::TemporaryFile& temp, bool forceToDisk)
        {
            {
                // Unbuffered: the block goes out in one write whose failure is seen here.
                juce::FileOutputStream out (temp.getFile(), 0);

                if (! out.openedOk())
                    return false;

                if (block.getSize() > 0 && ! out.write (block.getData(), block.getSize()))
                    return false;

                if (forceToDisk)
                    out.flush();

                if (out.getStatus().failed())
                    return false;
            }

            return temp.overwriteTargetFileWithTemporary();
        }
    }
}

bool saveMemoryBlockToFile (const juce::MemoryBlock& block, const juce::File& file)
{
    using namespace DataFilesWriting;

    if (! canWriteTo (file))
        return false;

    // A file that replaces another reaches the disk before the rename, so a crash leaves the
    // old file or the new one. A new file is not forced out (that costs milliseconds at every
    // first start): a crash can lose only itself.
    const auto replacesFile = file.existsAsFile();

    return writeThrough (block, juce::TemporaryFile (file, juce::TemporaryFile::useHiddenFile), replacesFile);
}

bool saveMemoryBlockToFileForOthers (const juce::MemoryBlock& block, const juce::File& file, const juce::String& temporaryExtension)
{
    using namespace DataFilesWriting;

    if (! canWriteTo (file))
        return false;

    const auto temporaryName = juce::TemporaryFile (file.withFileExtension (temporaryExtension), juce::TemporaryFile::useHiddenFile).getFile();

    return writeThrough (block, juce::TemporaryFile (file, temporaryName), true);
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
