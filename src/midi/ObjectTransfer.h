#pragma once

#include "midi/MIDI_PORTS_Control.h"
#include "model/FIFO_Class.h"
#include "model/MR6Class.h"

#include <functional>

/** Receives the instrument's objects by number, one object or a range, into the banks.

    For every number it asks for the object's information (size and name), reads the data in
    chunks of at most 2,048 bytes, joins the unpacked chunks and replaces the slot's record in
    the bank of the object's type. One request is outstanding at a time, and a reply is taken
    only when it answers that request: the information of the current number, or new bytes at
    the offset asked for. Anything else (a late reply to a repeated or given-up request, a
    duplicate, an empty dump) changes nothing. An object is stored only when its bytes add up to
    the size its information announced; a refusal empties the slot only when it answers the
    information request.

    A request without an answer is sent again after the reply time-out, at most twice; then the
    number counts as not answered, a range goes on with the next number and a single-object read
    ends. Only an answer gives the next request its own repeats, so a receive ends at the latest
    after (requests of its objects) x 3 x time-out. A range during which nothing at all has come
    from the instrument stops after silentNumbersLimit numbers not answered: the instrument is
    taken not to answer (switched off, wrong port). The transfer panel owns one of these and
    drives it; everything here runs on the message thread. Replies reach it through the
    FIFO_Class inbox, which the engine fills on the MIDI input thread while the transfer-open
    flag is set, and are taken only while a receive runs.

    Destroying it ends the transfer: the state is reset, queued replies are dropped and the
    transfer-open flag is cleared, so the engine routes the instrument's messages as usual.
*/
class ObjectTransfer  : private juce::ChangeListener,
                        private juce::Timer
{
public:
    /** What the driving panel is told. Calls come from inside the handling of a reply: a
        listener must not delete the transfer from within them. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A chunk is being requested or a number was refused; position = current - first id. */
        virtual void showProgress (int position) = 0;

        /** In all-kinds mode the next kind's range is starting. */
        virtual void kindStarted (int objectType) = 0;

        /** The range passed its last number (after the last kind in all-kinds mode), or the
            single object was stored, refused or not answered. */
        virtual void transferEnded() = 0;

        /** A range of one kind has passed its last number; called before the next kind starts
            and before transferEnded. */
        virtual void rangeEnded (int /*objectType*/) {}

        /** The information of number is being asked for (the first request, not a repeat). */
        virtual void objectRequested (int /*number*/) {}
    };

    /** What became of the numbers of the range last received. */
    struct Summary
    {
        int first = 0, last = 0;
        int received = 0, refused = 0, unanswered = 0;
    };

    /** Passed as the type to receive every kind in turn, starting with programs. */
    static constexpr int allKinds = 999;

    /** The highest object number a request can carry (14 bits). */
    static constexpr int maxObjectNumber = 16383;

    static constexpr int maxChunkSize = 2048;

    /** A request without a reply after this long is sent again, at most maxRetries times. */
    static constexpr int defaultReplyTimeoutMs = 2000;
    static constexpr int maxRetries = 2;

    /** A range that has heard nothing at all since its start stops after this many numbers
        not answered. */
    static constexpr int silentNumbersLimit = 3;

    struct IdRange
    {
        int first = 1, last = 1;
    };

    /** setTransferOpen sets the engine's flag that routes instrument messages to the inbox. */
    ObjectTransfer (FIFO_Class& inbox, MR6Class& model, MIDI_PORTS_Control& ports,
                    std::function<void (bool)> setTransferOpen);
    ~ObjectTransfer() override;

    void setListener (Listener* newListener) noexcept     { listener = newListener; }

    /** A reply being waited for is timed anew with the new period. */
    void setReplyTimeout (int milliseconds);
    int getReplyTimeout() const noexcept                  { return replyTimeoutMs; }

    //==============================================================================
    /** The object kinds in the order that all-kinds mode receives them. */
    static const juce::Array<int>& getAllKindsOrder();

    /** The range as it will be received: cut to the kind's last numbers, first at least 1,
        last at least first. */
    static IdRange clampRange (int objectType, int first, int last);

    /** Starts receiving a range (type allKinds: every kind in turn over the same numbers).
        Opens the transfer, sends the first information request and answers the clamped range.
    */
    IdRange startReceiveRange (int objectType, int first, int last);

    /** Starts receiving one object; a number outside 1..maxObjectNumber does nothing. */
    void startReceiveObject (int objectType, int number);

    /** Writes the inbox's transfer state for a receive of first..last in the mode, from the
        first number on. */
    static void openInbox (FIFO_Class& inbox, int objectType, int first, int last, int mode);

    /** Takes over a single-object read whose information request has already gone out (the
        inbox state armed for it): its reply is now timed like any other. */
    void watchArmedRequest();

    /** Stops at once: no request goes out after this, replies still on their way are dropped
        and the listener hears nothing more of this receive. */
    void cancel();

    //==============================================================================
    /** Handles every queued reply in arrival order (the inbox's change messages call it). */
    void handlePendingReplies();

    /** Dispatches one body: object-protocol replies drive the transfer, others are ignored. */
    void handleInstrumentReply (const juce::MemoryBlock& body);

    /** Asks for an object's information while a receive runs; past the last number it ends
        the range and moves on to the next kind. */
    void requestObjectInfo (int objectType, int number);

    /** The end of a range: the next kind in all-kinds mode, else the end of the transfer. */
    void receiveNextKind();

    //==============================================================================
    /** The name of the object being received, 20 characters; empty after a refusal. */
    const juce::String& getReceivedName() const noexcept     { return receivedName; }
    /** The 20 name bytes stored in front of a received record. */
    const juce::MemoryBlock& getNameBlock() const noexcept   { return nameBlock; }

    int getKind() const noexcept                    { return kind; }
    bool isAllKinds() const noexcept                { return allKindsMode; }

    /** The counts of the range running now, or of the one that ended last. */
    const Summary& getSummary() const noexcept      { return summary; }

    /** "Programs 10-12: 2 received, 1 refused, 0 not answered". */
    static juce::String describe (const juce::String& kindName, const Summary& summary);

    /** How many requests were sent again because no reply came in time. */
    int getNumRetries() const noexcept              { return numRetries; }

    /** True when the last range stopped early because nothing at all came from the instrument. */
    bool isInstrumentSilent() const noexcept        { return instrumentSilent; }

    /** True when an acknowledgement of (objectType, number) arrived while this transfer lived. */
    bool wasAcknowledged (int objectType, int number) const noexcept;

    /** True for a complete acknowledgement body (the message without its F0) of the object. */
    static bool isAcknowledgementOf (const juce::MemoryBlock& body, int objectType, int number) noexcept;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;

    void sendRequest (const juce::MemoryBlock& payload);
    void giveUpOnNumber();
    void endSilentRange();

    void beginRange (int objectType, int first, int last);
    void handleObjectReply (const juce::MemoryBlock& body);
    void handleObjectInfo (const juce::MemoryBlock& body);
    void handleObjectDump (const juce::MemoryBlock& body);
    void handleObjectRefusal (const juce::MemoryBlock& body);
    bool isForCurrentObject (const juce::MemoryBlock& body) const noexcept;
    void requestObjectData (int offset, int length);
    void goOnAfterObject();
    void storeObject (const juce::MemoryBlock& data);
    void endTransfer();
    void showProgress();

    FIFO_Class& inbox;
    MR6Class& model;
    MIDI_PORTS_Control& ports;
    std::function<void (bool)> setTransferOpen;
    Listener* listener = nullptr;

    juce::String receivedName;
    juce::MemoryBlock nameBlock;
    int kind = 0;
    bool allKindsMode = false;
    IdRange requested;
    Summary summary;

    /** The request outstanding: a reply is taken only when it answers it. */
    enum class Awaiting
    {
        nothing,
        information,
        chunk
    };

    Awaiting awaiting = Awaiting::nothing;
    int askedOffset = 0;

    juce::MemoryBlock lastRequest;
    int retriesSent = 0, numRetries = 0;
    int replyTimeoutMs = defaultReplyTimeoutMs;

    // Whether anything came from the instrument since the range started, and how many numbers
    // went unanswered meanwhile.
    bool heardFromInstrument = true, instrumentSilent = false;
    int silentNumbers = 0;
    juce::Array<int> acknowledged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjectTransfer)
};
