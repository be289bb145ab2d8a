/*
 * Builds a library blob in memory and times parsing it, once as a sound one-item library and once
 * with the count field claiming far more items than the blob holds.
 */
#include "arrangements/ArrangementLibrary.h"
#include "arrangements/LibraryItem.h"
#include "arrangements/PlugBank.h"
#include "arrangements/StateChunks.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace
{
    juce::MemoryBlock libraryImage (int count)
    {
        juce::MemoryBlock chunk;
        StateChunks::appendSettingsChunk (chunk, PlugBank::makeDefaultRecord (0));
        const auto item = makeLibraryItem (chunk, "One");

        // Layout: base-128 item count, then each item as its base-128 size followed by its bytes;
        // only one item is ever written, whatever the count says.
        auto image = encodeBase128Count (count);
        const auto size = encodeBase128Count ((int) item.getSize());
        image.append (size.getData(), size.getSize());
        image.append (item.getData(), item.getSize());
        return image;
    }

    // Yardstick: a sound one-item library.
    void parseOneItemLibrary (benchmark::State& state)
    {
        const auto image = libraryImage (1);
        ArrangementLibrary lib;

        for (auto _ : state)
            benchmark::DoNotOptimize (lib.parseLibraryBlob (image));
    }

    // A damaged count must be refused from the file's own length, not walked or allocated.
    void refuseLibraryWithHugeCount (benchmark::State& state)
    {
        // With the count at INT_MAX the blob still holds just the one item, so the claimed count
        // is far beyond what its length can carry.
        const auto image = libraryImage (std::numeric_limits<int>::max());
        ArrangementLibrary lib;

        for (auto _ : state)
            benchmark::DoNotOptimize (lib.parseLibraryBlob (image));
    }
}

BENCHMARK (parseOneItemLibrary)->Unit (benchmark::kMicrosecond);
BENCHMARK (refuseLibraryWithHugeCount)->Unit (benchmark::kMicrosecond);
