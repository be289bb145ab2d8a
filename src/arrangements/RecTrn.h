#pragma once

#include "arrangements/ProgBar.h"
#include "widgets/InputVeil.h"
#include "widgets/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

/** The receive dialog: the user picks programs, multis or FX chains, and the transfer panel
    opens over the dialog to take the number range and run the receive (or, in transmit mode,
    to show the range only). The panel is removed 200 ms after CANCEL or the end of its range,
    from the timer alone, never from inside the panel's own call. While the panel is up a veil
    over the owner keeps the rest of the editor from the mouse. CLOSE reports result 1111 to
    the owner by a change message; MIDI SETUP, offered when START found no output port open,
    reports result 1112 (close, and open the MIDI setup).

    The line of the last receive stays under the kind buttons; it is kept by the engine, so a
    receive that the closing editor stopped is reported by the next dialog. Message thread only.
*/
class RecTrn  : public juce::Component,
                public stsbutListener,
                public juce::ChangeBroadcaster,
                public juce::Timer
{
public:
    enum
    {
        closeId = 1111,
        resultClose = 1111,
        midiSetupId = 1112,
        resultMidiSetup = 1112,
        panelCloseDelayMs = 200
    };

    explicit RecTrn (MidiCntrState& engine);
    ~RecTrn() override;

    void setMode (int newMode) noexcept                 { mode = newMode; }
    int getMode() const noexcept                        { return mode; }
    int getResultCode() const noexcept                  { return resultCode; }

    ProgBar* getPanel() const noexcept                  { return panel.get(); }
    StsBut& getButton (int index) const                 { return *buttons[index]; }
    StsBut* findKindButton (int kind) const;

    /** The summary of the last receive, shown once the panel is gone. */
    juce::String getResultText() const                  { return resultLabel.getText(); }

    const InputVeil& getVeil() const noexcept           { return veil; }
    StsBut& getMidiSetupButton() noexcept               { return midiSetupButton; }

    void paint (juce::Graphics& g) override;
    void stsButtonClicked (StsBut* button, int buttonId) override;
    void timerCallback() override;

private:
    void openPanel (int kind);
    void closePanel();

    MidiCntrState& engine;
    juce::OwnedArray<StsBut> buttons;
    int mode = 0;
    int resultCode = 0;
    std::unique_ptr<ProgBar> panel;
    juce::Label resultLabel;
    StsBut midiSetupButton;
    InputVeil veil;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecTrn)
};
