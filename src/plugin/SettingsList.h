#pragma once

#include <juce_core/juce_core.h>

/** The settings-list file format and its item rules: each item is written
    "^|" item "|^", one after the other, as UTF-8 text.
*/
namespace SettingsList
{
    enum
    {
        numStoredItems   = 55,
        numRunTimeItems  = 32,
        latencyMarker    = 333,
        maximumLatencyMs = 1000
    };

    /** The items by index. */
    enum Item
    {
        versionItem            = 0,
        editorWidthItem        = 6,
        editorHeightItem       = 7,
        thruHostToPortItem     = 8,
        latencyMarkerItem      = 10,
        firstLatencyItem       = 11,    // one per sample rate, 44.1 kHz first
        lastRateLatencyItem    = 16,
        spareLatencyItem       = 17,
        extraLatencyItem       = 18,
        channelItem            = 42,
        clockItem              = 43,
        thruPortToHostItem     = 46,
        programChangeItem      = 47
    };

    /** The 55 default items. */
    juce::StringArray makeDefaultItems();

    /** Every text between a "^|" and the next "|^". */
    juce::StringArray split (const juce::String& text);

    /** "^|" + item + "|^" for each item. */
    juce::String join (const juce::StringArray& items);

    /** The whole file as text; empty when it is missing, a folder, or shorter than 6 characters. */
    juce::String readText (const juce::File& file);

    /** Writes the text as UTF-8 with each lone line feed written as CR LF. */
    bool writeText (const juce::File& file, const juce::String& text);

    /** The items a loaded text gives: more than 2 items keep the first 55, filled up
        with "0"; anything less gives the defaults. */
    juce::StringArray itemsFromText (const juce::String& text);

    /** An item read as a number; text that is no number counts as 0, a missing item too. */
    int readNumber (const juce::StringArray& items, int index);

    /** Unless item 42 reads as 1..16 it becomes "1". */
    void checkChannelItem (juce::StringArray& items);

    /** Resets items 10-18 unless item 10 is 333, and returns the latency table of
        items 11-16 and 18, each clamped to 0..1000 ms. */
    juce::Array<int> applyLatencyBlock (juce::StringArray& items);

    /** Index 0-5 of the rates 44,100, 48,000, 88,200, 96,000, 176,400, 192,000; 0 otherwise. */
    int sampleRateIndexFor (int wholeSampleRate) noexcept;
}
