#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/ControlListSet.h"
#include "model/SubObjProgramCommClass.h"

/** The program being edited on one MIDI channel: a copy of its program record, the extra data
    the instrument sent and the change code of the last change message.

    The record is placed from the message thread and from the MIDI input thread (a program
    change from the instrument), and read from both, so every access takes the object's lock.
*/
class ObjProgramEditClass  : public juce::Component,
                             public juce::ChangeBroadcaster
{
public:
    explicit ObjProgramEditClass (int midiChannel);
    ~ObjProgramEditClass() override;

    int getChannel() const noexcept                 { return channel; }

    /** Replaces the record by a copy of the block; sends no change message. */
    void setProgramRecord (const juce::MemoryBlock& record);
    juce::MemoryBlock getProgramRecord() const;

    /** Runs f on the record under the lock (edits that must see and change it at once). */
    template <typename Function>
    auto withProgramRecord (Function&& f)
    {
        const juce::ScopedLock sl (lock);
        return f (programRecord);
    }

    juce::String getProgramName() const;
    /** Record bytes 25..157, 0 past the record's end (always 133 bytes). */
    juce::MemoryBlock getCommonBytes() const;

    /** A record byte, 0 past the end; a write past the end is skipped. */
    int getRecordByte (int position) const;
    void setRecordByte (int position, int value);
    /** Changes only the bits of mask at position (flag bits of bytes 61, 108, 111, 112). */
    void setRecordBits (int position, int mask, int value);

    void setExtraData (const juce::MemoryBlock& data);
    juce::MemoryBlock getExtraData() const;

    /** Sets the change code and sends a change message to the listeners. */
    void notifyChange (int code);
    int getChangeCode() const;

    SubObjProgramCommClass& getCommon() noexcept    { return *common; }

    //==============================================================================
    // The description list and virtual parameter table of the record (see VirtualParameterTable).
    int getDescriptionListSize() const;
    int getVptBlockSize() const;
    int getVptEntryCount() const;
    int getVptWord (int offset) const;
    int getDescriptionLength (int k) const;
    int getDescriptionOffset (int k) const;
    juce::String getVptEntryText (int k) const;
    bool cutVptText (int k, const juce::String& text);
    bool setVptByte (int offset, int value);

    /** The channel's parsed description lists and table; the engine's control rebuild fills them. */
    ControlListSet& getControlLists() noexcept      { return controlLists; }
    const ControlListSet& getControlLists() const noexcept { return controlLists; }

private:
    const int channel;
    std::unique_ptr<SubObjProgramCommClass> common;
    juce::OwnedArray<juce::Component> layers;       // no layer object is ever made
    juce::MemoryBlock extraData;
    int changeCode = 0;
    juce::MemoryBlock programRecord;
    ControlListSet controlLists;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjProgramEditClass)
};
