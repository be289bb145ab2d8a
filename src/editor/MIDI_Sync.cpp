#include "editor/MIDI_Sync.h"

#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

namespace
{
    // The latency panel's geometry, in its own namespace: the sources are compiled in batches.
    namespace MIDI_SyncLayout
    {
        constexpr int panelWidth = 400, panelHeight = 200;
        constexpr float fontHeight = 12.0f;

        // The caption reaches over the slider, which lies right of its text.
        const juce::Rectangle<int> delayLabelBounds { 26, 48, 150, 24 };
        const juce::Rectangle<int> sliderBounds { 76, 50, 200, 18 };

        // The framed sample rate, right of its caption.
        const juce::Rectangle<int> sampleRateBounds { 76, 30, 60, 14 };

        // The captions the panel paints itself, at their baselines.
        constexpr int headingX = 20, headingBaseline = 14;
        constexpr int sampleRateCaptionX = 30, sampleRateCaptionBaseline = 41;
    }
}

MIDI_Sync::MIDI_Sync()
{
    using namespace MIDI_SyncLayout;

    // The caption's bounds reach over the slider: it lies below it and takes no clicks.
    delayLabel.setText ("Delay:", juce::dontSendNotification);
    delayLabel.setFont (getArialFont (fontHeight));
    delayLabel.setJustificationType (juce::Justification::centredLeft);
    delayLabel.setColour (juce::Label::textColourId, juce::Colour (EditorColours::dialogText));
    delayLabel.setEditable (false, false, false);
    delayLabel.setInterceptsMouseClicks (false, false);
    delayLabel.setBounds (delayLabelBounds);
    addAndMakeVisible (delayLabel);

    sampleRateLabel.setStyledText ({}, "Arial", fontHeight, juce::Colours::white);
    sampleRateLabel.setFramed();
    sampleRateLabel.setBounds (sampleRateBounds);
    addAndMakeVisible (sampleRateLabel);

    slider.setBounds (sliderBounds);
    slider.addChangeListener (this);
    addAndMakeVisible (slider);

    setSize (panelWidth, panelHeight);
}

MIDI_Sync::~MIDI_Sync()
{
    slider.removeChangeListener (this);
}

juce::String MIDI_Sync::sampleRateName (int index)
{
    static const char* const names[] = { "44100 Hz", "48000 Hz", "88200 Hz", "96000 Hz", "176400 Hz", "192000 Hz" };

    return juce::isPositiveAndBelow (index, (int) juce::numElementsInArray (names)) ? juce::String (names[index])
                                                                                    : juce::String();
}

void MIDI_Sync::setValues (int, int, int newSampleRateIndex, const juce::Array<int>& table)
{
    latencyTable = table;
    sampleRateIndex = newSampleRateIndex;
    sampleRateLabel.setText (sampleRateName (sampleRateIndex));
    slider.setLevel (getDelay());
}

int MIDI_Sync::getDelay() const
{
    return juce::isPositiveAndBelow (sampleRateIndex, latencyTable.size()) ? latencyTable.getUnchecked (sampleRateIndex) : 0;
}

void MIDI_Sync::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &slider)
        return;

    // A table without an entry for this rate has nothing to change.
    if (juce::isPositiveAndBelow (sampleRateIndex, latencyTable.size()))
        latencyTable.set (sampleRateIndex, (int) slider.getLevel());

    sendChangeMessage();
}

void MIDI_Sync::paint (juce::Graphics& g)
{
    using namespace MIDI_SyncLayout;

    g.setColour (juce::Colour (EditorColours::dialogText));
    g.setFont (getArialFont (fontHeight));
    g.drawSingleLineText ("Latency settings:", headingX, headingBaseline);
    g.drawSingleLineText ("S.Rate: ", sampleRateCaptionX, sampleRateCaptionBaseline);
}
