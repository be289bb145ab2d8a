/*
 * Keeps three saved port names (input at 0, output at 1, a third) in the ports file and opens them
 * on the controller. A name is matched to a 1-based position in the system's devices, with 0
 * meaning none. Choosing a port closes that direction's selected device, refreshes the
 * controller's kept list and opens the position minus one.
 */
#include "midi/MidiPortChoice.h"

#include "midi/PortsFile.h"

MidiPortChoice::MidiPortChoice (MIDI_PORTS_Control& p, const juce::File& dataFolder, juce::MidiInputCallback* cb)
    : ports (p), portsFile (PortsFile::getFile (dataFolder)), callback (cb)
{
}

void MidiPortChoice::loadOrSavePortsFile (int mode)
{
    if (savedPortNames.size() < 3)
        for (int i = 0; i < 3; ++i)
            savedPortNames.add (PortsFile::noPort);

    if (! portsFile.existsAsFile())
        savePortsFile();

    if (mode == 0)
        loadPortsFile();
    else
        savePortsFile();
}

void MidiPortChoice::savePortsFile()
{
    PortsFile::write (portsFile, savedPortNames);
}

void MidiPortChoice::loadPortsFile()
{
    juce::MemoryBlock bytes;

    if (portsFile.existsAsFile())
        portsFile.loadFileAsData (bytes);

    // When decoding fails, the file is rewritten from the names held.
    if (! PortsFile::decode (bytes, savedPortNames))
        savePortsFile();
}

int MidiPortChoice::findPort (bool isInput, const juce::String& name)
{
    // No port saved: the system's devices are not listed (the first listing loads the
    // system's MIDI configuration, which is slow).
    if (name.length() < 3 || name == PortsFile::noPort)
        return 0;

    const auto devices = ports.getSystemDevices (isInput);

    for (int i = 0; i < devices.size(); ++i)
        if (devices.getReference (i).name == name)
            return i + 1;

    return 0;
}

int MidiPortChoice::findInputPort (const juce::String& name)    { return findPort (true, name); }
int MidiPortChoice::findOutputPort (const juce::String& name)   { return findPort (false, name); }

void MidiPortChoice::selectPort (bool isInput, int index)
{
    while (savedPortNames.size() < 3)
        savedPortNames.add (PortsFile::noPort);

    const auto item = isInput ? 0 : 1;
    const auto devices = ports.getSystemDevices (isInput);

    // An index outside 0 to the list size leaves the saved name as it was; names reach the file
    // only through savePortsFile.
    if (index == 0)
        savedPortNames.set (item, PortsFile::noPort);
    else if (index >= 1 && index <= devices.size())
        savedPortNames.set (item, devices.getReference (index - 1).name);

    // The selected device is closed even for index 0, which leaves that direction without a port.
    ports.closeDevice (isInput, isInput ? ports.getSelectedInput() : ports.getSelectedOutput());

    if (index > 0)
    {
        ports.updateDeviceList (isInput);
        ports.openPort (isInput, index - 1, callback);
    }
}

void MidiPortChoice::selectInputPort (int index)    { selectPort (true, index); }
void MidiPortChoice::selectOutputPort (int index)   { selectPort (false, index); }

void MidiPortChoice::openSavedPorts()
{
    loadOrSavePortsFile (0);

    const auto a = findInputPort (savedPortNames[0]);
    ports.closeDevice (true, ports.getSelectedInput());

    // Example: a saved name equal to the system's second input gives a = 2 and opens index 1 of
    // the refreshed list.
    if (a > 0)
    {
        ports.updateDeviceList (true);
        ports.openPort (true, a - 1, callback);
    }

    const auto c = findOutputPort (savedPortNames[1]);

    if (c > 0)
    {
        ports.updateDeviceList (false);
        ports.openPort (false, c - 1, callback);
    }
}
