#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PlugBank;

/** VST 2 program (".fxp", "FPCh") and bank (".fxb", "FBCh") files of the arrangements.

    A program file carries one SettingsChunk, a bank file one BankChunk, each behind the
    standard big-endian VST header. Files are written by patching a fresh copy of a
    template image, and read by finding the chunk's marker anywhere in the first 300
    (program) or 200 (bank) bytes: a VST file of this plug-in whatever its header's length,
    or a chunk behind bytes of any other kind.
*/
namespace ProgramBankFiles
{
    enum
    {
        fxpFileSize     = 389,
        fxbFileSize     = 19387,
        fxpChunkOffset  = 60,
        fxbChunkOffset  = 160,
        fxpNameOffset   = 28,
        fxpNameBytes    = 23,
        fxpMarkerLimit  = 300,
        fxbMarkerLimit  = 200
    };

    /** A fresh copy of the 389-byte program file image ("Hip Hop"). */
    juce::MemoryBlock fxpTemplate();

    /** A fresh copy of the 19,387-byte bank file image (the default bank). */
    juce::MemoryBlock fxbTemplate();

    /** The first position below limit at which the marker's bytes stand in data, or -1. */
    int findMarker (const juce::String& marker, const juce::MemoryBlock& data, int limit);

    /** The 300-byte record of a program file or of a bare SettingsChunk; empty when the
        data is neither. */
    juce::MemoryBlock readFxpRecord (const juce::MemoryBlock& data);

    /** The 19,227-byte BankChunk of a bank file or a bare BankChunk; empty when the data
        is neither. */
    juce::MemoryBlock readFxbChunk (const juce::MemoryBlock& data);

    /** True when the data begins as a program file of this plug-in (or a bare SettingsChunk)
        but ends before its record does. */
    bool isCutFxpFile (const juce::MemoryBlock& data);

    /** True when the data begins as a bank file of this plug-in (or a bare BankChunk) but
        ends before its last record does. */
    bool isCutFxbFile (const juce::MemoryBlock& data);

    /** The program file image of a slot's stored record; empty for a slot the bank lacks. */
    juce::MemoryBlock makeFxpImage (const PlugBank& bank, int slot);

    /** The bank file image around a BankChunk; empty unless the chunk is 19,227 bytes. */
    juce::MemoryBlock makeFxbImage (const juce::MemoryBlock& bankChunk);

    /** Writes the program file of a slot's stored arrangement (not the current values). */
    bool writeFxpFile (const juce::File& file, const PlugBank& bank, int slot);

    /** Writes the bank file of the processor's state chunk. */
    bool writeBankFile (const juce::File& file, juce::AudioProcessor& processor);

    /** Hands the BankChunk of a bank file to the processor's setStateInformation.
        Nothing is applied: the slots change, not the sound. False when nothing was loaded. */
    bool loadBankFile (const juce::File& file, juce::AudioProcessor& processor);

    /** Stores the arrangement of a program file into the slot; nothing is applied.
        False when nothing was stored. */
    bool loadPresetIntoSlot (const juce::File& file, PlugBank& bank, int slot);

    /** The file name a program file of the slot is offered under: its name, trimmed. */
    juce::String presetFileDefaultName (const PlugBank& bank, int slot);
}
