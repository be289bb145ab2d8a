#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>

/** The receive modes of an object transfer. */
struct ObjectTransferMode
{
    static constexpr int receiveRange = 786;
    static constexpr int receiveOne = 787;
};

/** The object transfer's inbox and state.

    The inbox is filled on the MIDI input thread and emptied on the message thread: every
    object-protocol reply (command 5A or 5B) is queued in arrival order and announced with an
    asynchronous change message, so a reply is never replaced by a later message before it was
    handled. The transfer state below belongs to the message thread alone.
*/
class FIFO_Class  : public juce::Component,
                    public juce::ChangeBroadcaster
{
public:
    FIFO_Class();
    ~FIFO_Class() override;

    /** Inbox states: a message was stored, or a transfer was reset. */
    static constexpr int messageStored = 2012;
    static constexpr int transferReset = 13;

    /** More queued replies than this means nobody takes them: the oldest goes. */
    static constexpr int maxQueuedMessages = 64;

    //==============================================================================
    /** Any thread (the engine calls it on the MIDI input thread with a body, the message
        without its F0). Queues object-protocol replies and sends a change message; other
        messages are not kept, since they never drive a transfer. True when it was queued.
    */
    bool storeIncomingMessage (const juce::MemoryBlock& body);

    /** Takes the oldest queued message; false when none is waiting. */
    bool takeNextMessage (juce::MemoryBlock& body);

    bool hasPendingMessages() const;
    void clearPendingMessages();

    /** The last message queued (empty before the first). */
    juce::MemoryBlock getLastMessage() const;
    int getInboxState() const;

    //==============================================================================
    /** Ends a receive: clears rangeActive and expectedTotal, sets the state to transferReset
        and sends a change message. The other members keep their values.
    */
    void resetTransfer();

    /** True for a body that carries an object-protocol command at byte 4. */
    static bool isObjectMessage (const juce::MemoryBlock& body) noexcept;

    //==============================================================================
    // Transfer state: message thread only.
    bool rangeActive = false;
    int transferMode = ObjectTransferMode::receiveRange;
    int objectType = 0;
    int firstId = 0;
    int lastId = 0;
    int currentId = 0;
    int objectSize = 0;
    int readOffset = 0;
    int expectedTotal = 0;
    juce::MemoryBlock collectedData;

private:
    juce::CriticalSection inboxLock;
    std::deque<juce::MemoryBlock> queue;
    juce::MemoryBlock lastMessage;
    int inboxState = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FIFO_Class)
};
