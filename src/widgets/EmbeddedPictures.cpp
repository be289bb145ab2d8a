#include "widgets/EmbeddedPictures.h"

namespace
{
    juce::uint32 readBigEndian (const juce::uint8* p) noexcept
    {
        return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
    }
}

juce::Image EmbeddedPictures::decodeGeneratedPng (const void* data, size_t size)
{
    static const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (data == nullptr || size < 8 || std::memcmp (bytes, signature, 8) != 0)
        return {};

    int width = 0, height = 0;
    bool plainRgba = false;
    juce::MemoryBlock compressed;

    for (size_t pos = 8; pos + 12 <= size;)
    {
        const auto length = (size_t) readBigEndian (bytes + pos);

        if (length > size - pos - 12)
            return {};

        const auto* type = bytes + pos + 4;
        const auto* body = bytes + pos + 8;

        if (std::memcmp (type, "IHDR", 4) == 0 && length >= 13)
        {
            width = (int) readBigEndian (body);
            height = (int) readBigEndian (body + 4);
            plainRgba = body[8] == 8 && body[9] == 6 && body[10] == 0 && body[11] == 0 && body[12] == 0;
        }
        else if (std::memcmp (type, "IDAT", 4) == 0)
        {
            compressed.append (body, length);
        }
        else if (std::memcmp (type, "IEND", 4) == 0)
        {
            break;
        }

        pos += length + 12;
    }

    if (! plainRgba || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return {};

    const auto rowBytes = (size_t) width * 4 + 1;
    juce::HeapBlock<juce::uint8> rows (rowBytes * (size_t) height);

    juce::MemoryInputStream source (compressed, false);
    juce::GZIPDecompressorInputStream inflater (&source, false, juce::GZIPDecompressorInputStream::zlibFormat);
    const auto wanted = (int) (rowBytes * (size_t) height);

    if (inflater.read (rows.get(), wanted) != wanted)
        return {};

    juce::Image image (juce::Image::ARGB, width, height, false);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
    {
        const auto* in = rows.get() + rowBytes * (size_t) y;

        // a filtered row is not the generator's form
        if (*in++ != 0)
            return {};

        auto* out = pixels.getLinePointer (y);

        for (int x = 0; x < width; ++x, in += 4, out += pixels.pixelStride)
        {
            auto* pixel = reinterpret_cast<juce::PixelARGB*> (out);
            pixel->setARGB (in[3], in[0], in[1], in[2]);
            pixel->premultiply();
        }
    }

    return image;
}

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
    for (int i = 0; i < tableSize; ++i)
        if (name.text.compare (juce::CharPointer_UTF8 (table[i].name)) == 0)
            return table + i;

    return nullptr;
}

juce::Image EmbeddedPictures::load (juce::StringRef name)
{
    if (auto* entry = find (name))
    {
        // the same key as ImageCache::getFromMemory
        const auto key = (juce::int64) (juce::pointer_sized_int) entry->data;
        auto image = juce::ImageCache::getFromHashCode (key);

        if (image.isValid())
            return image;

        image = decodeGeneratedPng (entry->data, (size_t) *entry->size);

        if (! image.isValid())
            return juce::ImageCache::getFromMemory (entry->data, (int) *entry->size);

        juce::ImageCache::addImageToCache (image, key);
        return image;
    }

    // a picture name that the descriptions do not list
    jassertfalse;
    return {};
}
