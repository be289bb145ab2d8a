#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** A first-in first-out queue of fixed capacity that drops its oldest entry when full.
    Its storage is allocated once, so appending never allocates. Not locked: the owner
    guards it. */
template <typename Type>
class BoundedQueue
{
public:
    explicit BoundedQueue (size_t capacityToUse)
        : storage (juce::jmax ((size_t) 1, capacityToUse))
    {
    }

    void push (Type value) noexcept
    {
        if (count == storage.size())
        {
            head = (head + 1) % storage.size();
            --count;
        }

        storage[(head + count) % storage.size()] = value;
        ++count;
    }

    /** Appends every entry, oldest first, to dest and empties the queue. */
    template <typename Destination>
    void takeAll (Destination& dest)
    {
        for (size_t i = 0; i < count; ++i)
            dest.add (storage[(head + i) % storage.size()]);

        clear();
    }

    void clear() noexcept               { head = 0; count = 0; }
    size_t size() const noexcept        { return count; }
    size_t capacity() const noexcept    { return storage.size(); }

private:
    std::vector<Type> storage;
    size_t head = 0, count = 0;
};
