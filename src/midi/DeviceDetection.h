#pragma once

#include "midi/MIDI_PORTS_Control.h"

/** Finds out with the universal identity request whether an instrument answers, and names
    what answered from its identity reply.

    The model text is written on the MIDI input thread and read on the message thread, so it
    is kept under a lock.
*/
class DeviceDetection
{
public:
    /** What detection needs of the engine. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Appends an engine status word (3 << 24 on-line, 4 << 24 off-line). */
        virtual void postStatusWord (juce::uint32 word) = 0;

        /** Sends an engine parameter to the instrument at once without storing it. */
        virtual void sendParameterToInstrument (int index, int value) = 0;
    };

    static constexpr juce::uint32 onlineWord = 3u << 24;
    static constexpr juce::uint32 offlineWord = 4u << 24;

    /** Sent after every reply: the level of channel 16, value -1. */
    static constexpr int probeParameter = 250;
    static constexpr int probeValue = -1;

    explicit DeviceDetection (Listener&);

    /** Posts the off-line word, then sends F0 7E 7F 06 01 F7 (nothing while no output is open). */
    void sendIdentityRequest (MIDI_PORTS_Control* ports);

    /** True for a general-information message: byte 1 is 7E and byte 3 is 06. */
    static bool isGeneralInformation (const juce::MemoryBlock& message);

    /** Handles a message with F0 at index 0; acts only on a reply (byte 4 = 02) and empties
        the block. */
    void handleIdentityReply (juce::MemoryBlock& message);

    juce::String getConnectedModelName() const;

    /** The model text a reply names, or previous when its family is not in the model table. */
    static juce::String lookUpModelName (const juce::uint8* message, size_t size, const juce::String& previous);

    static juce::MemoryBlock identityRequest();

private:
    Listener& listener;
    juce::CriticalSection nameLock;
    juce::String connectedModelName;

    JUCE_DECLARE_NON_COPYABLE (DeviceDetection)
};
