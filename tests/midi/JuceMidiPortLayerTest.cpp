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

#if JUCE_LINUX
 #include "midi/JuceMidiPortLayer.h"

 #include <alsa/asoundlib.h>
 #include <unistd.h>

// Without a sequencer device ALSA complains at every query; a host's log gets the line once,
// and ALSA's handler is the one it was once the query is over.
TEST (JuceMidiPorts, AMissingSequencerIsReportedOnceAtMost)
{
    const auto before = snd_lib_error;
    const auto log = juce::File::createTempFile ("stderr");
    const auto savedStderr = ::dup (STDERR_FILENO);
    ASSERT_NE (savedStderr, -1);
    std::fflush (stderr);
    ASSERT_NE (std::freopen (log.getFullPathName().toRawUTF8(), "w", stderr), nullptr);

    JuceMidiPortLayer layer;

    for (int i = 0; i < 4; ++i)
    {
        layer.getDevices (true);
        layer.getDevices (false);
        layer.openOutput ("no such port");
    }

    std::fflush (stderr);
    ::dup2 (savedStderr, STDERR_FILENO);
    ::close (savedStderr);

    juce::StringArray lines;
    lines.addLines (log.loadFileAsString());
    log.deleteFile();

    int sequencerLines = 0;

    for (const auto& line : lines)
        if (line.contains ("seq_hw.c"))
            ++sequencerLines;

    EXPECT_LE (sequencerLines, 1);
    EXPECT_EQ (snd_lib_error, before);
}
#endif
