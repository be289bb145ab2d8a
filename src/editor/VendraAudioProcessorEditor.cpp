#include "editor/VendraAudioProcessorEditor.h"
#include "plugin/VendraAudioProcessor.h"

namespace
{
    // The editor window's geometry, in its own namespace: the sources are compiled in batches.
    namespace VendraAudioProcessorEditorLayout
    {
        // The main component's size until the window's own size reaches it.
        constexpr int mainCompFirstSize = 10;

        // The sizes the resize corner allows.
        constexpr int minimumWidth = 452, minimumHeight = 150, maximumWidth = 1233, maximumHeight = 1092;

        // The resize corner, in the window's bottom right.
        constexpr int cornerSize = 16;
    }
}

VendraAudioProcessorEditor::VendraAudioProcessorEditor (VendraAudioProcessor& p)
    : AudioProcessorEditor (p), plugin (p)
{
    using namespace VendraAudioProcessorEditorLayout;

    mainComp = std::make_unique<MainComp> (p);
    addAndMakeVisible (*mainComp);
    mainComp->setBounds (0, 0, mainCompFirstSize, mainCompFirstSize);

    corner = std::make_unique<juce::ResizableCornerComponent> (this, &sizeLimits);
    addAndMakeVisible (*corner);

    sizeLimits.setSizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);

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
    g.fillAll (juce::Colours::black);
}

void VendraAudioProcessorEditor::resized()
{
    using VendraAudioProcessorEditorLayout::cornerSize;

    const auto w = getWidth(), h = getHeight();

    if (mainComp != nullptr)
        mainComp->setSize (w, h);

    if (corner != nullptr)
        corner->setBounds (w - cornerSize, h - cornerSize, cornerSize, cornerSize);

    plugin.editorWidth = w;
    plugin.editorHeight = h;
}
