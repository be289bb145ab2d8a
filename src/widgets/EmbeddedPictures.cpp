#include "widgets/EmbeddedPictures.h"
#include "widgets/PictureFormat.h"

#include <algorithm>
#include <cstring>

int EmbeddedPictures::getNumPictures() noexcept
{
    return tableSize;
}

const EmbeddedPictures::Entry& EmbeddedPictures::getEntry (int index) noexcept
{
    jassert (index >= 0 && index < tableSize);
    return table[juce::jlimit (0, tableSize - 1, index)];
}

const EmbeddedPictures::Entry* EmbeddedPictures::find (juce::StringRef name) noexcept
{
    // the generator lists the pictures sorted by name, byte by byte
    const auto* end = table + tableSize;
    const auto* entry = std::lower_bound (table, end, name, [] (const Entry& e, juce::StringRef n)
    {
        return std::strcmp (e.name, n.text.getAddress()) < 0;
    });

    return entry != end && std::strcmp (entry->name, name.text.getAddress()) == 0 ? entry : nullptr;
}

juce::Image EmbeddedPictures::load (juce::StringRef name)
{
    if (auto* entry = find (name))
    {
        const auto key = (juce::int64) (juce::pointer_sized_int) entry->data;
        auto image = juce::ImageCache::getFromHashCode (key);

        if (image.isNull())
        {
            image = decode (entry->data, (size_t) *entry->size);
            juce::ImageCache::addImageToCache (image, key);
        }

        return image;
    }

    // a picture name that the descriptions do not list
    jassertfalse;
    return {};
}

juce::Image EmbeddedPictures::decode (const void* data, size_t size)
{
    PictureFormat::Header header;

    if (! PictureFormat::readHeader (data, size, header))
        return {};

    // stored in the byte order of the renderer's pixels on little-endian machines
    static_assert (! juce::ByteOrder::isBigEndian(), "pictures are stored as B, G, R, A bytes");

    juce::Image image (juce::Image::ARGB, (int) header.width, (int) header.height, false);

    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        if (pixels.pixelStride != 4 || ! PictureFormat::decode (data, size, pixels.data, (size_t) pixels.lineStride))
            return {};
    }

    return image;
}
