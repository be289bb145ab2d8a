#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** One bank of instrument objects: the whole bank image of marker-framed records and the
    offset of every slot's record inside it.

    An image that lives elsewhere (the embedded factory images, a user file shared by every
    instance in the process) is read in place until the first change, which copies it.

    Every operation takes the store's own lock: the object transfer replaces records on the
    message thread while the MIDI input thread reads program and FX-chain records, so each call
    sees the image either before or after a write, never half of it. Reads answer copies.
*/
class ObjectBankStore
{
public:
    ObjectBankStore();
    ~ObjectBankStore();

    //==============================================================================
    /** Takes a copy of a bank image and finds the records of slots 1 to count + 1. */
    void indexImage (int typeCode, const juce::MemoryBlock& image, int count);
    void indexImage (int typeCode, const void* imageData, size_t imageSize, int count);
    /** Takes the image over without copying it. */
    void indexImage (int typeCode, juce::MemoryBlock&& image, int count);
    /** Reads the image in place; owner keeps it alive (null for data that lives as long as
        the process, whose offsets are then found once per process). It is copied at the first
        change. */
    void indexSharedImage (int typeCode, std::shared_ptr<const void> owner,
                           const void* imageData, size_t imageSize, int count);

    /** True once a record was deleted or replaced since the image was indexed. */
    bool hasChanged() const;
    /** Forgets the changes, after the image was written to its file. */
    void markSaved();
    /** True while the image is read in place (no change has copied it yet). */
    bool isReadingSharedImage() const;
    /** The number of slots whose open marker was found. */
    int countIndexedSlots() const;

    //==============================================================================
    int getRecordLength (int slot) const;
    bool isSlotUsed (int slot) const;
    /** The record's position in the image, or -1 when its length is below 21. */
    int getRecordOffset (int slot) const;
    /** One record byte as 0..255; 0 for a slot or position that is not there. */
    int getRecordByte (int slot, int position) const;
    /** Header bytes read as signed bytes (programs: category and subcategory). */
    int getHeaderByteA (int slot) const;
    int getHeaderByteB (int slot) const;
    juce::String getRecordName (int slot) const;
    /** Program banks only: the category name of header byte A. */
    juce::String getCategoryText (int slot) const;
    juce::MemoryBlock extractRecord (int slot) const;
    juce::MemoryBlock extractBytes (int slot, int position, int size) const;
    juce::Array<int> listSlots (int mode, int argument) const;

    //==============================================================================
    void deleteRecord (int slot);
    void replaceRecord (int slot, const juce::MemoryBlock& bytes);
    /** Stores head then body as one record (received objects: the name, then the data). */
    void replaceRecordParts (int slot, const juce::MemoryBlock& body, const juce::MemoryBlock& head);
    void shiftOffsetsFrom (int slot, int delta);

    //==============================================================================
    void reset();
    void release();

    //==============================================================================
    int getTypeCode() const;
    /** Slots 1 to getSlotCount() have entries (the count given to indexImage plus one). */
    int getSlotCount() const;
    /** A copy of the whole image, as it is written to the user's object-data file. */
    juce::MemoryBlock getImage() const;
    size_t getImageSize() const;

private:
    int offsetOf (int slot) const noexcept;
    int rawSpanOf (int slot) const noexcept;
    int lengthOf (int slot) const noexcept;
    int byteAt (int slot, int position) const noexcept;
    void indexTakenImage (int typeCode, juce::MemoryBlock& image, int count);
    bool beginIndexing (int typeCode, int count);
    void indexLocked (int count);
    void searchOffsets (int count);
    const char* imageData() const noexcept;
    size_t imageSize() const noexcept;
    void makeOwnCopy();
    void deleteLocked (int slot);
    void shiftLocked (int slot, int delta) noexcept;

    juce::CriticalSection lock;

    juce::MemoryBlock bankBytes;
    std::shared_ptr<const void> sharedOwner;
    const char* sharedData = nullptr;
    size_t sharedSize = 0;
    bool changed = false;
    int typeCode = 0;
    std::vector<int> recordOffsets;
    int searchEnd = 0;
    juce::MemoryBlock markerBytes;
    int markerLength = 14;
    int searchPosition = 0;
    int slotCount = 0;
    int headerByteA = 0;
    int headerByteB = 0;
    int lengthAddend = 0;
    int lengthSubtrahend = 0;
    int headerSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjectBankStore)
};

//==============================================================================
/** The 18-byte name field that goes to the instrument: 16 characters, codes 20..127 kept,
    everything else a space (bytes of 0x80 and up would break the system-exclusive frame).
*/
void encodeObjectName (const juce::String& name, juce::MemoryBlock& block);

/** size bytes copied from index; empty when the source is empty or the range is not inside it. */
juce::MemoryBlock sliceMemoryBlock (const juce::MemoryBlock& source, int index, int size);

/** Replaces the count bytes at position with insert (the range is clamped to the block). */
void spliceMemoryBlock (juce::MemoryBlock& block, int position, int count, const juce::MemoryBlock& insert);
