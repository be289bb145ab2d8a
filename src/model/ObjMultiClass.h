#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/subObjMltCommon.h"
#include "model/subObjZone.h"

/** The current multi: a copy of one setup record, its common part and up to 16 zones, with the
    start and length of every zone in the record.
*/
class ObjMultiClass : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    ObjMultiClass();
    ~ObjMultiClass() override;

    /** Makes a setup record the current multi. A record shorter than the common part (an empty
        slot) gives a zero-filled common part and no zones. Zone objects past the record's zone
        count keep what they held.
    */
    void loadMulti (const juce::MemoryBlock& record);

    /** Recomputes the zone tables from the current record; never changes the record. */
    void buildZoneTables();

    /** Loads zone data from the instrument into zone object n (0..15, and at most the zone
        count + 1), sets the change code to n and sends a change message. Returns false and
        changes nothing for any other n.
    */
    bool loadZone (const juce::MemoryBlock& bytes, int n);

    /** Keeps key limits that the instrument was sent for zone n: in the zone object and in the
        record, so that the multi shown again is the one the instrument holds.
    */
    void setZoneKeyLimits (int n, int lowKey, int highKey);
    /** True from setZoneKeyLimits until the next loadMulti. */
    bool holdsSentEdits() const noexcept    { return sentEdits; }

    /** A value of the common part or of zone object `zone`; 0 for anything not named. */
    int getParameterValue (int section, int zone, int id) const;

    /** Sets the change code and sends a change message (header and main block updates). */
    void notifyChange (int code);

    int getZoneCount() const;
    int getZoneOffset (int index) const     { return zoneOffsets[index]; }
    int getZoneSize (int index) const       { return zoneSizes[index]; }
    int getChangeCode() const noexcept      { return changeCode; }

    const juce::MemoryBlock& getMultiRecord() const noexcept { return multiRecord; }
    subObjMltCommon& getCommon() noexcept                    { return *multiCommon; }
    const subObjMltCommon& getCommon() const noexcept        { return *multiCommon; }

    /** Zone object index (0..15); nullptr for any other index. */
    subObjZone* getZone (int index) const noexcept           { return multiZones[index]; }

    static constexpr juce::uint8 longFormat = 1;
    /** Zone bytes of the lowest and highest key. */
    static constexpr int lowKeyPosition = 18, highKeyPosition = 19;

private:
    int getCommonCode (juce::int64 code) const;
    int getZoneValue (int section, const subObjZone& zone, int id) const;

    std::unique_ptr<subObjMltCommon> multiCommon;
    juce::OwnedArray<subObjZone> multiZones;
    int changeCode = 0;
    bool sentEdits = false;
    juce::MemoryBlock multiRecord;
    juce::Array<int> zoneOffsets, zoneSizes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjMultiClass)
};
