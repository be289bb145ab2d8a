#pragma once

#include "arrangements/ArrangementLibrary.h"

#include <vector>

/** What the library window shows and changes, kept by the plug-in object so that it
    outlives the window and its pages: the arrangement library with the file it came from,
    and whether the preset bank changed since it was last loaded from or written to a
    bank file.

    The default library file is shared by every instance of the plug-in. Each change of
    the default library is written at once as a change of the file as it is on disk (read,
    change, write through a temporary file), so two instances never undo each other's
    entries, and nothing is written while nothing changed. A change whose write failed is
    kept, the library is marked unsaved, and the next write (or the window closing) tries
    again. A library loaded from another file is changed in memory only, until it is saved.

    Unsaved changes of a loaded library are never dropped unasked: when the window closes
    without asking (the host closed the editor) or the plug-in goes away, they are kept in a
    file of their own in the data folder ("Unsaved libraries"), named after nobody's file.
    The next window to open, in this instance or another, takes them back (moving the file
    away, so only one does) and shows them as the unsaved state of the file they belong to.
    A kept file appears in the folder only whole and forced to the disk; one cut short all
    the same (a crash of the computer) gives back its whole entries, is told to the window
    and is put aside in the folder; one without a whole entry stays where it is.
*/
class LibraryStore
{
public:
    explicit LibraryStore (const juce::File& defaultLibraryFile);
    ~LibraryStore();

    const ArrangementLibrary& getLibrary() const noexcept    { return library; }
    int size() const noexcept                               { return library.size(); }

    /** True while the library shown is the default one. */
    bool showsDefaultLibrary() const noexcept               { return sourceFile == defaultFile; }
    const juce::File& getSourceFile() const noexcept        { return sourceFile; }
    const juce::File& getDefaultFile() const noexcept       { return defaultFile; }

    /** Changes not in any file yet: a loaded library changed since, or default changes
        whose write failed. */
    bool hasUnsavedChanges() const noexcept                 { return library.isModified(); }

    //==============================================================================
    /** The page is being built: the default library is read again from its file (with any
        change not yet written on top); a loaded library stays as it is. */
    void refresh();

    /** The window is opening: unsaved changes kept in the data folder are taken back, this
        instance's own first (unless another instance took them meanwhile), else the oldest
        ones any instance left there. */
    void windowOpened();

    /** The window has closed: unwritten default changes are tried once more, and a loaded
        library without unsaved changes gives way to the default one. A loaded library with
        unsaved changes is kept, in memory and in the data folder, until the next opening. */
    void windowClosed();

    /** A loaded library (not the default one) with changes not saved to its file. */
    bool hasUnsavedFileChanges() const noexcept             { return ! showsDefaultLibrary() && library.isModified(); }

    /** Writes a loaded library to its own file. False when it was not written. */
    bool saveToSourceFile();

    /** Drops the changes of a loaded library: the default library is shown again. */
    void discardFileChanges();

    /** The folder where unsaved changes wait for the next window. */
    juce::File getKeptChangesFolder() const;

    //==============================================================================
    // Each change returns false when it could not be written; it is then kept in memory.
    bool addItem (const juce::String& name, const juce::MemoryBlock& chunk);
    bool renameItem (int index, const juce::String& name);
    bool removeItem (int index);
    bool clear();

    /** Shows the library of the file, which stays that file's until it is saved. Anything
        other than a loaded file leaves the library as it was. */
    ArrangementLibrary::ReadResult loadFile (const juce::File& file);

    /** Writes the library to the file, which it then belongs to (a copy of the default
        library stays the default one). False when it was not written. */
    bool saveAs (const juce::File& file);

    //==============================================================================
    /** The message of a write that failed and was not shown yet; empty when none. */
    juce::String takeFailureMessage();

    /** How many entries the kept changes just taken back had lost, not told yet; 0 when none. */
    int takeNumDamagedKeptItems();

    bool isBankModified() const noexcept                    { return bankModified; }
    void setBankModified (bool shouldBeModified) noexcept   { bankModified = shouldBeModified; }

private:
    struct Change
    {
        enum Kind { add, rename, remove };

        Kind kind;
        juce::MemoryBlock item;
        juce::String name;
    };

    bool change (const Change& c, int index);
    bool keepUnsavedChanges();
    bool takeKeptChanges (const juce::File& kept);
    static void apply (ArrangementLibrary& target, const Change& c);
    bool readDefault (ArrangementLibrary& target) const;
    bool writeDefault();
    void noteFailure (const juce::File& file);

    juce::File defaultFile, sourceFile;
    juce::File keptFile;        // where this instance's unsaved changes wait, while no window is open
    ArrangementLibrary library;
    std::vector<Change> unwritten;
    juce::String failureMessage;
    int numDamagedKeptItems = 0;
    bool bankModified = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryStore)
};
