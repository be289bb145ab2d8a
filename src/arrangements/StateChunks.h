#pragma once

#include <juce_core/juce_core.h>

/** The two host state chunks: BankChunk ("NV8SE_Plugin_Bank", "Version100", the 64
    records) and SettingsChunk ("NV8SEPluginSettings", "Version100", one record).
    Readers check only the first text; the version text is written, never compared.
*/
namespace StateChunks
{
    enum
    {
        bankHeaderSize     = 27,
        bankChunkSize      = 19227,
        settingsHeaderSize = 29,
        settingsChunkSize  = 329
    };

    /** Appends the bank header and the records. */
    void appendBankChunk (juce::MemoryBlock& dest, const juce::MemoryBlock& records);

    /** Appends the settings header and the record. */
    void appendSettingsChunk (juce::MemoryBlock& dest, const juce::MemoryBlock& record);

    /** True when the data is long enough for the bank header and starts with its marker. */
    bool isBankChunk (const void* data, int size);

    /** True when the data is at least 329 bytes and starts with the settings marker. */
    bool isSettingsChunk (const void* data, int size);
}
