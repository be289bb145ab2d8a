#pragma once

#include "widgets/EmbeddedPictures.h"

#include <gtest/gtest.h>

#include <vector>

/** A table of the embedded pictures a part of the editor draws from, checked in one place. */
namespace PictureTable
{
    struct ListedPicture
    {
        const char* name;
        int width, height, frames, frameWidth, pitch;
    };

    /** A single picture: one frame as wide as the picture. */
    inline ListedPicture single (const char* name, int width, int height)
    {
        return { name, width, height, 1, width, width };
    }

    /** Each listed picture exists, has its size and filmstrip layout, and loads at that size. */
    inline void expectPictures (const std::vector<ListedPicture>& listed)
    {
        for (const auto& l : listed)
        {
            SCOPED_TRACE (l.name);
            const auto* entry = EmbeddedPictures::find (l.name);
            ASSERT_NE (entry, nullptr);
            EXPECT_EQ (entry->width, l.width);
            EXPECT_EQ (entry->height, l.height);
            EXPECT_EQ (entry->frames, l.frames);
            EXPECT_EQ (entry->frameWidth, l.frameWidth);
            EXPECT_EQ (entry->pitch, l.pitch);

            const auto image = EmbeddedPictures::load (l.name);
            ASSERT_TRUE (image.isValid());
            EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (l.width, l.height));
        }
    }
}
