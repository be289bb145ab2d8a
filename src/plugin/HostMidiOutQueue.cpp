/*
 * Implements a stamped ring buffer of MIDI bound for the host. append first clears out stale and
 * surplus entries and then writes at the slot after the newest. The channel helpers build
 * three-byte messages, and drainInto maps each stamp to a sample inside the block before emptying
 * the ring. head and count describe the ring, and at(i) is the i-th oldest entry.
 */
#include "plugin/HostMidiOutQueue.h"

HostMidiOutQueue::HostMidiOutQueue (int capacity, MillisecondClock clockToUse)
    : entries ((size_t) juce::jmax (1, capacity)),
      clock (std::move (clockToUse))
{
    // A default clock keeps append from calling an empty function.
    if (clock == nullptr)
        clock = [] { return juce::Time::getMillisecondCounter(); };
}

bool HostMidiOutQueue::append (const juce::MidiMessage& message)
{
    return append (message.getRawData(), message.getRawDataSize());
}

bool HostMidiOutQueue::append (const juce::uint8* data, int numBytes)
{
    if (data == nullptr || numBytes < 1 || numBytes > maxMessageBytes)
        return false;

    const auto now = clock();

    // Stamps are appended in order, so the old ones sit at the front.
    while (count > 0 && ageOf (at (0).stamp, now) > maxAgeMs)
        dropOldest();

    // Even after the age purge a full ring drops its oldest entry, so the newest message is always
    // kept and the size stays at capacity.
    if (count == getCapacity())
        dropOldest();

    auto& e = entries[(size_t) ((head + count) % getCapacity())];
    e.stamp = now;
    e.size = static_cast<juce::uint8> (numBytes);
    std::copy (data, data + numBytes, e.bytes);
    ++count;
    return true;
}

namespace
{
    int statusForChannel (juce::uint8 status, int channel) noexcept
    {
        // Channels 0 and 1 both give a low nibble of 0, and negative channels clamp the same way;
        // 0xe0 on channel 3 gives 0xe2.
        return status | (juce::jmax (1, channel) - 1);
    }
}

bool HostMidiOutQueue::appendPitchBend (int channel, int value14Bit)
{
    if (channel > 16)
        return false;

    // The 14-bit value is sent as its low seven bits, then its high seven bits; 8192 gives 0x00
    // then 0x40.
    const juce::uint8 message[] { static_cast<juce::uint8> (statusForChannel (0xe0, channel)),
                                  static_cast<juce::uint8> (value14Bit & 0x7f),
                                  static_cast<juce::uint8> ((static_cast<juce::uint32> (value14Bit) >> 7) & 0x7f) };
    return append (message, 3);
}

bool HostMidiOutQueue::appendModWheel (int channel, int value)
{
    if (channel > 16 || (value & 0x80) != 0)
        return false;

    const juce::uint8 message[] { static_cast<juce::uint8> (statusForChannel (0xb0, channel)),
                                  1,
                                  static_cast<juce::uint8> (value & 0x7f) };
    return append (message, 3);
}

int HostMidiOutQueue::samplePositionFor (juce::uint32 stamp, juce::uint32 firstStamp, juce::uint32 lastStamp, int numSamples) noexcept
{
    if (numSamples <= 0)
        return 0;

    const auto offset = (juce::int64) ageOf (firstStamp, stamp);
    const auto span = (juce::int64) ageOf (firstStamp, lastStamp) + 1;

    // The first message, and any stamped before it, lands on sample 0.
    if (offset <= 0 || span <= 0)
        return 0;

    // With n 512, first stamp 1000, last 1009 and stamp 1005: offset 5, span 10, scaled 2560,
    // position 256 with no remainder, so the message lands on sample 256.
    const auto scaled = offset * numSamples;
    auto position = scaled / span;
    const auto twiceRest = 2 * (scaled % span);

    // A remainder of exactly half rounds to the even neighbour: offset 1, span 10 and n 5 give
    // 0.5, which stays at 0.
    if (twiceRest > span || (twiceRest == span && (position & 1) != 0))
        ++position;

    return (int) juce::jlimit<juce::int64> (0, numSamples - 1, position);
}

void HostMidiOutQueue::drainInto (juce::MidiBuffer& hostBuffer, int numSamples)
{
    if (numSamples <= 0 || count == 0)
        return;

    // The first and last stamps are read once, so every message in the block is placed against the
    // same span.
    const auto first = at (0).stamp;
    const auto last = at (count - 1).stamp;

    for (int i = 0; i < count; ++i)
    {
        const auto& e = at (i);
        hostBuffer.addEvent (e.bytes, e.size, samplePositionFor (e.stamp, first, last, numSamples));
    }

    clear();
}

void HostMidiOutQueue::clear() noexcept
{
    head = 0;
    count = 0;
}

void HostMidiOutQueue::dropOldest() noexcept
{
    head = (head + 1) % getCapacity();
    --count;
}
