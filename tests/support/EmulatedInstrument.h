#pragma once

#include "support/InMemoryMidiPortLayer.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

/** An NV8 SE at the other end of in-memory ports, written from the protocol alone: it shares no
    code with the plug-in's framing or packing, so a test that passes through it checks the
    plug-in against an independent reading of the protocol.

    It listens on one output device and answers on one input device: identity requests, object
    information and read requests (at most 2,048 bytes a chunk, 7-bit packed), a refusal for an
    object it does not hold, and an acknowledgement for a store message. It records every
    complete message it receives and can send any message.

    Its replies can be delayed, cut into pieces that arrive as separate reads, dropped, sent
    twice, held back behind the next one, made stale or empty, or turned into refusals; it can send messages of its own when it receives a trigger (its reaction to a
    mode or program change), as a real instrument does while the plug-in's input-suppression
    window is open.
*/
class EmulatedInstrument
{
public:
    static constexpr int maxChunk = 2048;

    /** listensOn: the plug-in's output device; answersOn: the plug-in's input device. */
    EmulatedInstrument (InMemoryMidiPortLayer& layer, const juce::String& listensOn, const juce::String& answersOn);
    ~EmulatedInstrument();

    void setIdentity (int familyLsb, int familyMsb, int memberLsb, int memberMsb);
    void setAnswering (bool shouldAnswer);

    void setObject (int type, int number, const juce::String& name, const juce::MemoryBlock& data);
    void removeObject (int type, int number);
    bool hasObject (int type, int number) const;
    juce::String getObjectName (int type, int number) const;

    /** The program last selected on the channel (0-15) by a program message, or -1. */
    int getChannelProgram (int channel) const;

    /** Every complete message received, F0 to F7. */
    std::vector<juce::MemoryBlock> getReceived() const;
    void clearReceived();

    /** Sends a message to the plug-in's input at once. */
    bool send (const juce::MemoryBlock& message);

    //==============================================================================
    // How the replies travel. What send() sends is never changed.

    /** Replies go out this long after the request, from the instrument's own thread; 0 (the
        default) sends them at once on the thread that delivered the request. */
    void setReplyDelay (int milliseconds);

    /** Replies longer than this go out in pieces of at most this many bytes, each one read of
        the port; 0 (the default) sends them whole. */
    void setReplyPieceSize (int bytes);

    /** A clock (F8) goes out as a read of its own between the pieces of a reply, as an
        instrument whose clock runs sends it. */
    void setClockBetweenPieces (bool shouldSendClock);

    /** The next count replies are not sent. */
    void dropReplies (int count);

    /** The next count requests for object (type, number) go unanswered; -1 drops all of them. */
    void dropRepliesFor (int type, int number, int count = -1);
    /** How many requests for the object were left unanswered so far. */
    int getNumDropped (int type, int number) const;

    /** Requests for the object are answered with a refusal that carries the reason byte. */
    void refuseObject (int type, int number, int reason);

    /** Dump replies announce this many bytes more than they carry. */
    void setDumpShortfall (int bytes);

    /** The next times dumps that reach an object's end carry bytes fewer data bytes than the
        length they announce, which is the length asked for; times -1: every such dump. */
    void cutLastChunks (int bytes, int times = 1);

    /** Every reply goes out this many times (1, the default: once). */
    void setReplyCopies (int copies);

    /** Each reply is held back until the next one is due, which then goes out first. */
    void setHoldingBackReplies (bool shouldHoldBack);

    /** The first answer to each read past the first chunk carries the chunk before, with that
        chunk's offset, as if it answered an older request. */
    void setStaleDumps (bool shouldSendStale);

    /** Reads of the object are answered with dumps that carry no data. */
    void sendEmptyDumpsFor (int type, int number);

    /** The object's information is given, but reads of it are refused. */
    void refuseReadsOf (int type, int number);

    /** From now on every reply is dropped with dropPercent chance, sent twice with
        duplicatePercent chance, and each copy goes out after a delay drawn from 0..maxDelayMs
        (replies then overtake each other). The draws come from the seed, so a run repeats. */
    void setRandomTravel (juce::int64 seed, int maxDelayMs, int dropPercent, int duplicatePercent);

    /** The command byte of its object replies: 0x5A (the default) or 0x5B. */
    void setObjectReplyCommand (int command);

    /** A store message (name and number written) is answered with an acknowledgement, and the
        object's name changes. On by default. */
    void setAcknowledgingWrites (bool shouldAcknowledge);

    /** After receiving a message that begins with trigger, sends the messages unasked. */
    void addEcho (const juce::MemoryBlock& trigger, const std::vector<juce::MemoryBlock>& messages);
    void clearEchoes();

    /** Waits until every delayed reply has been sent. */
    bool waitUntilRepliesSent (int timeoutMs = 5000) const;
    int getNumRepliesSent() const;

    //==============================================================================
    static juce::MemoryBlock makeIdentityReply (int familyLsb, int familyMsb, int memberLsb, int memberMsb);
    static juce::MemoryBlock makeInfoReply (int type, int number, int size, const juce::String& name);
    static juce::MemoryBlock makeDumpReply (int type, int number, int offset, const juce::MemoryBlock& chunk,
                                            int shortfall = 0);
    static juce::MemoryBlock makeRefusal (int type, int number, int reason = 0);
    static juce::MemoryBlock makeAcknowledgement (int type, int number);
    static juce::MemoryBlock makeInfoRequest (int type, int number);
    static juce::MemoryBlock makeReadRequest (int type, int number, int offset, int length);

    /** The protocol's packing: the data's bits, least significant first, cut into 7-bit bytes;
        every 7 data bytes make 8 (a last group of n bytes makes n + 1). No F7 is added. */
    static juce::MemoryBlock packData (const juce::MemoryBlock& data);
    static juce::MemoryBlock unpackData (const juce::MemoryBlock& packed);

private:
    struct Object
    {
        juce::String name;
        juce::MemoryBlock data;
    };

    class ReplyThread;

    void receive (const juce::MemoryBlock& bytes);
    void handle (const juce::MemoryBlock& message);
    juce::MemoryBlock answer (const juce::MemoryBlock& message);
    juce::MemoryBlock answerObjectRequest (const juce::MemoryBlock& message);
    juce::MemoryBlock answerStore (const juce::MemoryBlock& message);
    std::vector<juce::MemoryBlock> echoesFor (const juce::MemoryBlock& message) const;
    void reply (const juce::MemoryBlock& message);
    void sendInPieces (const juce::MemoryBlock& message, int pieceSize);

    InMemoryMidiPortLayer& layer;
    juce::String listensOn, answersOn;
    mutable juce::CriticalSection lock;
    int identity[4] { 0x46, 0x00, 0x03, 0x00 };
    bool answering = true, acknowledgingWrites = true;
    int replyDelayMs = 0, pieceSize = 0, repliesToDrop = 0, dumpShortfall = 0, repliesSent = 0;
    int lastChunkCut = 0, lastChunkCutsLeft = 0;
    int objectReplyCommand = 0x5A;
    int replyCopies = 1;
    bool holdingBack = false, staleDumps = false, randomTravel = false, clockBetweenPieces = false;
    int randomMaxDelayMs = 0, randomDropPercent = 0, randomDuplicatePercent = 0;
    juce::Random random;
    juce::MemoryBlock heldBack;
    std::set<std::pair<int, int>> emptyDumps, refusedReads;
    std::set<std::tuple<int, int, int>> staleSent;
    std::map<std::pair<int, int>, Object> objects;
    std::map<int, int> channelPrograms;
    std::map<std::pair<int, int>, int> refusals;
    std::map<std::pair<int, int>, int> dropsLeft, dropped;
    std::vector<std::pair<juce::MemoryBlock, std::vector<juce::MemoryBlock>>> echoes;
    juce::MemoryBlock assembly;
    std::vector<juce::MemoryBlock> received;
    std::unique_ptr<ReplyThread> replyThread;
};
