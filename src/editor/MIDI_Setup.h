#pragma once

#include "editor/MIDI_SetupListener.h"
#include "editor/MIDI_Sync.h"
#include "widgets/Check_But.h"
#include "widgets/OwnedPopupMenu.h"
#include "widgets/StsBut.h"
#include "widgets/StsLabel.h"

/** The MIDI setup panel: a veil over the editor with a rounded panel in which the user picks the
    MIDI ports, switches the four MIDI options, sees the latency settings and starts a receive.

    The panel changes nothing itself: every choice goes as a (code, value) pair to its
    listeners, last registered first; the opener fills it and applies the choices.
    Message thread only.
*/
class MIDI_Setup  : public juce::Component,
                    public stsbutListener,
                    public juce::ChangeListener
{
public:
    enum
    {
        panelX = 20,
        panelY = 120,
        panelWidth = 740,
        panelHeight = 260,

        okButtonId = 1111,
        receiveButtonId = 999,

        codeThruHostToPort = 202,
        codeOk = 203,
        codeClock = 206,
        codeThruPortToHost = 210,
        codeProgramChange = 212,
        codeInputMenu = 300,
        codeThirdMenu = 301,
        codeOutputMenu = 302,
        codeReceive = 2012,

        // The latency panel's delay for sample-rate index i is reported as code 310 + i.
        codeLatency = 310
    };

    MIDI_Setup();
    ~MIDI_Setup() override;

    //==============================================================================
    /** Adds a listener (not owned) unless it is already registered. */
    void addListener (MIDI_SetupListener* listener);
    void removeListener (MIDI_SetupListener* listener);
    void notifyListeners (int code, int value);

    //==============================================================================
    // Filled by the opener.

    /** The input list becomes "NONE" and the input names, the output list likewise. */
    void setPortLists (const juce::StringArray& inputNames, const juce::StringArray& outputNames);
    const juce::StringArray& getInputList() const noexcept  { return inputList; }
    const juce::StringArray& getOutputList() const noexcept { return outputList; }

    /** 0 for "NONE", k for list entry k. */
    void setChosenInput (int index);
    void setChosenThird (int index);
    void setChosenOutput (int index);
    int getChosenInput() const noexcept                     { return chosenInput; }
    int getChosenThird() const noexcept                     { return chosenThird; }
    int getChosenOutput() const noexcept                    { return chosenOutput; }

    void setPortStates (bool inputIsOpen, bool outputIsOpen);
    bool isInputOpen() const noexcept                       { return inputOpen; }
    bool isOutputOpen() const noexcept                      { return outputOpen; }

    /** Shows the engine's four option flags; reports nothing. */
    void setOptions (bool clockOn, bool thruHostToPort, bool thruPortToHost, bool programChangeWithAutomation);

    /** The check box whose choice reports code (202, 206, 210 or 212); nullptr for another code. */
    Check_But* getCheckBox (int code) noexcept;
    StsBut& getOkButton() noexcept                          { return okButton; }
    StsBut& getReceiveButton() noexcept                     { return receiveButton; }
    StsLabel& getStatusLabel() noexcept                     { return statusLabel; }
    MIDI_Sync& getLatencyPanel() noexcept                   { return latencyPanel; }

    //==============================================================================
    /** The menu code of the box at (x, y): 300 input, 301 the unmarked third box, 302 output;
        0 elsewhere. */
    int getMenuCodeAt (int x, int y) const noexcept;

    /** The entries a box's menu offers (item id = position + 1); empty when the list holds
        only "NONE" or nothing, so no menu opens. */
    juce::StringArray getMenuEntries (int code) const;

    /** Opens the box's pop-up menu; the choice is taken when the user picks (portChosen). */
    void showPortMenu (int code);

    /** A menu item chosen (id 1 or more): the box's chosen index becomes id - 1 and (code, id - 1)
        is reported. A dismissed menu (id 0) reports nothing. */
    void portChosen (int code, int itemId);

    //==============================================================================
    void stsButtonClicked (StsBut* button, int buttonId) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void paintPortBox (juce::Graphics&, int boxY, const juce::String& text, bool isOpen) const;

    juce::CriticalSection listenerLock;
    juce::Array<MIDI_SetupListener*> listeners;

    StsLabel statusLabel;
    MIDI_Sync latencyPanel;

    bool inputOpen = false, outputOpen = false;
    juce::StringArray inputList { "NONE" }, outputList { "NONE" };
    int chosenInput = 0, chosenThird = 0, chosenOutput = 0;

    Check_But clockBox, programChangeBox, thruHostToPortBox, thruPortToHostBox;
    // bodies of 16 fit the 18-pixel buttons with their frames
    static constexpr float buttonFontHeight = 12.0f;
    static constexpr int buttonBodyHeight = 16;
    StsBut okButton { "OK", okButtonId, 0, false, buttonFontHeight, buttonBodyHeight };
    StsBut receiveButton { "RECEIVE DATA", receiveButtonId, 0, false, buttonFontHeight, buttonBodyHeight };

    // Last: deleting the panel dismisses its open menu first.
    OwnedPopupMenu portMenu { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Setup)
};
