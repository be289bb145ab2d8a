#include "editor/AboutPanel.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // The panel's geometry, in its own namespace: the sources are compiled in batches.
    namespace AboutPanelLayout
    {
        const juce::Rectangle<int> versionBounds { 50, 32, 150, 24 };
        constexpr float versionFontHeight = 15.0f;
        constexpr juce::uint32 versionColour = 0xfffffbfb;

        // The veil over the main component's background.
        constexpr juce::uint32 veilColour = 0xdd000000;

        // The picture, centred across the panel, and the lines of text under it.
        constexpr int pictureWidth = 500, pictureY = 200;
        constexpr int textIndent = 10;
        constexpr int textBaselines[] = { 596, 612, 628 };
        constexpr float textFontHeight = 13.0f;
    }
}

AboutPanel::AboutPanel (MidiCntrState& e, int splashTimeMs)
    : engine (e),
      versionLabel ({}, juce::String ("Version: ") + "1.0.1 - 0 3 1")
{
    using namespace AboutPanelLayout;

    setOpaque (true);
    setWantsKeyboardFocus (true);
    picture = EmbeddedPictures::load (PictureNames::aboutPicture);

    addAndMakeVisible (versionLabel);
    versionLabel.setFont (getArialFont (versionFontHeight));
    versionLabel.setJustificationType (juce::Justification::centredLeft);
    versionLabel.setEditable (false, false, false);
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (versionColour));
    versionLabel.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    versionLabel.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    versionLabel.setBounds (versionBounds);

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
    using namespace AboutPanelLayout;

    // The panel is opaque, so nothing is painted behind it: its dark veil is filled as the
    // solid colour it makes over the main component's background.
    g.fillAll (juce::Colour (EditorColours::pageBackground).overlaidWith (juce::Colour (veilColour)));

    const auto left = (getWidth() - pictureWidth) / 2;

    if (picture.isValid())
        g.drawImageAt (picture, left, pictureY);

    g.setColour (juce::Colour (EditorColours::textLight));
    g.setFont (getArialFont (textFontHeight));

    const char* lines[] =
    {
        "NV8 SE editor and librarian, developed by Vendra Audio.",
        "Copyright (c) 2026 Vendra Audio. All rights reserved.",
        "NV8 SE and Travenor are trademarks of Travenor, used here only to name the instrument."
    };

    for (int i = 0; i < 3; ++i)
        g.drawSingleLineText (lines[i], left + textIndent, textBaselines[i], juce::Justification::left);
}

void AboutPanel::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

bool AboutPanel::keyPressed (const juce::KeyPress& key)
{
    if (! key.isKeyCode (juce::KeyPress::escapeKey))
        return false;

    sendChangeMessage();
    return true;
}

// The panel takes the keyboard focus whenever it comes on screen, so Escape reaches it.
void AboutPanel::visibilityChanged()
{
    if (isShowing())
        grabKeyboardFocus();
}

void AboutPanel::parentHierarchyChanged()
{
    if (isShowing())
        grabKeyboardFocus();
}

void AboutPanel::timerCallback()
{
    timerRunning = false;
    stopTimer();

    sendChangeMessage();
}
