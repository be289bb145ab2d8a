#include "widgets/PictureMemory.h"

#include <cstdint>
#include <cstring>

#if JUCE_LINUX
#include <sys/mman.h>

namespace
{
    int pixelStrideOf (juce::Image::PixelFormat format) noexcept
    {
        return format == juce::Image::RGB ? 3 : (format == juce::Image::ARGB ? 4 : 1);
    }

    // the framework's own line stride: whole pixels, rounded up to four bytes
    int lineStrideOf (juce::Image::PixelFormat format, int width) noexcept
    {
        return (pixelStrideOf (format) * juce::jmax (1, width) + 3) & ~3;
    }

    constexpr size_t largePageBytes = 2u << 20;

    constexpr size_t smallPageBytes = 4096;

    /** The bytes to map for a picture: whole large pages, and a last large page only where the
        picture fills enough of it to be worth one; else the rest in small pages. */
    size_t mappedLength (size_t bytes) noexcept
    {
        const auto whole = bytes & ~(largePageBytes - 1);
        const auto rest = bytes - whole;

        if (rest >= PictureMemory::largePictureBytes)
            return whole + largePageBytes;

        return whole + ((rest + smallPageBytes - 1) & ~(smallPageBytes - 1));
    }

    /** Anonymous memory that starts on a large page, so that the system can map each large page
        it spans whole in one piece; zero-filled, as fresh memory is. */
    class LargePageBlock
    {
    public:
        explicit LargePageBlock (size_t bytes)
            : length (mappedLength (bytes))
        {
            // map a large page more than needed, then give back what lies before and after the
            // aligned span
            const auto mapped = length + largePageBytes;
            auto* raw = mmap (nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);

            if (raw == MAP_FAILED)
                return;

            const auto start = reinterpret_cast<std::uintptr_t> (raw);
            const auto aligned = (start + largePageBytes - 1) & ~(std::uintptr_t) (largePageBytes - 1);
            const auto before = (size_t) (aligned - start);
            const auto after = mapped - before - length;

            if (before > 0)
                munmap (raw, before);

            if (after > 0)
                munmap (reinterpret_cast<void*> (aligned + length), after);

            data = reinterpret_cast<juce::uint8*> (aligned);

            // only a hint: without large pages the span is mapped page by page as usual
            madvise (data, length, MADV_HUGEPAGE);
        }

        ~LargePageBlock()
        {
            if (data != nullptr)
                munmap (data, length);
        }

        juce::uint8* get() const noexcept    { return data; }

    private:
        const size_t length;
        juce::uint8* data = nullptr;

        JUCE_DECLARE_NON_COPYABLE (LargePageBlock)
    };

    class LargePagePixels  : public juce::ImagePixelData
    {
    public:
        LargePagePixels (juce::Image::PixelFormat format, int w, int h)
            : ImagePixelData (format, w, h),
              pixelStride (pixelStrideOf (format)),
              lineStride (lineStrideOf (format, w)),
              block ((size_t) lineStride * (size_t) juce::jmax (1, h))
        {
        }

        bool isValid() const noexcept     { return block.get() != nullptr; }

        std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
        {
            sendDataChangeMessage();
            return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
        }

        void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
        {
            const auto offset = (size_t) x * (size_t) pixelStride + (size_t) y * (size_t) lineStride;
            bitmap.data = block.get() + offset;
            bitmap.size = (size_t) height * (size_t) lineStride - offset;
            bitmap.pixelFormat = pixelFormat;
            bitmap.lineStride = lineStride;
            bitmap.pixelStride = pixelStride;

            if (mode != juce::Image::BitmapData::readOnly)
                sendDataChangeMessage();
        }

        ImagePixelData::Ptr clone() override
        {
            auto copy = PictureMemory::make (pixelFormat, width, height, false);
            const juce::Image::BitmapData dest (copy, juce::Image::BitmapData::writeOnly);
            std::memcpy (dest.data, block.get(), (size_t) lineStride * (size_t) height);
            return copy.getPixelData();
        }

        std::unique_ptr<juce::ImageType> createType() const override
        {
            return std::make_unique<juce::SoftwareImageType>();
        }

    private:
        const int pixelStride, lineStride;
        LargePageBlock block;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LargePagePixels)
    };
}
#endif

juce::Image PictureMemory::make (juce::Image::PixelFormat format, int width, int height, bool clear)
{
   #if JUCE_LINUX
    const auto bytes = (size_t) lineStrideOf (format, width) * (size_t) juce::jmax (1, height);

    if (width > 0 && height > 0 && bytes >= largePictureBytes)
    {
        // fresh mapped memory is already zero, so clear costs nothing here
        juce::ImagePixelData::Ptr pixels (new LargePagePixels (format, width, height));

        if (static_cast<LargePagePixels*> (pixels.get())->isValid())
            return juce::Image (pixels);
    }
   #endif

    return juce::Image (format, width, height, clear);
}

bool PictureMemory::isInLargePages (const juce::Image& image)
{
   #if JUCE_LINUX
    return dynamic_cast<const LargePagePixels*> (image.getPixelData()) != nullptr;
   #else
    juce::ignoreUnused (image);
    return false;
   #endif
}
