#pragma once

#include "pages/ZoneKeyClass.h"
#include "widgets/courtain.h"
#include "widgets/QuopCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class ObjMultiClass;

/** The zones of the current multi, one row for each of the first five: the program
    assignment, the lowest and highest key as note names and a keyboard strip with the range
    marked. A zone that is not active lies under a dimming overlay. Moving a range on its
    strip, or a limit in its box, sends the new limits to the instrument at once; the multi
    record held by the engine does not change.
*/
class ZonesArray  : public juce::Component,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int numRows = 5;
    static constexpr int sectionCode = 43;

    // Parameter numbers of a zone in its addressed-controller message.
    enum
    {
        statusParameter = 0,
        programParameter = 14,
        lowKeyParameter = 15,
        highKeyParameter = 16
    };

    explicit ZonesArray (MidiCntrState& engine);
    ~ZonesArray() override;

    void buildRows();
    void showAllRows();
    void loadZones (ObjMultiClass& multi);
    void placeInChooser();

    int getZoneCount() const noexcept                   { return zoneCount; }

    QuopCont& getProgramControl (int row) const         { return *programControls.getUnchecked (row); }
    QuopCont& getLowKeyControl (int row) const          { return *lowKeyControls.getUnchecked (row); }
    QuopCont& getHighKeyControl (int row) const         { return *highKeyControls.getUnchecked (row); }
    QuopCont& getStatusControl (int row) const          { return *statusControls.getUnchecked (row); }
    ZoneKeyClass& getStrip (int row) const              { return *strips.getUnchecked (row); }
    courtain& getOverlay (int row) const                { return *overlays.getUnchecked (row); }

    /** True while the row's overlay covers it. */
    bool isRowCovered (int row) const;

    static int rowY (int row) noexcept                  { return 10 + 28 * row; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent&) override   {}
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override   {}
    void resized() override                             {}

private:
    void setupControl (QuopCont& control, int row, int parameter, int id, const juce::String& name,
                       int minimum, int maximum, int formatId);
    void limitsChanged (int row, bool lowMoved);
    void stripMoved (int row);
    /** The engine's multi keeps the limits the instrument was sent. */
    void keepLimits (int row);
    void sendLimit (QuopCont& control, int value);
    void placeOverlay (int row, bool covered);

    MidiCntrState& engine;
    int zoneCount = 1;

    juce::OwnedArray<courtain> overlays;
    juce::OwnedArray<QuopCont> programControls, lowKeyControls, highKeyControls, statusControls;
    juce::OwnedArray<ZoneKeyClass> strips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZonesArray)
};
