/*
 * Reads, repairs and writes the settings list, stored as a run of "^|" item "|^" pairs. Loaded
 * text goes through readText, then itemsFromText, which always yields exactly 55 items.
 * checkChannelItem and applyLatencyBlock then repair single items in place, and applyLatencyBlock
 * also derives the clamped latency table. Saving uses join, then writeText, which hands the UTF-8
 * bytes to saveMemoryBlockToFileWhenDifferent.
 */
#include "plugin/SettingsList.h"
#include "plugin/DataFolder.h"

namespace SettingsList
{

juce::StringArray makeDefaultItems()
{
    juce::StringArray items;

    for (int i = 0; i < numStoredItems; ++i)
        items.add ("0");

    // All 55 items start as "0"; only the items set here differ from that.
    items.set (versionItem, "1.0.1 - 0 3 1");
    items.set (1, "-1");
    items.set (2, "-1");
    items.set (3, "-1");
    items.set (4, "100");
    items.set (editorWidthItem, "");
    items.set (editorHeightItem, "");
    items.set (thruHostToPortItem, "1");
    items.set (programChangeItem, "1");
    return items;
}

juce::StringArray split (const juce::String& text)
{
    juce::StringArray items;
    int pos = 0;

    for (;;)
    {
        // Both markers are searched from the same position. A stray "|^" found before the next
        // "^|" yields an empty item and the scan goes on past it. For "^|a|^^|b|^" this yields "a"
        // and then "b".
        const auto open = text.indexOf (pos, "^|");
        const auto close = text.indexOf (pos, "|^");

        if (open < 0 || close <= 0)
            break;

        items.add (close >= open + 2 ? text.substring (open + 2, close) : juce::String());
        pos = close + 1;
    }

    return items;
}

juce::String join (const juce::StringArray& items)
{
    juce::String text;

    for (auto& item : items)
        text << "^|" << item << "|^";

    return text;
}

juce::String readText (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    auto text = file.loadFileAsString();
    // Text shorter than 6 characters counts as missing, so itemsFromText turns it into the
    // defaults.
    return text.length() < 6 ? juce::String() : text;
}

bool writeText (const juce::File& file, const juce::String& text)
{
    juce::MemoryOutputStream out (16384);
    juce::juce_wchar previous = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        auto c = p.getAndAdvance();

        // A lone line feed gets a carriage return before it, so "a\nb" is written as "a\r\nb",
        // while an existing "\r\n" stays as it is.
        if (c == '\n' && previous != '\r')
            out.writeByte ('\r');

        juce::CharPointer_UTF8::CharType buffer[8] = {};
        juce::CharPointer_UTF8 dest (buffer);
        dest.write (c);
        out.write (buffer, (size_t) juce::CharPointer_UTF8::getBytesRequiredFor (c));
        previous = c;
    }

    return saveMemoryBlockToFileWhenDifferent (out.getMemoryBlock(), file);
}

juce::StringArray itemsFromText (const juce::String& text)
{
    auto items = text.isEmpty() ? juce::StringArray() : split (text);

    // A list of 2 or fewer items counts as unusable and is replaced by the defaults.
    if (items.size() <= 2)
        return makeDefaultItems();

    if (items.size() > numStoredItems)
        items.removeRange (numStoredItems, items.size() - numStoredItems);

    while (items.size() < numStoredItems)
        items.add ("0");

    return items;
}

int readNumber (const juce::StringArray& items, int index)
{
    return items[index].getIntValue();
}

void checkChannelItem (juce::StringArray& items)
{
    const auto channel = readNumber (items, channelItem);

    if (channel < 1 || channel > 16)
        items.set (channelItem, "1");
}

juce::Array<int> applyLatencyBlock (juce::StringArray& items)
{
    // Pads the list so that items 10 to 18 exist before they are read or reset.
    while (items.size() <= extraLatencyItem)
        items.add ("0");

    if (readNumber (items, latencyMarkerItem) != latencyMarker)
    {
        const char* const reset[] = { "333", "0", "0", "0", "0", "0", "0", "402", "0" };

        for (int i = 0; i < 9; ++i)
            items.set (latencyMarkerItem + i, reset[i]);
    }

    // The table holds items 11-16, one per sample-rate index, then item 18 as a seventh entry;
    // item 17 is skipped. For example, "1500" becomes 1000 and "-5" becomes 0.
    juce::Array<int> table;

    // A damaged file must not schedule messages hours ahead: keep to the slider's range.
    for (int item = firstLatencyItem; item <= lastRateLatencyItem; ++item)
        table.add (juce::jlimit (0, (int) maximumLatencyMs, readNumber (items, item)));

    table.add (juce::jlimit (0, (int) maximumLatencyMs, readNumber (items, extraLatencyItem)));

    return table;
}

int sampleRateIndexFor (int wholeSampleRate) noexcept
{
    // Only these exact whole rates match; 44100 and any other rate, such as 32000, give index 0.
    switch (wholeSampleRate)
    {
        case 48000:  return 1;
        case 88200:  return 2;
        case 96000:  return 3;
        case 176400: return 4;
        case 192000: return 5;
        default:     return 0;
    }
}

}
