#include "editor/AboutPanel.h"
#include "widgets/ArialFont.h"
#include "widgets/EmbeddedPictures.h"

AboutPanel::AboutPanel (MidiCntrState& e, int splashTimeMs)
    : engine (e),
      versionLabel ({}, juce::String ("Version: ") + "1.0.1 - 0 3 1")
{
    setOpaque (true);
    picture = EmbeddedPictures::load ("aboutPicture");

    addAndMakeVisible (versionLabel);
    versionLabel.setFont (getArialFont (15.0f));
    versionLabel.setJustificationType (juce::Justification::centredLeft);
    versionLabel.setEditable (false, false, false);
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (0xfffffbfb));
    versionLabel.setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    versionLabel.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    versionLabel.setBounds (50, 32, 150, 24);

    if (splashTimeMs > 0)
    {
        timerRunning = true;
        startTimer (splashTimeMs);
    }
}

AboutPanel::~AboutPanel()
{
    stopTimer();
}

void AboutPanel::paint (juce::Graphics& g)
{
    // The panel is opaque, so nothing is painted behind it: its dark veil is filled as the
    // solid colour it makes over the main component's background.
    g.fillAll (juce::Colour (0xff191919).overlaidWith (juce::Colour (0xdd000000)));

    const auto left = (getWidth() - 500) / 2;

    if (picture.isValid())
        g.drawImageAt (picture, left, 200);

    g.setColour (juce::Colour (0xffdddddd));
    g.setFont (getArialFont (13.0f));

    const char* lines[] =
    {
        "NV8 SE editor and librarian, developed by Vendra Audio.",
        "Copyright (c) 2026 Vendra Audio. All rights reserved.",
        "NV8 SE and Travenor are trademarks of Travenor, used here only to name the instrument."
    };

    const int baselines[] = { 596, 612, 628 };

    for (int i = 0; i < 3; ++i)
        g.drawSingleLineText (lines[i], left + 10, baselines[i], juce::Justification::left);
}

void AboutPanel::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void AboutPanel::timerCallback()
{
    timerRunning = false;
    stopTimer();

    sendChangeMessage();
}
