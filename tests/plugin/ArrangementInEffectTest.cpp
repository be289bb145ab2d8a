/*
 * Checks which arrangement the plug-in ends with for each order in which a host might restore a
 * project's bank chunk, select its program or load a program chunk, while an emulated instrument
 * listens on the output port. Each case restarts the processor from a fresh data folder, which may
 * be seeded with the project's bank. It then makes its calls, running the message loop after each,
 * advances the manual clock, and counts applied arrangements both from the engine's status words
 * and from the host listener. A second test checks that programs put on channels make the host
 * reread its parameters once per change.
 */
#include "arrangements/StateChunks.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/EmulatedInstrument.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    constexpr int projectSlot = 1;

    // Programs 200, 211 and so on up to 365 for channel 15, so a channel holding one shows the
    // project's record reached it.
    int projectProgram (int channel)        { return 200 + channel * 11; }

    /** The record a saved project holds in slot 1: other programs than the default bank's. */
    juce::MemoryBlock projectRecord()
    {
        auto record = PlugBank::makeDefaultRecord (projectSlot);
        auto* bytes = static_cast<juce::uint8*> (record.getData());
        PlugBank::encodeName ("Project", bytes);

        for (int ch = 0; ch < 16; ++ch)
        {
            // Each channel's program is a big-endian byte pair from byte 24 on; e.g. channel 15's
            // 365 goes to bytes 54 and 55 as 1 and 109.
            bytes[24 + 2 * ch] = (juce::uint8) (projectProgram (ch) / 256);
            bytes[25 + 2 * ch] = (juce::uint8) (projectProgram (ch) % 256);
        }

        return record;
    }

    juce::MemoryBlock projectBankChunk()
    {
        juce::MemoryBlock records;

        for (int slot = 0; slot < PlugBank::numSlots; ++slot)
        {
            // Every slot except the project's keeps its default record, so the chunk differs from
            // the default bank only in slot 1.
            const auto record = slot == projectSlot ? projectRecord() : PlugBank::makeDefaultRecord (slot);
            records.append (record.getData(), record.getSize());
        }

        juce::MemoryBlock chunk;
        StateChunks::appendBankChunk (chunk, records);
        return chunk;
    }

    struct HostDisplay  : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            // Each notification must report changed parameter info and no latency change; the
            // count is compared with the arrangements applied.
            ++updates;
            EXPECT_TRUE (details.parameterInfoChanged);
            EXPECT_FALSE (details.latencyChanged);
        }

        int updates = 0;
    };

    /** A plug-in on in-memory ports with the emulated instrument on its output. The data folder
        holds the project's bank when the plug-in was last closed on the machine that saved it. */
    struct ArrangementInEffect  : public ::testing::Test
    {
        ~ArrangementInEffect() override
        {
            // The listener is removed before the processor is destroyed, and the data folder is
            // deleted so no bank file is left after the test.
            if (processor != nullptr)
                processor->removeListener (&display);

            processor.reset();
            getPluginDataFolder().deleteRecursively();
        }

        void start (bool dataFolderHoldsProjectBank)
        {
            // Every case calls start, so the previous processor and its files go before anything
            // new is written.
            if (processor != nullptr)
                processor->removeListener (&display);

            processor.reset();
            getPluginDataFolder().deleteRecursively();

            if (dataFolderHoldsProjectBank)
            {
                // The bank file is written before the processor is constructed, so the new
                // processor starts with it already in the data folder.
                ASSERT_TRUE (saveMemoryBlockToFile (projectBankChunk(), defaultArrangementBankFile()));
            }

            // The layer persists across cases, so the output device is added only on the first
            // start.
            if (layer.getDevices (false).isEmpty())
                layer.addDevice (false, "NV8 SE Out", "out-1");

            processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);
            engine().getPortControl().updateDeviceList (false);
            ASSERT_TRUE (engine().openPort (false, 0));
            engine().setProgramChangeWithAutomation (true);

            // Startup's pending parameters are delivered first and its arrangement words drained
            // last, with the instrument, update count and listener reset in between, so a case
            // counts only what its own calls cause.
            deliverPendingParameters();
            // The old instrument is destroyed before a new one attaches to the same ports.
            instrument.reset();
            instrument = std::make_unique<EmulatedInstrument> (layer, "out-1", "in-1");
            display.updates = 0;
            processor->addListener (&display);
            takeArrangementsApplied();
        }

        MidiCntrState& engine()                 { return processor->getEngine(); }
        void deliverPendingParameters()         { engine().getHandlerComp().dispatchPendingMessages(); }

        void restoreBank()
        {
            const auto chunk = projectBankChunk();
            processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        }

        int takeArrangementsApplied()
        {
            juce::Array<juce::uint32> words;
            engine().takeStatusWords (words);
            int count = 0;

            for (auto word : words)
                if (word == (juce::uint32) MidiCntrState::statusArrangementApplied)
                    ++count;

            return count;
        }

        juce::MemoryBlock recordInEffect()
        {
            juce::MemoryBlock settings;
            processor->getCurrentProgramStateInformation (settings);
            // Skips the settings header and keeps 67 bytes, the span compared with the start of
            // projectRecord.
            return juce::MemoryBlock (static_cast<const char*> (settings.getData()) + StateChunks::settingsHeaderSize, 67);
        }

        ManualMidiClock clock;
        InMemoryMidiPortLayer layer { clock };
        std::unique_ptr<VendraAudioProcessor> processor;
        std::unique_ptr<EmulatedInstrument> instrument;
        HostDisplay display;
    };

    enum class Call { bankChunk, program, programChunk, renameOtherSlot };
}

TEST_F (ArrangementInEffect, EveryHostCallOrderEndsWithTheProjectsArrangement)
{
    struct Case
    {
        const char* name;
        std::vector<Call> calls;
        bool dataFolderHoldsProjectBank;
        int applies;            // arrangements applied and sent, each told to the host once
        bool projectInEffect;
    };

    // A bank chunk alone applies nothing; a chunk after the program applies again unless the data
    // folder already held the same bank; renaming another slot or loading a program chunk in
    // between leaves the project's arrangement out of effect.
    const Case cases[] =
    {
        { "chunk then program",                     { Call::bankChunk, Call::program },          false, 1, true },
        { "program then chunk",                     { Call::program, Call::bankChunk },          false, 2, true },
        { "chunk only",                             { Call::bankChunk },                         false, 0, false },
        { "program only",                           { Call::program },                           true,  1, true },
        { "program then a chunk that changes nothing", { Call::program, Call::bankChunk },       true,  1, true },
        { "program, another slot named, chunk",     { Call::program, Call::renameOtherSlot, Call::bankChunk }, false, 1, false },
        { "program, program chunk, bank chunk",     { Call::program, Call::programChunk, Call::bankChunk },    false, 2, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        start (c.dataFolderHoldsProjectBank);

        for (auto call : c.calls)
        {
            switch (call)
            {
                case Call::bankChunk:       restoreBank(); break;
                case Call::program:         processor->setCurrentProgram (projectSlot); break;
                case Call::renameOtherSlot: processor->changeProgramName (5, "Other"); break;

                case Call::programChunk:
                {
                    juce::MemoryBlock settings;
                    StateChunks::appendSettingsChunk (settings, PlugBank::makeDefaultRecord (2));
                    processor->setCurrentProgramStateInformation (settings.getData(), (int) settings.getSize());
                    break;
                }
            }

            // The host's message loop runs between its calls.
            deliverPendingParameters();
        }

        // The manual clock moves only when advanced; 1000 units pass before the counts are read.
        clock.advance (1000);
        // Both counts must match: each applied arrangement is one status word and one host
        // notification.
        EXPECT_EQ (takeArrangementsApplied(), c.applies);
        EXPECT_EQ (display.updates, c.applies);

        if (c.applies == 0)
        {
            // With nothing applied, the instrument must have received nothing at all.
            EXPECT_TRUE (instrument->getReceived().empty());
        }

        if (c.projectInEffect)
        {
            EXPECT_EQ (processor->getCurrentProgram(), projectSlot);
            // The record in effect must match the project record's first 67 bytes, the channel
            // programs among them.
            EXPECT_EQ (recordInEffect(), juce::MemoryBlock (projectRecord().getData(), 67));

            for (int ch = 0; ch < 16; ++ch)
            {
                EXPECT_EQ (instrument->getChannelProgram (ch), projectProgram (ch)) << ch;
                EXPECT_EQ (engine().getLastProgramOnChannel (ch), projectProgram (ch)) << ch;
            }
        }
        else
        {
            // Otherwise no channel may hold the project's program.
            for (int ch = 0; ch < 16; ++ch)
                EXPECT_NE (instrument->getChannelProgram (ch), projectProgram (ch)) << ch;
        }

        // The project's bank is stored whatever the order.
        EXPECT_EQ (processor->getProgramName (projectSlot), juce::String ("Project").paddedRight (' ', 24));
    }
}

TEST_F (ArrangementInEffect, ProgramsPutOnChannelsHaveTheHostRereadOnce)
{
    start (false);
    auto& map = engine().getParameterMap();

    // As the program page does: the program goes on the channel, its pairs go to the host.
    const auto panBefore = map.getValue (2 * 16 + 9);
    // Two channels get programs and two parameter changes are queued, yet the delivery below
    // notifies the host only once.
    engine().putProgramOnChannel (300, 2);
    engine().putProgramOnChannel (301, 3);
    // 300 / 128 = 2 and 300 % 128 = 44: the program split into two 7-bit parts for parameters 2 *
    // 16 + 14 and 2 * 16 + 15.
    engine().queueParameterChange (2 * 16 + 14, 300 / 128);
    engine().queueParameterChange (2 * 16 + 15, 300 % 128);
    deliverPendingParameters();
    EXPECT_EQ (display.updates, 1);
    // Putting the program on channel 2 must change the value of parameter 2 * 16 + 9.
    EXPECT_NE (map.getValue (2 * 16 + 9), panBefore);

    // The same program again changes nothing; a value the host is told itself needs no re-read.
    engine().putProgramOnChannel (300, 2);
    // Neither repeating program 300 on channel 2 nor a value set from the editor adds a
    // notification.
    processor->setParameterFromEditor (4 * 16 + 10, -20);
    deliverPendingParameters();
    EXPECT_EQ (display.updates, 1);

    // A program the instrument reports for a channel.
    engine().handleProgramChange (5, 40);
    deliverPendingParameters();
    EXPECT_EQ (display.updates, 2);
}
