/*
 * Holds one bank image and an index of where each numbered slot's record starts, and answers
 * lengths, bytes, names and copies by slot. The image is either owned in bankBytes or borrowed
 * through sharedData, with sharedOwner keeping it alive; any change to the bytes is made on an
 * owned copy. Indexing runs beginIndexing, which clears the state and sets the type's header
 * layout, then indexLocked, which either reuses a process-wide cache for ownerless borrowed images
 * or runs searchOffsets. Public methods take the lock, the Locked and noexcept helpers expect it
 * held, and edits shift later offsets by the size change.
 */
#include "model/ObjectBankStore.h"
#include "model/CategoryNames.h"
#include "model/ObjectTypes.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>

ObjectBankStore::ObjectBankStore()
{
    // The store starts in the same empty state that reset gives: no type, no slots and no image.
    reset();
}

ObjectBankStore::~ObjectBankStore()
{
    release();
}

//==============================================================================
void ObjectBankStore::indexImage (int newTypeCode, const juce::MemoryBlock& image, int count)
{
    indexImage (newTypeCode, image.getData(), image.getSize(), count);
}

void ObjectBankStore::indexImage (int newTypeCode, const void* imageData, size_t imageSize, int count)
{
    // Unknown types and images too large for int offsets are dropped before any copy is made,
    // which leaves the store as it was.
    if (findObjectTypeInfo (newTypeCode) == nullptr || imageSize > (size_t) std::numeric_limits<int>::max() - 64)
        return;

    juce::MemoryBlock image;

    // A null or empty source gives an empty image. That image still goes through indexing, so the
    // type and slot count are set and every offset is 0.
    if (imageData != nullptr && imageSize > 0)
        image.replaceAll (imageData, imageSize);

    indexTakenImage (newTypeCode, image, count);
}

void ObjectBankStore::indexImage (int newTypeCode, juce::MemoryBlock&& image, int count)
{
    // The caller's block is swapped in rather than copied.
    indexTakenImage (newTypeCode, image, count);
}

void ObjectBankStore::indexTakenImage (int newTypeCode, juce::MemoryBlock& image, int count)
{
    // Offsets are 32-bit, so larger images are refused.
    if (image.getSize() > (size_t) std::numeric_limits<int>::max() - 64)
        return;

    const juce::ScopedLock sl (lock);

    // A failed begin, from an unknown type or a negative count, leaves the previous image and
    // index untouched.
    if (! beginIndexing (newTypeCode, count))
        return;

    // beginIndexing has already reset bankBytes, so after the swap the caller's block is empty and
    // the image bytes are never copied.
    bankBytes.swapWith (image);
    indexLocked (count);
}

void ObjectBankStore::indexSharedImage (int newTypeCode, std::shared_ptr<const void> owner,
                                        const void* data, size_t size, int count)
{
    // A null, empty or oversized shared image is indexed as an empty owned image instead, so the
    // type and slot count still change.
    if (data == nullptr || size == 0 || size > (size_t) std::numeric_limits<int>::max() - 64)
    {
        juce::MemoryBlock empty;
        indexTakenImage (newTypeCode, empty, count);
        return;
    }

    const juce::ScopedLock sl (lock);

    if (! beginIndexing (newTypeCode, count))
        return;

    // The bytes are borrowed, not copied. sharedOwner keeps them alive, and a null owner marks an
    // image that indexLocked caches across instances.
    sharedOwner = std::move (owner);
    sharedData = static_cast<const char*> (data);
    sharedSize = size;
    indexLocked (count);
}

bool ObjectBankStore::beginIndexing (int newTypeCode, int count)
{
    auto* info = findObjectTypeInfo (newTypeCode);

    // A type with no markers has no bank.
    if (info == nullptr || count < 0)
        return false;

    recordOffsets.clear();
    bankBytes.reset();
    sharedOwner.reset();
    sharedData = nullptr;
    sharedSize = 0;
    changed = false;

    // Slots are numbered 1..count+1 and entry 0 stays 0; for example, count 3 gives slotCount 4
    // and a table of 5 entries, indexes 0..4.
    slotCount = count + 1;
    // Room for every entry that indexing writes: slots 0 to count + 1.
    recordOffsets.assign ((size_t) count + 2, 0);
    typeCode = newTypeCode;

    // A type with an inner open marker is framed. Framed records use header byte 26 and a length
    // of next + 20 - 68 - start; unframed records use byte 50 and next - 28 - start. Programs read
    // header bytes 30 and 31 either way.
    const bool framed = info->innerOpen != nullptr;
    headerByteA      = newTypeCode == ObjectType::program ? 30 : (framed ? 26 : 50);
    headerByteB      = newTypeCode == ObjectType::program ? 31 : (framed ? 26 : 50);
    lengthAddend     = framed ? 20 : 0;
    lengthSubtrahend = framed ? 68 : 28;
    headerSize       = info->headerSize;
    markerLength     = 14;
    // The 10 marker bytes are followed by room for four digits (14 bytes in all), zero-filled here
    // and written per slot by searchOffsets.
    markerBytes.replaceAll (info->slotMarker, 10);
    markerBytes.setSize (14, true);
    return true;
}

namespace
{
    /** Offsets found in images that live as long as the process (the embedded factory images):
        every later instance takes them without searching the image again. */
    struct StaticImageIndex
    {
        const char* data;
        size_t size;
        int typeCode, count;
        std::vector<int> offsets;
        // Where the search ended; it is restored together with the offsets so that state matches a
        // fresh search.
        int searchPosition;
    };

    // Guards staticIndexes, which every store in the process shares; entries are only ever
    // appended.
    std::mutex staticIndexLock;
    std::vector<StaticImageIndex> staticIndexes;
}

void ObjectBankStore::indexLocked (int count)
{
    // Only borrowed images without an owner use the cache, and a hit needs the same address, size,
    // type and count.
    const bool lastsForever = sharedData != nullptr && sharedOwner == nullptr;

    if (lastsForever)
    {
        const std::lock_guard<std::mutex> guard (staticIndexLock);

        for (auto& known : staticIndexes)
        {
            if (known.data == sharedData && known.size == sharedSize && known.typeCode == typeCode && known.count == count)
            {
                recordOffsets = known.offsets;
                searchPosition = known.searchPosition;
                searchEnd = (int) sharedSize;
                return;
            }
        }
    }

    searchOffsets (count);

    if (lastsForever)
    {
        const std::lock_guard<std::mutex> guard (staticIndexLock);
        // The entry is appended after the search, and later lookups take the first matching entry.
        staticIndexes.push_back ({ sharedData, sharedSize, typeCode, count, recordOffsets, searchPosition });
    }
}

void ObjectBankStore::searchOffsets (int count)
{
    auto* info = findObjectTypeInfo (typeCode);
    // searchPosition restarts at 0 and only moves forward, so each slot's record must start after
    // the previous slot's header.
    searchEnd = (int) imageSize();
    searchPosition = 0;

    // One pass collects every numbered open marker of this type; each slot then takes the first
    // of its own markers at or after the search position, exactly as a forward search per slot
    // would, but a damaged image costs no more than a good one.
    std::vector<std::pair<int, int>> found; // slot number, position
    auto* data = imageData();
    const std::boyer_moore_horspool_searcher<const char*> searcher (info->slotMarker, info->slotMarker + 10);
    auto* end = data + searchEnd;

    for (auto* p = data; p < end;)
    {
        // The Boyer-Moore-Horspool searcher finds the next 10-byte marker. The scan resumes one
        // byte past each hit, so overlapping markers are still found.
        auto hit = std::search (p, end, searcher);

        // A marker too close to the end to hold its four digits ends the scan.
        if (hit == end || end - hit < markerLength)
            break;

        int number = 0;
        bool digits = true;

        // All four bytes after the marker must be decimal digits; for example, '0012' gives 12,
        // and any non-digit rejects the hit.
        for (int i = 10; i < 14; ++i)
        {
            if (hit[i] < '0' || hit[i] > '9')
                digits = false;
            else
                number = number * 10 + (hit[i] - '0');
        }

        // "0000" is never written for a slot; the leading-zero form is the only one searched.
        if (digits && number >= 1 && number <= count + 1)
            found.emplace_back (number, (int) (hit - data));

        p = hit + 1;
    }

    // A stable sort by slot number keeps each slot's hits in image order, which the lower_bound
    // below needs.
    std::stable_sort (found.begin(), found.end(),
                      [] (const auto& a, const auto& b) { return a.first < b.first; });

    auto next = found.begin();

    for (int n = 1; n <= count + 1; ++n)
    {
        // markerBytes is left holding the full marker of the last slot handled; the matching
        // itself uses the collected hits.
        auto* digitsOut = static_cast<char*> (markerBytes.getData()) + 10;
        auto text = BankMarkers::slotDigits (n);
        std::memcpy (digitsOut, text.data(), 4);

        recordOffsets[(size_t) n] = 0;

        // Hits for lower slot numbers that were never taken are passed over.
        while (next != found.end() && next->first < n)
            ++next;

        auto rangeEnd = next;

        while (rangeEnd != found.end() && rangeEnd->first == n)
            ++rangeEnd;

        // Takes slot n's first hit at or after searchPosition and ignores earlier ones. For
        // example, with headerSize 16, a slot 1 hit at 40 gives offset 56, so slot 2 needs a hit
        // at 56 or later.
        auto hit = std::lower_bound (next, rangeEnd, searchPosition,
                                     [] (const auto& e, int pos) { return e.second < pos; });

        if (hit != rangeEnd)
        {
            searchPosition = hit->second + headerSize;
            // The stored offset points past the header. A slot with no suitable hit keeps 0, which
            // every reader treats as missing.
            recordOffsets[(size_t) n] = searchPosition;
        }

        next = rangeEnd;
    }
}

//==============================================================================
int ObjectBankStore::offsetOf (int slot) const noexcept
{
    // Negative slots and slots past the table read as offset 0, the same as a missing marker.
    if (slot < 0 || (size_t) slot >= recordOffsets.size())
        return 0;

    return recordOffsets[(size_t) slot];
}

int ObjectBankStore::rawSpanOf (int slot) const noexcept
{
    // A slot whose own marker is missing spans nothing, whatever its successor says.
    auto start = offsetOf (slot);
    // When only the successor is missing, its offset is 0 and the span is negative, so the byte
    // readers return nothing.
    return start == 0 ? 0 : offsetOf (slot + 1) - start;
}

int ObjectBankStore::lengthOf (int slot) const noexcept
{
    auto start = offsetOf (slot);

    if (start == 0)
        return 0;

    // The int64 sum cannot overflow. For example, unframed offsets 100 and 228 give a length of
    // 228 - 28 - 100 = 100; a result of 0 or less gives 0.
    auto length = (juce::int64) offsetOf (slot + 1) + lengthAddend - lengthSubtrahend - start;
    return length > 0 ? (int) length : 0;
}

int ObjectBankStore::byteAt (int slot, int position) const noexcept
{
    // Byte reads need at least 50 bytes between this offset and the next, so shorter slots read 0
    // at every position.
    if (rawSpanOf (slot) < 50)
        return 0;

    auto index = (juce::int64) offsetOf (slot) + position;

    if (index < 0 || index >= (juce::int64) imageSize())
        return 0;

    return (int) reinterpret_cast<const juce::uint8*> (imageData())[index];
}

int ObjectBankStore::getRecordLength (int slot) const
{
    const juce::ScopedLock sl (lock);
    return lengthOf (slot);
}

bool ObjectBankStore::isSlotUsed (int slot) const
{
    // Lengths of 20 or less count as empty; listSlots uses the same threshold.
    return getRecordLength (slot) > 20;
}

int ObjectBankStore::getRecordOffset (int slot) const
{
    const juce::ScopedLock sl (lock);
    // Gives -1 for lengths under 21 instead of an offset.
    return lengthOf (slot) < 21 ? -1 : offsetOf (slot);
}

int ObjectBankStore::getRecordByte (int slot, int position) const
{
    const juce::ScopedLock sl (lock);
    return byteAt (slot, position);
}

int ObjectBankStore::getHeaderByteA (int slot) const
{
    const juce::ScopedLock sl (lock);
    // Header bytes are sign-extended; for example, a stored 0xFE reads as -2.
    return (int) (juce::int8) byteAt (slot, headerByteA);
}

int ObjectBankStore::getHeaderByteB (int slot) const
{
    const juce::ScopedLock sl (lock);
    return (int) (juce::int8) byteAt (slot, headerByteB);
}

juce::String ObjectBankStore::getRecordName (int slot) const
{
    const juce::ScopedLock sl (lock);

    // A name needs a length over 24. Zero bytes and bytes above 127 in the first 20 are dropped
    // rather than replaced, so the name may be shorter than 20 characters.
    if (lengthOf (slot) <= 24)
        return {};

    auto start = (size_t) offsetOf (slot);

    if (start + 20 > imageSize())
        return {};

    auto* bytes = reinterpret_cast<const juce::uint8*> (imageData()) + start;
    juce::String name;

    for (int i = 0; i < 20; ++i)
        if (bytes[i] != 0 && bytes[i] <= 127)
            name += (juce::juce_wchar) bytes[i];

    return name;
}

juce::String ObjectBankStore::getCategoryText (int slot) const
{
    const juce::ScopedLock sl (lock);

    // Only program banks have category text, taken from header byte A (byte 30 for programs) read
    // as signed.
    if (typeCode != ObjectType::program || lengthOf (slot) <= 23)
        return {};

    return getCategoryName ((int) (juce::int8) byteAt (slot, headerByteA));
}

juce::MemoryBlock ObjectBankStore::extractRecord (int slot) const
{
    const juce::ScopedLock sl (lock);

    auto length = lengthOf (slot);

    // Records under 24 bytes come back empty. Longer ones start zero-filled, so a record reaching
    // past the image's end is padded with zeros.
    if (length < 24)
        return {};

    juce::MemoryBlock record ((size_t) length, true);
    auto start = (size_t) offsetOf (slot);

    if (start < imageSize())
        record.copyFrom (imageData() + start, 0, std::min ((size_t) length, imageSize() - start));

    return record;
}

juce::MemoryBlock ObjectBankStore::extractBytes (int slot, int position, int size) const
{
    const juce::ScopedLock sl (lock);

    // The bounds are the raw span (over 19) and the image size, not the record's length; a range
    // running past the image gives an empty block.
    if (rawSpanOf (slot) <= 19 || size <= 0)
        return {};

    auto from = (juce::int64) offsetOf (slot) + position;

    if (from < 0 || from + size > (juce::int64) imageSize())
        return {};

    return juce::MemoryBlock (imageData() + from, (size_t) size);
}

juce::Array<int> ObjectBankStore::listSlots (int mode, int argument) const
{
    const juce::ScopedLock sl (lock);

    juce::Array<int> slots;
    // Visits first..last inclusive and keeps each slot that accept passes.
    auto add = [&] (int first, int last, const std::function<bool (int)>& accept)
    {
        for (int n = first; n <= last; ++n)
            if (accept (n))
                slots.add (n);
    };
    auto used = [this] (int n) { return lengthOf (n) > 20; };
    auto any  = [] (int)       { return true; };

    switch (mode)
    {
        // Mode 0 lists slots 1..slotCount. Mode 1 lists used slots up to 4095 for argument 0, used
        // slots from 4096 for argument 1, and every slot from 4096 for argument 100. Mode 2 lists
        // slots 0..slotCount-1 whose signed header byte A equals argument. Mode 4 lists used
        // slots, and any other mode gives an empty list.
        case 0:  add (1, slotCount, any); break;
        case 1:
            if (argument == 0)        add (1, std::min (4095, slotCount), used);
            else if (argument == 1)   add (4096, slotCount, used);
            else if (argument == 100) add (4096, slotCount, any);
            break;
        case 2:
            add (0, slotCount - 1, [this, argument] (int n) { return (int) (juce::int8) byteAt (n, headerByteA) == argument; });
            break;
        case 4:  add (1, slotCount, used); break;
        default: break;
    }

    return slots;
}

//==============================================================================
void ObjectBankStore::deleteLocked (int slot)
{
    auto length = lengthOf (slot);

    // A zero length leaves the image alone, so a missing slot never forces an owned copy.
    if (length < 1)
        return;

    makeOwnCopy();
    changed = true;
    // Removes length bytes at the slot's offset and pulls every later nonzero offset back by the
    // same amount.
    bankBytes.removeSection ((size_t) offsetOf (slot), (size_t) length);
    shiftLocked (slot + 1, -length);
}

void ObjectBankStore::shiftLocked (int slot, int delta) noexcept
{
    // Zero offsets mark missing slots and are skipped, so they stay missing.
    for (auto n = (size_t) std::max (0, slot); n < recordOffsets.size(); ++n)
        if (recordOffsets[n] != 0)
            recordOffsets[n] += delta;
}

void ObjectBankStore::deleteRecord (int slot)
{
    const juce::ScopedLock sl (lock);
    deleteLocked (slot);
}

void ObjectBankStore::replaceRecord (int slot, const juce::MemoryBlock& bytes)
{
    const juce::ScopedLock sl (lock);

    // Without its successor's marker a slot's record could never be read back or removed
    // again, so such a slot (and one without its own marker) is left alone.
    if (offsetOf (slot) == 0 || offsetOf (slot + 1) == 0
         || bytes.getSize() + imageSize() > (size_t) std::numeric_limits<int>::max() - 64)
        return;

    // deleteLocked copies only when the slot has a length, so this earlier call makes sure the
    // insert below writes into bankBytes even when nothing is deleted.
    makeOwnCopy();
    changed = true;
    deleteLocked (slot);

    // The delete shifted only later slots, so this slot's offset is unchanged and the new bytes go
    // where the old ones began.
    auto start = (size_t) offsetOf (slot);
    bankBytes.insert (bytes.getData(), bytes.getSize(), start);
    shiftLocked (slot + 1, (int) bytes.getSize());
}

void ObjectBankStore::replaceRecordParts (int slot, const juce::MemoryBlock& body, const juce::MemoryBlock& head)
{
    // The head goes first and the body follows it.
    juce::MemoryBlock joined (head);
    joined.append (body.getData(), body.getSize());
    replaceRecord (slot, joined);
}

void ObjectBankStore::shiftOffsetsFrom (int slot, int delta)
{
    const juce::ScopedLock sl (lock);
    shiftLocked (slot, delta);
}

//==============================================================================
void ObjectBankStore::reset()
{
    const juce::ScopedLock sl (lock);

    // Clears the state but keeps the offset vector's capacity; release is the call that frees it.
    bankBytes.reset();
    sharedOwner.reset();
    sharedData = nullptr;
    sharedSize = 0;
    changed = false;
    typeCode = 0;
    recordOffsets.clear();
    searchEnd = 0;
    markerBytes.reset();
    markerLength = 14;
    searchPosition = 0;
    slotCount = 0;
    headerByteA = headerByteB = 0;
    lengthAddend = lengthSubtrahend = 0;
    headerSize = 0;
}

void ObjectBankStore::release()
{
    const juce::ScopedLock sl (lock);

    bankBytes.reset();
    sharedOwner.reset();
    sharedData = nullptr;
    sharedSize = 0;
    // Swapping with an empty vector frees the table's storage, which clear would keep.
    std::vector<int>().swap (recordOffsets);
    markerBytes.reset();
}

int ObjectBankStore::getTypeCode() const
{
    const juce::ScopedLock sl (lock);
    return typeCode;
}

int ObjectBankStore::getSlotCount() const
{
    const juce::ScopedLock sl (lock);
    return slotCount;
}

juce::MemoryBlock ObjectBankStore::getImage() const
{
    const juce::ScopedLock sl (lock);
    // A borrowed image is copied into a new block, so callers never receive the borrowed bytes.
    return sharedData != nullptr ? juce::MemoryBlock (sharedData, sharedSize) : bankBytes;
}

size_t ObjectBankStore::getImageSize() const
{
    const juce::ScopedLock sl (lock);
    return imageSize();
}

bool ObjectBankStore::hasChanged() const
{
    const juce::ScopedLock sl (lock);
    return changed;
}

void ObjectBankStore::markSaved()
{
    const juce::ScopedLock sl (lock);
    changed = false;
}

bool ObjectBankStore::isReadingSharedImage() const
{
    const juce::ScopedLock sl (lock);
    return sharedData != nullptr;
}

int ObjectBankStore::countIndexedSlots() const
{
    const juce::ScopedLock sl (lock);
    int count = 0;

    // Counts slots 1..slotCount-1 that have an offset; entry slotCount (count + 1) is not
    // included.
    for (int n = 1; n < slotCount; ++n)
        count += recordOffsets[(size_t) n] != 0 ? 1 : 0;

    return count;
}

const char* ObjectBankStore::imageData() const noexcept
{
    return sharedData != nullptr ? sharedData : static_cast<const char*> (bankBytes.getData());
}

size_t ObjectBankStore::imageSize() const noexcept
{
    return sharedData != nullptr ? sharedSize : bankBytes.getSize();
}

void ObjectBankStore::makeOwnCopy()
{
    if (sharedData == nullptr)
        return;

    // The bytes are copied before the owner is dropped, because dropping it may free them.
    bankBytes.replaceAll (sharedData, sharedSize);
    sharedOwner.reset();
    sharedData = nullptr;
    sharedSize = 0;
}

//==============================================================================
void encodeObjectName (const juce::String& name, juce::MemoryBlock& block)
{
    // The block is resized to 18 bytes, and any bytes the resize adds are zero.
    block.setSize (18, true);

    auto padded = name;

    // Short names are padded with spaces to 16 characters; only the first 16 of a longer name are
    // used.
    while (padded.length() < 16)
        padded << ' ';

    auto* bytes = static_cast<juce::uint8*> (block.getData());
    auto chars = padded.getCharPointer();

    for (int i = 0; i < 16; ++i)
    {
        // Printable ASCII only: any other code inside a frame could end or corrupt it.
        auto c = chars.getAndAdvance();
        bytes[i] = (c >= 32 && c <= 126) ? (juce::uint8) c : (juce::uint8) ' ';
    }
}

juce::MemoryBlock sliceMemoryBlock (const juce::MemoryBlock& source, int index, int size)
{
    // A range that is empty or not wholly inside source gives an empty block rather than a partial
    // slice.
    if (source.isEmpty() || index < 0 || size <= 0 || (size_t) index + (size_t) size > source.getSize())
        return {};

    return juce::MemoryBlock (static_cast<const char*> (source.getData()) + index, (size_t) size);
}

void spliceMemoryBlock (juce::MemoryBlock& block, int position, int count, const juce::MemoryBlock& insert)
{
    auto size = (int) block.getSize();
    // Position and count are clamped; for example, on a 10-byte block, position 8 with count 5
    // removes only bytes 8 and 9 before inserting.
    position = juce::jlimit (0, size, position);
    count = juce::jlimit (0, size - position, count);

    block.removeSection ((size_t) position, (size_t) count);
    block.insert (insert.getData(), insert.getSize(), (size_t) position);
}
