#include "editor/VendraAudioProcessorEditor.h"
#include "plugin/VendraAudioProcessor.h"

VendraAudioProcessorEditor::VendraAudioProcessorEditor (VendraAudioProcessor& p)
    : AudioProcessorEditor (p), plugin (p)
{
    mainComp = std::make_unique<MainComp> (p);
    addAndMakeVisible (*mainComp);
    mainComp->setBounds (0, 0, 10, 10);

    corner = std::make_unique<juce::ResizableCornerComponent> (this, &sizeLimits);
    addAndMakeVisible (*corner);

    sizeLimits.setSizeLimits (452, 150, 1233, 1092);

    // Applied as stored: the stored size only ever comes from this editor's own resizes.
    setSize (plugin.editorWidth, plugin.editorHeight);
}

VendraAudioProcessorEditor::~VendraAudioProcessorEditor()
{
    // The last added first: the corner, then the main component, which leaves the engine.
    corner.reset();
    mainComp.reset();
}

void VendraAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void VendraAudioProcessorEditor::resized()
{
    const auto w = getWidth(), h = getHeight();

    if (mainComp != nullptr)
        mainComp->setSize (w, h);

    if (corner != nullptr)
        corner->setBounds (w - 16, h - 16, 16, 16);

    plugin.editorWidth = w;
    plugin.editorHeight = h;
}
