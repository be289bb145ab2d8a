#pragma once

#include "arrangements/ArrangementLibrary.h"
#include "arrangements/ArrangementList.h"
#include "arrangements/FileMan.h"

/** The LIBRARY page's list: it holds the arrangement library, one row per item, and reads
    and writes library files (the default one and those the user picks).
*/
class StsFile  : public ArrangementList
{
public:
    explicit StsFile (const juce::String& defaultLibraryPath);
    ~StsFile() override;

    int getNumItems() const noexcept                    { return library.size(); }
    const juce::MemoryBlock& getItem (int index) const  { return library.getItem (index); }
    ArrangementLibrary& getLibrary() noexcept           { return library; }

    bool isModified() const noexcept                    { return library.isModified(); }
    void setModified (bool shouldBeModified) noexcept   { library.setModified (shouldBeModified); }

    const juce::String& getLibraryPath() const noexcept { return libraryPath; }

    /** True when the selected item names an existing item. */
    bool hasSelectedItem() const noexcept               { return juce::isPositiveAndBelow (getSelectedItem(), getNumItems()); }

    //==============================================================================
    /** Appends an item of the chunk and name and a row for it; the selection stays. */
    void addItem (const juce::String& name, const juce::MemoryBlock& chunk);

    /** Renames the selected item; an empty name changes nothing. */
    void renameSelectedItem (const juce::String& name);

    /** Removes the selected item; afterwards nothing is selected. */
    void removeSelectedItem();

    /** Empties the library (marked modified). */
    void removeAllItems();

    juce::MemoryBlock buildLibraryBlob() const          { return library.buildLibraryBlob(); }
    void parseLibraryBlob (const juce::MemoryBlock& image);

    /** Reads a library file into the list; false when the path names no file. */
    bool loadLibraryFile (const juce::File& file);

    /** Writes the library (an emptied one as a count of 0); false when the write failed.
        A library that was never changed and holds nothing writes nothing. */
    bool saveLibraryFile (const juce::File& file);

    /** The save chooser, then saveLibraryFile to the chosen file. */
    FileMan::Outcome saveLibraryAs();

    /** The open chooser, then loadLibraryFile with the chosen file; false when cancelled. */
    bool openLibrary();

    /** One row per item, nothing highlighted, the first rows shown. */
    void rebuildRows();

    /** The file that the last failed write aimed at. */
    const juce::File& getFailedFile() const noexcept    { return failedFile; }

protected:
    juce::String entryName (int entry) const override;

private:
    ArrangementLibrary library;
    juce::String libraryPath;
    juce::File failedFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsFile)
};
