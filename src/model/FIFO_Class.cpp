/*
 * Queues object-protocol replies under inboxLock, so the MIDI input thread can add them while the
 * message thread takes them. Each stored reply also updates lastMessage and inboxState and
 * triggers an asynchronous change message. The transfer fields are used without the lock.
 */
#include "model/FIFO_Class.h"
#include "model/InstrumentCommand.h"

FIFO_Class::FIFO_Class() = default;

FIFO_Class::~FIFO_Class() = default;

//==============================================================================
bool FIFO_Class::isObjectMessage (const juce::MemoryBlock& body) noexcept
{
    if (body.getSize() < 5)
        return false;

    const auto command = (juce::uint8) body[4];
    return InstrumentCommand::isObjectProtocol (command);
}

bool FIFO_Class::storeIncomingMessage (const juce::MemoryBlock& body)
{
    if (! isObjectMessage (body))
        return false;

    {
        const juce::ScopedLock sl (inboxLock);

        // Once 64 replies are queued, a new one pushes out the oldest.
        if ((int) queue.size() >= maxQueuedMessages)
            queue.pop_front();

        queue.push_back (body);
        lastMessage = body;
        inboxState = messageStored;
    }

    // Sent after the lock is released; listeners receive it later on the message thread.
    sendChangeMessage();
    return true;
}

bool FIFO_Class::takeNextMessage (juce::MemoryBlock& body)
{
    const juce::ScopedLock sl (inboxLock);

    if (queue.empty())
        return false;

    // Swapping avoids a copy: whatever the caller passed in ends up in the popped element and is
    // discarded.
    body.swapWith (queue.front());
    queue.pop_front();
    return true;
}

bool FIFO_Class::hasPendingMessages() const
{
    const juce::ScopedLock sl (inboxLock);
    return ! queue.empty();
}

void FIFO_Class::clearPendingMessages()
{
    const juce::ScopedLock sl (inboxLock);
    queue.clear();
}

juce::MemoryBlock FIFO_Class::getLastMessage() const
{
    const juce::ScopedLock sl (inboxLock);
    return lastMessage;
}

int FIFO_Class::getInboxState() const
{
    const juce::ScopedLock sl (inboxLock);
    return inboxState;
}

//==============================================================================
void FIFO_Class::resetTransfer()
{
    // These two fields stay unlocked, unlike inboxState, which other threads read through
    // getInboxState.
    rangeActive = false;
    expectedTotal = 0;

    {
        const juce::ScopedLock sl (inboxLock);
        inboxState = transferReset;
    }

    sendChangeMessage();
}
