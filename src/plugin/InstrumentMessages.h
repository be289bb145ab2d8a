#pragma once

#include "midi/MidiMessageList.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The bytes of the messages the engine sends to the instrument: the addressed-controller
    message of a zone parameter, program and multi payloads, notes, pitch bend, the name and
    part messages of a write, and the value mapping through a channel's program record.

    Plain functions on bytes: nothing here owns a port or touches the engine.
*/
struct InstrumentMessages
{
    static constexpr int addressedListSize = 21;
    static constexpr int firstObjectNumber = 1;
    static constexpr int lastObjectNumber = 8191;

    /** Programs and multis outside 1..8191 would put a byte of 0x80 or more inside a frame. */
    static bool isSendableObjectNumber (int number) noexcept
    {
        return number >= firstObjectNumber && number <= lastObjectNumber;
    }

    //==============================================================================
    /** Seven controller triples (channel byte, controller, data): 110-114 carry the address,
        118 and 119 the value + 8192 as two 7-bit halves. */
    static juce::MemoryBlock buildAddressedControllerList (int channel, int a1, int a2, int a3, int a4, int a5, int value);

    using ControllerList = juce::uint8[addressedListSize];

    /** The same list written into fixed storage. */
    static void writeAddressedControllerList (ControllerList& dest, int channel, int a1, int a2, int a3, int a4, int a5, int value) noexcept;

    /** The five address bytes of channel parameter k (1, 4, 7, 9 or 10); false for any other k. */
    static bool getChannelParameterAddress (int k, int (&address)[5]) noexcept;

    /** The addressed list of channel parameter k, or an empty block for a k without an address. */
    static juce::MemoryBlock buildParameterControllerList (int channel, int k, int value);

    /** The same list written into fixed storage; false (nothing written) for a k without an address. */
    static bool writeParameterControllerList (ControllerList& dest, int channel, int k, int value) noexcept;

    /** Appends each triple of a controller list as one controller message at position 0. */
    static void appendControllerList (juce::MidiBuffer& buffer, const juce::MemoryBlock& list);

    /** The same for a list of numBytes bytes into fixed storage; false when it did not all fit. */
    static bool appendControllerList (MidiMessageList& messages, const juce::uint8* list, int numBytes) noexcept;

    /** Pan's controller 10 data: max (0, value + 63), masked to 7 bits. */
    static int panControllerData (int value) noexcept;

    //==============================================================================
    /** Payloads (command first) for the instrument frame. */
    static juce::MemoryBlock multiPayload (int multi);

    static constexpr int multiPayloadSize = 3;
    static void writeMultiPayload (juce::uint8 (&dest)[multiPayloadSize], int multi) noexcept;

    /** Makes a channel (0-15) the instrument's current one: 40 channel. */
    static juce::MemoryBlock currentChannelPayload (int channel);

    //==============================================================================
    /** The name message: F0 07 46 03 unit command n>>7 n&7F value 00 00 11, the 18-byte name
        block, F7 (31 bytes). */
    static juce::MemoryBlock nameMessage (juce::uint8 unit, int command, int number, int value, const juce::String& name);

    /** A program part message body: four placeholder bytes, 02 00 00 target, the part
        (04 00 03, 05 00 03 or 00 00 01) and the data packed 8 to 7 with its F7. */
    static juce::MemoryBlock partMessageBody (int target, int part, const juce::MemoryBlock& data);

    /** The object info request body: four placeholder bytes, 5A 20 00 tL tH nL nH F7. */
    static juce::MemoryBlock objectInfoRequestBody (int type, int number);

    //==============================================================================
    /** The value a control message carries after the mapping through the channel's program
        record (flag bits of bytes 61 and 108, Aux send bytes 111 and 112) or the master tempo
        (in whole beats per minute). Flag and Aux writes change only the record given.
    */
    static int mapRecordValue (int mapMode, int a1, int a2, int a3, int a4, int a5, int value,
                               juce::MemoryBlock& record, int masterTempo);

    //==============================================================================
    /** Note on and off on MIDI channel 1-16 (0 and below go out on channel 1); a channel above
        16 or a note outside 0..127 gives an empty buffer. */
    static juce::MidiBuffer noteOn (int channel, int note, int velocity);
    static juce::MidiBuffer noteOff (int channel, int note);

    /** E0 | channel, the value's low and high 7 bits; empty above channel 16. */
    static juce::MidiBuffer pitchBend (int channel, int value);
};
