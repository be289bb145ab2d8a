/*
 * Drives QuopCont value boxes through a VendraAudioProcessor running on in-memory MIDI ports and a
 * manual clock. The fixture opens output port 0, builds controls with make, and reads back what a
 * control did in two ways. postedValues drains the control's event words. sentValues decodes the
 * MIDI the layer recorded, in groups of seven controller messages. Tests press, drag, release and
 * scroll the wheel, then check the value, the events and the messages. The menu tests use
 * OpenMenus to read, pick and dismiss the popup, and runUntil pumps messages until an asynchronous
 * pick lands.
 */
#include "model/EditorEvent.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"
#include "support/MessagePump.h"
#include "support/OpenMenus.h"
#include "support/TestBytes.h"
#include "widgets/QuopCont.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
    using Bytes = TestBytes::Bytes;

    /** A plug-in on in-memory ports with its output to the instrument open. */
    struct Quop  : public ::testing::Test
    {
        Quop()
        {
            // The data folder is deleted first, so the processor never starts from state another
            // test saved.
            getPluginDataFolder().deleteRecursively();
            // Devices are added before the processor exists, so the port list it refreshes already
            // holds them.
            layer.addDevice (true, "NV8 SE In", "in-1");
            layer.addDevice (false, "NV8 SE Out", "out-1");
            processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);
            processor->getEngine().getPortControl().updateDeviceList (false);
            EXPECT_TRUE (processor->getEngine().openPort (false, 0));
            // Messages sent while the port was opening are dropped, so each test's sentValues
            // starts empty.
            layer.clearRecords();
        }

        ~Quop() override
        {
            // Every control was built on the processor's engine and model, so the controls are
            // destroyed before the processor.
            controls.clear();
            processor.reset();
            getPluginDataFolder().deleteRecursively();
        }

        /** A zone-row control: address 5, zone 1, 0, 0, parameter 15, channel 0. */
        QuopCont& make (int min, int max, int style, bool compact = true)
        {
            controls.push_back (std::make_unique<QuopCont> (processor->getEngine(), processor->getEngine().getModel()));
            auto& c = *controls.back();
            // Id 7 and value-text format 777 are what later tests check in event words and in
            // getValueText.
            c.setParameter (7, "Key Zone Low", min, max, 777);
            c.setLook (10, 10, 36, 18, style);
            // These three values are the ones sentValues expects in the controller messages 110,
            // 111 and 114 of each group.
            c.a1 = 5;
            c.a2 = 1;
            c.a5 = 15;
            c.kind = 3;
            c.compact = compact;
            return c;
        }

        /** The values of the addressed-controller messages sent since the last call. */
        std::vector<int> sentValues()
        {
            std::vector<Bytes> wire;

            for (auto& r : layer.getSends())
            {
                Bytes b;

                for (size_t i = 0; i < r.bytes.getSize(); ++i)
                    b.push_back ((juce::uint8) r.bytes[i]);

                wire.push_back (b);
            }

            layer.clearRecords();
            std::vector<int> values;

            // Each group of seven messages gives one value, read from the sixth and seventh as a
            // 14-bit number offset by 8192. For example, 75 is sent as 64 and 75, because 64 × 128
            // + 75 − 8192 = 75.
            for (size_t i = 0; i + 6 < wire.size(); i += 7)
            {
                EXPECT_EQ (wire[i], (Bytes { 0xB0, 110, 5 }));
                EXPECT_EQ (wire[i + 1], (Bytes { 0xB0, 111, 1 }));
                EXPECT_EQ (wire[i + 4], (Bytes { 0xB0, 114, 15 }));
                values.push_back (wire[i + 5][2] * 128 + wire[i + 6][2] - 8192);
            }

            // The loop drops a trailing partial group, so the total is checked to be a whole
            // number of groups.
            EXPECT_EQ (wire.size() % 7, 0u);
            return values;
        }

        // Every drained word must carry the expected code; only the values are returned. Draining
        // leaves the queue empty, so the next call sees only newer events.
        std::vector<int> postedValues (QuopCont& c, int code = 17)
        {
            juce::Array<juce::int64> words;
            c.takeEvents (words);
            std::vector<int> values;

            for (auto w : words)
            {
                EXPECT_EQ (EditorEvent::getCode (w), code);
                values.push_back (EditorEvent::getValue (w));
            }

            return values;
        }

        /** Runs the message loop until done() holds; false when it did not within the time. */
        bool runUntil (std::function<bool()> done, int timeoutMs = 10000)
        {
            for (auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
                 juce::Time::getMillisecondCounter() < end;)
            {
                if (done())
                    return true;

                runMessagesFor (5);
            }

            // One last check after the deadline, so a condition met during the final pump still
            // counts as success.
            return done();
        }

        // The clock is declared before the layer because the layer takes it at construction and
        // members are built in declaration order.
        ManualMidiClock clock;
        InMemoryMidiPortLayer layer { clock };
        std::unique_ptr<VendraAudioProcessor> processor;
        std::vector<std::unique_ptr<QuopCont>> controls;
    };
}

TEST_F (Quop, ASmallRangeBoxStepsRoundOnEachClick)
{
    // Style 0 with a range of 1 to 2 steps on each click and wraps from 2 back to 1; the click
    // both posts and sends.
    auto& status = make (1, 2, 0);
    EXPECT_EQ (status.getValue(), 1);

    status.pressAt (10, 5);
    status.releaseAt (10, 5);
    EXPECT_EQ (status.getValue(), 2);
    status.pressAt (10, 5);
    status.releaseAt (10, 5);
    EXPECT_EQ (status.getValue(), 1);

    EXPECT_EQ (postedValues (status), (std::vector<int> { 2, 1 }));
    EXPECT_EQ (sentValues(), (std::vector<int> { 2, 1 }));
}

TEST_F (Quop, DragBoxesMoveOnePixelPerStepOrFifteenForSmallRanges)
{
    auto& key = make (0, 127, 50);
    key.setValue (60);
    // The full 0 to 127 range moves one step per pixel of drag.
    EXPECT_FLOAT_EQ (key.getDragDivisor(), 1.0f);
    EXPECT_EQ (key.getValueColour(), 0xFFDADADAu);

    key.pressAt (10, 10);
    key.dragTo (20, 5);
    // Moving to (20, 5) from the press at (10, 10) gives 15 steps here, from 60 to 75.
    EXPECT_EQ (key.getValue(), 75);
    EXPECT_EQ (postedValues (key), std::vector<int> { 75 });
    EXPECT_EQ (sentValues(), std::vector<int> { 75 });

    // The same position again changes, reports and sends nothing.
    key.dragTo (20, 5);
    EXPECT_TRUE (postedValues (key).empty());
    EXPECT_TRUE (sentValues().empty());
    key.releaseAt (20, 5);

    auto& small = make (0, 7, 50);
    small.setValue (3);
    // The range 0 to 7 uses a divisor of 15, so the same first move changes nothing, and the move
    // to (40, 10) gives two steps, from 3 to 5.
    EXPECT_FLOAT_EQ (small.getDragDivisor(), 15.0f);
    small.pressAt (10, 10);
    small.dragTo (20, 5);
    EXPECT_EQ (small.getValue(), 3);
    small.dragTo (40, 10);
    EXPECT_EQ (small.getValue(), 5);
    // Only 5 is sent, because the earlier move did not change the value.
    EXPECT_EQ (sentValues(), std::vector<int> { 5 });

    // A drag box of fewer than four values steps on the press instead.
    auto& two = make (0, 2, 50);
    EXPECT_EQ (two.getValueColour(), 0xFFEEEEEEu);
    // With the range 0 to 2, each press steps by itself with no release needed, wrapping from 2 to
    // 0.
    two.pressAt (5, 5);
    two.pressAt (5, 5);
    two.pressAt (5, 5);
    EXPECT_EQ (postedValues (two), (std::vector<int> { 1, 2, 0 }));
}

TEST_F (Quop, TheWheelStepsInsideTheRange)
{
    auto& key = make (0, 127, 50);
    // At the top of the range the wheel up clamps, and an unchanged value neither posts nor sends.
    key.setValue (127);
    key.wheel (1.0f);
    EXPECT_TRUE (postedValues (key).empty());
    EXPECT_TRUE (sentValues().empty());

    key.wheel (-1.0f);
    EXPECT_EQ (postedValues (key), std::vector<int> { 126 });
    EXPECT_EQ (sentValues(), std::vector<int> { 126 });
}

TEST_F (Quop, ADisabledControlOnlyAnnouncesPressesAndStillObeysTheWheel)
{
    auto& key = make (0, 127, 50);
    key.disabled = true;
    key.setValue (60);

    key.pressAt (10, 10);
    // Disabled, the press starts no drag, so the drag and release that follow leave 60 untouched.
    EXPECT_FALSE (key.isDragging());
    key.dragTo (40, 10);
    key.releaseAt (40, 10);
    EXPECT_EQ (key.getValue(), 60);
    EXPECT_TRUE (postedValues (key).empty());
    EXPECT_TRUE (sentValues().empty());

    // The wheel is not blocked by disabled: it changes, posts and sends.
    key.wheel (1.0f);
    EXPECT_EQ (postedValues (key), std::vector<int> { 61 });
    EXPECT_EQ (sentValues(), std::vector<int> { 61 });
}

TEST_F (Quop, EventWordsCarryIdKindChannelAndValue)
{
    auto& c = make (0, 127, 50);
    c.channel = 2;
    c.setValue (64);
    c.postValueEvent();
    c.postEvent (19);

    juce::Array<juce::int64> words;
    c.takeEvents (words);
    ASSERT_EQ (words.size(), 2);
    // The code sits above bit 48 and the id 7 above bit 32. The value word carries 50, the style
    // given to setLook, in bits 16 to 31, with the value 64 below it.
    EXPECT_EQ (words[0], (juce::int64) ((17ull << 48) | (7ull << 32) | (50ull << 16) | 64));
    // The code-19 word carries channel 2 in the same field and a zero value.
    EXPECT_EQ (words[1], (juce::int64) ((19ull << 48) | (7ull << 32) | (2ull << 16)));
    EXPECT_TRUE (c.getEventQueue().isEmpty());
}

TEST_F (Quop, ANonCompactControlIgnoresPressesOnItsNameRow)
{
    auto& c = make (0, 127, 50, false);
    c.setValue (60);
    // Not compact, a press at y 11 falls on the name row and is ignored, while y 12 starts a drag.
    c.pressAt (10, 11);
    EXPECT_FALSE (c.isDragging());
    c.pressAt (10, 12);
    EXPECT_TRUE (c.isDragging());
}

TEST_F (Quop, TheValueMenuSetsAndReportsButDoesNotSend)
{
    auto& c = make (0, 127, 0);

    // The release opens the menu of the whole range and returns at once; the value waits for
    // the pick.
    c.pressAt (10, 5);
    c.releaseAt (10, 5);
    // Style 0 with 128 values opens a menu rather than stepping: one item per value, with the text
    // from the model's value text for format 777.
    ASSERT_TRUE (OpenMenus::isShowing());
    const auto texts = OpenMenus::itemTexts();
    ASSERT_EQ (texts.size(), 128);
    EXPECT_EQ (texts[42], processor->getEngine().getModel().getValueText (777, 42));
    // The release returns before any pick, so the value is still the initial 0.
    EXPECT_EQ (c.getValue(), 0);

    ASSERT_TRUE (OpenMenus::pick (texts[42]));
    // The pick reaches the control asynchronously, so the message loop is pumped until the value
    // arrives.
    ASSERT_TRUE (runUntil ([&] { return c.getValue() == 42; }));
    EXPECT_FALSE (OpenMenus::isShowing());
    EXPECT_EQ (postedValues (c), std::vector<int> { 42 });
    // A value picked from the menu is posted but never sent as MIDI.
    EXPECT_TRUE (sentValues().empty());

    // Escape changes nothing.
    c.pressAt (10, 5);
    c.releaseAt (10, 5);
    ASSERT_TRUE (OpenMenus::dismiss());
    // Pumping gives any callback from the dismissal a chance to run before the value is checked.
    runMessagesFor (50);
    EXPECT_FALSE (OpenMenus::isShowing());
    EXPECT_EQ (c.getValue(), 42);
    EXPECT_TRUE (postedValues (c).empty());

    // A non-compact box opens its menu only for a release below the name row.
    c.compact = false;
    c.pressAt (10, 12);
    // The press at y 12 is below the name row, but a release at y 13 still opens no menu; y 14
    // does.
    c.releaseAt (10, 13);
    EXPECT_FALSE (OpenMenus::isShowing());
    c.pressAt (10, 12);
    c.releaseAt (10, 14);
    // texts is reused from the first menu, which is valid because the range and format are
    // unchanged.
    ASSERT_TRUE (OpenMenus::pick (texts[3]));
    ASSERT_TRUE (runUntil ([&] { return c.getValue() == 3; }));
    EXPECT_EQ (postedValues (c), std::vector<int> { 3 });
}

TEST_F (Quop, DeletingTheControlDismissesItsOpenMenu)
{
    // Deleted with the menu open (as when the host closes the editor), by a key on the menu
    // or by a pick that arrives after the control went: no menu stays, no callback runs.
    enum class End { deleteOnly, escapeAfter, pickAfter };

    for (auto end : { End::deleteOnly, End::escapeAfter, End::pickAfter })
    {
        auto& c = make (0, 127, 0);
        c.pressAt (10, 5);
        c.releaseAt (10, 5);
        ASSERT_TRUE (OpenMenus::isShowing());
        const auto texts = OpenMenus::itemTexts();

        if (end == End::pickAfter)
        {
            // The pick is made before deletion, so its callback arrives only after the control has
            // gone.
            ASSERT_TRUE (OpenMenus::pick (texts[9]));
        }

        // Clearing destroys every control made so far, including the one whose menu is showing.
        controls.clear();
        EXPECT_FALSE (OpenMenus::isShowing());

        if (end == End::escapeAfter)
        {
            // With the menu already gone, there is nothing left to dismiss.
            EXPECT_FALSE (OpenMenus::dismiss());
        }

        // Pumping lets any late callback run; nothing may be sent afterwards.
        runMessagesFor (50);
        EXPECT_FALSE (OpenMenus::isShowing());
        EXPECT_TRUE (sentValues().empty());
    }
}

TEST_F (Quop, ButtonBoxesPostCodeEighteenAndNoAddressMeansNoMessage)
{
    auto& program = make (0, 8191, 54);
    // Style 54 with images loaded shows its value in white and in bold.
    program.loadImages (1);
    EXPECT_EQ (program.getValueColour(), 0xFFFFFFFFu);
    EXPECT_TRUE (program.isValueBold());

    program.pressAt (10, 5);
    program.releaseAt (10, 5);
    // A button box's click posts code 18 with value 0 instead of a code-17 value event.
    EXPECT_EQ (postedValues (program, 18), std::vector<int> { 0 });

    auto& silent = make (0, 127, 50);
    // With a1 set to 0 the wheel still changes and posts the value, but no MIDI is sent.
    silent.a1 = 0;
    silent.wheel (1.0f);
    EXPECT_EQ (postedValues (silent), std::vector<int> { 1 });
    EXPECT_TRUE (sentValues().empty());
}

TEST_F (Quop, ShowsItsValueThroughTheValueTextsAndPaintsEveryStyle)
{
    auto& key = make (0, 127, 50, false);
    key.setValue (60);
    EXPECT_EQ (key.getValueText(), "C4");      // format 777: note names
    key.setValue (61);
    EXPECT_EQ (key.getValueText(), "C#4");

    // No pixels are checked: each style, compact only for style 0, just has to paint into a 36 by
    // 40 image.
    for (auto style : { 0, 50, 54, 3 })
    {
        auto& c = make (0, 127, style, style == 0);
        juce::Image target (juce::Image::ARGB, 36, 40, true);
        juce::Graphics g (target);
        c.paint (g);
    }
}
