#pragma once

#include "support/InMemoryMidiPortLayer.h"

#include <map>
#include <utility>

/** An NV8 SE at the other end of in-memory ports.

    It listens on one output device and answers on one input device: identity requests,
    object information and read requests (at most 2,048 bytes a chunk, 7-bit packed), and a
    refusal for an object it does not hold. It records every complete message it receives and
    can send any message.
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

    /** The program last selected on the channel (0-15) by a program message, or -1. */
    int getChannelProgram (int channel) const;

    /** Every complete message received, F0 to F7. */
    std::vector<juce::MemoryBlock> getReceived() const;
    void clearReceived();

    /** Sends a message to the plug-in's input. */
    bool send (const juce::MemoryBlock& message);

    //==============================================================================
    static juce::MemoryBlock makeIdentityReply (int familyLsb, int familyMsb, int memberLsb, int memberMsb);
    static juce::MemoryBlock makeInfoReply (int type, int number, int size, const juce::String& name);
    static juce::MemoryBlock makeDumpReply (int type, int number, int offset, const juce::MemoryBlock& chunk);
    static juce::MemoryBlock makeRefusal (int type, int number);
    static juce::MemoryBlock makeInfoRequest (int type, int number);
    static juce::MemoryBlock makeReadRequest (int type, int number, int offset, int length);

private:
    struct Object
    {
        juce::String name;
        juce::MemoryBlock data;
    };

    void receive (const juce::MemoryBlock& bytes);
    void handle (const juce::MemoryBlock& message);

    InMemoryMidiPortLayer& layer;
    juce::String listensOn, answersOn;
    juce::CriticalSection lock;
    int identity[4] { 0x46, 0x00, 0x03, 0x00 };
    bool answering = true;
    std::map<std::pair<int, int>, Object> objects;
    std::map<int, int> channelPrograms;
    juce::MemoryBlock assembly;
    std::vector<juce::MemoryBlock> received;
};
