/*
 * Keeps the list's rows in step with the LibraryStore it wraps: each edit goes to the store first,
 * and then the rows are resized or rebuilt. Open and save run the FileMan chooser asynchronously
 * and report a FileMan::Outcome through the caller's callback.
 */
#include "arrangements/StsFile.h"

#include "arrangements/LibraryItem.h"

StsFile::StsFile (LibraryStore& s)
    : store (s)
{
}

StsFile::~StsFile() = default;

juce::String StsFile::entryName (int entry) const
{
    return libraryItemName (getItem (entry));
}

//==============================================================================
bool StsFile::addItem (const juce::String& name, const juce::MemoryBlock& chunk)
{
    const auto written = store.addItem (name, chunk);
    // Only the row count changes here, so the selected item and its row stay as they were.
    updateRows (store.size());
    return written;
}

bool StsFile::renameSelectedItem (const juce::String& name)
{
    // Nothing to rename counts as a successful write.
    if (name.isEmpty() || ! hasSelectedItem())
        return true;

    const auto written = store.renameItem (getSelectedItem(), name);
    updateRows (store.size());
    return written;
}

bool StsFile::removeSelectedItem()
{
    if (getRowCount() < 1 || ! hasSelectedItem())
        return true;

    const auto written = store.removeItem (getSelectedItem());
    // The selection is cleared before rebuildRows so that no row is marked.
    setSelectedItem (-1);
    rebuildRows();
    return written;
}

bool StsFile::removeAllItems()
{
    const auto written = store.clear();
    setSelectedItem (-1);
    rebuildRows();
    return written;
}

void StsFile::rebuildRows()
{
    // The selected item is saved before setRows and put back after it; an item past the new end,
    // such as 3 in a store of 2, lights no row.
    const auto item = getSelectedItem();
    setRows (store.size());
    setSelectedItem (item);

    // Rows are the items in order: the selected item keeps its row lit.
    setSelectedRow (juce::isPositiveAndBelow (item, store.size()) ? item : -1);
    repaint();
}

//==============================================================================
ArrangementLibrary::ReadResult StsFile::loadLibraryFile (const juce::File& file)
{
    const auto result = store.loadFile (file);

    // Only a full load resets the selection; a cut-short or rejected read leaves the rows and the
    // selection untouched.
    if (result == ArrangementLibrary::ReadResult::loaded)
    {
        setSelectedItem (-1);
        rebuildRows();
    }

    return result;
}

void StsFile::saveLibraryAs (std::function<void (FileMan::Outcome)> done)
{
    // If the list is deleted before the chooser finishes, the callback returns early and done is
    // never called.
    juce::Component::SafePointer<StsFile> self (this);

    const auto started = chooser.browseAsync (FileMan::browseSave, 109, "Untitled", [self, done] (bool chosen)
    {
        if (self == nullptr)
            return;

        const auto outcome = ! chosen ? FileMan::Outcome::cancelled
                           : self->store.saveAs (juce::File (self->chooser.chosenPath)) ? FileMan::Outcome::done
                                                                                         : FileMan::Outcome::failed;
        if (done != nullptr)
            done (outcome);
    });

    // When the chooser could not start, done hears cancelled at once, before this returns.
    if (! started && done != nullptr)
        done (FileMan::Outcome::cancelled);
}

void StsFile::openLibrary (std::function<void (FileMan::Outcome)> done)
{
    juce::Component::SafePointer<StsFile> self (this);

    const auto started = chooser.browseAsync (FileMan::browseOpen, 9, {}, [self, done] (bool chosen)
    {
        if (self == nullptr)
            return;

        auto outcome = FileMan::Outcome::cancelled;

        if (chosen)
        {
            const auto result = self->loadLibraryFile (juce::File (self->chooser.chosenPath));
            // Any read result other than loaded or cutShort is reported as wrongKind.
            outcome = result == ArrangementLibrary::ReadResult::loaded   ? FileMan::Outcome::done
                    : result == ArrangementLibrary::ReadResult::cutShort ? FileMan::Outcome::cutShort
                                                                         : FileMan::Outcome::wrongKind;
        }

        if (done != nullptr)
            done (outcome);
    });

    if (! started && done != nullptr)
        done (FileMan::Outcome::cancelled);
}
