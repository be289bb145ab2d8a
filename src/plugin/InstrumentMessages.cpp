/*
 * Builds the bytes sent to the instrument: addressed controller lists that carry a five-byte
 * address and a 14-bit value as seven controller triples, their conversion into MIDI controller
 * messages, multi and channel payloads, name and part SysEx bodies, and note and pitch-bend
 * buffers. mapRecordValue routes a control value through the channel's program record, and the
 * helpers in the anonymous namespace read and rewrite single record bytes, with every access
 * bounded by the record's size. The functions share no state; each result comes from its arguments
 * alone.
 */
#include "plugin/InstrumentMessages.h"
#include "midi/InstrumentSysEx.h"
#include "model/InstrumentCommand.h"
#include "model/ObjectBankStore.h"

namespace
{
    // The cast keeps only the low 8 bits of the value.
    void appendByte (juce::MemoryBlock& block, int value)
    {
        const auto byte = (juce::uint8) value;
        block.append (&byte, 1);
    }

    // These four zero bytes begin both the part message body and the object info request body.
    juce::MemoryBlock placeholderBody()
    {
        return juce::MemoryBlock (4, true);
    }

    // A position outside the record reads as 0, so callers need no size check of their own.
    int recordByte (const juce::MemoryBlock& record, int position)
    {
        return juce::isPositiveAndBelow (position, (int) record.getSize())
                 ? (int) static_cast<const juce::uint8*> (record.getData())[position]
                 : 0;
    }

    // A write outside the record is dropped without notice.
    void setRecordByte (juce::MemoryBlock& record, int position, int value)
    {
        if (juce::isPositiveAndBelow (position, (int) record.getSize()))
            static_cast<juce::uint8*> (record.getData())[position] = (juce::uint8) value;
    }

    /** Flag m - 1 of the byte follows value (1 sets, 0 clears; only that bit changes); any other
        mode or value leaves the byte. The result is the whole byte, 0 past the record's end. */
    int switchFlag (juce::MemoryBlock& record, int position, int mode, int numFlags, int value)
    {
        if (! juce::isPositiveAndBelow (position, (int) record.getSize()))
            return 0;

        auto byte = recordByte (record, position);

        if (mode >= 1 && mode <= numFlags)
        {
            // Mode 1 is bit 0; for example, mode 3 gives the mask 0x04.
            const auto bit = 1 << (mode - 1);

            if (value == 1)
                byte |= bit;
            else if (value == 0)
                byte &= ~bit;

            // The byte is written back only for a mode in range, so an out-of-range mode never
            // touches the record.
            setRecordByte (record, position, byte);
        }

        return byte;
    }

    /** Mode 1 puts the level into bits 0-6, mode 2 the switch into bit 7; the result is the whole byte. */
    int setAuxSend (juce::MemoryBlock& record, int position, int mode, int value)
    {
        if (! juce::isPositiveAndBelow (position, (int) record.getSize()))
            return 0;

        auto byte = recordByte (record, position);

        // For example, byte 0x85 with mode 1 and value 200 becomes 0x80 | 0x48 = 0xC8; then mode 2
        // with value 0 gives 0x48.
        if (mode == 1)
            byte = (byte & 0x80) | (value & 0x7F);
        else if (mode == 2)
            byte = (byte & 0x7F) | ((value & 1) << 7);

        // Any other mode writes the byte back unchanged and returns it.
        setRecordByte (record, position, byte);
        return byte;
    }

    int mapAuxSend (juce::MemoryBlock& record, int mode, int a5, int value)
    {
        // Only a5 of 2 or 3 selects an Aux byte; any other a5 returns the value unchanged and
        // leaves the record alone.
        if (a5 == 2)
            return setAuxSend (record, 111, mode, value);

        if (a5 == 3)
            return setAuxSend (record, 112, mode, value);

        return value;
    }
}

//==============================================================================
void InstrumentMessages::writeAddressedControllerList (ControllerList& dest, int channel, int a1, int a2, int a3,
                                                       int a4, int a5, int value) noexcept
{
    // Wide arithmetic: a value near the int limits must not overflow on its way to 7 bits.
    const auto offset = (juce::int64) value + 8192;
    // Controllers 110 to 114 take a1 to a5, and 118 and 119 take the high and low halves. For
    // example, value 0 gives offset 8192, so 64 and 0; value 8191 gives 127 and 127. Values
    // outside -8192..8191 wrap through the 7-bit masks instead of being clamped.
    const int controllers[] = { 110, 111, 112, 113, 114, 118, 119 };
    const int data[] = { a1, a2, a3, a4, a5, (int) ((offset / 128) & 0x7F), (int) ((offset % 128) & 0x7F) };

    for (int i = 0; i < 7; ++i)
    {
        // The channel byte keeps its low 8 bits here; appendControllerList later keeps only its
        // low nibble.
        dest[i * 3] = (juce::uint8) (channel & 0xFF);
        dest[i * 3 + 1] = (juce::uint8) controllers[i];
        dest[i * 3 + 2] = (juce::uint8) (data[i] & 0x7F);
    }
}

juce::MemoryBlock InstrumentMessages::buildAddressedControllerList (int channel, int a1, int a2, int a3,
                                                                    int a4, int a5, int value)
{
    ControllerList list;
    writeAddressedControllerList (list, channel, a1, a2, a3, a4, a5, value);
    return juce::MemoryBlock (list, sizeof (list));
}

bool InstrumentMessages::getChannelParameterAddress (int k, int (&address)[5]) noexcept
{
    struct Row { int k, a[5]; };

    // A linear lookup from k to its five-byte address.
    static constexpr Row rows[] = { { 1,  { 1, 0, 5, 0, 0 } },
                                    { 4,  { 1, 0, 5, 0, 2 } },
                                    { 7,  { 1, 0, 5, 0, 3 } },
                                    { 9,  { 1, 0, 1, 0, 22 } },
                                    { 10, { 1, 0, 1, 0, 20 } } };

    for (const auto& row : rows)
    {
        if (row.k == k)
        {
            // On failure the address array is left as the caller passed it.
            for (int i = 0; i < 5; ++i)
                address[i] = row.a[i];

            return true;
        }
    }

    return false;
}

bool InstrumentMessages::writeParameterControllerList (ControllerList& dest, int channel, int k, int value) noexcept
{
    // The address is zero-initialised, though it is only used once the lookup succeeds.
    int a[5] {};

    if (! getChannelParameterAddress (k, a))
        return false;

    writeAddressedControllerList (dest, channel, a[0], a[1], a[2], a[3], a[4], value);
    return true;
}

juce::MemoryBlock InstrumentMessages::buildParameterControllerList (int channel, int k, int value)
{
    ControllerList list;

    // An empty block tells the caller that k has no address.
    if (! writeParameterControllerList (list, channel, k, value))
        return {};

    return juce::MemoryBlock (list, sizeof (list));
}

void InstrumentMessages::appendControllerList (juce::MidiBuffer& buffer, const juce::MemoryBlock& list)
{
    auto* bytes = static_cast<const juce::uint8*> (list.getData());

    // The loop bound stops before an incomplete trailing triple. The status takes the channel
    // byte's low nibble, so a channel byte of 16 maps to 0, and every event is placed at sample 0.
    for (size_t i = 0; i + 2 < list.getSize(); i += 3)
        buffer.addEvent (juce::MidiMessage (0xB0 | (bytes[i] & 0x0F), bytes[i + 1] & 0x7F, bytes[i + 2] & 0x7F), 0);
}

bool InstrumentMessages::appendControllerList (MidiMessageList& messages, const juce::uint8* list, int numBytes) noexcept
{
    auto allAdded = true;

    // add is called before the && test, so a failed add never stops the later triples from being
    // tried.
    for (int i = 0; i + 2 < numBytes; i += 3)
        allAdded = messages.add ((juce::uint8) (0xB0 | (list[i] & 0x0F)), (juce::uint8) (list[i + 1] & 0x7F),
                                 (juce::uint8) (list[i + 2] & 0x7F), 0) && allAdded;

    return allAdded;
}

int InstrumentMessages::panControllerData (int value) noexcept
{
    // The 64-bit sum cannot overflow. For example, -63 and below give 0, 0 gives 63, 64 gives 127,
    // and 65 wraps to 0.
    return (int) (juce::jmax ((juce::int64) 0, (juce::int64) value + 63) & 0x7F);
}

//==============================================================================
void InstrumentMessages::writeMultiPayload (juce::uint8 (&dest)[multiPayloadSize], int multi) noexcept
{
    // Command 0x11, then the multi number as high and low 7-bit bytes; for example, 300 gives 2
    // and 44.
    dest[0] = 0x11;
    dest[1] = (juce::uint8) ((multi / 128) & 0x7F);
    dest[2] = (juce::uint8) (multi % 128);
}

juce::MemoryBlock InstrumentMessages::multiPayload (int multi)
{
    juce::uint8 payload[multiPayloadSize];
    writeMultiPayload (payload, multi);
    return juce::MemoryBlock (payload, sizeof (payload));
}

juce::MemoryBlock InstrumentMessages::currentChannelPayload (int channel)
{
    // The channel is cast to a byte without any masking.
    const juce::uint8 payload[] = { 0x40, (juce::uint8) channel };
    return juce::MemoryBlock (payload, sizeof (payload));
}

//==============================================================================
juce::MemoryBlock InstrumentMessages::nameMessage (juce::uint8 unit, int command, int number, int value,
                                                   const juce::String& name)
{
    juce::MemoryBlock message;

    // The frame header: F0, the manufacturer, family and model bytes, then the unit.
    for (auto b : { 0xF0, (int) InstrumentSysEx::manufacturer, (int) InstrumentSysEx::family,
                    (int) InstrumentSysEx::model, (int) unit })
        appendByte (message, b);

    // The number is split with the high 7 bits first; for example, 300 gives 2 and 44.
    for (auto b : { command & 0x7F, (number >> 7) & 0x7F, number & 0x7F, value & 0x7F, 0, 0, 0x11 })
        appendByte (message, b);

    juce::MemoryBlock nameBlock;
    // The encoded name sits between the fixed header bytes and the closing F7.
    encodeObjectName (name, nameBlock);
    message.append (nameBlock.getData(), nameBlock.getSize());

    appendByte (message, 0xF7);
    return message;
}

juce::MemoryBlock InstrumentMessages::partMessageBody (int target, int part, const juce::MemoryBlock& data)
{
    auto body = placeholderBody();

    // Part 0 ends the header with 0x01; any other part ends it with 0x03.
    for (auto b : { 0x02, 0x00, 0x00, target & 0x7F, part & 0x7F, 0x00, part == 0 ? 0x01 : 0x03 })
        appendByte (body, b);

    juce::MemoryBlock packed;
    packSysExData (data, packed);
    body.append (packed.getData(), packed.getSize());
    return body;
}

juce::MemoryBlock InstrumentMessages::objectInfoRequestBody (int type, int number)
{
    auto body = placeholderBody();

    // Unlike nameMessage, type and number are sent low 7 bits first here.
    for (auto b : { (int) InstrumentCommand::objectProtocol, (int) InstrumentCommand::informationRequest, 0x00, type % 128, (type / 128) & 0x7F, number % 128, (number / 128) & 0x7F, 0xF7 })
        appendByte (body, b);

    return body;
}

//==============================================================================
int InstrumentMessages::mapRecordValue (int mode, int a1, int a2, int a3, int a4, int a5, int value,
                                        juce::MemoryBlock& record, int masterTempo)
{
    if (a1 != 1)
    {
        // Only the master tempo address is remapped: a value of 0 asks for the tempo, with 120
        // used when none is set, and any other value becomes 0.
        if (a1 == 5 && a2 == 0 && a3 == 5 && a4 == 0 && a5 == 24)
            return value == 0 ? (masterTempo != 0 ? masterTempo : 120) : 0;

        return value;
    }

    // With a2 non-zero, only the address with a3 5 and a4 0 reaches the Aux send bytes.
    if (a2 != 0)
        return (a3 == 5 && a4 == 0) ? mapAuxSend (record, mode, a5, value) : value;

    if (a3 == 1)
    {
        if (a4 != 0)
            return value;

        // Mode 6 on a5 19 sends the value negated.
        if (a5 == 19 && mode == 6)
            return -value;

        // a5 2 with a value of 0 or 1 sets a flag in byte 61, and modes 1 to 5 pick the bit.
        if (a5 == 2 && (value == 0 || value == 1))
            return switchFlag (record, 61, mode, 5, value);

        return value;
    }

    if (a3 != 5 || a4 != 0)
        return value;

    // a5 0 sets a flag in byte 108 with modes 1 to 3; any other a5 goes to the Aux mapping.
    if (a5 == 0)
        return (value == 0 || value == 1) ? switchFlag (record, 108, mode, 3, value) : value;

    return mapAuxSend (record, mode, a5, value);
}

//==============================================================================
juce::MidiBuffer InstrumentMessages::noteOn (int channel, int note, int velocity)
{
    juce::MidiBuffer buffer;

    // Only the upper channel limit rejects; a channel of 0 or below is raised to 1 by the jmax, so
    // channel 0 gives status 0x90.
    if (channel > 16 || ! juce::isPositiveAndBelow (note, 128))
        return buffer;

    // A velocity with bit 7 set (or beyond a byte) is the loudest one.
    const auto v = juce::isPositiveAndBelow (velocity, 128) ? velocity : 127;
    buffer.addEvent (juce::MidiMessage (0x90 | (juce::jmax (1, channel) - 1), note, v), 0);
    return buffer;
}

juce::MidiBuffer InstrumentMessages::noteOff (int channel, int note)
{
    juce::MidiBuffer buffer;

    if (channel > 16 || ! juce::isPositiveAndBelow (note, 128))
        return buffer;

    // Note off is sent with release velocity 0.
    buffer.addEvent (juce::MidiMessage (0x80 | (juce::jmax (1, channel) - 1), note, 0), 0);
    return buffer;
}

juce::MidiBuffer InstrumentMessages::pitchBend (int channel, int value)
{
    juce::MidiBuffer buffer;

    if (channel > 16)
        return buffer;

    // Value bits above 14 are dropped; for example, 8192 is sent as 0 and 64, the centre.
    buffer.addEvent (juce::MidiMessage (0xE0 | (juce::jmax (1, channel) - 1), value & 0x7F, (value >> 7) & 0x7F), 0);
    return buffer;
}
