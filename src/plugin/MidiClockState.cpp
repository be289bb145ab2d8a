#include "plugin/MidiClockState.h"

#include <cmath>

namespace
{
    // Keeps a host's absurd values from overflowing the conversion to whole samples.
    juce::int64 toInt64 (double x) noexcept
    {
        constexpr double limit = 4.0e18;

        if (! (x == x))
            return 0;

        return static_cast<juce::int64> (juce::jlimit (-limit, limit, x));
    }

    juce::int64 roundHalfUp (double x) noexcept
    {
        return toInt64 (std::floor (x + 0.5));
    }

    juce::int64 roundHalfEven (double x) noexcept
    {
        const auto below = std::floor (x);
        const auto diff = x - below;
        auto r = toInt64 (below);

        if (diff > 0.5 || (diff == 0.5 && (r & 1) != 0))
            ++r;

        return r;
    }

    /** The first whole sample at or after the k-th 24th of a quarter note. A grid point that is
        a whole sample up to rounding error counts as that sample.
    */
    juce::int64 sampleOfTick (juce::int64 k, double samplesPerMinute, double ticksPerMinute) noexcept
    {
        const auto x = (static_cast<double> (k) * samplesPerMinute) / ticksPerMinute;
        const auto nearest = std::floor (x + 0.5);

        if (std::abs (x - nearest) <= 1.0e-9 * juce::jmax (1.0, std::abs (x)))
            return toInt64 (nearest);

        return toInt64 (std::ceil (x));
    }
}

MidiClockState::MidiClockState() = default;

void MidiClockState::addSongPosition (double positionInQuarterNotes, juce::MidiBuffer& buffer)
{
    // Negative positions keep the low 14 bits of the sixteenth count.
    const auto sixteenths = static_cast<juce::uint64> (toInt64 (std::ceil (positionInQuarterNotes * 4.0)));
    songPosition[1] = static_cast<juce::uint8> (sixteenths & 0x7f);
    songPosition[2] = static_cast<juce::uint8> ((sixteenths >> 7) & 0x7f);
    buffer.addEvent (songPosition, 3, 0);
}

void MidiClockState::generate (const juce::AudioPlayHead::CurrentPositionInfo& position,
                               juce::MidiBuffer* buffer, int numSamples, double sampleRate)
{
    if (buffer == nullptr)
        return;

    const auto p = position.ppqPosition;
    const auto bpm = position.bpm;

    if (! std::isfinite (p) || ! std::isfinite (sampleRate) || sampleRate <= 0.0)
        return;

    // Without a tempo the position cannot move: no ticks, no loop-end stop.
    const auto hasTempo = std::isfinite (bpm) && bpm > 0.0;
    const auto q = hasTempo ? bpm / 60.0 / sampleRate : 0.0;
    const auto w = sampleRate * tolerance * q;
    const auto jumped = p < lastPosition - w || p > lastPosition + w;

    if (! position.isPlaying && ! position.isRecording)
    {
        if (running || jumped)
        {
            buffer->addEvent (stopMsg, 1, 0);
            addSongPosition (p, *buffer);
        }

        lastPosition = p;
        flags = continuePending;
        running = false;
        return;
    }

    if (! running)
    {
        nextStart = std::ceil (p * 4.0) / 4.0;
        // Also when the transport already plays at the very first block.
        flags = continuePending;

        if (jumped)
            addSongPosition (nextStart, *buffer);
    }
    else if (jumped)
    {
        nextStart = std::ceil (p * 4.0) / 4.0;

        if (flags == 0)
            buffer->addEvent (stopMsg, 1, 0);

        addSongPosition (p, *buffer);
        flags = continuePending;
    }

    const auto samplesPerMinute = sampleRate * 60.0;
    const auto ticksPerMinute = bpm * 24.0;
    const auto samplesPerQuarter = hasTempo ? 60.0 / bpm * sampleRate : 0.0;
    const auto tick = hasTempo ? roundHalfEven (samplesPerMinute / ticksPerMinute) : 0;
    const auto base = roundHalfUp (p * samplesPerQuarter);
    const auto watchLoopEnd = hasTempo && position.isLooping
                               && std::isfinite (position.ppqLoopEnd)
                               && position.ppqLoopEnd != position.ppqLoopStart;
    const auto ticking = enable && hasTempo;

    // At tempi where ticks are shorter than a sample, one per sample is the most that goes out.
    const auto tickEverySample = ticksPerMinute > samplesPerMinute;

    juce::int64 nextTick = base, k = 0;

    if (ticking && ! tickEverySample)
    {
        k = toInt64 (std::floor (static_cast<double> (base) * ticksPerMinute / samplesPerMinute)) - 1;

        // The estimate is at most a step or two short; the bound keeps a host's absurd
        // position from stalling the audio thread.
        for (int step = 0; step < 4 && (nextTick = sampleOfTick (k, samplesPerMinute, ticksPerMinute)) < base; ++step)
            ++k;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto f = p + i * q;

        if (f >= nextStart)
        {
            if ((flags & continuePending) != 0)
            {
                buffer->addEvent (continueMsg, 1, i);
                flags = static_cast<juce::uint8> (flags & ~continuePending);
            }

            if (watchLoopEnd && (flags & stopBeforeLoopEnd) == 0
                 && roundHalfUp (std::abs (position.ppqLoopEnd - f) * samplesPerQuarter) <= tick)
            {
                buffer->addEvent (stopMsg, 1, i);
                flags = static_cast<juce::uint8> (flags | stopBeforeLoopEnd);
            }
        }

        // F8 on the first sample at or past each 24th of a quarter note, so the ticks stay
        // on the song's grid even when a tick is not a whole number of samples.
        if (ticking && base + i == nextTick)
        {
            buffer->addEvent (timingClock, 1, i);
            nextTick = tickEverySample ? nextTick + 1 : sampleOfTick (++k, samplesPerMinute, ticksPerMinute);
        }
    }

    if (numSamples > 0)
        lastPosition = p + (numSamples - 1) * q;

    running = true;
}

juce::AudioPlayHead::CurrentPositionInfo MidiClockState::makePositionRecord (const juce::Optional<juce::AudioPlayHead::PositionInfo>& info)
{
    juce::AudioPlayHead::CurrentPositionInfo record;

    if (! info.hasValue())
        return record;

    if (const auto bpm = info->getBpm())                             record.bpm = *bpm;
    if (const auto sig = info->getTimeSignature())                   { record.timeSigNumerator = sig->numerator; record.timeSigDenominator = sig->denominator; }
    if (const auto samples = info->getTimeInSamples())               record.timeInSamples = *samples;
    if (const auto seconds = info->getTimeInSeconds())               record.timeInSeconds = *seconds;
    if (const auto origin = info->getEditOriginTime())               record.editOriginTime = *origin;
    if (const auto ppq = info->getPpqPosition())                     record.ppqPosition = *ppq;
    if (const auto barStart = info->getPpqPositionOfLastBarStart())  record.ppqPositionOfLastBarStart = *barStart;
    if (const auto frameRate = info->getFrameRate())                 record.frameRate = *frameRate;
    if (const auto loop = info->getLoopPoints())                     { record.ppqLoopStart = loop->ppqStart; record.ppqLoopEnd = loop->ppqEnd; }

    record.isPlaying = info->getIsPlaying();
    record.isRecording = info->getIsRecording();
    record.isLooping = info->getIsLooping();
    return record;
}
