/*
 * Exercises MidiCntrState as the hub between audio-side code and the editor: listener
 * notification, bounded queues of status words and editor events, coalesced parameter changes,
 * per-channel program memory and the parameter map. RecordingListener logs which listener fired so
 * that call order can be checked, and CountingChangeListener counts broadcasts from the handler
 * component. The take calls empty the queues they read, so a second take returns nothing.
 */
#include "plugin/MidiCntrState.h"
#include "widgets/StsResor.h"

#include <gtest/gtest.h>

namespace
{
    struct RecordingListener  : public stateListener
    {
        RecordingListener (std::vector<int>& logToUse, int idToUse) : log (logToUse), id (idToUse) {}
        void stateChanged() override    { log.push_back (id); }

        std::vector<int>& log;
        int id;
    };

    struct CountingChangeListener  : public juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override  { ++calls; }
        int calls = 0;
    };

    // Builds a zero-filled common-bytes block of the given size with chosen bytes set; each offset
    // must lie inside the size.
    juce::MemoryBlock makeCommonBytes (size_t size, std::initializer_list<std::pair<int, int>> bytes)
    {
        juce::MemoryBlock b (size, true);

        for (auto& [offset, value] : bytes)
            static_cast<juce::uint8*> (b.getData())[offset] = (juce::uint8) value;

        return b;
    }
}

TEST (MidiCntrState, ListenersAreCalledLastRegisteredFirstWithoutDuplicates)
{
    MidiCntrState engine;
    std::vector<int> log;
    RecordingListener a (log, 1), b (log, 2);

    engine.addStateListener (&a);
    engine.addStateListener (&b);
    // Adding a again must not register it twice, and a notification calls b, the later one, before
    // a.
    engine.addStateListener (&a);
    engine.postStatusWord (3u << 24);
    EXPECT_EQ (log, (std::vector<int> { 2, 1 }));

    engine.removeStateListener (&b);
    engine.postParameterEvent (7, 1);
    EXPECT_EQ (log, (std::vector<int> { 2, 1, 1 }));
    engine.removeStateListener (&a);
}

TEST (MidiCntrState, QueuesAreTakenInOrderAndStayBounded)
{
    MidiCntrState engine;

    // Ten more words are posted than the queue holds, so the ten oldest must be dropped.
    for (juce::uint32 i = 0; i < (juce::uint32) MidiCntrState::queueCapacity + 10; ++i)
        engine.postStatusWord (i);

    engine.postParameterEvent (2305, 2);
    engine.postParameterEvent (10, -10);

    juce::Array<juce::uint32> words;
    engine.takeStatusWords (words);
    ASSERT_EQ (words.size(), (int) MidiCntrState::queueCapacity);
    EXPECT_EQ (words.getFirst(), 10u);     // the oldest were dropped
    EXPECT_EQ (words.getLast(), (juce::uint32) MidiCntrState::queueCapacity + 9);

    juce::Array<juce::int64> events;
    engine.takeEditorEvents (events);
    ASSERT_EQ (events.size(), 2);
    // The expected events put 1 in the top 16 bits, the parameter index in the next 16 and the
    // value's low 16 bits at the bottom: 2305 is 0x0901, and -10 becomes 0xFFF6.
    EXPECT_EQ (events[0], (juce::int64) 0x0001090100000002LL);
    EXPECT_EQ (events[1], (juce::int64) 0x0001000A0000FFF6LL);

    words.clear();
    engine.takeStatusWords (words);
    EXPECT_TRUE (words.isEmpty());
}

TEST (MidiCntrState, PendingPairsArriveInOneDelivery)
{
    MidiCntrState engine;
    CountingChangeListener listener;
    engine.getHandlerComp().addChangeListener (&listener);

    // Two changes queued before the message loop runs must reach the listener as one broadcast,
    // with both pairs waiting in order.
    engine.queueParameterChange (14, 2);
    engine.queueParameterChange (15, 44);
    engine.getHandlerComp().dispatchPendingMessages();
    EXPECT_EQ (listener.calls, 1);

    juce::Array<int> indices, values;
    engine.takePendingParameterChanges (indices, values);
    EXPECT_EQ (indices, juce::Array<int> ({ 14, 15 }));
    EXPECT_EQ (values, juce::Array<int> ({ 2, 44 }));

    indices.clear();
    engine.takePendingParameterChanges (indices, values);
    EXPECT_TRUE (indices.isEmpty());
    engine.getHandlerComp().removeChangeListener (&listener);
}

TEST (MidiCntrState, InputSuppressionWindow)
{
    MidiCntrState engine;
    EXPECT_FALSE (engine.isInputSuppressed());
    // Reopening the window while it is already open keeps input suppressed.
    engine.openInputSuppressionWindow (MidiCntrState::inputSuppressionMs);
    EXPECT_TRUE (engine.isInputSuppressed());
    engine.openInputSuppressionWindow (MidiCntrState::inputSuppressionMs);
    EXPECT_TRUE (engine.isInputSuppressed());
}

TEST (MidiCntrState, StartPutsProgramOneOnEveryChannel)
{
    MidiCntrState engine;

    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ (engine.getLastProgramOnChannel (ch), 1);

    // A channel past 15 reports -1. A program of 0 does not replace the stored program, and an
    // out-of-range channel is ignored.
    EXPECT_EQ (engine.getLastProgramOnChannel (16), -1);

    engine.putProgramOnChannel (300, 2);
    EXPECT_EQ (engine.getLastProgramOnChannel (2), 300);
    engine.putProgramOnChannel (0, 2);
    EXPECT_EQ (engine.getLastProgramOnChannel (2), 300);
    engine.putProgramOnChannel (5, 99);
}

TEST (MidiCntrState, ChannelBlockIsFilledFromTheCommonBytes)
{
    MidiCntrState engine;
    auto& map = engine.getParameterMap();
    // Index 2 of channel 3's 16-entry block is set first to show that filling leaves it alone.
    map.setValue (3 * 16 + 2, 77);

    // Expected values: index 0 reads bytes 84 and 85 high byte first (0x0102 = 258), index 3 reads
    // bytes 96 and 97, and index 10 reads byte 55 as a signed byte (0xF6 = -10). Index 11 is the
    // program passed in, and indices 14 and 15 split it into 300 / 128 = 2 and 300 % 128 = 44.
    engine.fillChannelBlockFromCommonBytes (3, 300, makeCommonBytes (110, {
        { 84, 0x01 }, { 85, 0x02 }, { 83, 0x03 }, { 96, 0x00 }, { 97, 0x09 }, { 86, 0xE4 },
        { 108, 0x20 }, { 109, 0x00 }, { 87, 0x05 }, { 58, 0xC0 }, { 55, 0xF6 } }));

    // The pan byte is centred on 64: 0xC0 lies past the right end and gives 64.
    const int expected[16] = { 258, 1, 77, 9, 100, 1, 8192, 5, 0, 64, -10, 300, 0, 0, 2, 44 };

    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (map.getValue (3 * 16 + k), expected[k]) << k;

    struct Pan { int byte, value; };

    // Pan is byte - 64, limited to -64..64: 54 gives -10, 0 gives -64, and 128 and 255 both give
    // 64.
    for (auto pan : { Pan { 64, 0 }, Pan { 54, -10 }, Pan { 74, 10 }, Pan { 0, -64 }, Pan { 128, 64 }, Pan { 255, 64 } })
    {
        engine.fillChannelBlockFromCommonBytes (6, 9, makeCommonBytes (110, { { 58, pan.byte } }));
        EXPECT_EQ (map.getValue (6 * 16 + 9), pan.value) << "pan byte " << pan.byte;
    }

    // Bytes past the end count as 0; fewer than 30 bytes change nothing.
    engine.fillChannelBlockFromCommonBytes (4, 7, makeCommonBytes (60, { { 55, 0x05 } }));
    EXPECT_EQ (map.getValue (4 * 16 + 10), 5);
    EXPECT_EQ (map.getValue (4 * 16 + 0), 0);
    EXPECT_EQ (map.getValue (4 * 16 + 11), 7);

    const auto programBefore = map.getValue (5 * 16 + 11);
    engine.fillChannelBlockFromCommonBytes (5, 9, makeCommonBytes (29, {}));
    EXPECT_EQ (map.getValue (5 * 16 + 11), programBefore);
}

TEST (MidiCntrState, EngineWritesStoreTellAndPost)
{
    MidiCntrState engine;
    auto& map = engine.getParameterMap();

    // The two flags decide whether the change is queued for the host and posted to the editor:
    // true, true does both, while false, false only stores the value.
    engine.setParameterValue (9, -10, true, true);
    engine.setParameterValue (3 * 16 + 0, 12, false, false);    // a chain number is stored
    engine.setParameterValue (5000, 1, true, true);             // outside the map: nothing

    EXPECT_EQ (map.getValue (9), -10);
    EXPECT_EQ (map.getValue (48), 12);

    juce::Array<int> indices, values;
    engine.takePendingParameterChanges (indices, values);
    EXPECT_EQ (indices, juce::Array<int> ({ 9 }));

    juce::Array<juce::int64> events;
    engine.takeEditorEvents (events);
    EXPECT_EQ (events.size(), 1);

    // A channel program is put on the channel and reported as its bank and number.
    engine.setParameterValue (2 * 16 + 11, 300, true, true);
    indices.clear();
    values.clear();
    engine.takePendingParameterChanges (indices, values);
    // Program 300 on channel 2 is reported as index 46 with bank 2 and index 47 with number 44,
    // not under its own index 43, while the editor event keeps index 43 and the value 300.
    EXPECT_EQ (indices, juce::Array<int> ({ 2 * 16 + 14, 2 * 16 + 15 }));
    EXPECT_EQ (values, juce::Array<int> ({ 2, 44 }));
    EXPECT_EQ (engine.getLastProgramOnChannel (2), 300);

    events.clear();
    engine.takeEditorEvents (events);
    ASSERT_EQ (events.size(), 1);
    EXPECT_EQ (events[0], MidiCntrState::makeParameterEvent (2 * 16 + 11, 300));
}

TEST (MidiCntrState, EditorFieldsStartAsAPlayerExpectsAndStayInRange)
{
    MidiCntrState engine;

    EXPECT_EQ (engine.getKeyboardOctave(), 3);
    EXPECT_EQ (engine.getKeyboardVelocity(), 100);
    EXPECT_EQ (engine.getCurrentMidiChannel(), 1);
    EXPECT_EQ (engine.getPageCode(), 0);
    EXPECT_EQ (engine.getPreviousPageCode(), 0);

    struct Case { int asked, octave, velocity, channel; };
    // Octave is held to 0..6, velocity to 0..127 and channel to 1..16, so requests of 0 or -1 give
    // channel 1.
    const Case cases[] = { { -1, 0, 0, 1 }, { 0, 0, 0, 1 }, { 6, 6, 6, 6 }, { 7, 6, 7, 7 },
                           { 127, 6, 127, 16 }, { 128, 6, 127, 16 } };

    for (const auto& c : cases)
    {
        engine.setKeyboardOctave (c.asked);
        engine.setKeyboardVelocity (c.asked);
        engine.setCurrentMidiChannel (c.asked);
        EXPECT_EQ (engine.getKeyboardOctave(), c.octave) << c.asked;
        EXPECT_EQ (engine.getKeyboardVelocity(), c.velocity) << c.asked;
        EXPECT_EQ (engine.getCurrentMidiChannel(), c.channel) << c.asked;
    }

    // opening a page keeps the one it replaces as the previous page
    engine.enterPage (113);
    engine.enterPage (121);
    EXPECT_EQ (engine.getPageCode(), 121);
    EXPECT_EQ (engine.getPreviousPageCode(), 113);

    // one picture holder for every page: the knob strip and the keys come from it
    EXPECT_TRUE (engine.getPictures().getWhiteKey (false).isValid());
    EXPECT_EQ (&engine.getPictures(), &engine.getPictures());
}
