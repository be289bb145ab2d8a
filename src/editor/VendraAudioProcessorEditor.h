#pragma once

#include "editor/MainComp.h"

#include <juce_audio_processors/juce_audio_processors.h>

class VendraAudioProcessor;

/** The host's editor window: a black background, the main component over all of it and a
    resize corner. Every resize is kept in the plug-in object, so that the next opening has
    the last size.
*/
class VendraAudioProcessorEditor  : public juce::AudioProcessorEditor
{
public:
    explicit VendraAudioProcessorEditor (VendraAudioProcessor& processor);
    ~VendraAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    MainComp& getMainComp() noexcept                        { return *mainComp; }
    juce::ComponentBoundsConstrainer& getSizeLimits() noexcept { return sizeLimits; }
    juce::ResizableCornerComponent& getCorner() noexcept    { return *corner; }

private:
    VendraAudioProcessor& plugin;
    std::unique_ptr<MainComp> mainComp;
    std::unique_ptr<juce::ResizableCornerComponent> corner;
    juce::ComponentBoundsConstrainer sizeLimits;
    juce::TooltipWindow tooltipWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VendraAudioProcessorEditor)
};
