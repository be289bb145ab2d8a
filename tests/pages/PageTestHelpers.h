#pragma once

#include "support/InMemoryMidiPortLayer.h"
#include "support/TestBytes.h"

/** Every byte sent to the instrument since the last call, as a list. */
inline TestBytes::Bytes takeSentBytes (InMemoryMidiPortLayer& layer)
{
    juce::MemoryBlock all;

    for (const auto& r : layer.getSends())
        all.append (r.bytes.getData(), r.bytes.getSize());

    layer.clearRecords();
    return TestBytes::bytesOf (all);
}
