#pragma once

#include "widgets/EditorEventQueue.h"
#include "widgets/MixButt.h"
#include "widgets/NameSlot.h"
#include "widgets/StsCont.h"
#include "widgets/Vu_Meter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VendraAudioProcessor;

/** One channel strip of the mixer page: its FX chains, routing switches, aux sends, pan and
    level controls over a background cut from the page picture, a level meter and the program
    category. The controls report to the page, not to the strip.
*/
class Mixer_Channel  : public juce::Component,
                       public StsContListener,
                       public juce::ChangeBroadcaster
{
public:
    enum
    {
        numControls = 15,
        stripWidth = 58,
        stripHeight = 582,
        stripPitch = 61,
        stripTop = MixButt::rowHeight
    };

    /** The strip's background is cut from the page picture that pagePicture gives, when the
        strip is first painted. */
    Mixer_Channel (VendraAudioProcessor& processor, int channel, std::function<const juce::Image&()> pagePicture);
    ~Mixer_Channel() override;

    void placeAt (int x);

    int getChannel() const noexcept                     { return channel; }
    StsCont* getControl (int slot) const noexcept       { return controls[slot]; }
    int getNumControls() const noexcept                 { return controls.size(); }
    Vu_Meter& getMeter() noexcept                       { return meter; }
    NameSlot& getCategorySlot() noexcept                { return categorySlot; }
    /** The background cut from the page picture (cut now if the strip was never painted). */
    const juce::Image& getBackground();
    juce::Array<juce::int64>& getEventQueue() noexcept  { return eventQueue.getWords(); }

    /** The text of a routing switch's value. */
    static const juce::StringArray& switchTexts();

    void paint (juce::Graphics&) override;
    void resized() override;
    void stsContChanged (StsCont* control, juce::int64 word) override;

private:
    VendraAudioProcessor& plugin;
    const int channel;
    std::function<const juce::Image&()> pagePicture;
    juce::Image background;
    EditorEventQueue eventQueue;
    juce::OwnedArray<StsCont> controls;
    Vu_Meter meter;
    NameSlot categorySlot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mixer_Channel)
};
