#include "arrangements/Lib_Manager_Comp.h"

#include "arrangements/ArrangementLibrary.h"
#include "arrangements/Lib_Manager_Win.h"
#include "plugin/VendraAudioProcessor.h"
#include "widgets/EditorColours.h"

Lib_Manager_Comp::Lib_Manager_Comp (VendraAudioProcessor& p)
    : plugin (p)
{
    for (auto [label, id] : { std::pair<const char*, int> { "DONE", idDone },
                              std::pair<const char*, int> { "PRESET BANK", idPresetBank },
                              std::pair<const char*, int> { "LIBRARY", idLibrary } })
    {
        auto* button = buttons.add (new LibBut (label, id, 12.0f));
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    addAndMakeVisible (tools);
    tools.addListener (this);

    setSize (500, 620);

    getButton (idPresetBank)->click();

    // Plays the instrument from the computer keyboard, its status on the title band.
    keyPlayer = std::make_unique<KeyPlayClass> (plugin.getEngine());
    addAndMakeVisible (*keyPlayer);
    keyPlayer->setColours (juce::Colour (EditorColours::keyPlayerBackground), juce::Colours::white);
    keyPlayer->setWantsKeyboardFocus (true);
    keyPlayer->setBounds (100, 4, 200, 20);
}

Lib_Manager_Comp::~Lib_Manager_Comp()
{
    keyPlayer->releaseHeldNotes();

    libraryPage.reset();
    presetBankPage.reset();

    // Unwritten default library changes are tried once more; a failure is told at the
    // next opening.
    plugin.getLibraryStore().windowClosed();
}

LibBut* Lib_Manager_Comp::getButton (int id) const noexcept
{
    for (auto* b : buttons)
        if (b->id == id)
            return b;

    return nullptr;
}

//==============================================================================
void Lib_Manager_Comp::libButtonClicked (LibBut*, int id)
{
    switch (id)
    {
        case idDone:        requestClose(); break;
        case idPresetBank:  showPresetBankPage(); break;
        case idLibrary:     showLibraryPage(); break;
        default:            break;
    }
}

void Lib_Manager_Comp::winToolClicked (int tool)
{
    if (tool == WinMovCan::toolClose)
        requestClose();
}

void Lib_Manager_Comp::requestClose()
{
    eventCode = closeRequest;
    sendChangeMessage();
}

void Lib_Manager_Comp::showPresetBankPage()
{
    libraryPage.reset();

    if (presetBankPage == nullptr)
    {
        presetBankPage = std::make_unique<Plugin_Bank> (plugin, libraryFile().getFullPathName());
        addAndMakeVisible (*presetBankPage);
        presetBankPage->toBack();
        pageTitle = "PRESET BANK";
        repaint();
    }

    resized();
}

void Lib_Manager_Comp::showLibraryPage()
{
    presetBankPage.reset();

    if (libraryPage == nullptr)
    {
        libraryPage = std::make_unique<LibClass> (plugin, libraryFile().getFullPathName());
        addAndMakeVisible (*libraryPage);
        libraryPage->toBack();
        pageTitle = "LIBRARY";
        repaint();
    }

    resized();
}

//==============================================================================
void Lib_Manager_Comp::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (e.y < 20 ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void Lib_Manager_Comp::mouseDown (const juce::MouseEvent& e)    { pressAt (e.getPosition()); }
void Lib_Manager_Comp::mouseDrag (const juce::MouseEvent& e)    { dragTo (e.getPosition()); }

void Lib_Manager_Comp::pressAt (juce::Point<int> position)
{
    dragging = position.y < 20;
    pressPosition = position;
}

void Lib_Manager_Comp::dragTo (juce::Point<int> position)
{
    if (! dragging || window == nullptr)
        return;

    window->setTopLeftPosition (window->getPosition() + position - pressPosition);
}

//==============================================================================
void Lib_Manager_Comp::paint (juce::Graphics& g)
{
    const auto w = getWidth();

    g.fillAll (juce::Colour (EditorColours::libraryBackground));
    g.setColour (juce::Colour (EditorColours::libraryRule));
    g.fillRect (0, 4, w, 20);

    g.setColour (juce::Colour (0xffede9e9));
    g.setFont (juce::Font (15.0f));
    g.drawText ("NV8 SE CHANNELS ARRANGEMENTS: " + pageTitle, 0, 4, w, 20, juce::Justification::centred, true);
}

void Lib_Manager_Comp::resized()
{
    const auto w = getWidth(), h = getHeight();

    tools.setBounds (w - 32, 6, 18, 22);

    if (presetBankPage != nullptr)
        presetBankPage->setBounds (0, 50, w, h - 92);

    if (libraryPage != nullptr)
        libraryPage->setBounds (0, 50, w, h - 92);

    getButton (idPresetBank)->setBounds (20, 22, 100, 34);
    getButton (idLibrary)->setBounds (130, 22, 100, 34);
    getButton (idDone)->setBounds (w - 120, h - 40, 100, 34);

    for (auto* b : buttons)
        b->repaint();
}
