/*
 * Sets up a gtest fixture whose port controller runs on an in-memory port layer holding one input
 * and one output device, moved by a clock the test advances. Helpers open the output and read
 * back, as byte vectors, what was written to a device.
 */
#pragma once

#include "midi/MIDI_PORTS_Control.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>
#include <vector>

/** A port controller on in-memory devices "NV8 SE In" (in-1) and "NV8 SE Out" (out-1) and a
    clock that the test moves. */
struct MidiPortsFixture  : public ::testing::Test
{
    using Bytes = TestBytes::Bytes;

    MidiPortsFixture()
    {
        layer.addDevice (true, "NV8 SE In", "in-1");
        layer.addDevice (false, "NV8 SE Out", "out-1");
        ports = std::make_unique<MIDI_PORTS_Control> (&layer, &clock);
    }

    void openOutput()
    {
        ports->updateDeviceList (false);
        ASSERT_TRUE (ports->openPort (false, 0, nullptr));
        /* Clearing the layer's records leaves the wire holding only what the test itself sends
           after the port is open. */
        layer.clearRecords();
    }

    static Bytes bytesOf (const juce::MemoryBlock& m)      { return TestBytes::bytesOf (m); }

    static juce::MemoryBlock block (const Bytes& bytes)    { return TestBytes::blockOf (bytes); }

    /* Turns the layer's per-device log into byte vectors; the default device is the output added
       in the constructor. */
    std::vector<Bytes> wire (const juce::String& device = "out-1") const
    {
        std::vector<Bytes> result;
        for (const auto& m : layer.getWire (device))
            result.push_back (bytesOf (m));
        return result;
    }

    ManualMidiClock clock;
    /* The layer takes the clock, which is declared first and so is constructed before it. */
    InMemoryMidiPortLayer layer { clock };
    std::unique_ptr<MIDI_PORTS_Control> ports;
};
