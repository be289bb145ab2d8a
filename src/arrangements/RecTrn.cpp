#include "arrangements/RecTrn.h"
#include "model/ObjectTypes.h"
#include "plugin/MidiCntrState.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

namespace
{
    // The dialog's geometry, in its own namespace: the sources are compiled in batches.
    namespace RecTrnLayout
    {
        // CLOSE first (the dialog finds it at index 0), then one button per kind of object.
        struct ButtonSpec { const char* label; int id; int x, y, w, h; };
        const ButtonSpec buttonSpecs[] =
        {
            { "CLOSE",     RecTrn::closeId,         400, 110, 100, 20 },
            { "Programs",  ObjectType::program,     100, 30,  140, 20 },
            { "Multi",     ObjectType::multi,       100, 70,  140, 20 },
            { "FX Chains", ObjectType::fxChain,     100, 110, 140, 20 },
        };
        constexpr float buttonFontHeight = 12.0f;
        constexpr int buttonBodyHeight = 20;

        const ButtonSpec midiSetupSpec { "MIDI SETUP", RecTrn::midiSetupId, 280, 110, 100, 20 };

        // Two lines inside the framed panel; a longer line narrows, then ends with an ellipsis.
        const juce::Rectangle<int> resultBounds { 100, 144, 415, 38 };
        constexpr float resultFontHeight = 14.0f;

        // The framed panel under the buttons, its heading and the line under the heading.
        constexpr int panelX = 70, panelY = 6, panelWidth = 460, panelHeight = 180;
        const juce::Rectangle<int> headingBounds { 280, 30, 220, 20 };
        constexpr float headingFontHeight = 14.0f;
        const juce::Rectangle<int> hintBounds { 280, 52, 240, 40 };
        constexpr float hintFontHeight = 12.0f;
    }
}

RecTrn::RecTrn (MidiCntrState& e)
    : engine (e),
      midiSetupButton (RecTrnLayout::midiSetupSpec.label, RecTrnLayout::midiSetupSpec.id, 0, false,
                       RecTrnLayout::buttonFontHeight, RecTrnLayout::buttonBodyHeight)
{
    using namespace RecTrnLayout;

    for (const auto& s : buttonSpecs)
    {
        auto* b = buttons.add (new StsBut (s.label, s.id, 0, false, buttonFontHeight, buttonBodyHeight));
        b->placeButton (s.x, s.y, s.w, s.h);
        b->addListener (this);
        addAndMakeVisible (b);
    }

    resultLabel.setFont (getArialFont (resultFontHeight));
    resultLabel.setColour (juce::Label::textColourId, juce::Colour (EditorColours::textDim));
    resultLabel.setJustificationType (juce::Justification::centredLeft);
    resultLabel.setMinimumHorizontalScale (0.6f);
    resultLabel.setBounds (resultBounds);
    resultLabel.setText (engine.getReceiveResult(), juce::dontSendNotification);
    addAndMakeVisible (resultLabel);

    midiSetupButton.placeButton (midiSetupSpec.x, midiSetupSpec.y, midiSetupSpec.w, midiSetupSpec.h);
    midiSetupButton.addListener (this);
    addChildComponent (midiSetupButton);
}

RecTrn::~RecTrn()
{
    stopTimer();

    // Closed in the middle of a receive (the editor going away): what arrived is kept, the
    // rest of the range is not asked for, and the next dialog says so.
    if (panel != nullptr)
    {
        panel->stopRange ("interrupted");
        closePanel();
    }

    engine.setTransferOpen (false);
}

StsBut* RecTrn::findKindButton (int kind) const
{
    for (int i = 1; i < buttons.size(); ++i)
        if (buttons[i]->getId() == kind)
            return buttons[i];

    return nullptr;
}

//==============================================================================
void RecTrn::stsButtonClicked (StsBut* button, int)
{
    if (button == buttons[0] || button == &midiSetupButton)
    {
        resultCode = button == buttons[0] ? (int) resultClose : (int) resultMidiSetup;

        sendChangeMessage();

        return;
    }

    if (buttons.indexOf (button) > 0)
    {
        openPanel (button->getId());
        return;
    }

    // The panel's CANCEL: the user's, or the panel's own call at the end of its range.
    if (panel != nullptr && engine.isTransferOpen() && button == &panel->getCancelButton())
        startTimer (panelCloseDelayMs);
}

void RecTrn::openPanel (int kind)
{
    if (panel == nullptr)
    {
        panel = std::make_unique<ProgBar> (engine, getWidth(), getHeight());
        addAndMakeVisible (*panel);
    }

    engine.setTransferOpen (true);
    panel->resetBar();
    panel->setAlwaysOnTop (false);
    panel->setAlwaysOnTop (true);
    panel->getCancelButton().addListener (this);

    // Nothing else of the editor takes the mouse while the panel is up; the panel takes the keys.
    if (auto* owner = getParentComponent())
        veil.cover (*owner, *panel);

    panel->start (kind, mode, false);
    buttons[0]->setVisible (false);
    midiSetupButton.setVisible (false);
    resultLabel.setText ({}, juce::dontSendNotification);
}

void RecTrn::timerCallback()
{
    stopTimer();
    engine.setTransferOpen (false);
    buttons[0]->setVisible (true);
    closePanel();
}

void RecTrn::closePanel()
{
    veil.uncover();

    if (panel == nullptr)
        return;

    const auto result = panel->getSummaries().joinIntoString ("   ");
    resultLabel.setText (result, juce::dontSendNotification);

    if (result.isNotEmpty())
        engine.setReceiveResult (result);

    // Nothing was received: the line says why, beside the way to the MIDI setup.
    if (panel->wasRefusedForNoPort())
    {
        resultLabel.setText (ProgBar::noPortText, juce::dontSendNotification);
        midiSetupButton.setVisible (true);
    }

    removeChildComponent (panel.get());
    panel.reset();
}

//==============================================================================
void RecTrn::paint (juce::Graphics& g)
{
    using namespace RecTrnLayout;

    g.fillAll (juce::Colour (EditorColours::pageBackground));

    // The kind buttons and CLOSE stand on a framed panel with the dialog's heading.
    engine.getFeelAndLook().drawFramedPanel (g, panelX, panelY, panelWidth, panelHeight);

    g.setColour (juce::Colour (EditorColours::textLight));
    g.setFont (getArialFont (headingFontHeight, juce::Font::bold));
    g.drawText (mode == ProgBar::modeTransmit ? "TRANSMIT DATA" : "RECEIVE DATA", headingBounds,
                juce::Justification::centredLeft, false);

    g.setColour (juce::Colour (EditorColours::textFaint));
    g.setFont (getArialFont (hintFontHeight));
    g.drawText (mode == ProgBar::modeTransmit ? "Choose what to send to the instrument."
                                              : "Choose what to receive from the instrument.",
                hintBounds, juce::Justification::topLeft, false);
}
