#include "editor/MIDI_Sync.h"

#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

MIDI_Sync::MIDI_Sync()
{
    // The caption's bounds reach over the slider: it lies below it and takes no clicks.
    delayLabel.setText ("Delay:", juce::dontSendNotification);
    delayLabel.setFont (getArialFont (12.0f));
    delayLabel.setJustificationType (juce::Justification::centredLeft);
    delayLabel.setColour (juce::Label::textColourId, juce::Colour (EditorColours::dialogText));
    delayLabel.setEditable (false, false, false);
    delayLabel.setInterceptsMouseClicks (false, false);
    delayLabel.setBounds (26, 48, 150, 24);
    addAndMakeVisible (delayLabel);

    sampleRateLabel.setStyledText ({}, "Arial", 12.0f, juce::Colour (0xffffffff));
    sampleRateLabel.setFramed();
    sampleRateLabel.setBounds (76, 30, 60, 14);
    addAndMakeVisible (sampleRateLabel);

    slider.setBounds (76, 50, 200, 18);
    slider.addChangeListener (this);
    addAndMakeVisible (slider);

    setSize (400, 200);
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
    g.setColour (juce::Colour (EditorColours::dialogText));
    g.setFont (getArialFont (12.0f));
    g.drawSingleLineText ("Latency settings:", 20, 14);
    g.drawSingleLineText ("S.Rate: ", 30, 41);
}
