#pragma once

#include <juce_graphics/juce_graphics.h>

#include "PictureNames.h"       // generated with the pictures

/** The pictures carried in the plug-in's read-only data: drawn at build time from the
    descriptions in resources/pictures/, stored in our own form (see PictureFormat) and listed in
    a generated table.

    Pictures are kept in the framework's image cache (keyed by the data's address), so a picture
    that several holders use is decoded once.

    To add a picture, add a line to a description file in resources/pictures/ (a widget may
    bring a file of its own; every *.txt there is read) and load it here by its name, given as
    the generated constant (PictureNames::woodSide), so that a misspelt name does not compile.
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

    /** The cell at column, row of a sheet described with cells=WxH, which is embedded cell by
        cell (named <sheet>.<column>.<row>) so that only the cell drawn is decoded; from the
        image cache. Cells at the sheet's right and bottom edges hold what is left of it there;
        an invalid image for a cell off the sheet. */
    static juce::Image loadCell (juce::StringRef sheetName, int column, int row);

    /** A picture in the embedded form decoded into a new image; an invalid image when the data
        is not a whole picture of that form. */
    static juce::Image decode (const void* data, size_t size);

    /** Filled in by the generated table. */
    static const Entry table[];
    static const int tableSize;

private:
    static juce::Image loadEntry (const Entry&);
};
