/*
 * Writes and recognises the two state-chunk layouts: a marker text, the shared version text, then
 * the payload bytes appended unchanged.
 */
#include "arrangements/StateChunks.h"

#include <cstring>

namespace StateChunks
{

namespace
{
    const char bankMarker[]     = "NV8SE_Plugin_Bank";
    const char settingsMarker[] = "NV8SEPluginSettings";
    const char versionText[]    = "Version100";

    // Lengths leave out the terminating null, so no null byte is written and memcmp compares only
    // the visible characters.
    const size_t bankMarkerLength     = sizeof (bankMarker) - 1;
    const size_t settingsMarkerLength = sizeof (settingsMarker) - 1;
    const size_t versionLength        = sizeof (versionText) - 1;

    bool startsWith (const void* data, int size, const char* marker, size_t markerLength, int minimumSize)
    {
        // The size check comes first, so memcmp never reads past a block shorter than the required
        // minimum.
        return data != nullptr && size >= minimumSize && std::memcmp (data, marker, markerLength) == 0;
    }
}

void appendBankChunk (juce::MemoryBlock& dest, const juce::MemoryBlock& records)
{
    dest.append (bankMarker, bankMarkerLength);
    dest.append (versionText, versionLength);
    dest.append (records.getData(), records.getSize());
}

void appendSettingsChunk (juce::MemoryBlock& dest, const juce::MemoryBlock& record)
{
    dest.append (settingsMarker, settingsMarkerLength);
    dest.append (versionText, versionLength);
    dest.append (record.getData(), record.getSize());
}

bool isBankChunk (const void* data, int size)
{
    return startsWith (data, size, bankMarker, bankMarkerLength, bankHeaderSize);
}

bool isSettingsChunk (const void* data, int size)
{
    // Settings data must hold the whole 329-byte chunk; bank data need only hold its 27-byte
    // header.
    return startsWith (data, size, settingsMarker, settingsMarkerLength, settingsChunkSize);
}

}
