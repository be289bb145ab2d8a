#include "editor/MIDI_Setup.h"

#include "model/PopupLookAndFeel.h"
#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

namespace
{
    constexpr int x = MIDI_Setup::panelX, y = MIDI_Setup::panelY;
    constexpr int w = MIDI_Setup::panelWidth, h = MIDI_Setup::panelHeight;

    constexpr int inputBoxY = y + 60, thirdBoxY = y + 160, outputBoxY = y + 110, boxHeight = 24;
}

MIDI_Setup::MIDI_Setup()
{
    statusLabel.setStyledText ("------", "Arial", 13.0f, juce::Colour (0xffffffff));
    statusLabel.setBounds (x, y + 6, 400, 14);
    addAndMakeVisible (statusLabel);

    struct Box { Check_But& box; const char* caption; int boxX, boxY; float fontSize; };

    const Box boxes[] = {
        { programChangeBox,  "Control Program Change with Automation", x + 354, y + 40,  13.0f },
        { thruPortToHostBox, "THRU: MIDI In Port -> Host",             x + 354, y + 70,  13.0f },
        { thruHostToPortBox, "THRU: Host -> MIDI Out Port",            x + 354, y + 100, 13.0f },
        { clockBox,          "Clock ON/OFF",                           x + 20,  y + 150, 14.0f }
    };

    for (auto& b : boxes)
    {
        b.box.setup (b.caption, b.boxY, 300, b.fontSize);
        b.box.setBounds (b.boxX, b.boxY, 300, 18);
        b.box.addChangeListener (this);
        addAndMakeVisible (b.box);
    }

    latencyPanel.setBounds (x, y + 170, 310, 80);
    latencyPanel.addChangeListener (this);
    addAndMakeVisible (latencyPanel);

    okButton.placeButton (x + 646, y + h - 30, 50, 18);
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    receiveButton.placeButton (x + 400, y + h - 30, 120, 18);
    receiveButton.addListener (this);
    addAndMakeVisible (receiveButton);

    setSize (w, h);
}

MIDI_Setup::~MIDI_Setup()
{
    for (auto* box : { &clockBox, &programChangeBox, &thruHostToPortBox, &thruPortToHostBox })
        box->removeChangeListener (this);

    latencyPanel.removeChangeListener (this);
}

//==============================================================================
void MIDI_Setup::addListener (MIDI_SetupListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void MIDI_Setup::removeListener (MIDI_SetupListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

void MIDI_Setup::notifyListeners (int code, int value)
{
    juce::Array<MIDI_SetupListener*> toCall;

    {
        const juce::ScopedLock sl (listenerLock);
        toCall = listeners;
    }

    for (int i = toCall.size(); --i >= 0;)
        toCall.getUnchecked (i)->midiSetupChanged (code, value);
}

//==============================================================================
void MIDI_Setup::setPortLists (const juce::StringArray& inputNames, const juce::StringArray& outputNames)
{
    inputList = juce::StringArray ("NONE");
    inputList.addArray (inputNames);
    outputList = juce::StringArray ("NONE");
    outputList.addArray (outputNames);
    repaint();
}

void MIDI_Setup::setChosenInput (int index)     { chosenInput = index;  repaint(); }
void MIDI_Setup::setChosenThird (int index)     { chosenThird = index;  repaint(); }
void MIDI_Setup::setChosenOutput (int index)    { chosenOutput = index; repaint(); }

void MIDI_Setup::setPortStates (bool inputIsOpen, bool outputIsOpen)
{
    inputOpen = inputIsOpen;
    outputOpen = outputIsOpen;
    repaint();
}

void MIDI_Setup::setOptions (bool clockOn, bool thruHostToPort, bool thruPortToHost, bool programChangeWithAutomation)
{
    clockBox.setTicked (clockOn);
    thruHostToPortBox.setTicked (thruHostToPort);
    thruPortToHostBox.setTicked (thruPortToHost);
    programChangeBox.setTicked (programChangeWithAutomation);
}

Check_But* MIDI_Setup::getCheckBox (int code) noexcept
{
    switch (code)
    {
        case codeClock:             return &clockBox;
        case codeProgramChange:     return &programChangeBox;
        case codeThruHostToPort:    return &thruHostToPortBox;
        case codeThruPortToHost:    return &thruPortToHostBox;
        default:                    return nullptr;
    }
}

//==============================================================================
int MIDI_Setup::getMenuCodeAt (int ex, int ey) const noexcept
{
    if (! (ex > x + 20 && ex < x + 310))
        return 0;

    if (ey > inputBoxY && ey < inputBoxY + boxHeight)     return codeInputMenu;
    if (ey > thirdBoxY && ey < thirdBoxY + boxHeight)     return codeThirdMenu;
    if (ey > outputBoxY && ey < outputBoxY + boxHeight)   return codeOutputMenu;

    return 0;
}

juce::StringArray MIDI_Setup::getMenuEntries (int code) const
{
    const auto& list = code == codeOutputMenu ? outputList : inputList;

    if ((code != codeInputMenu && code != codeThirdMenu && code != codeOutputMenu) || list.size() <= 1)
        return {};

    return list;
}

void MIDI_Setup::showPortMenu (int code)
{
    const auto entries = getMenuEntries (code);

    if (entries.isEmpty())
        return;

    // Declared before the menu so that it outlives the menu and its window.
    const auto menuLook = createPopupLookAndFeel();

    juce::PopupMenu menu;
    menu.setLookAndFeel (menuLook.get());

    for (int i = 0; i < entries.size(); ++i)
        menu.addItem (i + 1, entries[i]);

    // The editor may close while the menu runs.
    juce::Component::SafePointer<MIDI_Setup> safeThis (this);
    const auto result = menu.showMenu (juce::PopupMenu::Options());
    menu.setLookAndFeel (nullptr);

    if (safeThis != nullptr)
        portChosen (code, result);
}

void MIDI_Setup::portChosen (int code, int itemId)
{
    if (itemId < 1)
        return;

    const auto index = itemId - 1;

    switch (code)
    {
        case codeInputMenu:     chosenInput = index;  break;
        case codeThirdMenu:     chosenThird = index;  break;
        case codeOutputMenu:    chosenOutput = index; break;
        default:                return;
    }

    repaint();
    notifyListeners (code, index);
}

//==============================================================================
void MIDI_Setup::stsButtonClicked (StsBut*, int buttonId)
{
    if (buttonId == okButtonId)
        notifyListeners (codeOk, 0);
    else if (buttonId == receiveButtonId)
        notifyListeners (codeReceive, 0);
}

void MIDI_Setup::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &latencyPanel)
    {
        notifyListeners (codeLatency + latencyPanel.getSampleRateIndex(), latencyPanel.getDelay());
        return;
    }

    for (auto code : { (int) codeClock, (int) codeProgramChange, (int) codeThruHostToPort, (int) codeThruPortToHost })
    {
        if (auto* box = getCheckBox (code); box == source)
        {
            notifyListeners (code, box->isTicked() ? 1 : 0);
            return;
        }
    }
}

void MIDI_Setup::mouseDown (const juce::MouseEvent& e)
{
    if (const auto code = getMenuCodeAt (e.x, e.y); code != 0)
        showPortMenu (code);
}

//==============================================================================
void MIDI_Setup::paintPortBox (juce::Graphics& g, int boxY, const juce::String& text, bool isOpen) const
{
    g.setColour (juce::Colour (0xff282626));
    g.fillRect (x + 20, boxY, 290, boxHeight);
    g.setColour (juce::Colour (0xfffbffff));
    g.drawRect (x + 20, boxY, 290, boxHeight, 1);

    g.setColour (juce::Colours::white);
    g.setFont (getArialFont (14.0f));
    g.drawSingleLineText (text, x + 24, boxY + 16);

    const juce::Rectangle<float> marker ((float) (x + 290), (float) (boxY + 8), 10.0f, 8.0f);
    g.setColour (juce::Colour (isOpen ? 0xffff0000 : 0xff432d24));
    g.fillRect (marker);
    g.setColour (juce::Colour (isOpen ? 0xff432d24 : 0xff000000));
    g.drawRoundedRectangle (marker, 2.0f, 1.0f);
}

void MIDI_Setup::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (EditorColours::shade));

    const juce::Rectangle<float> panel ((float) x, (float) y, (float) w, (float) h);
    g.setColour (juce::Colour (0xdd15222a));
    g.fillRoundedRectangle (panel, 10.0f);
    g.setColour (juce::Colour (0xdd457089));
    g.drawRoundedRectangle (panel, 10.0f, 3.0f);

    g.setColour (juce::Colour (EditorColours::dialogText));
    g.setFont (getArialFont (14.0f));
    g.drawSingleLineText ("MIDI In Port", x + 20, y + 54);
    g.drawSingleLineText ("MIDI Out Port", x + 20, y + 104);

    for (auto* box : { &programChangeBox, &thruPortToHostBox, &thruHostToPortBox, &clockBox })
        box->paintLabel (g);

    paintPortBox (g, inputBoxY, inputList[chosenInput], inputOpen);
    paintPortBox (g, outputBoxY, outputList[chosenOutput], outputOpen);
}
