#pragma once

#include "arrangements/ArrangementList.h"
#include "arrangements/FileMan.h"
#include "arrangements/LibraryStore.h"

/** The LIBRARY page's list: one row per item of the arrangement library, which the plug-in
    object keeps (LibraryStore), so that it outlives the page; and the choosers of the
    library files the user loads and saves.
*/
class StsFile  : public ArrangementList
{
public:
    explicit StsFile (LibraryStore& store);
    ~StsFile() override;

    int getNumItems() const noexcept                    { return store.size(); }
    const juce::MemoryBlock& getItem (int index) const  { return store.getLibrary().getItem (index); }
    LibraryStore& getStore() noexcept                   { return store; }

    /** Unsaved changes: LOAD asks before they go. */
    bool isModified() const noexcept                    { return store.hasUnsavedChanges(); }

    /** True when the selected item names an existing item. */
    bool hasSelectedItem() const noexcept               { return juce::isPositiveAndBelow (getSelectedItem(), getNumItems()); }

    //==============================================================================
    // Each change returns false when it could not be written (it is kept all the same).

    /** Appends an item of the chunk and name and a row for it; the selection stays. */
    bool addItem (const juce::String& name, const juce::MemoryBlock& chunk);

    /** Renames the selected item; an empty name changes nothing. */
    bool renameSelectedItem (const juce::String& name);

    /** Removes the selected item; afterwards nothing is selected. */
    bool removeSelectedItem();

    /** Empties the library. */
    bool removeAllItems();

    /** Reads a library file into the list. */
    ArrangementLibrary::ReadResult loadLibraryFile (const juce::File& file);

    /** The save chooser, then the library written to the chosen file. */
    void saveLibraryAs (std::function<void (FileMan::Outcome)> done);

    /** The open chooser, then loadLibraryFile with the chosen file. */
    void openLibrary (std::function<void (FileMan::Outcome)> done);

    /** One row per item, the selection kept. */
    void rebuildRows();

    FileMan& getChooser() noexcept                      { return chooser; }

protected:
    juce::String entryName (int entry) const override;

private:
    LibraryStore& store;
    FileMan chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsFile)
};
