/*
 * Connects the MIDI setup panel to the engine: fillPanel copies port lists, chosen ports, port
 * states, option flags and latency values into a panel, and applyChange carries out one (code,
 * value) pair and tells the editor what to do with the panel next. Port menu positions count from
 * 1 in the system's current device list, with 0 for no open port. Most changes send an identity
 * request and save the settings list, while OK, receive and transmit save the port choice in the
 * ports file.
 */
#include "editor/MidiSetupHandler.h"

#include "plugin/MidiCntrState.h"
#include "plugin/SettingsList.h"

namespace
{
    // Names keep the device order, so menu position i + 1 stands for device i.
    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;

        for (const auto& d : devices)
            names.add (d.name);

        return names;
    }

    using namespace SettingsList;
}

MidiSetupHandler::MidiSetupHandler (MidiCntrState& e)
    : engine (e)
{
}

int MidiSetupHandler::getOpenPortPosition (bool isInput) const
{
    auto& ports = engine.getPortControl();

    // A closed port gives 0 whatever was selected.
    if (! (isInput ? ports.isInputOpen() : ports.isOutputOpen()))
        return 0;

    const auto entry = ports.getDeviceEntry (isInput, isInput ? ports.getSelectedInput() : ports.getSelectedOutput());

    if (entry == nullptr)
        return 0;

    const auto devices = ports.getSystemDevices (isInput);

    // The match is by identifier, so a device moved in the list is still found, for example the
    // third device gives 3; a device no longer listed gives 0.
    for (int i = 0; i < devices.size(); ++i)
        if (devices.getReference (i).identifier == entry->identifier)
            return i + 1;

    return 0;
}

void MidiSetupHandler::fillPanel (MIDI_Setup& panel) const
{
    auto& ports = engine.getPortControl();

    // The menus list the system's current devices: a menu position is what the port choice
    // looks up in that same list.
    panel.setPortLists (namesOf (ports.getSystemDevices (true)), namesOf (ports.getSystemDevices (false)));
    panel.setChosenInput (getOpenPortPosition (true));
    // A third selection of -1 gives 0 through jmax, and a selection of 2 gives 3.
    panel.setChosenThird (juce::jmax (0, ports.getThirdSelection() + 1));
    panel.setChosenOutput (getOpenPortPosition (false));
    panel.setPortStates (ports.isInputOpen(), ports.isOutputOpen());
    panel.setOptions (engine.isClockOn(), engine.isThruHostToPort(), engine.isThruPortToHost(), engine.isProgramChangeWithAutomation());
    panel.getLatencyPanel().setValues (engine.getLatencyMode(), engine.getLatencySizeCode(),
                                       engine.getSampleRateIndex(), engine.getLatencyTable());
}

void MidiSetupHandler::setOption (int code, bool isOn)
{
    // Unknown codes return before any settings item is written.
    int item = 0;

    switch (code)
    {
        case MIDI_Setup::codeThruHostToPort:    engine.setThruHostToPort (isOn); item = thruHostToPortItem; break;
        case MIDI_Setup::codeClock:             engine.setClockOn (isOn); item = clockItem; break;
        case MIDI_Setup::codeThruPortToHost:    engine.setThruPortToHost (isOn); item = thruPortToHostItem; break;
        case MIDI_Setup::codeProgramChange:     engine.setProgramChangeWithAutomation (isOn); item = programChangeItem; break;
        default:                                return;
    }

    engine.setSettingsItem (item, isOn ? "1" : "0");
}

MidiSetupHandler::Next MidiSetupHandler::applyChange (int code, int value, MIDI_Setup* panel)
{
    switch (code)
    {
        case codePoll:
            engine.sendIdentityRequest();
            return Next::keepPanel;

        case MIDI_Setup::codeThruHostToPort:
        case MIDI_Setup::codeClock:
        case MIDI_Setup::codeThruPortToHost:
        case MIDI_Setup::codeProgramChange:
            // Only the value 1 turns an option on; any other value turns it off.
            setOption (code, value == 1);
            engine.sendIdentityRequest();
            engine.loadOrSaveSettingsList (1);
            return Next::keepPanel;

        case MIDI_Setup::codeOk:
            savePortChoice();
            engine.sendIdentityRequest();
            return Next::closePanel;

        case MIDI_Setup::codeInputMenu:
        case MIDI_Setup::codeOutputMenu:
        {
            const auto isInput = code == MIDI_Setup::codeInputMenu;

            // The menu position goes straight to the engine, and the port states are read back
            // from the controller after the choice.
            if (isInput)
                engine.selectInputPort (value);
            else
                engine.selectOutputPort (value);

            if (panel != nullptr)
            {
                auto& ports = engine.getPortControl();

                if (isInput)
                    panel->setChosenInput (value);
                else
                    panel->setChosenOutput (value);

                panel->setPortStates (ports.isInputOpen(), ports.isOutputOpen());
            }

            engine.sendIdentityRequest();
            engine.loadOrSaveSettingsList (1);
            return Next::keepPanel;
        }

        // The menu value is not used here.
        case MIDI_Setup::codeThirdMenu:
            engine.sendIdentityRequest();
            engine.loadOrSaveSettingsList (1);
            return Next::keepPanel;

        case MIDI_Setup::codeReceive:
        case codeTransmit:
            // Ports and settings are both saved before the editor opens the dialog.
            savePortChoice();
            engine.loadOrSaveSettingsList (1);
            return code == MIDI_Setup::codeReceive ? Next::openReceiveDialog : Next::openTransmitDialog;

        default:
            break;
    }

    // Latency codes run from codeLatency to codeLatency + 5, for example codeLatency + 2 sets
    // index 2.
    if (code >= MIDI_Setup::codeLatency && code < MIDI_Setup::codeLatency + numLatencyRates)
        setLatency (code - MIDI_Setup::codeLatency, value);

    return Next::keepPanel;
}

void MidiSetupHandler::setLatency (int sampleRateIndex, int milliseconds)
{
    if (! juce::isPositiveAndBelow (sampleRateIndex, (int) numLatencyRates))
        return;

    // For example 1500 becomes SettingsList::maximumLatencyMs, and -5 becomes 0.
    const auto ms = juce::jlimit (0, (int) SettingsList::maximumLatencyMs, milliseconds);

    // Puts the latency block in use first, so that reading it back cannot reset the new delay.
    engine.loadLatencySettings();
    engine.setSettingsItem (firstLatencyItem + sampleRateIndex, juce::String (ms));
    // Read again after the write so the engine's latency values hold the new delay before the list
    // is saved.
    engine.loadLatencySettings();
    engine.loadOrSaveSettingsList (1);
}

void MidiSetupHandler::savePortChoice()
{
    engine.loadOrSavePortsFile (1);
}
