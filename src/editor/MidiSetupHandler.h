#pragma once

#include "editor/MIDI_Setup.h"

class MidiCntrState;

/** What the editor does with the MIDI setup panel: fills a new panel from the engine and the
    port controller, and carries out the panel's choices on the engine: port choices at once,
    option flags written to the settings list and saved at once, latency delays kept to
    0..1000 ms and saved. Panels themselves (creating, placing, deleting) stay with the editor.
    Message thread only.
*/
class MidiSetupHandler
{
public:
    /** What the editor does next with the panel after a choice. */
    enum class Next
    {
        keepPanel,
        closePanel,             // OK: the port choice is saved; delete the panel later
        openReceiveDialog,      // RECEIVE DATA: ports and settings saved; delete the panel, open the dialog (2012)
        openTransmitDialog      // the same with 2013
    };

    enum { codePoll = 201, codeTransmit = 2013, numLatencyRates = 6 };

    explicit MidiSetupHandler (MidiCntrState& engine);

    /** Port lists, chosen ports, port states, option boxes and the latency panel. */
    void fillPanel (MIDI_Setup& panel) const;

    /** Applies one (code, value) pair of the panel. panel may be null; when given, its chosen
        port and port state follow a port choice. */
    Next applyChange (int code, int value, MIDI_Setup* panel);

    /** The delay for sample-rate index 0-5, kept to 0..1000 ms, into the engine's latency
        table and settings item 11 + index; the list is saved. Other indices change nothing. */
    void setLatency (int sampleRateIndex, int milliseconds);

    /** Closing the panel keeps the port choice in the ports file. */
    void savePortChoice();

    /** Position + 1 of the open port in the system's current list; 0 when none is open. */
    int getOpenPortPosition (bool isInput) const;

private:
    void setOption (int code, bool isOn);

    MidiCntrState& engine;

    JUCE_DECLARE_NON_COPYABLE (MidiSetupHandler)
};
