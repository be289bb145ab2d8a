#pragma once

#include <juce_graphics/juce_graphics.h>

/** The pictures carried in the plug-in's read-only data: PNG files drawn at build time from the
    descriptions in resources/pictures/ and listed in a generated table.

    Pictures are loaded through the framework's image cache (keyed by the data's address), so a
    picture that several holders use is decoded once. The generator's own PNG form is decoded
    by a short path of our own (the general reader costs as much as the rest of opening the
    editor); any other PNG goes through the framework's reader.

    To add a picture, add a line to a description file in resources/pictures/ (a widget may
    bring a file of its own; every *.txt there is read) and load it here by its name.
*/
class EmbeddedPictures
{
public:
    struct Entry
    {
        const char* name;
        const unsigned char* data;
        const unsigned long long* size;
        int width, height;
        int frames, frameWidth, pitch;      // a filmstrip's frame n starts at x = n * pitch
    };

    static int getNumPictures() noexcept;
    static const Entry& getEntry (int index) noexcept;

    /** The entry of the picture with this name, or nullptr. */
    static const Entry* find (juce::StringRef name) noexcept;

    /** The decoded picture (from the image cache); an invalid image if there is no such picture. */
    static juce::Image load (juce::StringRef name);

    /** Decodes PNG data of the form the picture generator writes (8-bit RGBA, not interlaced,
        every row unfiltered) straight into an image, several times faster than the general PNG
        reader; an invalid image for any other or damaged data. */
    static juce::Image decodeGeneratedPng (const void* data, size_t size);

    /** Filled in by the generated table. */
    static const Entry table[];
    static const int tableSize;
};
