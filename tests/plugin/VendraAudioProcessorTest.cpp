/*
 * Tests for the plug-in processor: its identity, its 64 program slots, the bank and settings
 * chunks it saves and loads, parameter writes from the host and from the editor, the gestures it
 * reports to listeners, and the default files it writes when destroyed. Each test builds a
 * processor with make() inside a fixture that wipes the plug-in data folder before and after. That
 * way no bank file left by an earlier processor is read at construction. Parameter values meant
 * for the host wait in the engine's handler until deliverPendingParameters() runs them, so checks
 * on bank and number parameters come after that call.
 */
#include "arrangements/StateChunks.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"

#include <gtest/gtest.h>


namespace
{
    // The name of an empty slot: 24 dashes, the same width that padded() gives real names.
    const juce::String blankName ("------------------------");

    // Program names are 24 characters wide, padded with spaces on the right; "EDM" becomes "EDM"
    // followed by 21 spaces.
    juce::String padded (const juce::String& s)     { return s.paddedRight (' ', 24); }

    // Reads the byte at offset i as unsigned; i must be below b.getSize().
    juce::uint8 byteAt (const juce::MemoryBlock& b, int i)  { return static_cast<const juce::uint8*> (b.getData())[i]; }

    // Records the index of every change, gesture begin and gesture end in call order, so tests can
    // compare exact sequences and counts.
    struct GestureCounter  : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override   { changed.push_back (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override  { begun.push_back (index); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override    { ended.push_back (index); }

        std::vector<int> changed, begun, ended;
    };

    /** A processor in a fresh data folder. */
    struct ProcessorFixture  : public ::testing::Test
    {
        // Wiped before construction so the processor starts from its built-in programs rather than
        // a bank file left behind.
        ProcessorFixture()      { getPluginDataFolder().deleteRecursively(); }
        ~ProcessorFixture() override
        {
            // The processor is destroyed before the folder is deleted, because destruction writes
            // the default arrangement files; in the other order those files would survive the
            // test.
            processor.reset();
            getPluginDataFolder().deleteRecursively();
        }

        // Assigning constructs the new processor before the old one is destroyed, so tests that
        // need a clean start reset the old one and wipe the folder first.
        VendraAudioProcessor& make()
        {
            processor = std::make_unique<VendraAudioProcessor>();
            return *processor;
        }

        // Runs the handler's queued messages at once, which is how parameter values bound for the
        // host get delivered in a test.
        void deliverPendingParameters()     { processor->getEngine().getHandlerComp().dispatchPendingMessages(); }

        // Builds marker + version + recordBytes copies of fill; "NV8SE_Plugin_Bank" (17) +
        // "Version100" (10) makes the 27-byte header, and 19200 record bytes bring the total to
        // 19227, a full bank.
        juce::MemoryBlock bankChunk (const char* marker, const char* version, size_t recordBytes, char fill)
        {
            juce::MemoryBlock b;
            b.append (marker, std::strlen (marker));
            b.append (version, std::strlen (version));
            for (size_t i = 0; i < recordBytes; ++i)
                b.append (&fill, 1);

            return b;
        }

        std::unique_ptr<VendraAudioProcessor> processor;
    };

    using VendraProcessor = ProcessorFixture;
}

TEST_F (VendraProcessor, ReportsItsIdentityProgramsAndParameters)
{
    auto& p = make();
    EXPECT_EQ (p.getName(), "Travenor VST");
    EXPECT_EQ (p.getNumPrograms(), 64);
    // Valid indices run from 0 to 2313, so 2314 is the first out-of-range index and reads back as
    // an empty name and 0.
    EXPECT_EQ (p.getNumParameters(), 2314);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), padded ("EDM"));
    EXPECT_EQ (p.getProgramName (1), padded ("Hip Hop"));
    EXPECT_EQ (p.getProgramName (2), padded ("Rock"));

    for (int i = 3; i < 64; ++i)
        EXPECT_EQ (p.getProgramName (i), blankName);

    EXPECT_EQ (p.getParameterName (255), "Program No. Ch.16");
    EXPECT_EQ (p.getParameterName (2305), "Playing Mode");
    EXPECT_EQ (p.getParameterName (2314), "");
    EXPECT_EQ (p.getParameter (2314), 0.0f);
    EXPECT_EQ (p.getInputChannelName (0), "1");
    EXPECT_EQ (p.getOutputChannelName (1), "2");
}

TEST_F (VendraProcessor, StateChunksHaveTheirSizesAndHeaders)
{
    auto& p = make();
    juce::MemoryBlock bank, settings;
    p.getStateInformation (bank);
    p.getCurrentProgramStateInformation (settings);

    // 27-byte header plus 64 records of 300 bytes gives 19227; slot 1's name therefore starts at
    // 27 + 300.
    ASSERT_EQ (bank.getSize(), 19227u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (bank.getData()), 27), "NV8SE_Plugin_BankVersion100");
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (bank.getData()) + 27 + 300, 7), "Hip Hop");

    // The settings chunk is a 29-byte header plus one 300-byte record, 329 bytes, with the current
    // slot's name first.
    ASSERT_EQ (settings.getSize(), 329u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (settings.getData()), 29), "NV8SEPluginSettingsVersion100");
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (settings.getData()) + 29, 24), padded ("EDM"));

    // Renaming slot 5 also makes it the current program, as the next check shows.
    p.changeProgramName (5, "Live Set");
    EXPECT_EQ (p.getCurrentProgram(), 5);
    settings.reset();
    p.getCurrentProgramStateInformation (settings);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (settings.getData()) + 29, 24), padded ("Live Set"));
}

TEST_F (VendraProcessor, BankChunksAreReadByTheirMarkerOnly)
{
    struct Case { const char* marker; const char* version; size_t recordBytes; int replacedSlots; };

    // replacedSlots counts the slots overwritten: 3000 bytes is exactly 10 records, 3100 still
    // gives 10 because the partial record is dropped, 30000 fills only the 64 slots, and a wrong
    // marker replaces none.
    const Case cases[] =
    {
        { "NV8SE_Plugin_Bank", "Version100", 19200, 64 },
        { "NV8SE_Plugin_Bank", "Version999", 19200, 64 },    // the version is not compared
        { "NV8SE_Plugin_Bank", "Version100", 3000, 10 },
        { "NV8SE_Plugin_Bank", "Version100", 3100, 10 },
        { "NV8SE_Plugin_Bank", "Version100", 30000, 64 },
        { "NV8SE_Plugin_Bank", "Version100", 0, 0 },
        { "NV8SE_Plugin_Bonk", "Version100", 19200, 0 },
        { "NV8SE_Plugin_Bank", "Versi", 0, 0 },               // shorter than the header
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.marker) + " " + c.version + " " + juce::String ((int) c.recordBytes));
        // Each case needs a fresh processor with no bank file on disk, so the old one is destroyed
        // before the folder is wiped.
        processor.reset();
        getPluginDataFolder().deleteRecursively();
        auto& p = make();
        auto chunk = bankChunk (c.marker, c.version, c.recordBytes, 'Q');
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());

        for (int slot = 0; slot < 64; ++slot)
            EXPECT_EQ (p.getProgramName (slot).startsWith ("QQQ"), slot < c.replacedSlots) << slot;

        EXPECT_EQ (p.getCurrentProgram(), 0);

        juce::MemoryBlock out;
        p.getStateInformation (out);
        // Whatever was loaded, the saved bank is always the full 19227 bytes.
        EXPECT_EQ (out.getSize(), 19227u);
    }

    processor.reset();
    getPluginDataFolder().deleteRecursively();
    auto& p = make();
    // A null pointer with a nonzero size leaves the built-in programs in place.
    p.setStateInformation (nullptr, 100);
    EXPECT_EQ (p.getProgramName (0), padded ("EDM"));
}

TEST_F (VendraProcessor, BankChunkRoundTripsByteForByte)
{
    auto& p = make();
    juce::MemoryBlock bank;
    p.getStateInformation (bank);

    auto* bytes = static_cast<char*> (bank.getData());
    // Every byte after the 27-byte header gets the pattern i * 7 cut to a char (offset 27 gets
    // 189). Loading and saving again must return every record byte unchanged.
    for (int i = 27; i < 19227; ++i)
        bytes[i] = (char) (i * 7);

    p.setStateInformation (bank.getData(), (int) bank.getSize());
    juce::MemoryBlock again;
    p.getStateInformation (again);
    EXPECT_EQ (again, bank);
}

TEST_F (VendraProcessor, SettingsChunksApplyWithoutTouchingTheBank)
{
    auto& p = make();
    auto& map = p.getEngine().getParameterMap();

    juce::MemoryBlock settings;
    settings.append ("NV8SEPluginSettingsVersion100", 29);
    // The record from makeDefaultRecord (2) carries 14 for parameter 11 and 606 for 16 * 15 + 11,
    // as the later checks expect.
    settings.append (PlugBank::makeDefaultRecord (2).getData(), 300);

    const auto programBefore = map.getValue (11);
    auto shortChunk = settings;
    // One byte short of the 329 needed, so the whole chunk is ignored.
    shortChunk.setSize (328);
    p.setCurrentProgramStateInformation (shortChunk.getData(), (int) shortChunk.getSize());
    EXPECT_EQ (map.getValue (11), programBefore);

    auto wrongHeader = settings;
    // The header is compared, so changing only its first byte is enough for the chunk to be
    // rejected.
    static_cast<char*> (wrongHeader.getData())[0] = 'X';
    p.setCurrentProgramStateInformation (wrongHeader.getData(), (int) wrongHeader.getSize());
    EXPECT_EQ (map.getValue (11), programBefore);

    p.setCurrentProgramStateInformation (settings.getData(), (int) settings.getSize());
    EXPECT_EQ (map.getValue (11), 14);
    EXPECT_EQ (map.getValue (16 * 15 + 11), 606);
    // The values are applied, but the current slot and its name stay as they were.
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), padded ("EDM"));
    EXPECT_TRUE (p.getEngine().isInputSuppressed());

    // The capture carries the applied values under the current slot's name.
    juce::MemoryBlock out;
    p.getCurrentProgramStateInformation (out);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (out.getData()) + 29, 24), padded ("EDM"));
    // Offset 29 + 24 is the first data byte after the name, followed by the applied value 14.
    EXPECT_EQ (byteAt (out, 29 + 24), 0);
    EXPECT_EQ (byteAt (out, 29 + 25), 14);
}

TEST_F (VendraProcessor, ProgramChangeAppliesTheArrangementAndReportsItToTheHost)
{
    auto& p = make();
    GestureCounter host;
    p.addListener (&host);
    auto& engine = p.getEngine();
    auto& map = engine.getParameterMap();

    p.setCurrentProgram (1);
    EXPECT_EQ (p.getCurrentProgram(), 1);
    EXPECT_EQ (map.getValue (11), 54);
    EXPECT_EQ (map.getValue (2305), 1);
    // Index 1 is the channel that the next comment calls channel 2; 878 on that channel is what
    // the record sets.
    EXPECT_EQ (engine.getLastProgramOnChannel (1), 878);
    EXPECT_TRUE (engine.isInputSuppressed());

    juce::Array<juce::uint32> words;
    engine.takeStatusWords (words);
    EXPECT_TRUE (words.contains ((juce::uint32) MidiCntrState::statusArrangementApplied));

    juce::Array<juce::int64> events;
    engine.takeEditorEvents (events);
    EXPECT_TRUE (events.contains (MidiCntrState::makeParameterEvent (11, 54)));
    // The program-mode parameter 2304 is not posted for this record.
    EXPECT_FALSE (events.contains (MidiCntrState::makeParameterEvent (2304, 1)));   // program mode

    deliverPendingParameters();

    // Program 878 on channel 2 reaches the host as bank 6, number 110.
    EXPECT_EQ (map.getValue (16 + 14), 6);
    // Channel parameters sit at 16 * index plus an offset: 14 for the bank and 15 for the number.
    EXPECT_EQ (map.getValue (16 + 15), 110);
    // 33 is 1 for play mode plus 16 channels times 2 for each bank and number pair.
    EXPECT_EQ (host.begun.size(), 33u);     // play mode and 16 bank/number pairs
    EXPECT_EQ (host.begun.front(), 2305);

    // Gestures are begun once per parameter.
    p.setCurrentProgram (2);
    deliverPendingParameters();
    EXPECT_EQ (host.begun.size(), 33u);
    // Gestures stay open after the values are delivered; nothing ends them until the processor is
    // destroyed.
    EXPECT_TRUE (host.ended.empty());

    p.removeListener (&host);
}

TEST_F (VendraProcessor, PlayModeZeroCountsAsProgramModeAndMultiModeSendsTheMulti)
{
    auto& p = make();
    auto& engine = p.getEngine();
    auto& map = engine.getParameterMap();

    // Slot 10 is blank, and its play mode 0 is stored and reported as 1.
    p.setCurrentProgram (10);        // the blank record: play mode 0
    EXPECT_EQ (map.getValue (2305), 1);
    EXPECT_EQ (engine.getPlayMode(), 1);

    juce::MemoryBlock settings;
    settings.append ("NV8SEPluginSettingsVersion100", 29);
    auto record = PlugBank::makeDefaultRecord (0);
    // Record offsets 57 and 58 hold the multi number and the play mode.
    static_cast<juce::uint8*> (record.getData())[57] = 5;    // multi 5
    static_cast<juce::uint8*> (record.getData())[58] = 2;    // multi mode
    settings.append (record.getData(), 300);

    juce::Array<juce::int64> events;
    engine.takeEditorEvents (events);
    // Earlier events are drained so the next check sees only what this chunk posts.
    events.clear();

    p.setCurrentProgramStateInformation (settings.getData(), (int) settings.getSize());
    EXPECT_EQ (engine.getPlayMode(), 2);
    EXPECT_EQ (map.getValue (2305), 2);
    engine.takeEditorEvents (events);
    // In multi mode the multi number 5 is posted as parameter 2304.
    EXPECT_TRUE (events.contains (MidiCntrState::makeParameterEvent (2304, 5)));
}

TEST_F (VendraProcessor, HostWritesFollowTheKindRules)
{
    auto& p = make();
    auto& engine = p.getEngine();
    auto& map = engine.getParameterMap();

    // A normalised 0.5 becomes 64 on a 0 to 127 range (0.5 × 127 = 63.5, rounded up), and it reads
    // back as 64/127.
    p.setParameter (256, 0.5f);
    EXPECT_EQ (map.getValue (256), 64);
    EXPECT_FLOAT_EQ (p.getParameter (256), 64.0f / 127.0f);

    p.setParameter (0, 1.0f);                // chain numbers: a host write is ignored
    EXPECT_EQ (map.getValue (0), 0);

    // Bank 2 and number 44 name program 2 × 128 + 44 = 300, which is posted as parameter 11.
    map.setValue (14, 2);
    p.applyHostParameter (15, 44);
    EXPECT_EQ (map.getValue (15), 44);
    // The program number names program 128 * bank + number with its name.
    EXPECT_EQ (p.getParameterText (15), "300 " + engine.getModel().getProgramBank().getStore().getRecordName (300));

    juce::Array<juce::int64> events;
    engine.takeEditorEvents (events);
    EXPECT_TRUE (events.contains (MidiCntrState::makeParameterEvent (11, 300)));

    // With program change by automation off, host writes to the program number are dropped, so 44
    // remains.
    engine.setProgramChangeWithAutomation (false);
    p.applyHostParameter (15, 45);
    EXPECT_EQ (map.getValue (15), 44);

    // With 2312 at 1, writing 5 to 2313 sets 2304 to 1 and posts 133, which equals 128 × 1 + 5.
    map.setValue (2312, 1);
    events.clear();
    p.applyHostParameter (2313, 5);
    EXPECT_EQ (map.getValue (2313), 5);
    EXPECT_EQ (map.getValue (2304), 1);
    engine.takeEditorEvents (events);
    EXPECT_TRUE (events.contains (MidiCntrState::makeParameterEvent (2304, 133)));

    // The same value twice is stored and posted once.
    events.clear();
    p.applyHostParameter (9, -12);
    p.applyHostParameter (9, -12);
    engine.takeEditorEvents (events);
    EXPECT_EQ (events.size(), 1);

    // An out-of-range index is ignored, and its text is empty.
    p.setParameter (5000, 0.5f);
    EXPECT_EQ (p.getParameterText (5000), "");
}

TEST_F (VendraProcessor, EditorWritesTellTheHost)
{
    auto& p = make();
    GestureCounter host;
    p.addListener (&host);
    auto& map = p.getEngine().getParameterMap();

    // An editor write begins a gesture and notifies the host exactly once, in the same call.
    p.setParameterFromEditor (10, -36);
    EXPECT_EQ (map.getValue (10), -36);
    EXPECT_EQ (host.begun, (std::vector<int> { 10 }));
    EXPECT_EQ (host.changed, (std::vector<int> { 10 }));

    // Program 300 on channel index 2 is split for the host into bank 2 and number 44.
    p.setParameterFromEditor (2 * 16 + 11, 300);
    deliverPendingParameters();
    EXPECT_EQ (map.getValue (2 * 16 + 14), 2);
    EXPECT_EQ (map.getValue (2 * 16 + 15), 44);
    EXPECT_EQ (p.getEngine().getLastProgramOnChannel (2), 300);

    p.removeListener (&host);
}

// Destruction saves a 19227-byte bank, a 329-byte settings file and the settings list. The next
// construction reads the bank back, so the renamed slot 3 survives while the current program
// returns to 0.
TEST_F (VendraProcessor, DestructionWritesTheDefaultFilesAndConstructionReadsTheBank)
{
    {
        auto& p = make();
        p.changeProgramName (3, "Kept");
        processor.reset();
    }

    EXPECT_EQ (defaultArrangementBankFile().getSize(), 19227);
    EXPECT_EQ (defaultArrangementFile().getSize(), 329);
    EXPECT_EQ (defaultArrangementFile().getFileName(), "preset.nv8searr");
    EXPECT_EQ (defaultArrangementBankFile().getFileName(), "preset bank.nv8searrbank");
    EXPECT_TRUE (settingsListFile().existsAsFile());

    auto& p = make();
    EXPECT_EQ (p.getProgramName (3), padded ("Kept"));
    EXPECT_EQ (p.getProgramName (4), blankName);
    EXPECT_EQ (p.getCurrentProgram(), 0);
}

TEST_F (VendraProcessor, DamagedOrShortBankFilesStillGiveSixtyFourRecords)
{
    struct Case { juce::MemoryBlock data; const char* slot0; };

    juce::MemoryBlock shortFile;
    shortFile.append ("NV8SE_Plugin_BankVersion100", 27);
    // 650 bytes is two full records and 50 extra bytes; slot 0 takes the Z record, and slot 2
    // keeps its built-in program.
    juce::MemoryBlock records (650);
    records.fillWith ('Z');
    shortFile.append (records.getData(), records.getSize());

    const Case cases[] =
    {
        { juce::MemoryBlock ("garbage", 7), "EDM" },
        { juce::MemoryBlock(), "EDM" },
        { shortFile, "ZZZZZZZZZZZZZZZZZZZZZZZZ" },
    };

    for (auto& c : cases)
    {
        processor.reset();
        getPluginDataFolder().deleteRecursively();
        ASSERT_TRUE (saveMemoryBlockToFile (c.data, defaultArrangementBankFile()));

        auto& p = make();
        EXPECT_EQ (p.getProgramName (0), padded (c.slot0));
        EXPECT_EQ (p.getProgramName (2), padded ("Rock"));
        EXPECT_EQ (p.getProgramName (63), blankName);
    }

    // A folder in the bank file's place is not read.
    processor.reset();
    getPluginDataFolder().deleteRecursively();
    // A directory at the bank file's path leaves the built-in programs in place.
    defaultArrangementBankFile().createDirectory();
    EXPECT_EQ (make().getProgramName (1), padded ("Hip Hop"));
}

TEST_F (VendraProcessor, OutOfRangeProgramSlotsAreIgnored)
{
    auto& p = make();
    // Only slots 0 to 63 exist; 64 and -1 change nothing.
    p.setCurrentProgram (64);
    p.setCurrentProgram (-1);
    p.changeProgramName (64, "x");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (64), "");
}

TEST_F (VendraProcessor, GesturesAreEndedAtDestruction)
{
    auto& p = make();
    GestureCounter host;
    p.addListener (&host);
    p.beginParameterGesture (12);
    // A second begin for an index already open is not reported again, and destruction ends the
    // open gestures in the order they began.
    p.beginParameterGesture (12);
    p.beginParameterGesture (7);
    EXPECT_EQ (host.begun, (std::vector<int> { 12, 7 }));

    processor.reset();
    EXPECT_EQ (host.ended, (std::vector<int> { 12, 7 }));
}

