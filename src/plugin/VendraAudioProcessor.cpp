#include "plugin/VendraAudioProcessor.h"

VendraAudioProcessor::VendraAudioProcessor()
    : AudioProcessor (BusesProperties().withInput  ("Input",  juce::AudioChannelSet::stereo(), true)
                                       .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

VendraAudioProcessor::~VendraAudioProcessor() = default;

bool VendraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Exactly one stereo bus each way, so the VST 2 wrapper reports 2 in / 2 out.
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void VendraAudioProcessor::prepareToPlay (double, int) {}
void VendraAudioProcessor::releaseResources() {}

void VendraAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VendraAudioProcessor();
}
