#pragma once

#include <juce_graphics/juce_graphics.h>

/** Images for the big pictures a page keeps (backgrounds, stretched pictures, list images).

    A page's first paint touches a few megabytes of fresh memory, and the system maps fresh
    memory one 4 KB page at a time, each with a fault that can cost several microseconds. A
    picture of three quarters of a megabyte or more is therefore put in memory the system may
    map in 2 MB pages where it offers them (Linux's transparent huge pages): one fault instead
    of 512. Each 2 MB the picture fills at least that much of gets such a page, the rest small
    ones. Smaller pictures, and systems without such pages, get the framework's own images. The
    pixels drawn are the same either way.
*/
class PictureMemory
{
public:
    /** A new image of this format and size; clear fills it with zeros. */
    static juce::Image make (juce::Image::PixelFormat format, int width, int height, bool clear);

    /** True if the image's pixels lie in memory made for large pages. */
    static bool isInLargePages (const juce::Image& image);

    /** Pictures of at least this many bytes go in large pages. */
    static constexpr size_t largePictureBytes = 768u * 1024u;
};
