#pragma once

#include "pages/Mixer_Channel.h"
#include "pages/NoteLevelView.h"
#include "pages/PageComponent.h"
#include "pages/ParameterView.h"
#include "widgets/EditorEventQueue.h"
#include "widgets/MixButt.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VendraAudioProcessor;
class MidiCntrState;

/** The mixer page: a row of 16 channel buttons with each channel's program, and below it one
    strip per channel whose controls set the channel parameters ch * 16 + slot through the
    plug-in object. In program mode only the button row shows, above the program page.

    What needs the main component is queued as EditorEvent words and announced with a change
    message: code 12 type 11 a channel button asks for the channel's program page, code 12 type
    0, 3 or 6 an FX box changed, code 4 type 0, 3 or 6 an FX box was clicked (the FX chain
    chooser for that channel and slot). Message thread only.
*/
class ChMixerComp  : public PageComponent,
                     public StsContListener,
                     public ParameterView,
                     public NoteLevelView,
                     public juce::ChangeListener,
                     public juce::ChangeBroadcaster
{
public:
    enum
    {
        numChannels = 16,
        pictureWidth = 984,
        pictureHeight = 678,
        pageWidth = 944,
        pageHeight = 678
    };

    explicit ChMixerComp (VendraAudioProcessor& processor);
    ~ChMixerComp() override;

    //==============================================================================
    void setPageBounds (int x, int y, int w, int h);
    void updateControlFromParameter (int parameter, int value) override;
    void refreshProgramSlots();
    void refreshChannel (int channel);
    void updateProgramSlot (int parameter, int program);
    void handleEventWord (juce::int64 word, bool send);
    /** Raises the channel's meter to a note's velocity. */
    void showNoteLevel (int channel, int velocity) override;

    void show();
    void hide();

    /** Moves the queued words to the end of dest and empties the queue. */
    void takeEvents (juce::Array<juce::int64>& dest)    { eventQueue.take (dest); }
    juce::Array<juce::int64>& getEventQueue() noexcept  { return eventQueue.getWords(); }

    //==============================================================================
    MixButt& getChannelButtons() noexcept               { return *channelButtons; }
    Mixer_Channel* getStrip (int channel) const noexcept { return strips[channel]; }
    int getX0() const noexcept                          { return x0; }
    /** The page picture that the strips cut their backgrounds from, drawn on first use. */
    const juce::Image& getPagePicture();
    bool hasPagePicture() const noexcept                { return pagePicture.isValid(); }

    /** A program number as the channel buttons show it: at least four digits. */
    static juce::String paddedNumber (int program);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void stsContChanged (StsCont* control, juce::int64 word) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    MidiCntrState& getEngine() const noexcept;
    void buildLabelColumn();
    juce::Image buildStripPanel() const;
    void buildStrips();
    void postEvent (int code, int slotKind, int channel, int value);

    VendraAudioProcessor& plugin;
    juce::Image pagePicture;
    EditorEventQueue eventQueue;
    float scale = 1.0f;

    std::unique_ptr<MixButt> channelButtons;
    juce::OwnedArray<Mixer_Channel> strips;
    int numBound = 0;
    int x0 = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChMixerComp)
};
