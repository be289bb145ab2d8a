/*
 * Stress test for MIDI_PORTS_Control: a second thread keeps sending a timed clock buffer and a
 * delayed note-on through output 0. Meanwhile the main thread closes and reopens that port 200
 * times, and ten of those times removes and re-adds the in-memory device with a list refresh after
 * each step. The test passes if the run finishes, sends were counted and the output ends open.
 */
#include "midi/MIDI_PORTS_Control.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The audio thread keeps sending while the message thread opens, closes and loses the output:
// no send may reach a device that is being released.
TEST (PortChangeThreads, SendsFromTheAudioThreadWhilePortsChange)
{
    ManualMidiClock clock;
    InMemoryMidiPortLayer layer (clock);
    layer.addDevice (false, "NV8 SE Out", "out-1");

    MIDI_PORTS_Control ports (&layer, &clock);
    ports.updateDeviceList (false);
    ASSERT_TRUE (ports.openPort (false, 0, nullptr));

    std::atomic<bool> running { true };
    std::atomic<int> sends { 0 };

    std::thread audio ([&]
    {
        juce::MidiBuffer clockBuffer;
        clockBuffer.addEvent (juce::MidiMessage::midiClock(), 0);

        while (running)
        {
            ports.sendBufferTimed (clockBuffer, 20, 48000.0);
            ports.sendMessageDelayed (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10, 20, 48000.0);
            ++sends;
        }
    });

    for (int i = 0; i < 200; ++i)
    {
        ports.closeDevice (false, 0);
        ports.openPort (false, 0, nullptr);

        // i % 20 == 10 is true for i = 10, 30, ..., 190, so the device disappears and comes back
        // ten times.
        if (i % 20 == 10)
        {
            layer.removeDevice (false, "out-1");
            ports.updateDeviceList (false);
            layer.addDevice (false, "NV8 SE Out", "out-1");
            ports.updateDeviceList (false);
            ports.openPort (false, 0, nullptr);
        }
    }

    // The port loop can finish before the audio thread has sent much, so waiting for 100 sends
    // makes sure sending has really run before it is stopped.
    while (sends.load() < 100)
        std::this_thread::yield();

    running = false;
    audio.join();

    EXPECT_TRUE (ports.isOutputOpen());
    EXPECT_GT (sends.load(), 0);
}
