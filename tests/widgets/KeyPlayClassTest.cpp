/*
 * Drives the footer's computer-keyboard player of an open editor and checks the MIDI bytes it
 * sends and the status text it shows. The ComputerKeyboard fixture opens the editor, gives the
 * player a held-letter test so it can tell which letters are down, and feeds it key events the way
 * they arrive: a key state change first, then the key press. takeSent gathers the sent messages
 * from the fixture's layer and clears them, so each check sees only what the steps since the last
 * call produced.
 */
#include "editor/EditorFixture.h"
#include "support/MessagePump.h"
#include "support/TestBytes.h"

namespace { using Bytes = TestBytes::Bytes; }

namespace
{
    /** The footer's player of an open editor; keys count as up unless a test holds them. */
    struct ComputerKeyboard  : public EditorFixture
    {
        ComputerKeyboard()
        {
            processor->editorOpened = true;
            open();
            update();
            // The player asks this lambda which letters are down, so held must store upper-case
            // codes, as press and release do.
            player().isLetterDown = [this] (int letter) { return held.contains (letter); };
            // Drops whatever opening the editor sent, so the first takeSent of a test holds only
            // that test's own notes.
            layer.clearRecords();
        }

        KeyPlayClass& player()          { return main().getFooter()->getKeyPlayer(); }

        void press (juce::juce_wchar c)
        {
            // The letter is marked down before keyStateChanged runs, so the player already sees it
            // as held when it checks.
            held.addIfNotAlreadyThere ((int) juce::CharacterFunctions::toUpperCase (c));
            player().keyStateChanged (true);
            player().keyPressed (juce::KeyPress ((int) juce::CharacterFunctions::toUpperCase (c)));
        }

        void release (juce::juce_wchar c)
        {
            // Removing the letter first lets keyStateChanged (false) find it up and stop its note.
            held.removeFirstMatchingValue ((int) juce::CharacterFunctions::toUpperCase (c));
            player().keyStateChanged (false);
        }

        // Joins the bytes of every recorded send, in order, into one sequence and clears the
        // records.
        Bytes takeSent()
        {
            Bytes all;

            for (const auto& r : layer.getSends())
                for (auto b : TestBytes::bytesOf (r.bytes))
                    all.push_back (b);

            layer.clearRecords();
            return all;
        }

        juce::Array<int> held;
    };
}

TEST_F (ComputerKeyboard, SitsInTheFooterWantingTheFocus)
{
    EXPECT_EQ (player().getBounds(), juce::Rectangle<int> (400, 0, 200, 20));
    EXPECT_TRUE (player().getWantsKeyboardFocus());
    EXPECT_EQ (player().getParentComponent(), main().getFooter());
}

TEST_F (ComputerKeyboard, ANoteKeyPlaysUntilItGoesUp)
{
    press ('z');
    // 'z' gives the base note 36 (0x24), sent as a note-on on channel 1 (0x90) at the default
    // velocity 100; the status names note 36 C3, its octave being 36 / 12.
    EXPECT_EQ (takeSent(), (Bytes { 0x90, 0x24, 0x64 }));
    EXPECT_EQ (player().getStatusText(), "Play Chn: 1 Key: C3 Vel: 100");

    // Auto-repeat neither restarts nor stops it.
    press ('z');
    EXPECT_TRUE (takeSent().empty());

    release ('z');
    EXPECT_EQ (takeSent(), (Bytes { 0x80, 0x24, 0x00 }));
    EXPECT_FALSE (player().isNotePlaying (36));

    // The map, in semitone order, on the current channel.
    engine().setCurrentMidiChannel (16);
    const char* keys = "zsxdcvgbhnjm";

    for (int i = 0; i < 12; ++i)
    {
        press (keys[i]);
        release (keys[i]);
        // Channel 16 gives status bytes 0x9F and 0x8F, and letter i of the map plays note 36 + i.
        EXPECT_EQ (takeSent(), (Bytes { 0x9F, 36 + i, 100, 0x8F, 36 + i, 0 })) << keys[i];
    }

    // 'q' plays nothing; F1 is left unhandled, while the left arrow is taken without sending
    // anything.
    EXPECT_FALSE (player().playKey ('q'));
    EXPECT_FALSE (player().keyPressed (juce::KeyPress (juce::KeyPress::F1Key)));
    EXPECT_TRUE (player().keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_TRUE (takeSent().empty());
}

TEST_F (ComputerKeyboard, AHeldNoteStopsWithTheNoteAndChannelItStartedWith)
{
    press ('x');
    press ('p');
    engine().setCurrentMidiChannel (4);
    release ('p');
    release ('x');
    // 'p' raises the base note to 48 and the channel moves to 4, yet the note-off still goes to
    // note 38 on channel 1 (0x80).
    EXPECT_EQ (takeSent(), (Bytes { 0x90, 38, 100, 0x80, 38, 0 }));

    // Two keys going up together both stop.
    press ('z');
    press ('c');
    // Clearing held and sending one key-up makes both letters go up in the same state change.
    held.clear();
    player().keyStateChanged (false);
    EXPECT_EQ (takeSent(), (Bytes { 0x93, 48, 100, 0x93, 52, 100, 0x83, 48, 0, 0x83, 52, 0 }));

    // Losing the focus stops what is held.
    press ('m');
    player().focusLost (juce::Component::focusChangedDirectly);
    EXPECT_EQ (takeSent(), (Bytes { 0x93, 59, 100, 0x83, 59, 0 }));
}

TEST_F (ComputerKeyboard, SpaceSendsEveryNoteOff)
{
    engine().setCurrentMidiChannel (2);
    press (' ');
    const auto sent = takeSent();

    // There is one three-byte note-off for each of the 128 notes, on channel 2 (0x81).
    ASSERT_EQ (sent.size(), 128u * 3u);

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (Bytes (sent.begin() + n * 3, sent.begin() + n * 3 + 3), (Bytes { 0x81, n, 0 }));

    EXPECT_EQ (player().getStatusText(), "All Notes OFF");
}

TEST_F (ComputerKeyboard, OctaveAndVelocityKeysStopAtTheirEnds)
{
    struct Step { char key; const char* status; int base, velocity; };
    // 'o' lowers the base note by 12 from 36 and stops at 0, 'p' raises it again, and 'i' adds 5
    // to the velocity until it stops at 125.
    const Step steps[] =
    {
        { 'o', "Octave 0", 24, 100 }, { 'o', "Octave -1", 12, 100 }, { 'o', "Octave -2", 0, 100 },
        { 'o', "Octave -2", 0, 100 },
        { 'p', "Octave -1", 12, 100 },
        { 'i', "Note Velocity: 105", 12, 105 }, { 'i', "Note Velocity: 110", 12, 110 },
        { 'i', "Note Velocity: 115", 12, 115 }, { 'i', "Note Velocity: 120", 12, 120 },
        { 'i', "Note Velocity: 125", 12, 125 }, { 'i', "Note Velocity: 125", 12, 125 },
    };

    for (const auto& s : steps)
    {
        press (s.key);
        release (s.key);
        EXPECT_EQ (player().getStatusText(), s.status) << s.key;
        EXPECT_EQ (player().getBaseNote(), s.base);
        EXPECT_EQ (player().getVelocity(), s.velocity);
    }

    // The velocity never reaches 0, which would make a note-on a note-off.
    for (int i = 0; i < 30; ++i)
        press ('u');

    // From 125, thirty steps of 5 would pass 0; the velocity has to stop at 5.
    EXPECT_EQ (player().getVelocity(), 5);
    EXPECT_EQ (player().getStatusText(), "Note Velocity: 5");

    // At base note 120, M would be note 131: nothing is sent, the status still shows.
    for (int i = 0; i < 12; ++i)
        press ('p');

    // Twelve octave steps up from base 0 stop at 120.
    EXPECT_EQ (player().getBaseNote(), 120);
    takeSent();
    press ('m');
    EXPECT_TRUE (takeSent().empty());
    // 120 + 11 = 131 is beyond MIDI's top note 127, so nothing goes out, but the status still
    // names note 131 as B10 (131 / 12 = 10, remainder 11).
    EXPECT_EQ (player().getStatusText(), "Play Chn: 1 Key: B10 Vel: 5");
    EXPECT_TRUE (takeSent().empty());
}

TEST_F (ComputerKeyboard, StatusTextsClearAfter750Milliseconds)
{
    press ('o');
    EXPECT_EQ (player().getStatusText(), "Octave 0");

    runMessagesFor (400);
    press ('i');        // each action restarts the time
    runMessagesFor (500);
    // This is 900 ms after 'o' but only 500 ms after 'i', so the restarted time has not run out.
    EXPECT_EQ (player().getStatusText(), "Note Velocity: 105");

    runMessagesFor (600);
    // Now 1100 ms have passed since 'i', more than 750.
    EXPECT_TRUE (player().getStatusText().isEmpty());
}

TEST_F (ComputerKeyboard, ClosingTheEditorStopsHeldNotes)
{
    press ('v');
    // No letter is down when close() runs, so the note-off has to come from the closing itself.
    held.clear();
    close();
    EXPECT_EQ (takeSent(), (Bytes { 0x90, 41, 100, 0x80, 41, 0 }));
}
