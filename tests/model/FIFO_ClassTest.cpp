/*
 * Checks FIFO_Class as an inbox for object-protocol replies. storeIncomingMessage accepts or
 * refuses each block and queues the accepted ones in a bounded queue, and takeNextMessage hands
 * them out oldest first. Change notifications tell a listener on the message thread to drain the
 * queue. The last test stores replies from a second thread while the main thread dispatches the
 * notifications, and checks that nothing is lost or reordered.
 */
#include "model/FIFO_Class.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
    /** An object-protocol reply whose byte 6 numbers it. */
    juce::MemoryBlock numberedReply (int n, juce::uint8 command = 0x5A)
    {
        // n is split into two 7-bit bytes, low part first, so values up to 16383 stay distinct:
        // 2000 gives 0x50 and 0x0F.
        const juce::uint8 body[] = { 0x07, 0x46, 0x03, 0x00, command, 0x01, (juce::uint8) (n & 0x7F),
                                     (juce::uint8) ((n >> 7) & 0x7F), 0xF7 };
        return { body, sizeof (body) };
    }

    int numberOf (const juce::MemoryBlock& body)
    {
        // Reverses that split: 80 + 128 * 15 = 2000.
        return (juce::uint8) body[6] + 128 * (juce::uint8) body[7];
    }

    /** Takes everything announced, the way the transfer does on the message thread. */
    struct Taker  : public juce::ChangeListener
    {
        explicit Taker (FIFO_Class& f) : fifo (f)     { fifo.addChangeListener (this); }
        ~Taker() override                             { fifo.removeChangeListener (this); }

        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            juce::MemoryBlock body;

            // One change callback can stand for several stores, so the listener keeps taking
            // replies until the queue is empty.
            while (fifo.takeNextMessage (body))
                taken.push_back (numberOf (body));
        }

        FIFO_Class& fifo;
        std::vector<int> taken;
    };
}

TEST (TransferInbox, KeepsObjectRepliesInArrivalOrderAndNothingElse)
{
    FIFO_Class fifo;
    const juce::uint8 masterPart[] = { 0x07, 0x46, 0x03, 0x00, 0x04, 0x00, 0x00, 0x03, 0xF7 };

    EXPECT_TRUE (fifo.storeIncomingMessage (numberedReply (1)));
    // The block with 0x04 at byte 4 and the three-byte block are refused, while replies with
    // either 0x5A or 0x5B at byte 4 are kept.
    EXPECT_FALSE (fifo.storeIncomingMessage (juce::MemoryBlock (masterPart, sizeof (masterPart))));
    EXPECT_FALSE (fifo.storeIncomingMessage (juce::MemoryBlock ("\x07\x46\x03", 3)));
    EXPECT_TRUE (fifo.storeIncomingMessage (numberedReply (2, 0x5B)));
    EXPECT_EQ (fifo.getInboxState(), FIFO_Class::messageStored);
    // getLastMessage reports the newest stored reply, while the queue still hands out the oldest
    // one first.
    EXPECT_EQ (numberOf (fifo.getLastMessage()), 2);

    juce::MemoryBlock body;
    ASSERT_TRUE (fifo.takeNextMessage (body));
    EXPECT_EQ (numberOf (body), 1);
    ASSERT_TRUE (fifo.takeNextMessage (body));
    EXPECT_EQ (numberOf (body), 2);
    EXPECT_FALSE (fifo.takeNextMessage (body));
}

TEST (TransferInbox, DropsTheOldestReplyWhenNobodyTakesThem)
{
    FIFO_Class fifo;

    // Nothing is taken while maxQueuedMessages + 3 replies arrive, so the first one left is number
    // 3: the three oldest were dropped.
    for (int n = 0; n < FIFO_Class::maxQueuedMessages + 3; ++n)
        fifo.storeIncomingMessage (numberedReply (n));

    juce::MemoryBlock body;
    ASSERT_TRUE (fifo.takeNextMessage (body));
    EXPECT_EQ (numberOf (body), 3);

    fifo.clearPendingMessages();
    EXPECT_FALSE (fifo.hasPendingMessages());
}

TEST (TransferInbox, ResettingEndsTheReceiveAndKeepsTheRest)
{
    FIFO_Class fifo;
    fifo.rangeActive = true;
    fifo.expectedTotal = 500;
    fifo.currentId = 12;
    fifo.transferMode = ObjectTransferMode::receiveOne;

    // resetTransfer clears the range flag and the expected total but leaves the current id and the
    // mode as they were.
    fifo.resetTransfer();

    EXPECT_FALSE (fifo.rangeActive);
    EXPECT_EQ (fifo.expectedTotal, 0);
    EXPECT_EQ (fifo.currentId, 12);
    EXPECT_EQ (fifo.transferMode, ObjectTransferMode::receiveOne);
    EXPECT_EQ (fifo.getInboxState(), FIFO_Class::transferReset);
}

TEST (TransferInbox, HandsRepliesFromTheInputThreadToTheMessageThreadInOrder)
{
    FIFO_Class fifo;
    Taker taker (fifo);
    constexpr int count = 2000;
    std::atomic<bool> done { false };

    // Slower than the taker on average, so the bounded queue never has to drop.
    std::thread input ([&]
    {
        for (int n = 0; n < count; ++n)
        {
            // Waiting while anything is pending keeps the queue from filling up; done lets this
            // loop exit if the main thread stops first.
            while (fifo.hasPendingMessages() && ! done)
                std::this_thread::yield();

            fifo.storeIncomingMessage (numberedReply (n));
        }
    });

    while (taker.taken.size() < (size_t) count)
    {
        // No message loop is running, so this call is what delivers the pending change
        // notification and runs the taker.
        fifo.dispatchPendingMessages();
        std::this_thread::yield();

        if (taker.taken.size() >= (size_t) count)
            break;
    }

    done = true;
    input.join();

    ASSERT_EQ (taker.taken.size(), (size_t) count);

    for (int n = 0; n < count; ++n)
        ASSERT_EQ (taker.taken[(size_t) n], n);
}
