/*
 * Keeps a fixed-size copy of a multi record's common part, which load fills and writeBytes
 * patches, clipping every write to that size.
 */
#include "model/subObjMltCommon.h"

#include "model/MultiZoneLayout.h"

void subObjMltCommon::load (const juce::MemoryBlock& record, juce::uint8 newFormatFlag)
{
    formatFlag = newFormatFlag;
    commonBytes.setSize ((size_t) MultiZoneLayout::commonPartSize, true);
    commonBytes.fillWith (0);
    // A record shorter than the common part leaves zeros after its bytes; a longer one is cut at
    // the common size.
    commonBytes.copyFrom (record.getData(), 0, juce::jmin (record.getSize(), commonBytes.getSize()));
}

void subObjMltCommon::writeBytes (int position, const juce::MemoryBlock& bytes)
{
    if (position < 0 || (size_t) position >= commonBytes.getSize())
        return;

    const auto count = juce::jmin (bytes.getSize(), commonBytes.getSize() - (size_t) position);
    commonBytes.copyFrom (bytes.getData(), position, count);
}
