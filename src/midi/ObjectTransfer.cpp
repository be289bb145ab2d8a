#include "midi/ObjectTransfer.h"
#include "midi/InstrumentSysEx.h"
#include "model/InstrumentCommand.h"
#include "model/ObjectTypes.h"

namespace
{
    using namespace InstrumentCommand;

    // Body sizes that hold every fixed field and the closing F7.
    constexpr size_t minInformationReply = 15;   // fields up to index 13, then F7
    constexpr size_t minDumpReply = 20;          // fields up to index 16, two spare bytes, F7
    constexpr size_t minRefusal = 12;            // fields up to index 10, then F7
    constexpr size_t minAcknowledgement = 12;    // fields up to index 10, then F7
    constexpr size_t dumpDataStart = 17;
    constexpr size_t nameStart = 15;
    constexpr size_t nameLength = 20;

    int byteAt (const juce::MemoryBlock& body, size_t index) noexcept
    {
        return (juce::uint8) body[index];
    }

    int value14 (const juce::MemoryBlock& body, size_t index) noexcept
    {
        return byteAt (body, index) + 128 * byteAt (body, index + 1);
    }

    int value21 (const juce::MemoryBlock& body, size_t index) noexcept
    {
        return byteAt (body, index) + 128 * byteAt (body, index + 1) + 16384 * byteAt (body, index + 2);
    }

    /** A reply is taken only when it is complete (an unfinished message can be handed on by
        the engine) and its numeric fields are 7-bit data bytes. */
    bool isWellFormed (const juce::MemoryBlock& body, size_t minSize, size_t fieldsEnd) noexcept
    {
        if (body.getSize() < minSize || byteAt (body, body.getSize() - 1) != 0xF7)
            return false;

        for (size_t i = 7; i < fieldsEnd; ++i)
            if (byteAt (body, i) > 0x7F)
                return false;

        return true;
    }

    void add7 (juce::MemoryBlock& m, int value)
    {
        const auto b = (juce::uint8) (value & 0x7F);
        m.append (&b, 1);
    }

    void add14 (juce::MemoryBlock& m, int value)
    {
        add7 (m, value);
        add7 (m, value >> 7);
    }

    void add21 (juce::MemoryBlock& m, int value)
    {
        add7 (m, value);
        add7 (m, value >> 7);
        add7 (m, value >> 14);
    }

    juce::MemoryBlock requestPayload (int kind, int objectType, int number)
    {
        juce::MemoryBlock payload;
        add7 (payload, objectProtocol);
        add7 (payload, kind);
        add7 (payload, 0);
        add14 (payload, objectType);
        add14 (payload, number);
        return payload;
    }
}

//==============================================================================
ObjectTransfer::ObjectTransfer (FIFO_Class& fifo, MR6Class& m, MIDI_PORTS_Control& p,
                                std::function<void (bool)> setOpen)
    : inbox (fifo), model (m), ports (p), setTransferOpen (std::move (setOpen))
{
    inbox.addChangeListener (this);
}

ObjectTransfer::~ObjectTransfer()
{
    stopTimer();
    inbox.removeChangeListener (this);

    // Nothing handles replies once this is gone: the engine must route messages as usual again.
    setTransferOpen (false);

    if (inbox.rangeActive || inbox.expectedTotal != 0)
        inbox.resetTransfer();

    inbox.collectedData.reset();
    inbox.clearPendingMessages();
}

//==============================================================================
const juce::Array<int>& ObjectTransfer::getAllKindsOrder()
{
    static const juce::Array<int> order { ObjectType::program, ObjectType::algorithm, ObjectType::fxChain,
                                          ObjectType::multi, ObjectType::keyMap, ObjectType::sample,
                                          ObjectType::intonationTable, ObjectType::shiftPattern,
                                          ObjectType::velocityPattern, ObjectType::song };
    return order;
}

ObjectTransfer::IdRange ObjectTransfer::clampRange (int objectType, int first, int last)
{
    auto firstLimit = maxObjectNumber;
    auto lastLimit = maxObjectNumber;

    if (objectType == ObjectType::program || objectType == ObjectType::multi)
    {
        firstLimit = 8190;
        lastLimit = 8191;
    }
    else if (objectType == ObjectType::fxChain)
    {
        firstLimit = 8191;
        lastLimit = 8192;
    }

    IdRange r;
    r.first = juce::jmax (1, juce::jmin (first, firstLimit));
    r.last = juce::jmax (r.first, juce::jmin (last, lastLimit));
    return r;
}

ObjectTransfer::IdRange ObjectTransfer::startReceiveRange (int objectType, int first, int last)
{
    JUCE_ASSERT_MESSAGE_THREAD
    allKindsMode = objectType == allKinds;
    kind = allKindsMode ? getAllKindsOrder().getFirst() : objectType;

    // Replies of an earlier, abandoned exchange must not drive this one.
    inbox.clearPendingMessages();
    setTransferOpen (true);

    heardFromInstrument = false;
    instrumentSilent = false;
    silentNumbers = 0;

    beginRange (kind, first, last);
    return requested;
}

void ObjectTransfer::startReceiveObject (int objectType, int number)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (number < 1 || number > maxObjectNumber)
        return;

    allKindsMode = false;
    kind = objectType;
    heardFromInstrument = true;
    instrumentSilent = false;
    requested = { number, number };
    summary = { number, number, 0, 0, 0 };

    inbox.clearPendingMessages();
    setTransferOpen (true);

    openInbox (inbox, objectType, number, number, ObjectTransferMode::receiveOne);
    requestObjectInfo (objectType, number);
}

void ObjectTransfer::beginRange (int objectType, int first, int last)
{
    const auto range = clampRange (objectType, first, last);

    // The next kind in all-kinds mode starts from these numbers, as the panel shows them.
    requested = range;
    summary = { range.first, range.last, 0, 0, 0 };

    openInbox (inbox, objectType, range.first, range.last, ObjectTransferMode::receiveRange);
    requestObjectInfo (objectType, range.first);
}

void ObjectTransfer::openInbox (FIFO_Class& inbox, int objectType, int first, int last, int mode)
{
    inbox.rangeActive = true;
    inbox.firstId = first;
    inbox.lastId = last;
    inbox.currentId = first;
    inbox.objectType = objectType;
    inbox.readOffset = 0;
    inbox.expectedTotal = 0;
    inbox.collectedData.reset();
    inbox.transferMode = mode;
}

//==============================================================================
void ObjectTransfer::changeListenerCallback (juce::ChangeBroadcaster*)
{
    handlePendingReplies();
}

void ObjectTransfer::handlePendingReplies()
{
    JUCE_ASSERT_MESSAGE_THREAD
    juce::MemoryBlock body;

    while (inbox.takeNextMessage (body))
        handleInstrumentReply (body);
}

void ObjectTransfer::handleInstrumentReply (const juce::MemoryBlock& body)
{
    // Replies to other commands, error and edit replies change nothing: no outgoing command
    // ever waits for them.
    if (FIFO_Class::isObjectMessage (body))
        handleObjectReply (body);
}

bool ObjectTransfer::isAcknowledgementOf (const juce::MemoryBlock& body, int objectType, int number) noexcept
{
    return FIFO_Class::isObjectMessage (body) && isWellFormed (body, minAcknowledgement, 11)
            && byteAt (body, 5) == acknowledgement
            && value14 (body, 7) == objectType && value14 (body, 9) == number;
}

bool ObjectTransfer::wasAcknowledged (int objectType, int number) const noexcept
{
    return acknowledged.contains (objectType * (maxObjectNumber + 1) + number);
}

void ObjectTransfer::handleObjectReply (const juce::MemoryBlock& body)
{
    // A store's acknowledgement is kept for whoever wrote: it may come while a read runs.
    if (body.getSize() >= minAcknowledgement && byteAt (body, 5) == acknowledgement
         && isAcknowledgementOf (body, value14 (body, 7), value14 (body, 9)))
        acknowledged.addIfNotAlreadyThere (value14 (body, 7) * (maxObjectNumber + 1) + value14 (body, 9));

    // Replies after the end or a cancel belong to nothing that runs: they are dropped.
    if (! inbox.rangeActive)
        return;

    // The kind byte and the closing F7: an unfinished message is never taken.
    if (body.getSize() < 7 || byteAt (body, body.getSize() - 1) != 0xF7)
        return;

    heardFromInstrument = true;

    switch (byteAt (body, 5))
    {
        case dumpReply:         handleObjectDump (body); break;
        case refusal:           handleObjectRefusal (body); break;
        case informationReply:  handleObjectInfo (body); break;
        case acknowledgement:
        default:                break;
    }
}

bool ObjectTransfer::isForCurrentObject (const juce::MemoryBlock& body) const noexcept
{
    return value14 (body, 7) == inbox.objectType && value14 (body, 9) == inbox.currentId;
}

void ObjectTransfer::handleObjectInfo (const juce::MemoryBlock& body)
{
    if (! isWellFormed (body, minInformationReply, 14))
        return;

    // Only the answer to the information request of the current number counts: a late one for
    // a number already given up, or a second one while the object is being read, changes nothing.
    if (awaiting != Awaiting::information || ! isForCurrentObject (body))
        return;

    stopTimer();
    awaiting = Awaiting::nothing;
    inbox.objectSize = value21 (body, 11);

    // Bytes outside the printable range, the closing F7 among them, read as spaces.
    nameBlock.setSize (nameLength);
    juce::String name;

    for (size_t i = 0; i < nameLength; ++i)
    {
        const auto index = nameStart + i;
        auto c = index < body.getSize() ? byteAt (body, index) : 0x20;

        if (c < 20 || c > 127)
            c = 0x20;

        nameBlock[(int) i] = (char) c;
        name += juce::String::charToString ((juce::juce_wchar) c);
    }

    receivedName = name;
    inbox.collectedData.reset();

    if (inbox.transferMode != ObjectTransferMode::receiveRange && inbox.transferMode != ObjectTransferMode::receiveOne)
        return;

    inbox.expectedTotal = inbox.objectSize;

    // Nothing to read: the object arrives empty and the sequence goes on.
    if (inbox.objectSize == 0)
    {
        showProgress();
        storeObject ({});
        goOnAfterObject();
        return;
    }

    requestObjectData (0, juce::jmin (inbox.objectSize, maxChunkSize));
}

void ObjectTransfer::handleObjectDump (const juce::MemoryBlock& body)
{
    if (! isWellFormed (body, minDumpReply, dumpDataStart))
        return;

    auto& collected = inbox.collectedData;
    const auto offset = value21 (body, 11);

    // A chunk belongs here only at the offset asked for, which is always the number of bytes
    // collected so far: a repeated, late or stale chunk is dropped.
    if (awaiting != Awaiting::chunk || ! isForCurrentObject (body)
         || offset != askedOffset || offset != (int) collected.getSize())
        return;

    const auto announced = value21 (body, 14);
    const auto dataSize = body.getSize() - minDumpReply;
    const auto unpacked = unpackSysExData (static_cast<const char*> (body.getData()) + dumpDataStart, dataSize);
    const auto carried = (int) unpacked.getSize();

    // A dump one byte short of the length it announces is taken for what it carries; one that
    // carries clearly less is broken, and the number is not answered.
    if (announced - carried >= 2)
    {
        giveUpOnNumber();
        return;
    }

    const auto room = inbox.expectedTotal - (int) collected.getSize();
    const auto take = juce::jmin (announced, carried, room);

    // No new bytes is no answer: the request keeps its repeats and its time-out.
    if (take <= 0)
        return;

    stopTimer();
    awaiting = Awaiting::nothing;
    inbox.readOffset = offset;
    inbox.objectSize = announced;
    collected.append (unpacked.getData(), (size_t) take);

    const auto have = (int) collected.getSize();

    if (have < inbox.expectedTotal)
    {
        requestObjectData (have, juce::jmin (maxChunkSize, inbox.expectedTotal - have));
        return;
    }

    // Stored only whole: the bytes collected are exactly the size the information announced.
    storeObject (collected);
    goOnAfterObject();
}

void ObjectTransfer::handleObjectRefusal (const juce::MemoryBlock& body)
{
    if (! inbox.rangeActive || ! isWellFormed (body, minRefusal, 11) || ! isForCurrentObject (body))
        return;

    // A refused read of an object the instrument has announced says nothing about the slot:
    // the number is not answered and the local record stays.
    if (awaiting == Awaiting::chunk)
    {
        giveUpOnNumber();
        return;
    }

    // Only the refusal of the information request means the instrument holds no such object.
    if (awaiting != Awaiting::information)
        return;

    stopTimer();
    awaiting = Awaiting::nothing;
    ++summary.refused;
    receivedName.clear();

    if (auto* bank = model.getBank (inbox.objectType))
        bank->store.deleteRecord (inbox.currentId);

    showProgress();
    ++inbox.currentId;
    requestObjectInfo (inbox.objectType, inbox.currentId);
}

//==============================================================================
void ObjectTransfer::goOnAfterObject()
{
    if (inbox.transferMode == ObjectTransferMode::receiveRange)
    {
        ++inbox.currentId;
        requestObjectInfo (inbox.objectType, inbox.currentId);
    }
    else
    {
        endTransfer();
    }
}

void ObjectTransfer::storeObject (const juce::MemoryBlock& data)
{
    auto* bank = model.getBank (inbox.objectType);

    ++summary.received;

    if (bank == nullptr)
        return;

    // Algorithms are stored without a name in front.
    if (inbox.objectType == ObjectType::algorithm)
    {
        nameBlock.reset();
        bank->store.replaceRecord (inbox.currentId, data);
        return;
    }

    bank->store.replaceRecordParts (inbox.currentId, data, nameBlock);
}

void ObjectTransfer::endTransfer()
{
    stopTimer();
    awaiting = Awaiting::nothing;
    inbox.resetTransfer();

    if (listener != nullptr)
        listener->transferEnded();
}

//==============================================================================
void ObjectTransfer::requestObjectInfo (int objectType, int number)
{
    if (! inbox.rangeActive)
        return;

    if (number > inbox.lastId)
    {
        inbox.resetTransfer();
        receiveNextKind();
        return;
    }

    if (listener != nullptr)
        listener->objectRequested (number);

    awaiting = Awaiting::information;
    sendRequest (requestPayload (informationRequest, objectType, number));
}

void ObjectTransfer::requestObjectData (int offset, int length)
{
    inbox.readOffset = offset;
    awaiting = Awaiting::chunk;
    askedOffset = offset;
    showProgress();

    auto payload = requestPayload (readRequest, inbox.objectType, inbox.currentId);
    add21 (payload, offset);
    add21 (payload, length);
    sendRequest (payload);
}

void ObjectTransfer::receiveNextKind()
{
    stopTimer();
    awaiting = Awaiting::nothing;
    inbox.resetTransfer();
    inbox.currentId = 0;

    if (listener != nullptr)
        listener->rangeEnded (kind);

    const auto& order = getAllKindsOrder();
    const auto index = order.indexOf (kind);

    if (allKindsMode && juce::isPositiveAndBelow (index + 1, order.size()))
    {
        kind = order[index + 1];

        if (listener != nullptr)
            listener->kindStarted (kind);

        beginRange (kind, requested.first, requested.last);
        return;
    }

    if (listener != nullptr)
        listener->transferEnded();
}

void ObjectTransfer::showProgress()
{
    if (listener != nullptr)
        listener->showProgress (inbox.currentId - inbox.firstId);
}

//==============================================================================
void ObjectTransfer::sendRequest (const juce::MemoryBlock& payload)
{
    lastRequest = payload;
    retriesSent = 0;
    ports.sendInstrumentSysEx (payload);
    startTimer (replyTimeoutMs);
}

void ObjectTransfer::timerCallback()
{
    if (! inbox.rangeActive || lastRequest.isEmpty())
    {
        stopTimer();
        return;
    }

    if (retriesSent < maxRetries)
    {
        ++retriesSent;
        ++numRetries;
        ports.sendInstrumentSysEx (lastRequest);
        return;
    }

    giveUpOnNumber();
}

void ObjectTransfer::giveUpOnNumber()
{
    stopTimer();
    awaiting = Awaiting::nothing;
    ++summary.unanswered;
    receivedName.clear();
    inbox.collectedData.reset();
    inbox.expectedTotal = 0;

    if (inbox.transferMode == ObjectTransferMode::receiveRange)
    {
        showProgress();

        // Nothing at all has come since the start: the rest of the range would only wait too.
        if (! heardFromInstrument && ++silentNumbers >= silentNumbersLimit)
        {
            instrumentSilent = true;
            endSilentRange();
            return;
        }

        ++inbox.currentId;
        requestObjectInfo (inbox.objectType, inbox.currentId);
    }
    else
    {
        endTransfer();
    }
}

void ObjectTransfer::endSilentRange()
{
    stopTimer();
    awaiting = Awaiting::nothing;
    lastRequest.reset();
    inbox.resetTransfer();

    if (listener != nullptr)
        listener->rangeEnded (kind);

    if (listener != nullptr)
        listener->transferEnded();
}

void ObjectTransfer::setReplyTimeout (int milliseconds)
{
    replyTimeoutMs = juce::jmax (1, milliseconds);

    if (isTimerRunning())
        startTimer (replyTimeoutMs);
}

void ObjectTransfer::watchArmedRequest()
{
    if (! inbox.rangeActive)
        return;

    kind = inbox.objectType;
    allKindsMode = false;
    heardFromInstrument = true;
    instrumentSilent = false;
    requested = { inbox.firstId, inbox.lastId };
    summary = { inbox.firstId, inbox.lastId, 0, 0, 0 };
    lastRequest = requestPayload (informationRequest, inbox.objectType, inbox.currentId);
    awaiting = Awaiting::information;
    retriesSent = 0;
    startTimer (replyTimeoutMs);
}

void ObjectTransfer::cancel()
{
    stopTimer();
    awaiting = Awaiting::nothing;
    lastRequest.reset();

    if (inbox.rangeActive || inbox.expectedTotal != 0)
        inbox.resetTransfer();

    inbox.collectedData.reset();
    inbox.clearPendingMessages();
}

juce::String ObjectTransfer::describe (const juce::String& kindName, const Summary& s)
{
    juce::String text (kindName);
    text << " " << s.first;

    if (s.last != s.first)
        text << "-" << s.last;

    text << ": " << s.received << " received, " << s.refused << " refused, "
         << s.unanswered << " not answered";
    return text;
}
