/*
 * Tests for the editor's on-screen keyboard strip. The keys button in the app bar shows and hides
 * the strip, and the strip's size and layout are checked. Pad clicks send notes on the current
 * channel to the instrument through the layer, while the wheels reach both the instrument and the
 * host. Other tests cover velocity from click height, octave limits, held keys, closing the editor
 * with a key down, dragging by the top bar, and drawing. Each test reads what was sent with
 * takeSent, which empties the layer's records, and reads host MIDI with takeHostMidi.
 */
#include "editor/EditorFixture.h"
#include "editor/EditorScreenshots.h"
#include "support/TestBytes.h"
#include "widgets/WidgetInput.h"

namespace { using Bytes = TestBytes::Bytes; }

namespace
{
    struct Keyboard  : public EditorFixture
    {
        // Marks the editor as opened, opens and updates it, then clears the layer's records so
        // that takeSent in a test returns only the bytes that test caused.
        Keyboard()
        {
            processor->editorOpened = true;
            open();
            update();
            layer.clearRecords();
        }

        // Each call presses the keys button, so a second call hides the strip again. Dispatching
        // the app bar's pending messages makes the click take effect before the method returns the
        // keyboard.
        KeyBrd& showKeyboard()
        {
            auto* keys = main().getAppBar()->getButton (AppBar::keysButton);
            keys->mouseDown (WidgetInput::mouseAt (*keys, 5, 5));
            main().getAppBar()->dispatchPendingMessages();
            return *main().getKeyboard();
        }

        // Joins the bytes of every recorded send in order, then clears the records so the next
        // call starts empty.
        Bytes takeSent()
        {
            Bytes all;

            for (const auto& r : layer.getSends())
                for (auto b : TestBytes::bytesOf (r.bytes))
                    all.push_back (b);

            layer.clearRecords();
            return all;
        }

        Bytes takeHostMidi()
        {
            juce::MidiBuffer buffer;
            // Drains whatever the engine has queued for the host, which lets tests check that
            // notes never reach the host while wheel moves do.
            engine().drainHostMidi (buffer, 512);
            return TestBytes::bytesOf (buffer);
        }

        void pressPad (int x, int y)    { auto& o = pad().getOverlay(); o.mouseDown (WidgetInput::mouseAt (o, x, y)); }
        void dragPad (int x, int y)     { auto& o = pad().getOverlay(); o.mouseDrag (WidgetInput::mouseAt (o, x, y)); }
        // The release position does not matter: a held key releases its own note wherever the
        // mouse comes up.
        void releasePad()               { auto& o = pad().getOverlay(); o.mouseUp (WidgetInput::mouseAt (o, 0, 0)); }

        /** A click on the octave strip at x (in the strip), delivered to the main component. */
        void clickOctave (int x)
        {
            auto& strip = main().getKeyboard()->getOctaveStrip();
            strip.mouseDown (WidgetInput::mouseAt (strip, x, 5));
            strip.dispatchPendingMessages();
        }

        PianoPad& pad()                 { return main().getKeyboard()->getPad(); }
    };

    // Status 0x90 and 0x80 are note on and note off on channel 1. Tests on other channels spell
    // out the full bytes instead.
    Bytes noteOn (int note, int velocity)   { return { 0x90, note, velocity }; }
    Bytes noteOff (int note)                { return { 0x80, note, 0 }; }
}

TEST_F (Keyboard, TheKeysButtonShowsAndHidesTheStripAlongTheBottom)
{
    auto& strip = *main().getKeyboard();
    EXPECT_FALSE (strip.isVisible());

    showKeyboard();
    const auto w = main().getWidth(), h = main().getHeight();
    EXPECT_TRUE (strip.isVisible());
    // The strip spans the editor width minus 16 on each side and is 172 tall at the bottom. The
    // 188-wide octave strip is centred in it, 7 pixels from its top.
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (16, h - 172, w - 32, 172));
    EXPECT_EQ (strip.getOctaveStrip().getBounds(), juce::Rectangle<int> ((w - 32 - 188) / 2, 7, 188, 11));
    EXPECT_TRUE (main().getAppBar()->getButton (AppBar::keysButton)->getToggleState());

    // A pad 786 wide: 31 white keys, and a black key that would end it is hidden too.
    EXPECT_EQ (pad().getWidth(), 786);
    // Counts the visible white keys and remembers the highest visible key, to check that the pad
    // never ends on a black key.
    int whites = 0, lastShown = -1;

    for (int k = 0; k < PianoPad::numKeys; ++k)
    {
        if (pad().getKey (k).isVisible())
        {
            lastShown = k;
            whites += pad().getKey (k).getKind() == PianoKey::white ? 1 : 0;
        }
    }

    EXPECT_EQ (whites, 31);
    EXPECT_EQ (pad().getKey (lastShown).getKind(), PianoKey::white);

    // Hidden keys are never hit.
    EXPECT_EQ (pad().getOverlay().findKey (780, 140), -1);
    EXPECT_EQ (pad().getOverlay().findKey (780, 40), -1);

    showKeyboard();
    EXPECT_FALSE (strip.isVisible());
}

TEST_F (Keyboard, KeysPlayOnTheCurrentChannelOnlyToTheInstrument)
{
    showKeyboard();

    // Key 0 at the starting octave 3 is note 36, at the keyboard velocity 100.
    pressPad (5, 140);
    // x 5, y 140 is the lower part of key 0, below the black keys.
    EXPECT_EQ (takeSent(), noteOn (36, 100));
    releasePad();
    EXPECT_EQ (takeSent(), noteOff (36));

    // Black keys win in the upper part: key 1 lies at 15-31, with 2 pixels more on its right.
    EXPECT_EQ (pad().getOverlay().findKey (16, 50), 1);
    EXPECT_EQ (pad().getOverlay().findKey (32, 50), 1);
    EXPECT_EQ (pad().getOverlay().findKey (34, 50), 2);
    EXPECT_EQ (pad().getOverlay().findKey (16, 140), 0);

    engine().setCurrentMidiChannel (5);
    pressPad (30, 140);
    releasePad();
    // Channel 5 gives status 0x94 and 0x84, since the low nibble is channel minus 1. x 30 at the
    // bottom is white key 2, so the note is 36 + 2 = 38.
    EXPECT_EQ (takeSent(), (Bytes { 0x94, 38, 100, 0x84, 38, 0 }));
    EXPECT_TRUE (takeHostMidi().empty()) << "notes are not copied to the host";
}

TEST_F (Keyboard, TheHighestOctaveStopsAtNote127)
{
    showKeyboard();
    // The expression is just 187, the right end of the 188-wide octave strip, which selects base
    // note 72 (octave 6 × 12).
    clickOctave (pad().getKey (0).getWidth() * 0 + 187);       // beyond the 72 mark
    EXPECT_EQ (main().getKeyboard()->getOctaveStrip().getBaseNote(), 72);
    EXPECT_EQ (engine().getKeyboardOctave(), 6);

    // Key 55 gives 72 + 55 = 127, the last MIDI note.
    pad().getKey (55).press (140);
    EXPECT_EQ (takeSent(), noteOn (127, 100));
    pad().getKey (55).release();
    takeSent();

    // Key 56 would give note 128, so it sends nothing and must not stay drawn as pressed.
    pad().getKey (56).press (50);
    EXPECT_TRUE (takeSent().empty());
    EXPECT_FALSE (pad().getKey (56).isPressed()) << "never left pressed";

    // The left end of the strip is octave 0.
    clickOctave (0);
    EXPECT_EQ (engine().getKeyboardOctave(), 0);
}

TEST_F (Keyboard, LowVelocitiesComeFromTheClickHeight)
{
    auto& strip = showKeyboard();
    auto& velocity = strip.getVelocityStrip();

    // Dragging the bar to the top sets 127; to y 123 sets 4, shown as "KBD".
    velocity.mouseDown (WidgetInput::mouseAt (velocity, 5, 50));
    velocity.mouseDrag (WidgetInput::mouseAt (velocity, 5, 123));
    EXPECT_EQ (engine().getKeyboardVelocity(), 4);
    EXPECT_EQ (velocity.getValueText(), "KBD");
    velocity.mouseDrag (WidgetInput::mouseAt (velocity, 5, 122));
    EXPECT_EQ (velocity.getValueText(), "5");

    struct Case { int x, y, note, velocity; };
    // Each case pairs a pad click with the expected note and velocity while the keyboard velocity
    // is 5. x 20 at y 50 and y 99 lands on black key 1 (note 37). For the white key, clicks at y
    // 30 and 52 give 5, y 120 gives 86 and y 152 gives 127.
    const Case cases[] = { { 5, 52, 36, 5 }, { 5, 30, 36, 5 }, { 5, 152, 36, 127 }, { 5, 120, 36, 86 }, { 20, 50, 37, 63 }, { 20, 99, 37, 125 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + "," + juce::String (c.y));
        pressPad (c.x, c.y);
        releasePad();
        EXPECT_EQ (takeSent(), (Bytes { 0x90, c.note, c.velocity, 0x80, c.note, 0 }));
    }

    // At 100 every height plays 100.
    velocity.mouseDrag (WidgetInput::mouseAt (velocity, 5, 27));
    pressPad (5, 52);
    EXPECT_EQ (takeSent(), noteOn (36, 100));
    releasePad();
}

TEST_F (Keyboard, AHeldKeyReleasesItsOwnNote)
{
    showKeyboard();

    // The key goes down at octave 3 on channel 1. Moving the octave and channel while it is held
    // must not change its note off, which is still 0x80 36.
    pressPad (5, 140);
    clickOctave (187);
    engine().setCurrentMidiChannel (2);
    releasePad();
    EXPECT_EQ (takeSent(), (Bytes { 0x90, 36, 100, 0x80, 36, 0 }));

    // A glide silences the key it leaves and plays the one it enters, once.
    clickOctave (0);
    // Octave 0 and channel 2 give status 0x91 and 0x81. The drag to x 8 stays on key 0 and sends
    // nothing. x 30 enters key 2, so key 0 goes off and note 2 comes on. The repeated 30 and the
    // move to 32 stay on key 2 and send nothing.
    pressPad (5, 140);
    dragPad (8, 140);
    dragPad (30, 140);
    dragPad (30, 140);
    dragPad (32, 140);
    releasePad();
    EXPECT_EQ (takeSent(), (Bytes { 0x91, 0, 100, 0x81, 0, 0, 0x91, 2, 100, 0x81, 2, 0 }));
}

TEST_F (Keyboard, AKeyHeldWhileTheEditorClosesIsSilenced)
{
    showKeyboard();
    engine().setCurrentMidiChannel (4);
    pressPad (5, 140);
    EXPECT_EQ (takeSent(), (Bytes { 0x93, 36, 100 }));

    // The mouse never comes up: the host closes the editor with the key down.
    engine().setCurrentMidiChannel (9);
    close();
    EXPECT_EQ (takeSent(), (Bytes { 0x83, 36, 0 }));
}

TEST_F (Keyboard, WheelsGoThroughTheMainComponent)
{
    auto& strip = showKeyboard();
    engine().setCurrentMidiChannel (3);
    // Drains anything already queued for the host so the checks below see only the wheel moves.
    takeHostMidi();

    strip.getModWheel().setValue (90, true);
    strip.getModWheel().dispatchPendingMessages();
    // Unlike notes, wheel moves go both to the instrument and to the host: CC 1 value 90 on
    // channel 3.
    EXPECT_EQ (takeSent(), (Bytes { 0xB2, 1, 90 }));
    EXPECT_EQ (takeHostMidi(), (Bytes { 0xB2, 1, 90 }));

    strip.getPitchWheel().setValue (100, true);
    strip.getPitchWheel().dispatchPendingMessages();
    // Pitch bend bytes are LSB 0 and MSB 100.
    EXPECT_EQ (takeSent(), (Bytes { 0xE2, 0, 100 }));
    EXPECT_EQ (takeHostMidi(), (Bytes { 0xE2, 0, 100 }));

    // The instrument's wheels on the current channel move the strip's, without a send.
    engine().postStatusWord (0xB0000000u | (2u << 16) | (1u << 8) | 33u);
    engine().postStatusWord (0xE0000000u | (2u << 16) | (70u << 7));
    engine().postStatusWord (0xB0000000u | (5u << 16) | (1u << 8) | 120u);
    update();
    EXPECT_EQ (strip.getModWheel().getValue(), 33);
    EXPECT_EQ (strip.getPitchWheel().getValue(), 70);
    EXPECT_TRUE (takeSent().empty());
}

TEST_F (Keyboard, TheTopBarDragsTheStripWithinLimits)
{
    auto& strip = showKeyboard();
    const auto y0 = strip.getY();

    strip.mouseDown (WidgetInput::mouseAt (strip, 300, 10));
    // Dragging far past the top clamps the strip at y 64.
    strip.mouseDrag (WidgetInput::mouseAt (strip, 300, 10 - 1000));
    EXPECT_EQ (strip.getY(), 64);

    strip.mouseDown (WidgetInput::mouseAt (strip, 300, 10));
    // Dragging far down clamps it at y 730.
    strip.mouseDrag (WidgetInput::mouseAt (strip, 300, 10 + 690 - 64));
    EXPECT_EQ (strip.getY(), 730);

    // Below the bar nothing drags.
    strip.setTopLeftPosition (16, y0);
    strip.mouseDown (WidgetInput::mouseAt (strip, 300, 40));
    strip.mouseDrag (WidgetInput::mouseAt (strip, 300, 10));
    EXPECT_EQ (strip.getY(), y0);
}

TEST_F (Keyboard, RendersTheStrip)
{
    auto& strip = showKeyboard();
    // Key 4 is pressed low and key 8 high so that pressed keys of both kinds show in the pictures.
    pad().getKey (4).press (140);
    pad().getKey (8).press (50);
    strip.getModWheel().setValue (40, false);
    saveScreenshot (main(), "keyboardInEditor");
    const auto image = saveScreenshot (strip, "keyboardStrip");

    // Top bar, wheel wells and velocity window are drawn, not left blank.
    EXPECT_GT (countDetail (image, { 0, 0, 300, 20 }), 100);
    EXPECT_GT (countDetail (image, { 85, 43, 43, 116 }), 100);
    EXPECT_GT (countDetail (image, { 26, 16, 27, 13 }), 20);
    releasePad();
}
