#pragma once

#include "editor/VendraAudioProcessorEditor.h"
#include "plugin/DataFolder.h"
#include "plugin/VendraAudioProcessor.h"
#include "support/InMemoryMidiPortLayer.h"
#include "support/ManualMidiClock.h"

#include <gtest/gtest.h>

/** A plug-in on in-memory ports (output to the instrument open, clock standing still) and
    its editor, opened the way the host does.
*/
struct EditorFixture  : public ::testing::Test
{
    EditorFixture()
    {
        getPluginDataFolder().deleteRecursively();
        layer.addDevice (true, "NV8 SE In", "in-1");
        layer.addDevice (false, "NV8 SE Out", "out-1");

        processor = std::make_unique<VendraAudioProcessor> (&layer, &clock);
        engine().getPortControl().updateDeviceList (false);
        EXPECT_TRUE (engine().openPort (false, 0));
        engine().getHandlerComp().dispatchPendingMessages();
    }

    ~EditorFixture() override
    {
        editor.reset();
        processor.reset();
        getPluginDataFolder().deleteRecursively();
    }

    VendraAudioProcessorEditor& open()
    {
        editor.reset (dynamic_cast<VendraAudioProcessorEditor*> (processor->createEditor()));
        return *editor;
    }

    void close()                            { editor.reset(); }

    MidiCntrState& engine()                 { return processor->getEngine(); }
    MainComp& main()                        { return editor->getMainComp(); }

    /** Runs the main component's pending update, as the message loop would. */
    void update()                           { main().handleUpdateNowIfNeeded(); }

    /** Drops everything the engine queued for an editor so far. */
    void drainEngineQueues()
    {
        juce::Array<juce::uint32> words;
        juce::Array<juce::int64> events;
        engine().takeStatusWords (words);
        engine().takeEditorEvents (events);
    }

    ManualMidiClock clock;
    InMemoryMidiPortLayer layer { clock };
    std::unique_ptr<VendraAudioProcessor> processor;
    std::unique_ptr<VendraAudioProcessorEditor> editor;
};
