#include "widgets/EmbeddedPictures.h"

int EmbeddedPictures::getNumPictures() noexcept
{
    return tableSize;
}

const EmbeddedPictures::Entry& EmbeddedPictures::getEntry (int index) noexcept
{
    jassert (index >= 0 && index < tableSize);
    return table[juce::jlimit (0, tableSize - 1, index)];
}

const EmbeddedPictures::Entry* EmbeddedPictures::find (juce::StringRef name) noexcept
{
    for (int i = 0; i < tableSize; ++i)
        if (name.text.compare (juce::CharPointer_UTF8 (table[i].name)) == 0)
            return table + i;

    return nullptr;
}

juce::Image EmbeddedPictures::load (juce::StringRef name)
{
    if (auto* entry = find (name))
        return juce::ImageCache::getFromMemory (entry->data, (int) *entry->size);

    // a picture name that the descriptions do not list
    jassertfalse;
    return {};
}
