/*
 * Runs the MIDI settings panel. It draws a shaded layer and a rounded panel holding two port
 * boxes, four check boxes, a latency sub-panel and OK and RECEIVE DATA buttons. The owner fills in
 * port names, chosen indices, open states and options through setters, none of which notify
 * anyone. User actions come back as (code, value) pairs sent to every registered
 * MIDI_SetupListener. A click in a port box row opens its menu, and the pick arrives later through
 * portChosen, which stores the index, repaints and then notifies. The listener list is guarded by
 * a lock and copied before any call is made.
 */
#include "editor/MIDI_Setup.h"

#include "widgets/ArialFont.h"
#include "widgets/EditorColours.h"

namespace
{
    // The panel's geometry, in its own namespace: the sources are compiled in batches.
    namespace MIDI_SetupLayout
    {
        // Everything lies on the panel, placed from its top left.
        constexpr int x = MIDI_Setup::panelX, y = MIDI_Setup::panelY;
        constexpr int w = MIDI_Setup::panelWidth, h = MIDI_Setup::panelHeight;

        constexpr float panelCornerSize = 10.0f, panelOutlineThickness = 3.0f;
        constexpr juce::uint32 panelFillColour = 0xdd15222a, panelOutlineColour = 0xdd457089;

        const juce::Rectangle<int> statusBounds { x, y + 6, 400, 14 };
        constexpr float statusFontHeight = 13.0f;

        // The check boxes; the panel paints their captions.
        struct CheckBoxSpec { const char* caption; int boxX, boxY; float fontHeight; };
        // Each spec carries the caption, the box's position and its font height; the constructor
        // passes all of them to the check box.
        const CheckBoxSpec programChangeBoxSpec { "Control Program Change with Automation", x + 354, y + 40,  13.0f };
        const CheckBoxSpec thruPortToHostBoxSpec { "THRU: MIDI In Port -> Host",            x + 354, y + 70,  13.0f };
        const CheckBoxSpec thruHostToPortBoxSpec { "THRU: Host -> MIDI Out Port",           x + 354, y + 100, 13.0f };
        const CheckBoxSpec clockBoxSpec          { "Clock ON/OFF",                          x + 20,  y + 150, 14.0f };
        constexpr int checkBoxWidth = 300, checkBoxHeight = 18;

        const juce::Rectangle<int> latencyPanelBounds { x, y + 170, 310, 80 };

        // OK and RECEIVE DATA, along the panel's bottom.
        constexpr int buttonY = y + h - 30, buttonHeight = 18;
        constexpr int okButtonX = x + 646, okButtonWidth = 50;
        constexpr int receiveButtonX = x + 400, receiveButtonWidth = 120;

        // The port boxes, each painted one with its caption above it; a click inside one, the
        // unpainted third included, opens its menu.
        constexpr int portBoxX = x + 20, portBoxWidth = 290, portBoxHeight = 24;
        // The third box has its own row for hit testing and its own menu, but paint draws no box
        // for it.
        constexpr int inputBoxY = y + 60, thirdBoxY = y + 160, outputBoxY = y + 110;

        // The box a menu belongs to: its menu opens beside it.
        juce::Rectangle<int> portBoxBounds (int code) noexcept
        {
            // Any code other than the output or third menu falls back to the input box's position.
            const auto boxY = code == MIDI_Setup::codeOutputMenu ? outputBoxY
                            : code == MIDI_Setup::codeThirdMenu  ? thirdBoxY
                                                                 : inputBoxY;
            return { portBoxX, boxY, portBoxWidth, portBoxHeight };
        }

        constexpr int inputCaptionBaseline = y + 54, outputCaptionBaseline = y + 104;
        constexpr float captionFontHeight = 14.0f;

        // Inside a port box, from its top: the port's name, and the marker at its right that is
        // lit while the port is open.
        constexpr int portTextX = x + 24, portTextBaseline = 16;
        constexpr float portTextFontHeight = 14.0f;
        constexpr juce::uint32 portBoxFillColour = 0xff282626, portBoxOutlineColour = 0xfffbffff;
        constexpr int markerX = x + 290, markerY = 8;
        constexpr float markerWidth = 10.0f, markerHeight = 8.0f, markerCornerSize = 2.0f;
        constexpr juce::uint32 markerOpenColour = 0xffff0000, markerClosedColour = 0xff432d24;
    }
}

MIDI_Setup::MIDI_Setup()
{
    using namespace MIDI_SetupLayout;

    // Placeholder text until something else sets the label.
    statusLabel.setStyledText ("------", "Arial", statusFontHeight, juce::Colours::white);
    statusLabel.setBounds (statusBounds);
    addAndMakeVisible (statusLabel);

    // Pairs each member check box with its spec so that one loop sets up all four.
    struct Box { Check_But& box; const CheckBoxSpec& spec; };

    const Box boxes[] = {
        { programChangeBox,  programChangeBoxSpec },
        { thruPortToHostBox, thruPortToHostBoxSpec },
        { thruHostToPortBox, thruHostToPortBoxSpec },
        { clockBox,          clockBoxSpec }
    };

    for (auto& b : boxes)
    {
        b.box.setup (b.spec.caption, b.spec.boxY, checkBoxWidth, b.spec.fontHeight);
        b.box.setBounds (b.spec.boxX, b.spec.boxY, checkBoxWidth, checkBoxHeight);
        b.box.addChangeListener (this);
        addAndMakeVisible (b.box);
    }

    latencyPanel.setBounds (latencyPanelBounds);
    latencyPanel.addChangeListener (this);
    addAndMakeVisible (latencyPanel);

    okButton.placeButton (okButtonX, buttonY, okButtonWidth, buttonHeight);
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    receiveButton.placeButton (receiveButtonX, buttonY, receiveButtonWidth, buttonHeight);
    receiveButton.addListener (this);
    addAndMakeVisible (receiveButton);

    setSize (w, h);
}

MIDI_Setup::~MIDI_Setup()
{
    // Unregisters from each check box and the latency panel registered in the constructor, so none
    // of them can call back into a destroyed panel.
    for (auto* box : { &clockBox, &programChangeBox, &thruHostToPortBox, &thruPortToHostBox })
        box->removeChangeListener (this);

    latencyPanel.removeChangeListener (this);
}

//==============================================================================
void MIDI_Setup::addListener (MIDI_SetupListener* listener)
{
    // addIfNotAlreadyThere ignores duplicates, so a listener added twice is still called once per
    // notification.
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
        // The list is copied under the lock and the calls are made after it is released. A
        // listener may then add or remove listeners during its callback without changing the array
        // being walked.
        toCall = listeners;
    }

    // Walks backwards, so the most recently added listener is called first.
    for (int i = toCall.size(); --i >= 0;)
        toCall.getUnchecked (i)->midiSetupChanged (code, value);
}

//==============================================================================
void MIDI_Setup::setPortLists (const juce::StringArray& inputNames, const juce::StringArray& outputNames)
{
    // "NONE" is always item 0, so real port i sits at index i+1. Two inputs give a list of size 3.
    inputList = juce::StringArray ("NONE");
    inputList.addArray (inputNames);
    outputList = juce::StringArray ("NONE");
    outputList.addArray (outputNames);
    repaint();
}

// These only store and repaint; listeners hear only about picks made in the menu.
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

// Returns null for any code that is not one of the four check-box codes.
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
    using namespace MIDI_SetupLayout;

    // Edges are exclusive, so a click exactly on a box's border opens no menu.
    if (! (ex > portBoxX && ex < portBoxX + portBoxWidth))
        return 0;

    // Rows are tested in this order (input, third, output); the first match wins.
    if (ey > inputBoxY && ey < inputBoxY + portBoxHeight)     return codeInputMenu;
    if (ey > thirdBoxY && ey < thirdBoxY + portBoxHeight)     return codeThirdMenu;
    if (ey > outputBoxY && ey < outputBoxY + portBoxHeight)   return codeOutputMenu;

    return 0;
}

juce::StringArray MIDI_Setup::getMenuEntries (int code) const
{
    // The third menu offers the input list.
    const auto& list = code == codeOutputMenu ? outputList : inputList;

    // A list holding only "NONE" (size 1) gives no menu, and an unknown code gives none either.
    if ((code != codeInputMenu && code != codeThirdMenu && code != codeOutputMenu) || list.size() <= 1)
        return {};

    return list;
}

void MIDI_Setup::showPortMenu (int code)
{
    const auto entries = getMenuEntries (code);

    if (entries.isEmpty())
        return;

    juce::PopupMenu menu;

    // Item ids start at 1 because JUCE reserves 0 for a dismissed menu; the id is turned back into
    // an index in portChosen.
    for (int i = 0; i < entries.size(); ++i)
        menu.addItem (i + 1, entries[i]);

    // The pick arrives later; portMenu goes with this panel, and the callback with it.
    portMenu.show (menu, MIDI_SetupLayout::portBoxBounds (code), [this, code] (int itemId) { portChosen (code, itemId); });
}

void MIDI_Setup::portChosen (int code, int itemId)
{
    // An id of 0 or less means the menu was dismissed without a pick, so nothing changes.
    if (itemId < 1)
        return;

    // The index counts "NONE", so item 1 gives index 0, the "NONE" entry.
    const auto index = itemId - 1;

    switch (code)
    {
        case codeInputMenu:     chosenInput = index;  break;
        case codeThirdMenu:     chosenThird = index;  break;
        case codeOutputMenu:    chosenOutput = index; break;
        default:                return;
    }

    // Repainted before listeners are told, so the new name is already pending on screen whatever
    // they do.
    repaint();
    notifyListeners (code, index);
}

//==============================================================================
void MIDI_Setup::stsButtonClicked (StsBut*, int buttonId)
{
    // Both buttons send a value of 0; only the code tells them apart.
    if (buttonId == okButtonId)
        notifyListeners (codeOk, 0);
    else if (buttonId == receiveButtonId)
        notifyListeners (codeReceive, 0);
}

void MIDI_Setup::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &latencyPanel)
    {
        // The sample-rate index is added to the code and the delay is the value. An index of 2
        // arrives as codeLatency + 2.
        notifyListeners (codeLatency + latencyPanel.getSampleRateIndex(), latencyPanel.getDelay());
        return;
    }

    // Each code is mapped back to its box and compared with the source. A ticked box sends 1 and
    // an unticked one sends 0.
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
    // Clicks outside the three port box rows are ignored.
    if (const auto code = getMenuCodeAt (e.x, e.y); code != 0)
        showPortMenu (code);
}

//==============================================================================
void MIDI_Setup::paintPortBox (juce::Graphics& g, int boxY, const juce::String& text, bool isOpen) const
{
    using namespace MIDI_SetupLayout;

    g.setColour (juce::Colour (portBoxFillColour));
    g.fillRect (portBoxX, boxY, portBoxWidth, portBoxHeight);
    g.setColour (juce::Colour (portBoxOutlineColour));
    g.drawRect (portBoxX, boxY, portBoxWidth, portBoxHeight, 1);

    g.setColour (juce::Colours::white);
    g.setFont (getArialFont (portTextFontHeight));
    g.drawSingleLineText (text, portTextX, boxY + portTextBaseline);

    // Sits at the box's right, red with a dark outline while the port is open and dark with a
    // black outline while it is closed.
    const juce::Rectangle<float> marker ((float) markerX, (float) (boxY + markerY), markerWidth, markerHeight);
    g.setColour (juce::Colour (isOpen ? markerOpenColour : markerClosedColour));
    g.fillRect (marker);
    g.setColour (isOpen ? juce::Colour (markerClosedColour) : juce::Colours::black);
    g.drawRoundedRectangle (marker, markerCornerSize, 1.0f);
}

void MIDI_Setup::paint (juce::Graphics& g)
{
    using namespace MIDI_SetupLayout;

    // Shades the whole component before the panel is drawn over it.
    g.fillAll (juce::Colour (EditorColours::shade));

    const juce::Rectangle<float> panel ((float) x, (float) y, (float) w, (float) h);
    g.setColour (juce::Colour (panelFillColour));
    g.fillRoundedRectangle (panel, panelCornerSize);
    g.setColour (juce::Colour (panelOutlineColour));
    g.drawRoundedRectangle (panel, panelCornerSize, panelOutlineThickness);

    g.setColour (juce::Colour (EditorColours::dialogText));
    g.setFont (getArialFont (captionFontHeight));
    g.drawSingleLineText ("MIDI In Port", portBoxX, inputCaptionBaseline);
    g.drawSingleLineText ("MIDI Out Port", portBoxX, outputCaptionBaseline);

    // The panel, not the check boxes, draws their captions.
    for (auto* box : { &programChangeBox, &thruPortToHostBox, &thruHostToPortBox, &clockBox })
        box->paintLabel (g);

    // StringArray's operator[] gives an empty string for an index outside the list, so an unset or
    // stale choice draws a blank name.
    paintPortBox (g, inputBoxY, inputList[chosenInput], inputOpen);
    paintPortBox (g, outputBoxY, outputList[chosenOutput], outputOpen);
}
