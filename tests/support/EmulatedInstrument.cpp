/*
 * Emulates an instrument on in-memory MIDI ports. receive() rebuilds complete messages from the
 * reads on the listening device and records them. handle() then sends any matching echoes and asks
 * answer() for a reply; answer() tells program selections, identity requests, object requests and
 * store messages apart by their header bytes. reply() applies the configured drops, copies,
 * holding back and random travel under the one lock. It then sends each copy at once through
 * sendInPieces(), or queues it on ReplyThread when it has a delay. All settings and recorded state
 * share one CriticalSection, and every send is made with that lock released.
 */
#include "support/EmulatedInstrument.h"

namespace
{
    // The instrument's own message head: F0, manufacturer, family, model, unit.
    constexpr int manufacturer = 0x07, family = 0x46, model = 0x03, unit = 0x00;

    // Object protocol: command byte, request and reply kinds.
    constexpr int objectCommand = 0x5A;
    // The kind goes in byte 6 of an object message: the make functions write it, and
    // answerObjectRequest() matches the two request kinds.
    constexpr int dumpKind = 0x01, acknowledgementKind = 0x02, refusalKind = 0x03, informationKind = 0x05;
    constexpr int readKind = 0x00, informationRequestKind = 0x20;

    // Store messages: command, number (high, low), value, 00 00 11, an 18-byte name, F7.
    constexpr int storeProgramCommand = 0x02, storeMultiCommand = 0x0B, storeMarker = 0x11;
    // The marker 0x11 is checked at index 11, and the name is read as 16 bytes from index 12.
    constexpr size_t storeMessageSize = 31, storeNameStart = 12, storeNameLength = 16;
    // The object types under which a store command records the name, chosen by the command byte.
    constexpr int programType = 138, multiType = 155;

    // Keeps only the low 8 bits of the value; the callers mask to 7 bits where the protocol needs
    // it.
    void addByte (juce::MemoryBlock& m, int value)
    {
        const auto b = (juce::uint8) value;
        m.append (&b, 1);
    }

    // Two 7-bit bytes, low first: 300 gives 0x2C then 0x02. Bits above the 14th are lost.
    void add14 (juce::MemoryBlock& m, int value)
    {
        addByte (m, value & 0x7F);
        addByte (m, (value >> 7) & 0x7F);
    }

    // Three 7-bit bytes, low first: 2048 gives 0x00, 0x10, 0x00.
    void add21 (juce::MemoryBlock& m, int value)
    {
        addByte (m, value & 0x7F);
        addByte (m, (value >> 7) & 0x7F);
        addByte (m, (value >> 14) & 0x7F);
    }

    // Builds the 12-byte start of every object message: eight fixed bytes with 0x00 at index 7,
    // then type and number at 8 and 10. Callers append the payload and F7.
    juce::MemoryBlock objectHeader (int kind, int type, int number)
    {
        juce::MemoryBlock m;

        for (auto b : { 0xF0, manufacturer, family, model, unit, objectCommand, kind, 0x00 })
            addByte (m, b);

        add14 (m, type);
        add14 (m, number);
        return m;
    }

    // Reads past the end as 0. Checks on short messages therefore fail instead of reading out of
    // range, and values read from a truncated message come out as zeros.
    int byteAt (const juce::MemoryBlock& m, size_t index)
    {
        return index < m.getSize() ? (juce::uint8) m[index] : 0;
    }

    // The reverse of add14: 0x2C 0x02 gives 44 + 2 * 128 = 300.
    int value14 (const juce::MemoryBlock& m, size_t index)
    {
        return byteAt (m, index) + 128 * byteAt (m, index + 1);
    }

    int value21 (const juce::MemoryBlock& m, size_t index)
    {
        return value14 (m, index) + 16384 * byteAt (m, index + 2);
    }

    // The unit byte at index 4 is not compared, so a message for any unit counts.
    bool isOwnMessage (const juce::MemoryBlock& m)
    {
        return byteAt (m, 0) == 0xF0 && byteAt (m, 1) == manufacturer && byteAt (m, 2) == family
                && byteAt (m, 3) == model;
    }

    // An empty prefix matches every message, so an echo with an empty trigger fires on every
    // receive.
    bool beginsWith (const juce::MemoryBlock& m, const juce::MemoryBlock& prefix)
    {
        return prefix.getSize() <= m.getSize() && std::memcmp (m.getData(), prefix.getData(), prefix.getSize()) == 0;
    }
}

//==============================================================================
/** Sends delayed replies when they are due, in the order they were given. */
class EmulatedInstrument::ReplyThread  : public juce::Thread
{
public:
    // The thread starts in the constructor and runs until the destructor stops it.
    explicit ReplyThread (EmulatedInstrument& i)
        : juce::Thread ("emulated instrument replies"), instrument (i)
    {
        startThread();
    }

    // The exit flag is set first, and the wake signal makes a waiting run() return at once instead
    // of after its full wait.
    ~ReplyThread() override
    {
        signalThreadShouldExit();
        wake.signal();
        stopThread (5000);
    }

    // The due time is the current time plus the delay. The entry is placed by walking back from
    // the end past every entry due later. With entries due at 100 and 150, one due at 120 goes
    // between them, and equal due times keep their order of adding.
    void add (const juce::MemoryBlock& message, int delayMs, int pieces)
    {
        {
            const juce::ScopedLock sl (queueLock);
            const auto due = juce::Time::getMillisecondCounterHiRes() + delayMs;

            // Sent in the order they fall due: a reply with a shorter delay overtakes.
            auto it = queue.end();
            while (it != queue.begin() && std::prev (it)->time > due)
                --it;

            queue.insert (it, { due, message, pieces });
        }

        // Wakes run() so it measures its wait against the new head, which may now be due earlier.
        wake.signal();
    }

    // busy covers the gap after a reply leaves the queue and before it is fully sent, so
    // waitUntilRepliesSent() cannot return in that gap.
    bool isIdle() const
    {
        const juce::ScopedLock sl (queueLock);
        return queue.empty() && ! busy;
    }

private:
    // One queued reply: when it falls due, its bytes, and the piece size it is sent with.
    struct Due
    {
        double time;
        juce::MemoryBlock message;
        int pieceSize;
    };

    void run() override
    {
        while (! threadShouldExit())
        {
            // waitMs stays -1 when the queue is empty, which means wait until signalled. It
            // becomes 0 when the head is due, and otherwise holds the milliseconds left.
            Due next;
            auto waitMs = -1;

            {
                const juce::ScopedLock sl (queueLock);

                if (! queue.empty())
                {
                    const auto now = juce::Time::getMillisecondCounterHiRes();

                    if (queue.front().time <= now)
                    {
                        next = queue.front();
                        queue.pop_front();
                        busy = true;
                        waitMs = 0;
                    }
                    else
                    {
                        // At least 1, so that less than a millisecond left does not turn into 0,
                        // which would mean sending a next that was never filled.
                        waitMs = juce::jmax (1, (int) (queue.front().time - now));
                    }
                }
            }

            if (waitMs == 0)
            {
                // Sent without queueLock held, so add() from other threads does not wait for
                // delivery through the port.
                instrument.sendInPieces (next.message, next.pieceSize);

                const juce::ScopedLock sl (queueLock);
                busy = false;
                // Loops without waiting, so several replies already due go out back to back.
                continue;
            }

            wake.wait (waitMs);
        }
    }

    // The instrument owns this thread and destroys it in its own destructor, so the reference
    // stays valid while run() uses it.
    EmulatedInstrument& instrument;
    juce::WaitableEvent wake;
    juce::CriticalSection queueLock;
    std::deque<Due> queue;
    bool busy = false;
};

//==============================================================================
EmulatedInstrument::EmulatedInstrument (InMemoryMidiPortLayer& l, const juce::String& listens, const juce::String& answers)
    : layer (l), listensOn (listens), answersOn (answers)
{
    // The thread exists before the listener is set, so even the first request can be answered with
    // a delay.
    replyThread = std::make_unique<ReplyThread> (*this);
    layer.setWireListener (listensOn, [this] (const juce::MemoryBlock& bytes) { receive (bytes); });
}

EmulatedInstrument::~EmulatedInstrument()
{
    // The listener goes first, so no receive() arrives while the thread shuts down. Replies still
    // queued when the thread stops are never sent.
    layer.setWireListener (listensOn, nullptr);
    replyThread.reset();
}

void EmulatedInstrument::setIdentity (int familyLsb, int familyMsb, int memberLsb, int memberMsb)
{
    const juce::ScopedLock sl (lock);
    // These four bytes fill the identity reply; the defaults are 46 00 03 00.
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
    // Replaces the name and data if the object exists already.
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

juce::String EmulatedInstrument::getObjectName (int type, int number) const
{
    const juce::ScopedLock sl (lock);
    const auto it = objects.find ({ type, number });
    return it != objects.end() ? it->second.name : juce::String();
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
    // An empty block is refused without reaching the layer. Any other block goes out whole, and
    // none of the reply settings apply to it.
    if (message.isEmpty())
        return false;

    return layer.sendToInput (answersOn, juce::MidiMessage (message.getData(), (int) message.getSize()));
}

//==============================================================================
void EmulatedInstrument::setReplyDelay (int milliseconds)
{
    const juce::ScopedLock sl (lock);
    replyDelayMs = juce::jmax (0, milliseconds);
}

void EmulatedInstrument::setReplyPieceSize (int bytes)
{
    const juce::ScopedLock sl (lock);
    pieceSize = juce::jmax (0, bytes);
}

void EmulatedInstrument::setClockBetweenPieces (bool shouldSendClock)
{
    const juce::ScopedLock sl (lock);
    clockBetweenPieces = shouldSendClock;
}

void EmulatedInstrument::dropRepliesFor (int type, int number, int count)
{
    const juce::ScopedLock sl (lock);
    // -1 never reaches 0 and so drops every request, and 0 turns dropping off.
    // answerObjectRequest() counts only positive values down.
    dropsLeft[{ type, number }] = count;
}

int EmulatedInstrument::getNumDropped (int type, int number) const
{
    const juce::ScopedLock sl (lock);
    const auto it = dropped.find ({ type, number });
    return it != dropped.end() ? it->second : 0;
}

void EmulatedInstrument::dropReplies (int count)
{
    const juce::ScopedLock sl (lock);
    repliesToDrop = juce::jmax (0, count);
}

void EmulatedInstrument::refuseObject (int type, int number, int reason)
{
    const juce::ScopedLock sl (lock);
    refusals[{ type, number }] = reason;
}

void EmulatedInstrument::setDumpShortfall (int bytes)
{
    const juce::ScopedLock sl (lock);
    // Not clamped: a negative value makes dumps announce fewer bytes than they carry.
    dumpShortfall = bytes;
}

void EmulatedInstrument::cutLastChunks (int bytes, int times)
{
    const juce::ScopedLock sl (lock);
    lastChunkCut = juce::jmax (0, bytes);
    // times -1 cuts without limit, and 0 cuts none.
    lastChunkCutsLeft = times;
}

void EmulatedInstrument::setReplyCopies (int copies)
{
    const juce::ScopedLock sl (lock);
    replyCopies = juce::jmax (1, copies);
}

void EmulatedInstrument::setHoldingBackReplies (bool shouldHoldBack)
{
    const juce::ScopedLock sl (lock);
    holdingBack = shouldHoldBack;
    // Also discards a reply held under an earlier setting, so it is never sent.
    heldBack.reset();
}

void EmulatedInstrument::setStaleDumps (bool shouldSendStale)
{
    const juce::ScopedLock sl (lock);
    staleDumps = shouldSendStale;
    // Clearing the record lets each (type, number, offset) receive one stale answer again.
    staleSent.clear();
}

void EmulatedInstrument::sendEmptyDumpsFor (int type, int number)
{
    const juce::ScopedLock sl (lock);
    emptyDumps.insert ({ type, number });
}

void EmulatedInstrument::refuseReadsOf (int type, int number)
{
    const juce::ScopedLock sl (lock);
    refusedReads.insert ({ type, number });
}

void EmulatedInstrument::setRandomTravel (juce::int64 seed, int maxDelayMs, int dropPercent, int duplicatePercent)
{
    const juce::ScopedLock sl (lock);
    // The same seed yields the same draws only if the replies come in the same order. Each reply
    // takes a drop draw, a duplicate draw and one delay draw per copy.
    random.setSeed (seed);
    randomTravel = true;
    randomMaxDelayMs = juce::jmax (0, maxDelayMs);
    randomDropPercent = dropPercent;
    randomDuplicatePercent = duplicatePercent;
}

void EmulatedInstrument::setObjectReplyCommand (int command)
{
    const juce::ScopedLock sl (lock);
    objectReplyCommand = command;
}

void EmulatedInstrument::setAcknowledgingWrites (bool shouldAcknowledge)
{
    const juce::ScopedLock sl (lock);
    acknowledgingWrites = shouldAcknowledge;
}

void EmulatedInstrument::addEcho (const juce::MemoryBlock& trigger, const std::vector<juce::MemoryBlock>& messages)
{
    const juce::ScopedLock sl (lock);
    echoes.emplace_back (trigger, messages);
}

void EmulatedInstrument::clearEchoes()
{
    const juce::ScopedLock sl (lock);
    echoes.clear();
}

bool EmulatedInstrument::waitUntilRepliesSent (int timeoutMs) const
{
    // Polls every millisecond against the 32-bit millisecond counter. Replies without a delay
    // never enter the queue, so they are already sent when this is called.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! replyThread->isIdle())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::Thread::sleep (1);
    }

    return true;
}

int EmulatedInstrument::getNumRepliesSent() const
{
    const juce::ScopedLock sl (lock);
    return repliesSent;
}

//==============================================================================
void EmulatedInstrument::receive (const juce::MemoryBlock& bytes)
{
    // complete stays empty while a system exclusive message is still arriving across reads.
    juce::MemoryBlock complete;

    {
        const juce::ScopedLock sl (lock);

        if (bytes.isEmpty())
            return;

        // Long messages come in pieces; short channel messages stand alone.
        if ((juce::uint8) bytes[0] == 0xF0)
        {
            // F0 starts a new message and discards any unfinished one.
            assembly.reset();
        }
        else if (assembly.isEmpty())
        {
            // A read that starts with anything but F0, when no system exclusive message is open,
            // counts as a whole message. A read arriving while one is open is appended to it
            // below.
            received.push_back (bytes);
            complete = bytes;
        }

        if (complete.isEmpty())
        {
            assembly.append (bytes.getData(), bytes.getSize());

            // Without F7 at the end, the message waits for the next read. F0 07 ... read as two
            // pieces completes on the read that ends in F7.
            if ((juce::uint8) bytes[bytes.getSize() - 1] != 0xF7)
                return;

            // The swap leaves assembly empty for the next message.
            complete.swapWith (assembly);
            received.push_back (complete);
        }
    }

    // Handled after the lock is released.
    handle (complete);
}

void EmulatedInstrument::handle (const juce::MemoryBlock& message)
{
    // Echoes are the instrument's own reports: they go out whether or not it answers requests.
    for (const auto& echo : echoesFor (message))
        send (echo);

    // Echoes go out before the answer.
    const auto answerToSend = answer (message);

    if (! answerToSend.isEmpty())
        reply (answerToSend);
}

std::vector<juce::MemoryBlock> EmulatedInstrument::echoesFor (const juce::MemoryBlock& message) const
{
    const juce::ScopedLock sl (lock);
    std::vector<juce::MemoryBlock> result;

    // Every matching echo contributes, in the order added, and their messages are joined into one
    // list.
    for (const auto& echo : echoes)
        if (beginsWith (message, echo.first))
            result.insert (result.end(), echo.second.begin(), echo.second.end());

    return result;
}

juce::MemoryBlock EmulatedInstrument::answer (const juce::MemoryBlock& m)
{
    const juce::ScopedLock sl (lock);

    // Program selection: F0 07 46 03 00 20 <channel> <program / 128> <program % 128> F7.
    if (m.getSize() == 10 && isOwnMessage (m) && byteAt (m, 5) == 0x20 && byteAt (m, 6) < 16)
    {
        // Recorded even when answering is off. F0 07 46 03 00 20 02 01 05 F7 sets channel 2 to 1 *
        // 128 + 5 = 133.
        channelPrograms[byteAt (m, 6)] = byteAt (m, 7) * 128 + byteAt (m, 8);
        return {};
    }

    if (! answering)
        return {};

    // Universal identity request: F0 7E <device> 06 01 F7.
    if (byteAt (m, 0) == 0xF0 && byteAt (m, 1) == 0x7E && byteAt (m, 3) == 0x06 && byteAt (m, 4) == 0x01)
        return makeIdentityReply (identity[0], identity[1], identity[2], identity[3]);

    if (! isOwnMessage (m))
        return {};

    if (byteAt (m, 5) == objectCommand)
        return answerObjectRequest (m);

    return answerStore (m);
}

juce::MemoryBlock EmulatedInstrument::answerObjectRequest (const juce::MemoryBlock& m)
{
    // Request: F0 07 46 03 unit 5A kind 00 type(2) number(2) [offset(3) length(3)] F7.
    if (m.getSize() < 13)
        return {};

    const auto kind = byteAt (m, 6);
    const auto type = value14 (m, 8);
    const auto number = value14 (m, 10);

    // A dropped request is heard (and recorded) but never answered.
    auto drop = dropsLeft.find ({ type, number });

    // The drop is checked before refusals and existence, so a dropped request for a missing object
    // is still counted in dropped.
    if (drop != dropsLeft.end() && drop->second != 0)
    {
        if (drop->second > 0)
            --drop->second;

        ++dropped[{ type, number }];
        return {};
    }

    const auto refused = refusals.find ({ type, number });

    // A configured refusal wins over both information and reads, and it carries its own reason
    // byte.
    if (refused != refusals.end())
        return makeRefusal (type, number, refused->second);

    const auto it = objects.find ({ type, number });

    if (kind == informationRequestKind)
    {
        if (it == objects.end())
            return makeRefusal (type, number);

        return makeInfoReply (type, number, (int) it->second.data.getSize(), it->second.name);
    }

    // 19 bytes is the header, offset, length and F7. Other kinds, or read requests that are too
    // short, reach the end and get no answer.
    if (kind == readKind && m.getSize() >= 19)
    {
        const auto offset = value21 (m, 12);
        const auto length = value21 (m, 15);
        const auto size = it != objects.end() ? (int) it->second.data.getSize() : 0;

        if (it == objects.end() || offset >= size || length <= 0 || refusedReads.count ({ type, number }) > 0)
            return makeRefusal (type, number);

        // The empty dump announces length 0, since dumpShortfall is not passed here.
        if (emptyDumps.count ({ type, number }) > 0)
            return makeDumpReply (type, number, offset, {});

        // Answers an older request first: the chunk before, under its own offset.
        if (staleDumps && offset >= maxChunk && staleSent.insert ({ type, number, offset }).second)
        {
            const auto staleOffset = offset - maxChunk;
            const juce::MemoryBlock stale (static_cast<const char*> (it->second.data.getData()) + staleOffset,
                                           (size_t) maxChunk);
            return makeDumpReply (type, number, staleOffset, stale, dumpShortfall);
        }

        // Limited by the request, the chunk size and what is left: size 5000 at offset 4096 with
        // length 2048 gives min(2048, 2048, 904) = 904.
        const auto count = juce::jmin (length, (int) maxChunk, size - offset);
        auto cut = 0;

        // The dump that ends the object may carry less than the length it announces.
        if (lastChunkCut > 0 && lastChunkCutsLeft != 0 && offset + count == size)
        {
            // Continuing that example with a cut of 10, the dump carries 894 bytes and announces
            // 904 plus dumpShortfall.
            cut = juce::jmin (lastChunkCut, count);

            if (lastChunkCutsLeft > 0)
                --lastChunkCutsLeft;
        }

        const juce::MemoryBlock chunk (static_cast<const char*> (it->second.data.getData()) + offset, (size_t) (count - cut));
        return makeDumpReply (type, number, offset, chunk, dumpShortfall + cut);
    }

    return {};
}

juce::MemoryBlock EmulatedInstrument::answerStore (const juce::MemoryBlock& m)
{
    // Reached with the lock held, from answer().
    const auto command = byteAt (m, 5);

    if (! acknowledgingWrites || m.getSize() != storeMessageSize || byteAt (m, 11) != storeMarker
         || (command != storeProgramCommand && command != storeMultiCommand))
        return {};

    const auto type = command == storeProgramCommand ? programType : multiType;
    const auto number = byteAt (m, 6) * 128 + byteAt (m, 7);

    juce::String name;

    // Each byte becomes one character, and trimEnd() then drops the trailing padding spaces.
    for (size_t i = 0; i < storeNameLength; ++i)
        name += juce::String::charToString ((juce::juce_wchar) byteAt (m, storeNameStart + i));

    // Storing copies the edited object under the number: here the name is what is checked.
    objects[{ type, number }].name = name.trimEnd();
    return makeAcknowledgement (type, number);
}

void EmulatedInstrument::reply (const juce::MemoryBlock& answerToSend)
{
    int pieces;
    std::vector<std::pair<juce::MemoryBlock, int>> toSend;   // message, delay
    auto message = answerToSend;

    {
        const juce::ScopedLock sl (lock);

        // Checked before the random drop, so a reply dropped here takes no random draw.
        if (repliesToDrop > 0)
        {
            --repliesToDrop;
            return;
        }

        if (randomTravel && random.nextInt (100) < randomDropPercent)
            return;

        pieces = pieceSize;

        // Only object replies get the command byte rewritten. The change is made on a copy, so the
        // answer passed in stays as it was.
        if (byteAt (message, 5) == objectCommand && isOwnMessage (message))
            message[5] = (char) objectReplyCommand;

        auto copies = replyCopies;

        if (randomTravel && random.nextInt (100) < randomDuplicatePercent)
            ++copies;

        std::vector<juce::MemoryBlock> messages (1, message);

        // With holding back on, copies apply to both the new reply and the held one.
        if (holdingBack)
        {
            // The reply waits for the next one, and then follows it.
            if (heldBack.isEmpty())
            {
                // The first reply is only stored, and it goes out after the next reply.
                heldBack = message;
                return;
            }

            messages.push_back (heldBack);
            heldBack.reset();
        }

        for (const auto& m : messages)
            for (int i = 0; i < copies; ++i)
                toSend.emplace_back (m, replyDelayMs + (randomTravel ? random.nextInt (randomMaxDelayMs + 1) : 0));
    }

    for (const auto& [m, delay] : toSend)
    {
        // A copy with no delay goes out on the calling thread at once, which can be before replies
        // still waiting in the queue.
        if (delay > 0)
            replyThread->add (m, delay, pieces);
        else
            sendInPieces (m, pieces);
    }
}

void EmulatedInstrument::sendInPieces (const juce::MemoryBlock& message, int size)
{
    bool withClock = false;

    {
        const juce::ScopedLock sl (lock);
        // Counted when a reply actually goes out: once per copy, and on the reply thread for
        // delayed replies.
        ++repliesSent;
        withClock = clockBetweenPieces;
    }

    const auto total = (int) message.getSize();

    // A size of 0, or a message that fits in one piece, is sent whole.
    if (size <= 0 || total <= size)
    {
        send (message);
        return;
    }

    for (int start = 0; start < total;)
    {
        auto count = juce::jmin (size, total - start);

        // A last piece of three bytes or fewer rides with the one before it: a port delivers
        // the end of a long message together with what came just before.
        if (total - (start + count) > 0 && total - (start + count) <= 3)
            count = total - start;

        // Clocks go only between pieces, never before the first one.
        if (start > 0 && withClock)
        {
            const juce::uint8 timingClock[] { 0xF8 };
            send (juce::MemoryBlock (timingClock, sizeof (timingClock)));
        }

        send (juce::MemoryBlock (static_cast<const char*> (message.getData()) + start, (size_t) count));
        start += count;
    }
}

//==============================================================================
juce::MemoryBlock EmulatedInstrument::packData (const juce::MemoryBlock& data)
{
    juce::MemoryBlock packed;
    const auto* in = static_cast<const juce::uint8*> (data.getData());
    const auto n = data.getSize();

    // Seven input bytes give 56 bits and eight output bytes. A last group of n bytes gives 8n bits
    // and n + 1 output bytes: one byte 0xFF becomes 0x7F 0x01.
    for (size_t start = 0; start < n; start += 7)
    {
        juce::uint64 bits = 0;
        int numBits = 0;

        for (size_t i = start; i < juce::jmin (n, start + 7); ++i)
        {
            bits |= (juce::uint64) in[i] << numBits;
            numBits += 8;
        }

        for (; numBits > 0; numBits -= 7, bits >>= 7)
            addByte (packed, (int) (bits & 0x7F));
    }

    return packed;
}

juce::MemoryBlock EmulatedInstrument::unpackData (const juce::MemoryBlock& packed)
{
    juce::MemoryBlock data;
    const auto* in = static_cast<const juce::uint8*> (packed.getData());
    const auto n = packed.getSize();

    // Eight packed bytes give 56 bits and seven data bytes. A last group of m bytes gives only
    // whole bytes, so a lone trailing byte yields nothing.
    for (size_t start = 0; start < n; start += 8)
    {
        juce::uint64 bits = 0;
        int numBits = 0;

        for (size_t i = start; i < juce::jmin (n, start + 8); ++i)
        {
            // The top bit of each packed byte is masked off, so it never reaches the data.
            bits |= (juce::uint64) (in[i] & 0x7F) << numBits;
            numBits += 7;
        }

        for (; numBits >= 8; numBits -= 8, bits >>= 8)
            addByte (data, (int) (bits & 0xFF));
    }

    return data;
}

//==============================================================================
juce::MemoryBlock EmulatedInstrument::makeIdentityReply (int familyLsb, int familyMsb, int memberLsb, int memberMsb)
{
    juce::MemoryBlock m;

    // Device byte 0x00, then the manufacturer, the four identity bytes and four fixed trailing
    // bytes.
    for (auto b : { 0xF0, 0x7E, 0x00, 0x06, 0x02, manufacturer, familyLsb, familyMsb, memberLsb, memberMsb,
                    0x01, 0x00, 0x00, 0x00, 0xF7 })
        addByte (m, b);

    return m;
}

juce::MemoryBlock EmulatedInstrument::makeInfoReply (int type, int number, int size, const juce::String& name)
{
    // 37 bytes in all: header, 21-bit size, 0x00, 20 name characters and F7.
    auto m = objectHeader (informationKind, type, number);
    add21 (m, size);
    addByte (m, 0x00);

    // The name is cut to 20 characters and padded with spaces, and each character is masked to 7
    // bits below.
    const auto padded = name.substring (0, 20).paddedRight (' ', 20);

    for (int i = 0; i < 20; ++i)
        addByte (m, (int) padded[i] & 0x7F);

    addByte (m, 0xF7);
    return m;
}

juce::MemoryBlock EmulatedInstrument::makeDumpReply (int type, int number, int offset, const juce::MemoryBlock& chunk,
                                                     int shortfall)
{
    auto m = objectHeader (dumpKind, type, number);
    add21 (m, offset);
    // The announced length is the bytes carried plus the shortfall, so a receiver sees the two
    // differ whenever the shortfall is not 0.
    add21 (m, (int) chunk.getSize() + shortfall);

    const auto packed = packData (chunk);
    m.append (packed.getData(), packed.getSize());

    // Two bytes the receiver does not examine, then the end.
    for (auto b : { 0x00, 0x00, 0xF7 })
        addByte (m, b);

    return m;
}

juce::MemoryBlock EmulatedInstrument::makeRefusal (int type, int number, int reason)
{
    auto m = objectHeader (refusalKind, type, number);
    // The reason is masked to 7 bits, so it can never be read as a status byte.
    addByte (m, reason & 0x7F);
    addByte (m, 0xF7);
    return m;
}

juce::MemoryBlock EmulatedInstrument::makeAcknowledgement (int type, int number)
{
    auto m = objectHeader (acknowledgementKind, type, number);
    addByte (m, 0xF7);
    return m;
}

juce::MemoryBlock EmulatedInstrument::makeInfoRequest (int type, int number)
{
    // 13 bytes, the minimum answerObjectRequest() accepts.
    auto m = objectHeader (informationRequestKind, type, number);
    addByte (m, 0xF7);
    return m;
}

juce::MemoryBlock EmulatedInstrument::makeReadRequest (int type, int number, int offset, int length)
{
    // 19 bytes, the minimum answerObjectRequest() reads as a read request.
    auto m = objectHeader (readKind, type, number);
    add21 (m, offset);
    add21 (m, length);
    addByte (m, 0xF7);
    return m;
}
