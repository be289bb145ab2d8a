#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The instrument's master object: four byte blocks (200 zero bytes each at first) set from the
    instrument's master messages. They are set on the MIDI input thread and read by the engine,
    so every access takes the object's lock.
*/
class ObjMasterClass  : public juce::Component,
                        public juce::ChangeBroadcaster
{
public:
    ObjMasterClass();
    ~ObjMasterClass() override;

    /** Replaces block k (1..4) with the bytes, sets the change code to k and sends a change
        message; any other k is ignored.
    */
    void setBlock (int k, const juce::MemoryBlock& bytes);
    juce::MemoryBlock getBlock (int k) const;

    int getChangeCode() const;

    /** Big-endian 16-bit value at bytes 23-24 of block 3, divided by 100 (0 until set). */
    int getTempo() const;

    /** Entries of block 4 are 8 bytes; bytes 2-3 of an entry hold a big-endian value. */
    int getBlock4EntryValue (int entry) const;
    int getBlock4EntryCount() const;

private:
    juce::MemoryBlock blocks[4];
    int changeCode = 0;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjMasterClass)
};
