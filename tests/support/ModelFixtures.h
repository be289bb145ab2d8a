#pragma once

#include "tools/RecordBuilders.h"

#include <juce_core/juce_core.h>

/** Small helpers that turn the shared record builders' bytes into the blocks the model uses. */
namespace ModelFixtures
{
    inline juce::MemoryBlock toBlock (const RecordBuilders::Bytes& bytes)
    {
        return juce::MemoryBlock (bytes.data(), bytes.size());
    }

    /** A record of exactly size bytes: the name padded to 20 bytes, then filler. */
    inline RecordBuilders::Bytes makeSizedRecord (const std::string& name, size_t size, std::uint8_t fill = 0x11)
    {
        RecordBuilders::Bytes r (size, fill);
        auto padded = RecordBuilders::padName (name);
        std::copy (padded.begin(), padded.begin() + (long) std::min<size_t> (20, size), r.begin());
        return r;
    }

    /** Spoils the numbered open marker of a slot so that indexing cannot find it. */
    inline void spoilSlotMarker (RecordBuilders::Bytes& image, const std::string& marker)
    {
        auto at = RecordBuilders::findText (image, marker);

        if (at >= 0)
            image[(size_t) at + 4] = '#';
    }
}
