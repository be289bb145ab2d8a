/*
 * Tests that DeferredDeletion takes ownership of a component and takes it off its parent and off
 * the screen at once. The component is deleted only after the message loop runs, or when the
 * helper itself is destroyed.
 */
#include "widgets/DeferredDeletion.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
    /** A child that asks its owner to close it from inside its own call and keeps running. */
    struct ClosingChild  : public juce::Component
    {
        // The flag is held by reference so the test can see the destructor ran after the object is
        // gone.
        ClosingChild (DeferredDeletion& d, bool& gone) : deletion (d), deleted (gone) {}
        ~ClosingChild() override                { deleted = true; }

        void closeItself (std::unique_ptr<ClosingChild> self)
        {
            deletion.deleteLater (std::move (self));
            stillRunning = getName().isEmpty();     // touches this object after the hand-over
        }

        DeferredDeletion& deletion;
        bool& deleted;
        bool stillRunning = false;
    };
}

TEST (DeferredDeletion, AClosedChildLeavesTheScreenAtOnceAndIsDeletedAfterItsCallReturns)
{
    juce::Component owner;
    bool deleted = false;
    DeferredDeletion deletion;

    auto child = std::make_unique<ClosingChild> (deletion, deleted);
    auto* raw = child.get();
    owner.addAndMakeVisible (*child);

    // Ownership passes in through the object's own method, which then reads its name, so the
    // object must still be alive when deleteLater returns.
    raw->closeItself (std::move (child));
    EXPECT_FALSE (deleted);
    EXPECT_TRUE (raw->stillRunning);
    EXPECT_EQ (owner.getNumChildComponents(), 0);
    EXPECT_FALSE (raw->isVisible());

    runMessagesFor (20);
    EXPECT_TRUE (deleted);
    EXPECT_EQ (deletion.getNumWaiting(), 0);
}

TEST (DeferredDeletion, WhatIsStillWaitingGoesWithTheHelper)
{
    bool deleted = false;
    {
        DeferredDeletion deletion;
        deletion.deleteLater (std::make_unique<ClosingChild> (deletion, deleted));
        // A null pointer is not queued, so only one item waits.
        deletion.deleteLater (std::unique_ptr<juce::Component>());
        EXPECT_EQ (deletion.getNumWaiting(), 1);
    }
    // Destroying the helper deletes the child that was still waiting.
    EXPECT_TRUE (deleted);
}
