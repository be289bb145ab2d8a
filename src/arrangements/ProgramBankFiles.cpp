#include "arrangements/ProgramBankFiles.h"
#include "arrangements/PlugBank.h"
#include "arrangements/StateChunks.h"
#include "plugin/DataFolder.h"

#include <cstring>

namespace ProgramBankFiles
{

namespace
{
    const char settingsMarker[] = "NV8SEPluginSettings";
    const char bankMarker[]     = "NV8SE_Plugin_Bank";

    // Header of the program file up to its chunk: "CcnK", byte size 381, "FPCh", version 1,
    // plug-in "NV8S", plug-in version 1.0.0, 2314 parameters, the 28-byte name, chunk size 329.
    constexpr juce::uint8 fxpHeader[fxpChunkOffset] =
    {
        'C', 'c', 'n', 'K',   0x00, 0x00, 0x01, 0x7D,   'F', 'P', 'C', 'h',   0x00, 0x00, 0x00, 0x01,
        'N', 'V', '8', 'S',   0x00, 0x01, 0x00, 0x00,   0x00, 0x00, 0x09, 0x0A,
        'H', 'i', 'p', ' ', 'H', 'o', 'p', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x49
    };

    // Header of the bank file: "CcnK", byte size 19379, "FBCh", version 1, plug-in "NV8S",
    // plug-in version 1.0.0, 64 programs; then 128 reserved zero bytes and chunk size 19227.
    constexpr juce::uint8 fxbHeaderStart[28] =
    {
        'C', 'c', 'n', 'K',   0x00, 0x00, 0x4B, 0xB3,   'F', 'B', 'C', 'h',   0x00, 0x00, 0x00, 0x01,
        'N', 'V', '8', 'S',   0x00, 0x01, 0x00, 0x00,   0x00, 0x00, 0x00, 0x40
    };

    constexpr juce::uint8 fxbChunkSizeField[4] = { 0x00, 0x00, 0x4B, 0x1B };

    constexpr int byteSizeOffset = 4, kindOffset = 8, pluginIdOffset = 16;

    const juce::uint8* bytes (const juce::MemoryBlock& b)   { return static_cast<const juce::uint8*> (b.getData()); }

    juce::uint32 readBigEndian (const juce::MemoryBlock& b, int offset)
    {
        return juce::ByteOrder::bigEndianInt (bytes (b) + offset);
    }

    bool hasText (const juce::MemoryBlock& b, int offset, const char* text)
    {
        return std::memcmp (bytes (b) + offset, text, 4) == 0;
    }

    /** A chunk found behind a header must sit in a VST file of this plug-in of the right
        kind, whose sizes agree with the chunk: a foreign or damaged file is not read.
        A byte size beyond the chunk is allowed, as some writers pad their files. */
    bool isOwnVstFile (const juce::MemoryBlock& data, int chunkOffset, const char* kind, int chunkSize)
    {
        if ((int) data.getSize() < chunkOffset + chunkSize)
            return false;

        return hasText (data, 0, "CcnK")
            && hasText (data, kindOffset, kind)
            && hasText (data, pluginIdOffset, "NV8S")
            && readBigEndian (data, byteSizeOffset) >= (juce::uint32) (chunkOffset + chunkSize - 8)
            && readBigEndian (data, chunkOffset - 4) == (juce::uint32) chunkSize;
    }

    /** Finds the chunk's marker anywhere below the limit and returns where the chunk starts,
        or -1. Behind a VST header ("CcnK") the header must agree with the chunk wherever the
        writer put it; bytes of any other kind in front of a chunk are skipped. */
    int locateChunk (const juce::MemoryBlock& data, const char* marker, int limit,
                     const char* kind, int chunkSize)
    {
        const auto p = findMarker (marker, data, limit);

        if (p < 0 || (juce::int64) data.getSize() < (juce::int64) p + chunkSize)
            return -1;

        if (data.getSize() < 4 || ! hasText (data, 0, "CcnK"))
            return p;

        return p >= pluginIdOffset + 4 && isOwnVstFile (data, p, kind, chunkSize) ? p : -1;
    }

    /** The data starts as a file of this kind (a bare chunk, or the VST header as far as
        it goes) but ends before its chunk does. */
    bool endsBeforeChunkEnd (const juce::MemoryBlock& data, const char* marker, int limit,
                             const char* kind, int chunkOffset, int chunkSize)
    {
        const auto size = (int) data.getSize();
        const auto p = findMarker (marker, data, limit);

        if (p >= 0)
            return size < p + chunkSize;

        const auto markerLength = (int) std::strlen (marker);

        return size >= 4 && size < chunkOffset + markerLength
            && hasText (data, 0, "CcnK")
            && (size < kindOffset + 4 || hasText (data, kindOffset, kind))
            && (size < pluginIdOffset + 4 || hasText (data, pluginIdOffset, "NV8S"));
    }
}

juce::MemoryBlock fxpTemplate()
{
    juce::MemoryBlock image (fxpHeader, sizeof (fxpHeader));
    StateChunks::appendSettingsChunk (image, PlugBank::makeDefaultRecord (1));
    jassert (image.getSize() == (size_t) fxpFileSize);
    return image;
}

juce::MemoryBlock fxbTemplate()
{
    juce::MemoryBlock image (fxbHeaderStart, sizeof (fxbHeaderStart));
    image.append (juce::MemoryBlock (128, true).getData(), 128);
    image.append (fxbChunkSizeField, sizeof (fxbChunkSizeField));

    juce::MemoryBlock records;

    for (int i = 0; i < PlugBank::numSlots; ++i)
        records.append (PlugBank::makeDefaultRecord (i).getData(), PlugBank::recordSize);

    StateChunks::appendBankChunk (image, records);
    jassert (image.getSize() == (size_t) fxbFileSize);
    return image;
}

int findMarker (const juce::String& marker, const juce::MemoryBlock& data, int limit)
{
    const auto m = marker.toStdString();
    const auto length = (int) m.size();
    const auto size = (int) data.getSize();

    if (length == 0)
        return -1;

    for (int i = 0; i < limit && i + length <= size; ++i)
        if (std::memcmp (bytes (data) + i, m.data(), (size_t) length) == 0)
            return i;

    return -1;
}

juce::MemoryBlock readFxpRecord (const juce::MemoryBlock& data)
{
    const auto p = locateChunk (data, settingsMarker, fxpMarkerLimit, "FPCh", StateChunks::settingsChunkSize);

    if (p < 0)
        return {};

    return { bytes (data) + p + StateChunks::settingsHeaderSize, (size_t) PlugBank::recordSize };
}

juce::MemoryBlock readFxbChunk (const juce::MemoryBlock& data)
{
    const auto p = locateChunk (data, bankMarker, fxbMarkerLimit, "FBCh", StateChunks::bankChunkSize);

    if (p < 0)
        return {};

    return { bytes (data) + p, (size_t) StateChunks::bankChunkSize };
}

bool isCutFxpFile (const juce::MemoryBlock& data)
{
    return endsBeforeChunkEnd (data, settingsMarker, fxpMarkerLimit, "FPCh", fxpChunkOffset, StateChunks::settingsChunkSize);
}

bool isCutFxbFile (const juce::MemoryBlock& data)
{
    return endsBeforeChunkEnd (data, bankMarker, fxbMarkerLimit, "FBCh", fxbChunkOffset, StateChunks::bankChunkSize);
}

juce::MemoryBlock makeFxpImage (const PlugBank& bank, int slot)
{
    // A slot the bank does not hold would be written as a record of zeros.
    if (! juce::isPositiveAndBelow (slot, (int) PlugBank::numSlots)
         || bank.getAllRecords().getSize() < (size_t) (slot + 1) * PlugBank::recordSize)
        return {};

    auto image = fxpTemplate();
    image.copyFrom (bank.getNameBytes (slot).getData(), fxpNameOffset, fxpNameBytes);

    juce::MemoryBlock record;
    bank.copyRecord (slot, record);

    const auto p = findMarker (settingsMarker, image, fxpMarkerLimit);
    image.copyFrom (record.getData(), p + StateChunks::settingsHeaderSize, PlugBank::recordSize);
    return image;
}

juce::MemoryBlock makeFxbImage (const juce::MemoryBlock& bankChunk)
{
    // A shorter chunk would leave template records in the file as if they were the bank's.
    if (bankChunk.getSize() != (size_t) StateChunks::bankChunkSize
         || ! StateChunks::isBankChunk (bankChunk.getData(), (int) bankChunk.getSize()))
        return {};

    auto image = fxbTemplate();
    const auto p = findMarker (bankMarker, image, fxbMarkerLimit);
    image.copyFrom (bankChunk.getData(), p, bankChunk.getSize());
    return image;
}

bool writeFxpFile (const juce::File& file, const PlugBank& bank, int slot)
{
    const auto image = makeFxpImage (bank, slot);
    return ! image.isEmpty() && saveMemoryBlockToFile (image, file);
}

bool writeBankFile (const juce::File& file, juce::AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);

    const auto image = makeFxbImage (chunk);
    return ! image.isEmpty() && saveMemoryBlockToFile (image, file);
}

bool loadBankFile (const juce::File& file, juce::AudioProcessor& processor)
{
    const auto chunk = readFxbChunk (loadFileToMemoryBlock (file));

    if (chunk.isEmpty())
        return false;

    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    return true;
}

bool loadPresetIntoSlot (const juce::File& file, PlugBank& bank, int slot)
{
    if (! juce::isPositiveAndBelow (slot, (int) PlugBank::numSlots))
        return false;

    const auto record = readFxpRecord (loadFileToMemoryBlock (file));

    if (record.isEmpty())
        return false;

    bank.storeRecord (slot, record);
    return true;
}

juce::String presetFileDefaultName (const PlugBank& bank, int slot)
{
    return bank.getRecordName (slot).trim();
}

}
