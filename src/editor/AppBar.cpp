#include "editor/AppBar.h"

namespace
{
    // The bar's geometry, in its own namespace: the sources are compiled in batches.
    namespace AppBarLayout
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
        constexpr int pageButtonY = 12, pageButtonHeight = 33;
        constexpr float pageButtonFontHeight = 12.0f;
        constexpr int pageButtonBodyHeight = 20;

        // A lit page button's outline: how far it grows beyond the button, its corners.
        constexpr float selectionGrow = 2.0f, selectionCornerSize = 3.0f;

        // The settings button at the bar's left edge.
        constexpr int settingsButtonY = 14;

        // The bar's width before the main component places it.
        constexpr int defaultWidth = 1024;

        // The window-tool strip, from the bar's right edge.
        constexpr int windowToolsRightInset = 76;
    }
}

AppBar::AppBar (MidiCntrState&)
{
    using namespace AppBarLayout;

    settingsButton.setSize (AppSetBarBut::size, AppSetBarBut::size);
    addAndMakeVisible (settingsButton);
    settingsButton.setBounds (0, settingsButtonY, AppSetBarBut::size, AppSetBarBut::size);
    settingsButton.addChangeListener (this);

    for (const auto& b : pageButtons)
    {
        auto* button = new StsBut (b.label, b.id, 0, true, pageButtonFontHeight, pageButtonBodyHeight);
        addChildComponent (button);
        buttons.add (button);
    }

    for (auto* button : buttons)
    {
        button->setVisible (true);
        button->addListener (this);
    }

    for (int i = 0; i < numButtons; ++i)
        buttons[i]->placeButton (pageButtons[i].x, pageButtonY, pageButtons[i].width, pageButtonHeight);

    // The main component registers with the strip, but the strip is never shown.
    addAndMakeVisible (windowTools);
    windowTools.setVisible (false);

    setSize (defaultWidth, height);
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
    using namespace AppBarLayout;

    windowTools.setBounds (getWidth() - windowToolsRightInset, windowToolsY, windowToolsWidth, windowToolsHeight);
}

void AppBar::paint (juce::Graphics& g)
{
    using namespace AppBarLayout;

    for (auto* button : buttons)
        button->drawSelectionOutline (g, 0, 0, selectionGrow, selectionCornerSize);
}
