#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The per-block rules for the host's own MIDI: what host-to-port thru passes, the status words
    the editor is told about, and the sample-rate index of the latency table.
*/
struct HostMidiRouting
{
    /** Host-to-port thru passes everything except controllers other than 0, 1 and 32
        (bank select, modulation wheel, bank select LSB).
    */
    static bool passesHostThru (const juce::MidiMessage&) noexcept;

    static constexpr juce::uint32 makeStatusWord (int status, int channelField, int byte2, int byte3) noexcept
    {
        return (juce::uint32) (status & 0xff) << 24
             | (juce::uint32) (channelField & 0xff) << 16
             | (juce::uint32) (byte2 & 0xff) << 8
             | (juce::uint32) (byte3 & 0xff);
    }

    /** Hands the status words that report one host message to the editor to post, in order. */
    template <typename PostStatusWord>
    static void trackHostMidiMessage (const juce::MidiMessage& m, PostStatusWord&& post)
    {
        const auto c = m.getChannel() - 1;

        if (m.isNoteOn())
        {
            post (makeStatusWord (0x90, c, m.getNoteNumber(), m.getVelocity()));
        }
        else if (m.isNoteOff())
        {
            post (makeStatusWord (0x80, c, m.getNoteNumber(), 0));
        }
        else if (m.isController())
        {
            const auto cc = m.getControllerNumber();

            if (cc == 1)
                post (makeStatusWord (0xb0, c, 1, m.getControllerValue()));
            else if (cc != 0)
                post (makeStatusWord (0xb0, c + 1, cc, m.getControllerValue()));

            if (cc == 123)
                for (int note = 0; note < 128; ++note)
                    post (makeStatusWord (0x80, c, note, 0));
        }
        else if (m.isProgramChange())
        {
            post (makeStatusWord (0xc0, c + 1, 0, m.getProgramChangeNumber()));
        }
        else if (m.isPitchWheel())
        {
            post (makeStatusWord (0xe0, c, 0, 0) | (juce::uint32) m.getPitchWheelValue());
        }
    }

    /** The host's rate cut to a whole number. */
    static int wholeSampleRate (double sampleRate) noexcept;

    /** 0-5 for 44,100, 48,000, 88,200, 96,000, 176,400 and 192,000 Hz; 0 for any other rate. */
    static int sampleRateIndex (double sampleRate) noexcept;
};
