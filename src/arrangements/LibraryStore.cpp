#include "arrangements/LibraryStore.h"

#include "arrangements/LibraryItem.h"
#include "model/DataFiles.h"

#include <algorithm>

namespace
{
    namespace LibraryStoreFiles
    {
        const char* const keptChangesFolderName = "Unsaved libraries";
        const char* const keptChangesExtension = ".nv8searrkept";
        // Kept changes being written, and kept changes cut short that were taken: names that
        // no search for kept changes finds.
        const char* const keptChangesWritingExtension = ".nv8searrpart";
        const char* const keptChangesCutExtension = ".nv8searrcut";

        /** A name in the folder that no other instance uses and no search finds. */
        juce::File privateSibling (const juce::File& file)
        {
            return file.getSiblingFile ("." + juce::Uuid().toString() + ".taking");
        }
    }
}

LibraryStore::LibraryStore (const juce::File& defaultLibraryFile)
    : defaultFile (defaultLibraryFile), sourceFile (defaultLibraryFile)
{
}

LibraryStore::~LibraryStore()
{
    // The last chance for default changes whose write failed; nobody is left to tell.
    if (! unwritten.empty())
        writeDefault();

    // Unsaved changes of a loaded library wait in the data folder.
    keepUnsavedChanges();
}

//==============================================================================
bool LibraryStore::readDefault (ArrangementLibrary& target) const
{
    switch (target.readLibraryFile (defaultFile))
    {
        case ArrangementLibrary::ReadResult::loaded:
            break;

        case ArrangementLibrary::ReadResult::missing:
            // First use: the embedded defaults.
            target.parseLibraryBlob (defaultLibraryImage());
            break;

        case ArrangementLibrary::ReadResult::notALibrary:
        case ArrangementLibrary::ReadResult::cutShort:
            // A damaged file shows as an empty library, as it always has.
            target.clear();
            break;

        case ArrangementLibrary::ReadResult::unreadable:
            return false;
    }

    target.setModified (false);
    return true;
}

void LibraryStore::apply (ArrangementLibrary& target, const Change& c)
{
    if (c.kind == Change::add)
    {
        target.appendItem (c.item);
        return;
    }

    // An entry another instance removed or renamed meanwhile is no longer there: the
    // change has nothing to act on.
    const auto index = target.indexOf (c.item);

    if (c.kind == Change::rename)
        target.renameItem (index, c.name);
    else
        target.removeItem (index);
}

bool LibraryStore::writeDefault()
{
    ArrangementLibrary onDisk;

    if (! readDefault (onDisk))
    {
        noteFailure (defaultFile);
        return false;
    }

    for (auto& c : unwritten)
        apply (onDisk, c);

    if (! onDisk.writeLibraryFile (defaultFile))
    {
        noteFailure (defaultFile);
        return false;
    }

    unwritten.clear();

    if (showsDefaultLibrary())
        library.copyFrom (onDisk);

    return true;
}

void LibraryStore::noteFailure (const juce::File& file)
{
    failureMessage = "Could not write \"" + file.getFileName() + "\"";
}

int LibraryStore::takeNumDamagedKeptItems()
{
    const auto n = numDamagedKeptItems;
    numDamagedKeptItems = 0;
    return n;
}

juce::String LibraryStore::takeFailureMessage()
{
    auto message = failureMessage;
    failureMessage.clear();
    return message;
}

//==============================================================================
void LibraryStore::refresh()
{
    if (! showsDefaultLibrary())
        return;

    ArrangementLibrary onDisk;

    if (! readDefault (onDisk))
        return;

    for (auto& c : unwritten)
        apply (onDisk, c);

    onDisk.setModified (! unwritten.empty());
    library.copyFrom (onDisk);
}

void LibraryStore::windowOpened()
{
    using namespace LibraryStoreFiles;

    if (keptFile != juce::File())
    {
        // This instance's own changes: still in the folder, they are taken back; gone, another
        // instance has taken them, and this one shows the default library again.
        const auto own = keptFile;
        const auto taking = privateSibling (own);
        keptFile = juce::File();

        if (own.moveFileTo (taking))
            taking.deleteFile();
        else if (! own.exists())
            discardFileChanges();
    }

    if (! showsDefaultLibrary())
        return;

    auto waiting = getKeptChangesFolder().findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles,
                                                          false, juce::String ("*") + keptChangesExtension);

    std::sort (waiting.begin(), waiting.end(), [] (const juce::File& a, const juce::File& b)
    {
        const auto ta = a.getLastModificationTime(), tb = b.getLastModificationTime();
        return ta != tb ? ta < tb : a.getFileName() < b.getFileName();
    });

    for (auto& f : waiting)
    {
        // Names with a leading dot are files being written or taken, on every platform.
        if (f.getFileName().startsWithChar ('.'))
            continue;

        if (takeKeptChanges (f))
            break;
    }
}

void LibraryStore::windowClosed()
{
    if (! unwritten.empty() && writeDefault())
        library.setModified (false);

    if (! showsDefaultLibrary() && ! library.isModified())
    {
        sourceFile = defaultFile;
        refresh();
    }

    keepUnsavedChanges();
}

juce::File LibraryStore::getKeptChangesFolder() const
{
    return defaultFile.getSiblingFile (LibraryStoreFiles::keptChangesFolderName);
}

bool LibraryStore::keepUnsavedChanges()
{
    // Already kept (or taken from there by another instance since): nothing more to do.
    if (! hasUnsavedFileChanges() || keptFile != juce::File())
        return true;

    // The path of the file they belong to (UTF-8, ending in a zero byte), then the library.
    juce::MemoryOutputStream out;
    out.writeString (sourceFile.getFullPathName());

    const auto image = library.buildLibraryBlob();
    out << (image.isEmpty() ? encodeBase128Count (0) : image);

    const auto file = getKeptChangesFolder().getChildFile (juce::Uuid().toString() + LibraryStoreFiles::keptChangesExtension);

    if (! saveMemoryBlockToFileForOthers (out.getMemoryBlock(), file, LibraryStoreFiles::keptChangesWritingExtension))
        return false;

    keptFile = file;
    return true;
}

bool LibraryStore::takeKeptChanges (const juce::File& kept)
{
    // Moved out of sight first, so that no other instance takes the same changes.
    const auto taking = LibraryStoreFiles::privateSibling (kept);

    if (! kept.moveFileTo (taking))
        return false;

    const auto bytes = loadFileToMemoryBlock (taking);
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto end = data + bytes.getSize();
    const auto zero = std::find (data, end, '\0');

    juce::File owner;
    ArrangementLibrary taken;
    bool ok = false;

    if (zero != end && zero != data)
    {
        const auto path = juce::String::fromUTF8 (data, (int) (zero - data));
        const juce::MemoryBlock image (zero + 1, (size_t) (end - zero - 1));

        if (juce::File::isAbsolutePath (path))
        {
            owner = juce::File (path);
            ok = owner != defaultFile
                  && (taken.parseLibraryBlob (image, ArrangementLibrary::Writer::thisVersion)
                       || (image.getSize() == (size_t) ArrangementLibrary::countFieldSize && decodeBase128Count (image, 0) == 0));
        }
    }

    if (! ok)
    {
        // Not something this program wrote: it stays where it was.
        taking.moveFileTo (kept);
        return false;
    }

    if (taken.getNumDamagedItems() > 0)
    {
        // Cut short (a crash lost its end): the whole entries are taken and the window tells
        // what is missing. The file is put aside, not deleted; where that fails it stays
        // under its private name.
        numDamagedKeptItems = taken.getNumDamagedItems();
        taking.moveFileTo (kept.withFileExtension (LibraryStoreFiles::keptChangesCutExtension));
    }
    else
    {
        taking.deleteFile();
    }

    sourceFile = owner;
    taken.setModified (true);
    library.copyFrom (taken);
    return true;
}

bool LibraryStore::saveToSourceFile()
{
    return saveAs (sourceFile);
}

void LibraryStore::discardFileChanges()
{
    if (showsDefaultLibrary())
        return;

    sourceFile = defaultFile;
    library.setModified (false);
    refresh();
}

//==============================================================================
bool LibraryStore::change (const Change& c, int index)
{
    // The list shown is changed first, so it holds the change whether or not it is written.
    switch (c.kind)
    {
        case Change::add:       library.appendItem (c.item); break;
        case Change::rename:    library.renameItem (index, c.name); break;
        case Change::remove:    library.removeItem (index); break;
    }

    if (! showsDefaultLibrary())
        return true;

    unwritten.push_back (c);

    if (writeDefault())
        return true;

    library.setModified (true);
    return false;
}

bool LibraryStore::addItem (const juce::String& name, const juce::MemoryBlock& chunk)
{
    return change ({ Change::add, makeLibraryItem (chunk, name), {} }, -1);
}

bool LibraryStore::renameItem (int index, const juce::String& name)
{
    if (name.isEmpty() || ! juce::isPositiveAndBelow (index, library.size()))
        return true;

    return change ({ Change::rename, library.getItem (index), name }, index);
}

bool LibraryStore::removeItem (int index)
{
    if (! juce::isPositiveAndBelow (index, library.size()))
        return true;

    return change ({ Change::remove, library.getItem (index), {} }, index);
}

bool LibraryStore::clear()
{
    if (! showsDefaultLibrary())
    {
        library.clear();
        return true;
    }

    // The entries shown are removed; one another instance added meanwhile stays.
    for (int i = library.size(); --i >= 0;)
        unwritten.push_back ({ Change::remove, library.getItem (i), {} });

    library.clear();

    if (writeDefault())
        return true;

    library.setModified (true);
    return false;
}

//==============================================================================
ArrangementLibrary::ReadResult LibraryStore::loadFile (const juce::File& file)
{
    ArrangementLibrary loaded;
    const auto result = loaded.readLibraryFile (file);

    if (result != ArrangementLibrary::ReadResult::loaded)
        return result;

    sourceFile = file;

    // Loading the default file itself shows the default library, as its file holds it.
    unwritten.clear();
    loaded.setModified (false);
    library.copyFrom (loaded);
    return result;
}

bool LibraryStore::saveAs (const juce::File& file)
{
    ArrangementLibrary copy;
    copy.copyFrom (library);

    if (! copy.writeLibraryFile (file))
    {
        noteFailure (file);
        return false;
    }

    if (file == defaultFile)
        unwritten.clear();

    // A copy of the default library leaves it the default one, with its own unsaved state.
    if (! showsDefaultLibrary() || file == defaultFile)
    {
        sourceFile = file;
        library.setModified (false);
    }

    return true;
}
