#pragma once

#include "midi/MIDI_PORTS_Control.h"

/** The saved port names, the ports file and the choice of the input and output port.

    The engine owns one next to its port controller: it opens the saved ports at start and
    carries out the MIDI setup panel's port choices. Ports are matched by device name.
*/
class MidiPortChoice
{
public:
    /** callback is handed to every input this opens (the engine). */
    MidiPortChoice (MIDI_PORTS_Control& ports, const juce::File& dataFolder, juce::MidiInputCallback* callback);

    /** Mode 0 loads, 1 saves; pads the names to three "NONE" and writes a missing file. */
    void loadOrSavePortsFile (int mode);
    void savePortsFile();
    void loadPortsFile();

    /** 1-based position of the first system device named exactly name; 0 for none and
        for a name of fewer than 3 characters. */
    int findInputPort (const juce::String& name);
    int findOutputPort (const juce::String& name);

    /** index: 0 for "NONE", k for the k-th device of the system's current list. */
    void selectInputPort (int index);
    void selectOutputPort (int index);

    /** Loads the ports file and opens the saved input and output. */
    void openSavedPorts();

    const juce::StringArray& getSavedPortNames() const noexcept    { return savedPortNames; }
    juce::File getPortsFile() const                                 { return portsFile; }

private:
    int findPort (bool isInput, const juce::String& name);
    void selectPort (bool isInput, int index);

    MIDI_PORTS_Control& ports;
    juce::File portsFile;
    juce::MidiInputCallback* callback;
    juce::StringArray savedPortNames;

    JUCE_DECLARE_NON_COPYABLE (MidiPortChoice)
};
