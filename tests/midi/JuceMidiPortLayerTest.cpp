#include "midi/MIDI_PORTS_Control.h"

#include <gtest/gtest.h>

// The framework's devices: listing works on a machine with or without MIDI devices, and a
// controller with nothing open sends nothing.
TEST (JuceMidiPorts, DefaultControllerListsDevicesAndSendsNothingWhileClosed)
{
    MIDI_PORTS_Control ports;
    ports.updateDeviceList (true);
    ports.updateDeviceList (false);

    EXPECT_EQ (ports.getNumDevices (true), ports.getSystemDevices (true).size());
    EXPECT_FALSE (ports.isOutputOpen());
    EXPECT_FALSE (ports.openPort (false, ports.getNumDevices (false), nullptr));

    ports.sendSysEx (juce::MemoryBlock (300, true));
    ports.queueChannelValue (0, 0, 1);
    EXPECT_TRUE (ports.isChannelPending (0));
}
