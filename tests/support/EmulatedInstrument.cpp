#include "support/EmulatedInstrument.h"

#include "midi/InstrumentSysEx.h"

namespace
{
    void add14 (juce::MemoryBlock& m, int value)
    {
        const juce::uint8 b[] = { (juce::uint8) (value % 128), (juce::uint8) ((value / 128) % 128) };
        m.append (b, 2);
    }

    void add21 (juce::MemoryBlock& m, int value)
    {
        const juce::uint8 b[] = { (juce::uint8) (value % 16384 % 128), (juce::uint8) (value % 16384 / 128),
                                  (juce::uint8) ((value / 16384) % 128) };
        m.append (b, 3);
    }

    void addByte (juce::MemoryBlock& m, int value)
    {
        const auto b = (juce::uint8) value;
        m.append (&b, 1);
    }

    juce::MemoryBlock objectHeader (int kind, int type, int number)
    {
        juce::MemoryBlock m;
        for (auto b : { 0xF0, 0x07, 0x46, 0x03, 0x00, 0x5A, kind, 0x00 })
            addByte (m, b);

        add14 (m, type);
        add14 (m, number);
        return m;
    }

    int byteAt (const juce::MemoryBlock& m, size_t index)
    {
        return index < m.getSize() ? (juce::uint8) m[index] : 0;
    }

    int value14 (const juce::MemoryBlock& m, size_t index)
    {
        return byteAt (m, index) + 128 * byteAt (m, index + 1);
    }

    int value21 (const juce::MemoryBlock& m, size_t index)
    {
        return byteAt (m, index) + 128 * byteAt (m, index + 1) + 16384 * byteAt (m, index + 2);
    }
}

EmulatedInstrument::EmulatedInstrument (InMemoryMidiPortLayer& l, const juce::String& listens, const juce::String& answers)
    : layer (l), listensOn (listens), answersOn (answers)
{
    layer.setWireListener (listensOn, [this] (const juce::MemoryBlock& bytes) { receive (bytes); });
}

EmulatedInstrument::~EmulatedInstrument()
{
    layer.setWireListener (listensOn, nullptr);
}

void EmulatedInstrument::setIdentity (int familyLsb, int familyMsb, int memberLsb, int memberMsb)
{
    const juce::ScopedLock sl (lock);
    identity[0] = familyLsb;
    identity[1] = familyMsb;
    identity[2] = memberLsb;
    identity[3] = memberMsb;
}

void EmulatedInstrument::setAnswering (bool shouldAnswer)
{
    const juce::ScopedLock sl (lock);
    answering = shouldAnswer;
}

void EmulatedInstrument::setObject (int type, int number, const juce::String& name, const juce::MemoryBlock& data)
{
    const juce::ScopedLock sl (lock);
    objects[{ type, number }] = { name, data };
}

void EmulatedInstrument::removeObject (int type, int number)
{
    const juce::ScopedLock sl (lock);
    objects.erase ({ type, number });
}

bool EmulatedInstrument::hasObject (int type, int number) const
{
    const juce::ScopedLock sl (lock);
    return objects.count ({ type, number }) > 0;
}

int EmulatedInstrument::getChannelProgram (int channel) const
{
    const juce::ScopedLock sl (lock);
    const auto it = channelPrograms.find (channel);
    return it != channelPrograms.end() ? it->second : -1;
}

std::vector<juce::MemoryBlock> EmulatedInstrument::getReceived() const
{
    const juce::ScopedLock sl (lock);
    return received;
}

void EmulatedInstrument::clearReceived()
{
    const juce::ScopedLock sl (lock);
    received.clear();
}

bool EmulatedInstrument::send (const juce::MemoryBlock& message)
{
    if (message.isEmpty())
        return false;

    return layer.sendToInput (answersOn, juce::MidiMessage (message.getData(), (int) message.getSize()));
}

//==============================================================================
void EmulatedInstrument::receive (const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock complete;

    {
        const juce::ScopedLock sl (lock);

        if (bytes.isEmpty())
            return;

        // Long messages come in pieces; short channel messages stand alone.
        if ((juce::uint8) bytes[0] == 0xF0)
            assembly.reset();
        else if (assembly.isEmpty())
        {
            received.push_back (bytes);
            return;
        }

        assembly.append (bytes.getData(), bytes.getSize());

        if ((juce::uint8) bytes[bytes.getSize() - 1] != 0xF7)
            return;

        complete.swapWith (assembly);
        received.push_back (complete);
    }

    handle (complete);
}

void EmulatedInstrument::handle (const juce::MemoryBlock& m)
{
    juce::MemoryBlock reply;

    {
        const juce::ScopedLock sl (lock);

        // Program selection: F0 07 46 03 00 20 <channel> <program / 128> <program % 128> F7.
        if (m.getSize() == 10 && byteAt (m, 1) == 0x07 && byteAt (m, 2) == 0x46 && byteAt (m, 3) == 0x03
             && byteAt (m, 5) == 0x20 && byteAt (m, 6) < 16)
        {
            channelPrograms[byteAt (m, 6)] = byteAt (m, 7) * 128 + byteAt (m, 8);
            return;
        }

        if (! answering)
            return;

        if (byteAt (m, 1) == 0x7E && byteAt (m, 3) == 0x06 && byteAt (m, 4) == 0x01)
        {
            reply = makeIdentityReply (identity[0], identity[1], identity[2], identity[3]);
        }
        else if (m.getSize() >= 13 && byteAt (m, 1) == 0x07 && byteAt (m, 2) == 0x46
                 && byteAt (m, 3) == 0x03 && byteAt (m, 5) == 0x5A)
        {
            const auto kind = byteAt (m, 6);
            const auto type = value14 (m, 8);
            const auto number = value14 (m, 10);
            auto it = objects.find ({ type, number });

            if (kind == 0x20)
            {
                reply = it != objects.end() ? makeInfoReply (type, number, (int) it->second.data.getSize(), it->second.name)
                                            : makeRefusal (type, number);
            }
            else if (kind == 0x00 && m.getSize() >= 19)
            {
                const auto offset = value21 (m, 12);
                const auto length = value21 (m, 15);
                const auto size = it != objects.end() ? (int) it->second.data.getSize() : 0;

                if (it == objects.end() || offset >= size || length <= 0)
                {
                    reply = makeRefusal (type, number);
                }
                else
                {
                    const auto count = juce::jmin (length, maxChunk, size - offset);
                    reply = makeDumpReply (type, number, offset,
                                           juce::MemoryBlock (static_cast<const char*> (it->second.data.getData()) + offset,
                                                              (size_t) count));
                }
            }
        }
    }

    if (! reply.isEmpty())
        send (reply);
}

//==============================================================================
juce::MemoryBlock EmulatedInstrument::makeIdentityReply (int familyLsb, int familyMsb, int memberLsb, int memberMsb)
{
    juce::MemoryBlock m;
    for (auto b : { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, familyLsb, familyMsb, memberLsb, memberMsb,
                    0x01, 0x00, 0x00, 0x00, 0xF7 })
        addByte (m, b);

    return m;
}

juce::MemoryBlock EmulatedInstrument::makeInfoReply (int type, int number, int size, const juce::String& name)
{
    auto m = objectHeader (0x05, type, number);
    add21 (m, size);
    addByte (m, 0x00);

    const auto padded = name.substring (0, 20).paddedRight (' ', 20);

    for (int i = 0; i < 20; ++i)
        addByte (m, (int) padded[i] & 0x7F);

    addByte (m, 0xF7);
    return m;
}

juce::MemoryBlock EmulatedInstrument::makeDumpReply (int type, int number, int offset, const juce::MemoryBlock& chunk)
{
    auto m = objectHeader (0x01, type, number);
    add21 (m, offset);
    add21 (m, (int) chunk.getSize());

    juce::MemoryBlock packed;
    packSysExData (chunk, packed);
    m.append (packed.getData(), packed.getSize() - 1);   // without the packer's F7

    for (auto b : { 0x00, 0x00, 0xF7 })
        addByte (m, b);

    return m;
}

juce::MemoryBlock EmulatedInstrument::makeRefusal (int type, int number)
{
    auto m = objectHeader (0x03, type, number);
    addByte (m, 0x00);
    addByte (m, 0xF7);
    return m;
}

juce::MemoryBlock EmulatedInstrument::makeInfoRequest (int type, int number)
{
    auto m = objectHeader (0x20, type, number);
    addByte (m, 0xF7);
    return m;
}

juce::MemoryBlock EmulatedInstrument::makeReadRequest (int type, int number, int offset, int length)
{
    auto m = objectHeader (0x00, type, number);
    add21 (m, offset);
    add21 (m, length);
    addByte (m, 0xF7);
    return m;
}
