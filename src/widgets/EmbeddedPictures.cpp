/*
 * Looks embedded pictures up by name in a table sorted by name and turns their data into images
 * held in the framework's image cache under the data's address. Data that already holds raw pixels
 * is wrapped by StoredPixels without copying. Anything else is decoded by PictureFormat into
 * memory from PictureMemory. loadCell builds a cell's name and goes through the same lookup.
 */
#include "widgets/EmbeddedPictures.h"
#include "widgets/PictureFormat.h"
#include "widgets/PictureMemory.h"

#include <algorithm>
#include <cstring>

namespace
{
    /** The pixels of a stored picture, drawn straight from the read-only data; the first
        write makes them a copy of their own. */
    class StoredPixels  : public juce::ImagePixelData
    {
    public:
        StoredPixels (const juce::uint8* data, int w, int h)
            : ImagePixelData (juce::Image::ARGB, w, h), pixels (data)
        {
        }

        std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
        {
            sendDataChangeMessage();
            return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
        }

        // The first writable request copies the whole picture into copy. From then on every
        // request, read-only ones included, points into the copy, so the read-only data is never
        // written.
        void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
        {
            if (mode != juce::Image::BitmapData::readOnly && copy == nullptr)
            {
                copy.malloc (getSize());
                std::memcpy (copy, pixels, getSize());
            }

            // The byte offset of pixel (x, y) at 4 bytes a pixel. For example, x 3, y 2 of a
            // 10-wide picture is 12 + 80 = 92; size is whatever remains after that offset.
            const auto offset = (size_t) x * 4 + (size_t) y * (size_t) lineStride();
            bitmap.data = (copy != nullptr ? copy.get() : const_cast<juce::uint8*> (pixels)) + offset;
            bitmap.size = getSize() - offset;
            bitmap.pixelFormat = pixelFormat;
            bitmap.lineStride = lineStride();
            bitmap.pixelStride = 4;

            if (mode != juce::Image::BitmapData::readOnly)
                sendDataChangeMessage();
        }

        // Returns an ordinary software image with pixels of its own, copied row by row.
        ImagePixelData::Ptr clone() override
        {
            juce::Image image (juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
            const juce::Image::BitmapData dest (image, juce::Image::BitmapData::writeOnly);
            const juce::Image::BitmapData source (juce::Image (*this), juce::Image::BitmapData::readOnly);

            for (int row = 0; row < height; ++row)
                std::memcpy (dest.getLinePointer (row), source.getLinePointer (row), (size_t) lineStride());

            return image.getPixelData();
        }

        std::unique_ptr<juce::ImageType> createType() const override
        {
            return std::make_unique<juce::SoftwareImageType>();
        }

    private:
        int lineStride() const noexcept     { return width * 4; }
        size_t getSize() const noexcept     { return (size_t) lineStride() * (size_t) height; }

        const juce::uint8* const pixels;
        juce::HeapBlock<juce::uint8> copy;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StoredPixels)
    };
}

int EmbeddedPictures::getNumPictures() noexcept
{
    return tableSize;
}

const EmbeddedPictures::Entry& EmbeddedPictures::getEntry (int index) noexcept
{
    jassert (index >= 0 && index < tableSize);
    // An out-of-range index asserts, and in release builds is clamped to the first or last entry.
    return table[juce::jlimit (0, tableSize - 1, index)];
}

const EmbeddedPictures::Entry* EmbeddedPictures::find (juce::StringRef name) noexcept
{
    // the generator lists the pictures sorted by name, byte by byte
    const auto* end = table + tableSize;
    // A binary search by strcmp, so names are found only while the table stays sorted byte by
    // byte. The equality check then turns the nearest entry into nullptr when the name is absent.
    const auto* entry = std::lower_bound (table, end, name, [] (const Entry& e, juce::StringRef n)
    {
        return std::strcmp (e.name, n.text.getAddress()) < 0;
    });

    return entry != end && std::strcmp (entry->name, name.text.getAddress()) == 0 ? entry : nullptr;
}

juce::Image EmbeddedPictures::load (juce::StringRef name)
{
    if (auto* entry = find (name))
        return loadEntry (*entry);

    // a picture name that the descriptions do not list
    jassertfalse;
    return {};
}

juce::Image EmbeddedPictures::loadCell (juce::StringRef sheetName, int column, int row)
{
    const auto prefix = juce::String (sheetName) + ".";

    // a sheet that the descriptions do not list, or list without cells
    jassert (find (prefix + "0.0") != nullptr);

    if (column < 0 || row < 0)
        return {};

    // Cells are named <sheet>.<column>.<row>: sheet "tiles", column 2, row 1 looks up "tiles.2.1".
    // A column or row past the sheet finds nothing.
    if (auto* entry = find (prefix + juce::String (column) + "." + juce::String (row)))
        return loadEntry (*entry);

    return {};
}

juce::Image EmbeddedPictures::loadEntry (const Entry& entry)
{
    // The data's address is the cache key, so each embedded picture has one cached image however
    // many holders load it.
    const auto key = (juce::int64) (juce::pointer_sized_int) entry.data;
    auto image = juce::ImageCache::getFromHashCode (key);

    if (image.isNull())
    {
        PictureFormat::Header header;

        // Raw stored pixels with a readable header (for the size) are used in place; anything else
        // is decoded into new memory.
        if (auto* stored = PictureFormat::getStoredPixels (entry.data, (size_t) *entry.size);
             stored != nullptr && PictureFormat::readHeader (entry.data, (size_t) *entry.size, header))
            image = juce::Image (*new StoredPixels (stored, (int) header.width, (int) header.height));
        else
            image = decode (entry.data, (size_t) *entry.size);

        juce::ImageCache::addImageToCache (image, key);
    }

    return image;
}

juce::Image EmbeddedPictures::decode (const void* data, size_t size)
{
    PictureFormat::Header header;

    if (! PictureFormat::readHeader (data, size, header))
        return {};

    // stored in the byte order of the renderer's pixels on little-endian machines
    static_assert (! juce::ByteOrder::isBigEndian(), "pictures are stored as B, G, R, A bytes");

    auto image = PictureMemory::make (juce::Image::ARGB, (int) header.width, (int) header.height, false);

    {
        // The inner scope ends the write access before the image is returned. A pixel stride other
        // than 4, or a failed decode, gives an invalid image.
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        if (pixels.pixelStride != 4 || ! PictureFormat::decode (data, size, pixels.data, (size_t) pixels.lineStride))
            return {};
    }

    return image;
}
