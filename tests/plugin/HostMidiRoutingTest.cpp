/*
 * Checks the free functions in HostMidiRouting that decide which host MIDI is passed on to the
 * instrument's port, turn host messages into 32-bit status words for the editor, and map sample
 * rates to whole numbers and indices. Each test runs a table of cases in a loop and prints the
 * case name on failure.
 */
#include "plugin/HostMidiRouting.h"

#include <gtest/gtest.h>

#include <vector>

using juce::MidiMessage;

TEST (HostMidiRouting, ThruPassesAllButMostControllers)
{
    struct Case
    {
        const char* name;
        MidiMessage message;
        bool passes;
    };

    // Only controllers 0, 1 and 32 pass the thru filter, on any channel. Every other message type
    // in the table passes, including system real-time and song position.
    const Case cases[] =
    {
        { "bank select",        MidiMessage::controllerEvent (1, 0, 5),    true },
        { "modulation wheel",   MidiMessage::controllerEvent (2, 1, 64),   true },
        { "bank select LSB",    MidiMessage::controllerEvent (16, 32, 3),  true },
        { "volume",             MidiMessage::controllerEvent (1, 7, 100),  false },
        { "controller 2",       MidiMessage::controllerEvent (1, 2, 1),    false },
        { "all notes off",      MidiMessage::controllerEvent (1, 123, 0),  false },
        { "controller 127",     MidiMessage::controllerEvent (1, 127, 0),  false },
        { "note on",            MidiMessage::noteOn (3, 60, (juce::uint8) 90), true },
        { "note off",           MidiMessage::noteOff (3, 60),              true },
        { "program change",     MidiMessage::programChange (4, 12),        true },
        { "pitch bend",         MidiMessage::pitchWheel (1, 9000),         true },
        { "channel pressure",   MidiMessage::channelPressureChange (1, 50), true },
        { "clock",              MidiMessage::midiClock(),                  true },
        { "start",              MidiMessage::midiStart(),                  true },
        { "stop",               MidiMessage::midiStop(),                   true },
        { "song position",      MidiMessage::songPositionPointer (16),     true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (HostMidiRouting::passesHostThru (c.message), c.passes) << c.name;
}

TEST (HostMidiRouting, HostMessagesBecomeStatusWords)
{
    struct Case
    {
        const char* name;
        MidiMessage message;
        std::vector<juce::uint32> words;
    };

    // The top byte holds the status kind, then come a channel byte and the two data bytes, so
    // channel 3, note 60 (0x3c), velocity 90 (0x5a) gives 0x90023c5a. A note on with velocity 0,
    // and any note off, becomes an 0x80 word with the velocity byte cleared. Pitch bend keeps its
    // 14-bit value in the low 16 bits (9000 = 0x2328). Controller 0, channel pressure and clock
    // post nothing.
    const Case cases[] =
    {
        { "note on",                    MidiMessage::noteOn (3, 60, (juce::uint8) 90),  { 0x90023c5a } },
        { "note on with velocity 0",    MidiMessage::noteOn (3, 60, (juce::uint8) 0),   { 0x80023c00 } },
        { "note off",                   MidiMessage::noteOff (16, 61, (juce::uint8) 40), { 0x800f3d00 } },
        { "modulation wheel",           MidiMessage::controllerEvent (2, 1, 64),        { 0xb0010140 } },
        { "bank select posts nothing",  MidiMessage::controllerEvent (2, 0, 3),         {} },
        { "bank select LSB",            MidiMessage::controllerEvent (2, 32, 3),        { 0xb0022003 } },
        { "volume",                     MidiMessage::controllerEvent (1, 7, 100),       { 0xb0010764 } },
        { "program change",             MidiMessage::programChange (5, 12),             { 0xc005000c } },
        { "pitch bend",                 MidiMessage::pitchWheel (1, 9000),              { 0xe0002328 } },
        { "pitch bend top",             MidiMessage::pitchWheel (16, 16383),            { 0xe00f3fff } },
        { "channel pressure",           MidiMessage::channelPressureChange (1, 50),     {} },
        { "clock",                      MidiMessage::midiClock(),                       {} },
    };

    for (const auto& c : cases)
    {
        std::vector<juce::uint32> posted;
        HostMidiRouting::trackHostMidiMessage (c.message, [&] (juce::uint32 w) { posted.push_back (w); });
        EXPECT_EQ (posted, c.words) << c.name;
    }
}

TEST (HostMidiRouting, AllNotesOffPostsTheControllerThen128NoteOffs)
{
    std::vector<juce::uint32> posted;
    HostMidiRouting::trackHostMidiMessage (MidiMessage::allNotesOff (3), [&] (juce::uint32 w) { posted.push_back (w); });

    // The first word is controller 123 (0x7b) itself, followed by one note-off word for each note
    // from 0 to 127, with the note in bits 8 to 15.
    ASSERT_EQ (posted.size(), 129u);
    EXPECT_EQ (posted[0], 0xb0037b00u);

    for (juce::uint32 note = 0; note < 128; ++note)
        EXPECT_EQ (posted[note + 1], 0x80020000u | note << 8);
}

TEST (HostMidiRouting, SampleRateIndex)
{
    struct Case
    {
        double rate;
        int whole, index;
    };

    // wholeSampleRate drops the fraction (192000.7 gives 192000, 44099.9 gives 44099). The six
    // standard rates from 44100 to 192000 give indices 0 to 5, and the other rates tested (44099,
    // 22050, 0) give 0.
    const Case cases[] =
    {
        { 44100.0, 44100, 0 }, { 48000.0, 48000, 1 }, { 88200.0, 88200, 2 }, { 96000.0, 96000, 3 },
        { 176400.0, 176400, 4 }, { 192000.0, 192000, 5 }, { 192000.7, 192000, 5 },
        { 44099.9, 44099, 0 }, { 22050.0, 22050, 0 }, { 0.0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (HostMidiRouting::wholeSampleRate (c.rate), c.whole) << c.rate;
        EXPECT_EQ (HostMidiRouting::sampleRateIndex (c.rate), c.index) << c.rate;
    }
}
