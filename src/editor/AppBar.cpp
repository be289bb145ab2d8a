#include "editor/AppBar.h"

namespace
{
    struct PageButton
    {
        const char* label;
        int id, x, width;
    };

    // In creation order; the index of each is the bar's button index.
    const PageButton pageButtons[] =
    {
        { "PROGRAM",  AppBar::commandProgram,  42,  96 },
        { "MULTI",    AppBar::commandMulti,    143, 96 },
        { "MIDI",     AppBar::commandMidi,     477, 60 },
        { "KEYS",     AppBar::commandKeys,     542, 60 },
        { "MIXER",    AppBar::commandMixer,    252, 90 },
        { "CONTROLS", AppBar::commandControls, 347, 90 },
        { "ABOUT",    AppBar::commandAbout,    607, 60 }
    };
}

AppBar::AppBar (MidiCntrState&)
{
    settingsButton.setSize (36, 36);
    addAndMakeVisible (settingsButton);
    settingsButton.setBounds (0, 14, 36, 36);
    settingsButton.addChangeListener (this);

    for (const auto& b : pageButtons)
    {
        auto* button = new StsBut (b.label, b.id, 0, true, 12.0f, 20);
        addChildComponent (button);
        buttons.add (button);
    }

    for (auto* button : buttons)
    {
        button->setVisible (true);
        button->addListener (this);
    }

    for (int i = 0; i < numButtons; ++i)
        buttons[i]->placeButton (pageButtons[i].x, 12, pageButtons[i].width, 33);

    // The main component registers with the strip, but the strip is never shown.
    addAndMakeVisible (windowTools);
    windowTools.setVisible (false);

    setSize (1024, 64);
}

AppBar::~AppBar()
{
    settingsButton.removeChangeListener (this);
}

void AppBar::report (int id)
{
    reportedId = id;

    sendChangeMessage();
}

void AppBar::stsButtonClicked (StsBut* button, int)
{
    if (buttons.contains (button))
        report (button->getId());
}

void AppBar::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &settingsButton)
        report (settingsButton.reportedValue);
}

void AppBar::mouseDrag (const juce::MouseEvent& event)
{
    if (event.eventComponent == this)
        report (commandDrag);
}

void AppBar::resized()
{
    windowTools.setBounds (getWidth() - 76, 4, 54, 22);
}

void AppBar::paint (juce::Graphics& g)
{
    for (auto* button : buttons)
        button->drawSelectionOutline (g, 0, 0, 2.0f, 3.0f);
}
