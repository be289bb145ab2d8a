#include "arrangements/StsFile.h"

#include "arrangements/LibraryItem.h"

StsFile::StsFile (const juce::String& defaultLibraryPath)
    : libraryPath (defaultLibraryPath)
{
}

StsFile::~StsFile() = default;

juce::String StsFile::entryName (int entry) const
{
    return libraryItemName (library.getItem (entry));
}

//==============================================================================
void StsFile::addItem (const juce::String& name, const juce::MemoryBlock& chunk)
{
    library.addItem (name, chunk);
    appendRow();
}

void StsFile::renameSelectedItem (const juce::String& name)
{
    if (name.isEmpty() || ! hasSelectedItem())
        return;

    library.renameItem (getSelectedItem(), name);
    repaint();
}

void StsFile::removeSelectedItem()
{
    if (getRowCount() < 1 || ! hasSelectedItem())
        return;

    library.removeItem (getSelectedItem());
    setSelectedItem (-1);
    rebuildRows();
}

void StsFile::removeAllItems()
{
    library.clear();
    setSelectedItem (-1);
    rebuildRows();
}

void StsFile::rebuildRows()
{
    const auto item = getSelectedItem();
    setRows (library.size());
    setSelectedItem (item);
}

//==============================================================================
void StsFile::parseLibraryBlob (const juce::MemoryBlock& image)
{
    if (library.parseLibraryBlob (image))
        rebuildRows();
}

bool StsFile::loadLibraryFile (const juce::File& file)
{
    if (! library.loadLibraryFile (file))
        return false;

    setSelectedItem (-1);
    rebuildRows();
    return true;
}

bool StsFile::saveLibraryFile (const juce::File& file)
{
    if (library.size() == 0 && ! library.isModified())
        return true;

    if (library.writeLibraryFile (file))
        return true;

    failedFile = file;
    return false;
}

FileMan::Outcome StsFile::saveLibraryAs()
{
    FileMan chooser;

    if (! chooser.browse (FileMan::browseSave, 109, "Untitled"))
        return FileMan::Outcome::cancelled;

    return saveLibraryFile (juce::File (chooser.chosenPath)) ? FileMan::Outcome::done
                                                             : FileMan::Outcome::failed;
}

bool StsFile::openLibrary()
{
    FileMan chooser;

    if (! chooser.browse (FileMan::browseOpen, 9, {}))
        return false;

    loadLibraryFile (juce::File (chooser.chosenPath));
    return true;
}
