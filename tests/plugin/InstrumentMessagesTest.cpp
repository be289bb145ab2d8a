/*
 * Checks the byte-building helpers of InstrumentMessages by turning each result into raw bytes and
 * comparing them with literal wire sequences. Controller lists are rendered through a MidiBuffer
 * so that their status, controller and data bytes can be compared. Record mapping is checked both
 * by the value it returns and by the byte it leaves in a zero-filled program record. SysEx bodies
 * are framed with InstrumentSysEx::frameBody before comparison. Most checks are table-driven, and
 * each case streams a label or key into the failure message.
 */
#include "support/TestBytes.h"
#include "plugin/InstrumentMessages.h"
#include "midi/InstrumentSysEx.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using Bytes = TestBytes::Bytes;

    using TestBytes::bytesOf;


    /** The wire bytes of an addressed list: B0 | channel, controller, data per triple. */
    Bytes wireOf (const juce::MemoryBlock& list)
    {
        // Renders the list as MIDI events and flattens them back into bytes, so a test compares
        // what would be sent rather than the list's own layout.
        juce::MidiBuffer buffer;
        InstrumentMessages::appendControllerList (buffer, list);
        return bytesOf (buffer);
    }

    // Builds a zero-filled record of the given size with chosen bytes set; cases that shrink the
    // record below a field's position pass no bytes.
    juce::MemoryBlock recordWith (std::initializer_list<std::pair<int, int>> bytes, size_t size = 160)
    {
        juce::MemoryBlock record (size, true);

        for (auto [position, value] : bytes)
            record[(size_t) position] = (char) value;

        return record;
    }
}

TEST (InstrumentMessages, AddressedControllerMessages)
{
    struct Case { int channel, a1, a2, a3, a4, a5, value; Bytes wire; };

    // Each expected wire has seven triples: controllers 0x6E to 0x72 carry a1 to a5, then 0x76 and
    // 0x77 carry the value offset by 8192 as high and low 7-bit halves. For example, value 100
    // gives 8292, sent as 0x40 then 0x64, and value -1 gives 8191, sent as 0x3F then 0x7F. The
    // status byte is 0xB0 plus the zero-based channel, so channel 15 gives 0xBF.
    const Case cases[] =
    {
        // Level -1 on channel 16: the probe after an identity reply.
        { 15, 1, 0, 1, 0, 20, -1,  { 0xBF, 0x6E, 1, 0xBF, 0x6F, 0, 0xBF, 0x70, 1, 0xBF, 0x71, 0, 0xBF, 0x72, 0x14, 0xBF, 0x76, 0x3F, 0xBF, 0x77, 0x7F } },
        { 2,  1, 0, 5, 0, 2,  100, { 0xB2, 0x6E, 1, 0xB2, 0x6F, 0, 0xB2, 0x70, 5, 0xB2, 0x71, 0, 0xB2, 0x72, 2, 0xB2, 0x76, 0x40, 0xB2, 0x77, 0x64 } },
        { 1,  1, 0, 0, 0, 0,  3,   { 0xB1, 0x6E, 1, 0xB1, 0x6F, 0, 0xB1, 0x70, 0, 0xB1, 0x71, 0, 0xB1, 0x72, 0, 0xB1, 0x76, 0x40, 0xB1, 0x77, 3 } },
        { 0,  12, 0, 0, 0, 11, 2,  { 0xB0, 0x6E, 0x0C, 0xB0, 0x6F, 0, 0xB0, 0x70, 0, 0xB0, 0x71, 0, 0xB0, 0x72, 0x0B, 0xB0, 0x76, 0x40, 0xB0, 0x77, 2 } },
        // Address bytes above 7 bits and values far outside 14 bits stay 7-bit data.
        { 0,  0x81, 0, 0, 0, 0, std::numeric_limits<int>::max(),
              { 0xB0, 0x6E, 1, 0xB0, 0x6F, 0, 0xB0, 0x70, 0, 0xB0, 0x71, 0, 0xB0, 0x72, 0, 0xB0, 0x76, 0x3F, 0xB0, 0x77, 0x7F } },
    };

    for (const auto& c : cases)
    {
        const auto list = InstrumentMessages::buildAddressedControllerList (c.channel, c.a1, c.a2, c.a3, c.a4, c.a5, c.value);
        // In every case here the list has the fixed size addressedListSize, whatever the inputs.
        EXPECT_EQ (list.getSize(), (size_t) InstrumentMessages::addressedListSize);
        EXPECT_EQ (wireOf (list), c.wire) << "channel " << c.channel << " value " << c.value;
    }
}

TEST (InstrumentMessages, ChannelParameterAddresses)
{
    struct Case { int k; Bytes address; };
    // Only these k values give an address; the five address bytes are the data bytes of the first
    // five triples, at wire offsets 2, 5, 8, 11 and 14.
    const Case withAddress[] = { { 1, { 1, 0, 5, 0, 0 } }, { 4, { 1, 0, 5, 0, 2 } }, { 7, { 1, 0, 5, 0, 3 } },
                                 { 9, { 1, 0, 1, 0, 22 } }, { 10, { 1, 0, 1, 0, 20 } } };

    for (const auto& c : withAddress)
    {
        const auto wire = wireOf (InstrumentMessages::buildParameterControllerList (0, c.k, 0));
        ASSERT_EQ (wire.size(), 21u);
        EXPECT_EQ ((Bytes { wire[2], wire[5], wire[8], wire[11], wire[14] }), c.address) << "k " << c.k;
    }

    // Every other k, including -1 and 16 just outside 0..15, must yield an empty list.
    for (int k : { 0, 2, 3, 5, 6, 8, 11, 12, 15, -1, 16 })
        EXPECT_EQ (InstrumentMessages::buildParameterControllerList (0, k, 0).getSize(), 0u) << "k " << k;

    struct Pan { int value, data; };
    // The expected data fit value + 63 limited to 0..127: -10 gives 53 (0x35), 64 gives 127, and
    // -64 and -100 both end at 0.
    for (auto p : { Pan { -64, 0 }, Pan { 0, 63 }, Pan { 64, 127 }, Pan { -10, 0x35 }, Pan { -100, 0 } })
        EXPECT_EQ (InstrumentMessages::panControllerData (p.value), p.data) << p.value;
}

TEST (InstrumentMessages, ValueMappingThroughTheProgramRecord)
{
    struct Case
    {
        const char* what;
        int mode, a1, a2, a3, a4, a5, value;
        std::initializer_list<std::pair<int, int>> before;
        size_t recordSize;
        int sent;
        int position, after;        // the record byte afterwards (position -1: none checked)
    };

    // With a1 1 and a3 5, a5 2 or 3 selects record byte 111 or 112. Mode 1 writes the level into
    // bits 0-6 and keeps bit 7 (0x80 with 90 gives 0xDA, sent as 218); mode 2 sets bit 7 from the
    // value; other modes send the byte unchanged. Mode 3 at a3 1, a5 2 sets or clears bit 2 of
    // byte 61 for values 1 and 0, and mode 2 at a3 5, a5 0 does the same with bit 1 of byte 108.
    // Other values pass through untouched, and a record too short for the byte gives 0.
    const Case cases[] =
    {
        { "aux 1 level into bits 0-6",    1, 1, 0, 5, 0, 2, 90, { { 111, 0x80 } }, 160, 218, 111, 0xDA },
        { "aux 1 switch into bit 7",      2, 1, 0, 5, 0, 2, 0,  { { 111, 0xDA } }, 160, 90,  111, 0x5A },
        { "aux 2 level",                  1, 1, 0, 5, 0, 3, 5,  { { 112, 0x80 } }, 160, 0x85, 112, 0x85 },
        { "aux send of another mode",     3, 1, 0, 5, 0, 2, 7,  { { 111, 0x12 } }, 160, 0x12, 111, 0x12 },
        { "aux send beyond the record",   1, 1, 0, 5, 0, 2, 90, {},                111, 0,   -1, 0 },
        { "aux send with a2 not 0",       1, 1, 3, 5, 0, 2, 90, { { 111, 0x80 } }, 160, 218, 111, 0xDA },
        { "a2 not 0, other address",      1, 1, 3, 4, 0, 2, 90, { { 111, 0x80 } }, 160, 90,  111, 0x80 },
        { "flag of byte 61 on",           3, 1, 0, 1, 0, 2, 1,  { { 61, 0x01 } },  160, 5,   61, 0x05 },
        { "flag of byte 61 off",          3, 1, 0, 1, 0, 2, 0,  { { 61, 0x05 } },  160, 1,   61, 0x01 },
        { "flag already off",             3, 1, 0, 1, 0, 2, 0,  { { 61, 0x01 } },  160, 1,   61, 0x01 },
        { "byte 61 with another mode",    6, 1, 0, 1, 0, 2, 1,  { { 61, 0x11 } },  160, 0x11, 61, 0x11 },
        { "byte 61 beyond the record",    3, 1, 0, 1, 0, 2, 1,  {},                61,  0,   -1, 0 },
        { "byte 61, value 2 unchanged",   3, 1, 0, 1, 0, 2, 2,  { { 61, 0x01 } },  160, 2,   61, 0x01 },
        { "negated in mode 6",            6, 1, 0, 1, 0, 19, 12, {},               160, -12, -1, 0 },
        { "a5 19 in another mode",        5, 1, 0, 1, 0, 19, 12, {},               160, 12,  -1, 0 },
        { "a4 not 0",                     3, 1, 0, 1, 1, 2, 1,  { { 61, 0x01 } },  160, 1,   61, 0x01 },
        { "flag of byte 108 on",          2, 1, 0, 5, 0, 0, 1,  { { 108, 0x01 } }, 160, 3,   108, 0x03 },
        { "flag of byte 108 off",         2, 1, 0, 5, 0, 0, 0,  { { 108, 0x07 } }, 160, 5,   108, 0x05 },
        { "byte 108 beyond the record",   2, 1, 0, 5, 0, 0, 1,  {},                108, 0,   -1, 0 },
        { "byte 108, value 9 unchanged",  2, 1, 0, 5, 0, 0, 9,  { { 108, 0x01 } }, 160, 9,   108, 0x01 },
        { "other a3",                     1, 1, 0, 4, 0, 2, 90, { { 111, 0x80 } }, 160, 90,  111, 0x80 },
        { "other a5 after a3 5",          1, 1, 0, 5, 0, 7, 90, {},                160, 90,  -1, 0 },
        { "a1 not 1",                     1, 2, 0, 5, 0, 2, 90, { { 111, 0x80 } }, 160, 90,  111, 0x80 },
    };

    for (const auto& c : cases)
    {
        auto record = recordWith (c.before, c.recordSize);
        EXPECT_EQ (InstrumentMessages::mapRecordValue (c.mode, c.a1, c.a2, c.a3, c.a4, c.a5, c.value, record, 0), c.sent) << c.what;
        // Mapping may change bytes in place but must not resize the record, even when the field
        // lies past its end.
        EXPECT_EQ (record.getSize(), c.recordSize) << c.what;

        if (c.position >= 0)
        {
            EXPECT_EQ ((int) (juce::uint8) record[(size_t) c.position], c.after) << c.what;
        }
    }
}

TEST (InstrumentMessages, TempoAddressAnswersTheMasterTempo)
{
    juce::MemoryBlock record;
    // At a1 5, a3 5, a5 24 a value of 0 answers the master tempo given as the last argument, and a
    // master tempo of 0 falls back to 120. A value of 1 answers 0, and a5 23 passes the value
    // through.
    EXPECT_EQ (InstrumentMessages::mapRecordValue (1, 5, 0, 5, 0, 24, 0, record, 120), 120);
    EXPECT_EQ (InstrumentMessages::mapRecordValue (1, 5, 0, 5, 0, 24, 0, record, 95), 95);
    EXPECT_EQ (InstrumentMessages::mapRecordValue (1, 5, 0, 5, 0, 24, 0, record, 0), 120);
    EXPECT_EQ (InstrumentMessages::mapRecordValue (1, 5, 0, 5, 0, 24, 1, record, 120), 0);
    EXPECT_EQ (InstrumentMessages::mapRecordValue (1, 5, 0, 5, 0, 23, 7, record, 120), 7);
}

TEST (InstrumentMessages, NotesAndPitchBend)
{
    struct Case { const char* what; juce::MidiBuffer buffer; Bytes wire; };

    // Channels are 1-based: 0 is treated as channel 1 and 17 gives an empty buffer. Velocity is
    // capped at 127, and notes outside 0..127 give nothing. Pitch bend sends the low 7 bits before
    // the high 7, so 8192 is 0x00 then 0x40.
    const Case cases[] =
    {
        { "note on",                  InstrumentMessages::noteOn (1, 60, 100),  { 0x90, 60, 100 } },
        { "velocity 200 is 127",      InstrumentMessages::noteOn (16, 60, 200), { 0x9F, 60, 127 } },
        { "velocity 0 stays",         InstrumentMessages::noteOn (2, 0, 0),     { 0x91, 0, 0 } },
        { "channel 0 is channel 1",   InstrumentMessages::noteOn (0, 127, 1),   { 0x90, 127, 1 } },
        { "channel 17",               InstrumentMessages::noteOn (17, 60, 100), {} },
        { "note 128",                 InstrumentMessages::noteOn (1, 128, 100), {} },
        { "note -1",                  InstrumentMessages::noteOn (1, -1, 100),  {} },
        { "note off",                 InstrumentMessages::noteOff (3, 64),      { 0x82, 64, 0 } },
        { "note off 128",             InstrumentMessages::noteOff (3, 128),     {} },
        { "note off -5",              InstrumentMessages::noteOff (3, -5),      {} },
        { "note off channel 17",      InstrumentMessages::noteOff (17, 64),     {} },
        { "bend centre",              InstrumentMessages::pitchBend (1, 8192),  { 0xE0, 0x00, 0x40 } },
        { "bend channel 0",           InstrumentMessages::pitchBend (0, 16383), { 0xE0, 0x7F, 0x7F } },
        { "bend channel 16",          InstrumentMessages::pitchBend (16, 1),    { 0xEF, 0x01, 0x00 } },
        { "bend channel 17",          InstrumentMessages::pitchBend (17, 0),    {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (c.buffer), c.wire) << c.what;
}

TEST (InstrumentMessages, CurrentChannelPayload)
{
    for (int channel : { 0, 5, 15 })
        EXPECT_EQ (bytesOf (InstrumentMessages::currentChannelPayload (channel)), (Bytes { 0x40, (juce::uint8) channel }));
}

TEST (InstrumentMessages, WriteAndReadBackMessages)
{
    const auto name = InstrumentMessages::nameMessage (0, 2, 300, 5, "Warm Pad");
    ASSERT_EQ (name.getSize(), 31u);
    const auto bytes = bytesOf (name);
    // The program number 300 appears high half first, 0x02 then 0x2C (2 × 128 + 44). The name
    // fills bytes 12 to 27, padded with spaces to 16.
    EXPECT_EQ (Bytes (bytes.begin(), bytes.begin() + 12), (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x02, 0x2C, 0x05, 0x00, 0x00, 0x11 }));
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) name.getData() + 12, 16), "Warm Pad        ");
    EXPECT_EQ (bytes.back(), 0xF7);

    // Only the body from byte 4 on is sent, behind the instrument's header.
    auto wireOfBody = [] (const juce::MemoryBlock& body) { return bytesOf (InstrumentSysEx::frameBody (body, 0)); };

    // Here 300 travels low half first, 0x2C then 0x02, the reverse order from the name message.
    EXPECT_EQ (wireOfBody (InstrumentMessages::objectInfoRequestBody (138, 300)),
               (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x2C, 0x02, 0xF7 }));
    EXPECT_EQ (wireOfBody (InstrumentMessages::objectInfoRequestBody (155, 5)),
               (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, 0x20, 0x00, 0x1B, 0x01, 0x05, 0x00, 0xF7 }));

    EXPECT_EQ (wireOfBody (InstrumentMessages::partMessageBody (3, 4, {})),
               (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, 0x03, 0x04, 0x00, 0x03, 0xF7 }));
    EXPECT_EQ (wireOfBody (InstrumentMessages::partMessageBody (3, 0, {})),
               (Bytes { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x01, 0xF7 }));

    // 0x81 has its top bit set, so it cannot travel as a raw data byte; the test checks that the
    // packed payload from byte 12 on unpacks back to the original three bytes.
    const juce::uint8 data[] = { 0x81, 0x02, 0x03 };
    const auto part = InstrumentSysEx::frameBody (InstrumentMessages::partMessageBody (1, 5, { data, sizeof (data) }), 0);
    const auto partBytes = bytesOf (part);
    EXPECT_EQ (Bytes (partBytes.begin() + 9, partBytes.begin() + 12), (Bytes { 0x05, 0x00, 0x03 }));
    EXPECT_EQ (unpackSysExData (static_cast<const char*> (part.getData()) + 12, part.getSize() - 12),
               juce::MemoryBlock (data, sizeof (data)));
}
