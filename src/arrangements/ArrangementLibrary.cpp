#include "arrangements/ArrangementLibrary.h"
#include "arrangements/LibraryItem.h"
#include "arrangements/PlugBank.h"
#include "arrangements/StateChunks.h"
#include "plugin/DataFolder.h"

#include <cstring>
#include <limits>

juce::MemoryBlock encodeBase128Count (int value)
{
    juce::MemoryBlock field ((size_t) ArrangementLibrary::countFieldSize, true);
    auto* b = static_cast<juce::uint8*> (field.getData());
    auto v = (juce::uint32) juce::jmax (0, value);

    for (int i = 0; i < ArrangementLibrary::countFieldSize; ++i, v /= 128)
        b[i] = (juce::uint8) (v % 128);

    return field;
}

int decodeBase128Count (const juce::MemoryBlock& image, int position)
{
    if (position < 0 || (size_t) position + ArrangementLibrary::countFieldSize > image.getSize())
        return 0;

    const auto* b = static_cast<const juce::uint8*> (image.getData()) + position;
    juce::uint64 value = 0;

    // Read from the most significant digit; five digits already exceed 31 bits, so the
    // running value is checked before every step and never overflows.
    for (int i = ArrangementLibrary::countFieldSize; --i >= 0;)
    {
        if (b[i] > 127 || value > (juce::uint64) std::numeric_limits<int>::max())
            return -1;

        value = value * 128 + b[i];
    }

    return value > (juce::uint64) std::numeric_limits<int>::max() ? -1 : (int) value;
}

juce::MemoryBlock defaultLibraryImage()
{
    const char* const names[] = { "EDM", "Hip Hop", "Rock" };
    const int numItems = (int) juce::numElementsInArray (names);

    auto image = encodeBase128Count (numItems);

    for (int i = 0; i < numItems; ++i)
    {
        auto record = PlugBank::makeDefaultRecord (i);
        std::memset (record.getData(), '-', PlugBank::nameLength);

        // A whole SettingsChunk of this plug-in, so that applying the item sets its arrangement.
        juce::MemoryBlock chunk;
        StateChunks::appendSettingsChunk (chunk, record);

        const auto item = makeLibraryItem (chunk, names[i]);
        image.append (encodeBase128Count ((int) item.getSize()).getData(), ArrangementLibrary::countFieldSize);
        image.append (item.getData(), item.getSize());
    }

    return image;
}

juce::File libraryFile()
{
    return defaultLibraryFile();
}

ArrangementLibrary::ArrangementLibrary() = default;
ArrangementLibrary::~ArrangementLibrary() = default;

const juce::MemoryBlock& ArrangementLibrary::getItem (int index) const
{
    static const juce::MemoryBlock none;
    const auto* item = items[index];
    return item != nullptr ? *item : none;
}

void ArrangementLibrary::addItem (const juce::String& name, const juce::MemoryBlock& chunk)
{
    items.add (new juce::MemoryBlock (makeLibraryItem (chunk, name)));
    modified = true;
}

void ArrangementLibrary::appendItem (const juce::MemoryBlock& item)
{
    items.add (new juce::MemoryBlock (item));
    modified = true;
}

int ArrangementLibrary::indexOf (const juce::MemoryBlock& item) const
{
    // Compared by hand: MemoryBlock's own comparison hands memcmp the null data of an empty block.
    for (int i = 0; i < items.size(); ++i)
    {
        const auto& candidate = *items.getUnchecked (i);

        if (candidate.getSize() == item.getSize()
             && (item.isEmpty() || std::memcmp (candidate.getData(), item.getData(), item.getSize()) == 0))
            return i;
    }

    return -1;
}

void ArrangementLibrary::copyFrom (const ArrangementLibrary& other)
{
    if (&other == this)
        return;

    items.clear();

    for (auto* item : other.items)
        items.add (new juce::MemoryBlock (*item));

    numDamaged = other.numDamaged;
    modified = other.modified;
}

void ArrangementLibrary::renameItem (int index, const juce::String& name)
{
    if (auto* item = items[index])
    {
        setLibraryItemName (*item, name);
        modified = true;
    }
}

void ArrangementLibrary::removeItem (int index)
{
    if (juce::isPositiveAndBelow (index, items.size()))
    {
        items.remove (index);
        modified = true;
    }
}

void ArrangementLibrary::clear()
{
    items.clear();
    modified = true;
}

juce::MemoryBlock ArrangementLibrary::buildLibraryBlob() const
{
    juce::MemoryBlock image;

    if (items.isEmpty())
        return image;

    image.append (encodeBase128Count (items.size()).getData(), countFieldSize);

    // An empty item keeps its size field (0): a reader then finds every item it is told of.
    for (auto* item : items)
    {
        image.append (encodeBase128Count ((int) item->getSize()).getData(), countFieldSize);
        image.append (item->getData(), item->getSize());
    }

    return image;
}

bool ArrangementLibrary::parseItems (const juce::MemoryBlock& image, Writer writer, juce::OwnedArray<juce::MemoryBlock>& result, int& numCut)
{
    const auto imageSize = (juce::int64) image.getSize();
    const auto count = decodeBase128Count (image, 0);
    numCut = 0;

    if (imageSize < 12 || imageSize > std::numeric_limits<int>::max() || count < 1 || count > maxItems)
        return false;

    juce::int64 position = countFieldSize;

    for (int i = 0; i < count; ++i)
    {
        if (position == imageSize)
        {
            // This version gives every item its size field: its own image ending here was
            // cut short.
            if (writer == Writer::thisVersion)
            {
                numCut = count - i;
                break;
            }

            // Older writers left empty items out at the end, counted but without a size
            // field. A count beyond the size fields the image has room for marks a damaged
            // file: it is refused before anything is allocated.
            if (count > (imageSize - countFieldSize + countFieldSize - 1) / countFieldSize)
                return false;

            for (; i < count; ++i)
                result.add (new juce::MemoryBlock());

            break;
        }

        // A size field or bytes running past the end: the file was cut short here, and
        // nothing from here on is whole.
        if (position + countFieldSize > imageSize)
        {
            numCut = count - i;
            break;
        }

        const auto itemSize = decodeBase128Count (image, (int) position);

        if (itemSize < 0 || itemSize > maxItemSize)
            return false;

        const auto start = position + countFieldSize;

        if (start + itemSize > imageSize)
        {
            numCut = count - i;
            break;
        }

        auto* item = result.add (new juce::MemoryBlock ((size_t) itemSize));

        if (itemSize > 0)
            item->copyFrom (static_cast<const char*> (image.getData()) + start, 0, (size_t) itemSize);

        position = start + itemSize;
    }

    return true;
}

ArrangementLibrary::ReadResult ArrangementLibrary::readImage (const juce::MemoryBlock& image, Writer writer)
{
    juce::OwnedArray<juce::MemoryBlock> parsed;
    int numCut = 0;

    if (! parseItems (image, writer, parsed, numCut))
        return ReadResult::notALibrary;

    if (parsed.isEmpty())
        return ReadResult::cutShort;

    items.swapWith (parsed);
    numDamaged = numCut;
    modified = true;
    return ReadResult::loaded;
}

bool ArrangementLibrary::parseLibraryBlob (const juce::MemoryBlock& image, Writer writer)
{
    return readImage (image, writer) == ReadResult::loaded;
}

bool ArrangementLibrary::loadLibraryFile (const juce::File& file)
{
    return readLibraryFile (file) != ReadResult::missing;
}

ArrangementLibrary::ReadResult ArrangementLibrary::readLibraryFile (const juce::File& file)
{
    if (file == juce::File() || ! file.existsAsFile())
        return ReadResult::missing;

    juce::MemoryBlock image;

    if (! file.loadFileAsData (image))
        return ReadResult::unreadable;

    if (image.getSize() >= (size_t) countFieldSize && decodeBase128Count (image, 0) == 0)
    {
        items.clear();
        numDamaged = 0;
        modified = false;
        return ReadResult::loaded;
    }

    const auto result = readImage (image, Writer::anyVersion);

    if (result == ReadResult::loaded)
        modified = false;

    return result;
}

void ArrangementLibrary::loadLibraryOrDefault (const juce::File& file)
{
    // An existing file that is no library leaves the library empty; the defaults are
    // only for a first start.
    if (! loadLibraryFile (file))
        parseLibraryBlob (defaultLibraryImage());

    modified = false;
}

bool ArrangementLibrary::saveLibraryFile (const juce::File& file)
{
    if (items.isEmpty())
        return false;

    const auto image = buildLibraryBlob();

    if (image.getSize() < (size_t) countFieldSize || ! saveMemoryBlockToFile (image, file))
        return false;

    numDamaged = 0;
    modified = false;
    return true;
}

bool ArrangementLibrary::writeLibraryFile (const juce::File& file)
{
    if (! items.isEmpty())
        return saveLibraryFile (file);

    if (! saveMemoryBlockToFile (encodeBase128Count (0), file))
        return false;

    numDamaged = 0;
    modified = false;
    return true;
}
