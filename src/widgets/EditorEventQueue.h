#pragma once

#include <juce_core/juce_core.h>

/** The EditorEvent words a widget, page or dialog has posted and its owner has not yet taken.

    The poster announces them with a change message; the owner takes them all in its change
    callback, in the order they were posted. Message thread only.
*/
class EditorEventQueue
{
public:
    void post (juce::int64 word)                            { words.add (word); }

    /** Moves the words to the end of dest and empties the queue. */
    void take (juce::Array<juce::int64>& dest)
    {
        dest.addArray (words);
        words.clearQuick();
    }

    void clear() noexcept                                   { words.clearQuick(); }
    bool isEmpty() const noexcept                           { return words.isEmpty(); }
    int size() const noexcept                               { return words.size(); }
    juce::int64 operator[] (int index) const noexcept       { return words.getUnchecked (index); }

    /** The words themselves, for owners and tests that look at or add to them in place. */
    juce::Array<juce::int64>& getWords() noexcept           { return words; }
    const juce::Array<juce::int64>& getWords() const noexcept { return words; }

private:
    juce::Array<juce::int64> words;
};
