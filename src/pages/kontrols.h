#pragma once

#include "pages/ChannelCntrClass.h"
#include "pages/ModWheelView.h"
#include "pages/PageComponent.h"
#include "pages/ParameterView.h"
#include "pages/PitchWheelView.h"
#include "widgets/StsBut.h"
#include "widgets/StsCont.h"
#include "widgets/StsLabel.h"
#include "widgets/WheelCnt.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VendraAudioProcessor;
class MidiCntrState;

/** The controls page: the performance controllers of one selected channel as nine columns of a
    fader, a knob and a switch, the channel buttons that select the channel, a miniature per
    channel that follows its fader controllers and wheels, and a label that names the parameter
    under the mouse. Values go to the engine through the plug-in object; the engine's reports
    come back through updateControlFromParameter and the wheel calls. Message thread only.
*/
class kontrols  : public PageComponent,
                  public StsContListener,
                  public ParameterView,
                  public ModWheelView,
                  public PitchWheelView,
                  public stsbutListener,
                  public juce::ChangeListener,
                  public juce::ChangeBroadcaster
{
public:
    enum
    {
        numChannels = 16,
        numColumns = 9,
        numControls = 27,
        backgroundWidth = 950,
        backgroundHeight = 352
    };

    explicit kontrols (VendraAudioProcessor& processor);
    ~kontrols() override;

    //==============================================================================
    void selectChannel (int channel);
    void setPageBounds (int x, int y, int w, int h);
    /** Shown where setPageBounds placed it, or parked at (-2000, -2000). */
    void show();
    void hide();
    void updateControlFromParameter (int parameter, int value) override;
    void refreshAllControls();
    void showModWheel (int channel, int value) override;
    void showPitchWheel (int channel, int value) override;
    void showParameterName (int parameter);
    void handleEventWord (juce::int64 word);

    //==============================================================================
    int getSelectedChannel() const noexcept             { return selected; }
    int getX0() const noexcept                          { return x0; }
    StsCont* getFader (int column) const noexcept       { return faders[column]; }
    StsCont* getKnob (int column) const noexcept        { return knobs[column]; }
    StsCont* getSwitch (int column) const noexcept      { return switches[column]; }
    StsBut* getChannelButton (int channel) const noexcept { return channelButtons[channel]; }
    ChannelCntrClass* getMiniature (int channel) const noexcept { return miniatures[channel]; }
    StsLabel& getStatusLabel() noexcept                 { return statusLabel; }
    WheelCnt& getPitchWheel() noexcept                  { return pitchWheel; }
    WheelCnt& getModWheel() noexcept                    { return modWheel; }
    const juce::Image& getBackground() const noexcept   { return background; }

    /** Engine parameter of table entry (0-26) for a channel: entry + channel * 128. */
    int parameterFor (int entry, int channel) const noexcept;
    /** The text of a controller value; "---" for a controller never set (below 0). */
    juce::String getControllerText (int parameter, int value) const;
    static constexpr const char* notSetText = "---";

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void stsContChanged (StsCont* control, juce::int64 word) override;
    void stsButtonClicked (StsBut* button, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    struct Placement
    {
        int x, y, w, h;
    };

    MidiCntrState& getEngine() const noexcept;
    void buildBackground();
    void drawControlPanel (juce::Graphics& g, const juce::String& title);
    void bindControls (int channel);
    StsCont* controlForEntry (int entry) const noexcept;

    VendraAudioProcessor& plugin;

    int selected = 0;
    float pageScale = 1.0f;
    int x0 = 0, y0 = 20, pageW = 0, pageH = 0;
    juce::Image background, capLeft, capRight;
    float backgroundScale = 0.0f;

    juce::OwnedArray<StsCont> faders, knobs, switches;
    Placement placements[numControls] {};
    juce::OwnedArray<StsBut> channelButtons;
    juce::OwnedArray<ChannelCntrClass> miniatures;
    WheelCnt pitchWheel { this, 0, 64, true };
    WheelCnt modWheel { this, 0, 0, false };
    StsLabel statusLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (kontrols)
};
