#pragma once

#include <juce_core/juce_core.h>

/** A count field of a library file: ten base-128 digits, least significant first. */
juce::MemoryBlock encodeBase128Count (int value);

/** The count field at the position: 0 when its ten bytes do not lie inside the image,
    -1 when it is no count (a digit above 127, or a value above 2,147,483,647). */
int decodeBase128Count (const juce::MemoryBlock& image, int position);

/** The embedded default library: "EDM", "Hip Hop" and "Rock" (1,927 bytes). */
juce::MemoryBlock defaultLibraryImage();

/** The default library file, "Lib.nv8searrlib" in the data folder. */
juce::File libraryFile();

/** The arrangement library: any number of items (see LibraryItem.h) in list order, and
    the flag that says whether they changed since the last load or save.

    Library file: a count field of the number of items, then per item a count field of its
    size and its bytes. An empty item is written with a size of 0 and no bytes, so it comes
    back in its place; older writers counted it but wrote no size field, so it comes back at
    the end of the list. No magic, version or checksum.
*/
class ArrangementLibrary
{
public:
    enum
    {
        countFieldSize = 10,
        // Bounds for damaged files: a program-made item is 629 bytes.
        maxItems       = 65536,
        maxItemSize    = 1 << 20
    };

    ArrangementLibrary();
    ~ArrangementLibrary();

    int size() const noexcept                               { return items.size(); }
    const juce::MemoryBlock& getItem (int index) const;

    bool isModified() const noexcept                        { return modified; }
    void setModified (bool shouldBeModified) noexcept       { modified = shouldBeModified; }

    /** Appends a new item made of the chunk and name. */
    void addItem (const juce::String& name, const juce::MemoryBlock& chunk);

    /** Appends an item as it stands. */
    void appendItem (const juce::MemoryBlock& item);

    /** The first item holding exactly these bytes, or -1. */
    int indexOf (const juce::MemoryBlock& item) const;

    /** Takes the items and the modified flag of another library. */
    void copyFrom (const ArrangementLibrary& other);

    void renameItem (int index, const juce::String& name);
    void removeItem (int index);
    void clear();

    /** The library image of all items; empty when there are none. */
    juce::MemoryBlock buildLibraryBlob() const;

    /** Replaces the items by those of the image and sets the modified flag. A short image,
        a count below 1 or a damaged field changes nothing and returns false.

        An image cut short keeps its whole items: the item whose size field or bytes run
        past the end, and every one after it, is left out and counted as damaged. An image
        cut short before its first whole item changes nothing and returns false. Items
        counted but without a size field at the very end (as older writers left empty
        items) are empty, not damaged, unless the image is one this version wrote (which
        gives every item its size field): then they are damaged too. */
    enum class Writer { anyVersion, thisVersion };
    bool parseLibraryBlob (const juce::MemoryBlock& image, Writer writer = Writer::anyVersion);

    /** How many items the image or file last read named but did not hold whole; 0 once
        the library has been written. */
    int getNumDamagedItems() const noexcept                 { return numDamaged; }

    /** Reads a library file. False only when the file does not exist (or is a folder).
        A file that is no library changes nothing; otherwise the items are replaced and
        the modified flag cleared. A count of 0 (a library the user emptied) loads as empty. */
    bool loadLibraryFile (const juce::File& file);

    enum class ReadResult
    {
        loaded,
        missing,
        notALibrary,
        unreadable,
        cutShort        // a library that ends before its first whole item
    };

    /** loadLibraryFile that tells a file of another kind, or one that could not be read,
        from a missing one. Only a loaded file changes the library. */
    ReadResult readLibraryFile (const juce::File& file);

    /** What the library page does when it is built: the library file, or the embedded
        default library when there is no such file; either way not modified afterwards. */
    void loadLibraryOrDefault (const juce::File& file);

    /** Writes the library file when there are items and clears the modified flag once it
        is written. With no items nothing is written. False when nothing was written. */
    bool saveLibraryFile (const juce::File& file);

    /** Writes the library file, also when the library is empty: then a count of 0, so
        that entries the user deleted stay deleted. Clears the modified flag once written;
        false when the file could not be written. */
    bool writeLibraryFile (const juce::File& file);

private:
    static bool parseItems (const juce::MemoryBlock& image, Writer writer, juce::OwnedArray<juce::MemoryBlock>& result, int& numCut);
    ReadResult readImage (const juce::MemoryBlock& image, Writer writer);

    juce::OwnedArray<juce::MemoryBlock> items;
    int numDamaged = 0;
    bool modified = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrangementLibrary)
};
