#pragma once

#include "editor/EditorFixture.h"
#include "support/EmulatedInstrument.h"
#include "support/MessagePump.h"
#include "support/TestBytes.h"
#include "widgets/WidgetInput.h"

#include <functional>
#include <vector>

/** The editor on in-memory ports with an emulated instrument that hears the output and answers
    on the input, and a message loop run until the exchange has settled. */
struct TransferFixture  : public EditorFixture
{
    TransferFixture()
    {
        engine().getPortControl().updateDeviceList (true);
        EXPECT_TRUE (engine().openPort (true, 0));
        open();

        // The about panel that greets the first opening would cover everything.
        if (main().isAboutShown())
            main().showPanel (MainComp::panelAbout, false, 0, 0, 0);

        drainEngineQueues();
    }

    ~TransferFixture() override
    {
        editor.reset();
        processor.reset();
    }

    /** Runs the message loop until done() holds; false when it did not within the time (long
        enough for a sanitizer build on a loaded machine). */
    bool runUntil (std::function<bool()> done, int timeoutMs = 30000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (juce::Time::getMillisecondCounter() < end)
        {
            layer.waitUntilInputsIdle();
            runMessagesFor (5);

            if (done())
                return true;
        }

        return done();
    }

    /** Runs the message loop for a while, whatever happens. */
    void runFor (int milliseconds)
    {
        runUntil ([] { return false; }, milliseconds);
    }

    /** The whole editor as the user sees it, written to <build>/tests/renders/<name>.png. */
    void render (const juce::String& name)
    {
        auto& comp = main();
        const auto image = comp.createComponentSnapshot (comp.getLocalBounds(), true, 1.0f);
        const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                .getParentDirectory().getChildFile ("renders");
        folder.createDirectory();
        const auto file = folder.getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        EXPECT_TRUE (out.openedOk() && png.writeImageToStream (image, out));
    }

    static void click (juce::Component& c)
    {
        c.mouseDown (WidgetInput::mouseAt (c, 5, 5));
        c.mouseUp (WidgetInput::mouseAt (c, 5, 5));
    }

    /** The object-protocol requests the instrument heard, in order. */
    std::vector<juce::MemoryBlock> objectRequests() const
    {
        std::vector<juce::MemoryBlock> result;

        for (auto& m : instrument.getReceived())
            if (m.getSize() > 5 && (juce::uint8) m[5] == 0x5A)
                result.push_back (m);

        return result;
    }

    static juce::MemoryBlock objectData (int size, int seed)
    {
        juce::MemoryBlock data ((size_t) size);

        for (int i = 0; i < size; ++i)
            data[i] = (char) ((i * 11 + seed) & 0xFF);

        return data;
    }

    static juce::MemoryBlock nameThenData (const juce::String& name, const juce::MemoryBlock& data)
    {
        juce::MemoryBlock record (name.paddedRight (' ', 20).toRawUTF8(), 20);
        record.append (data.getData(), data.getSize());
        return record;
    }

    ObjectBankStore& bank (int type)        { return engine().getModel().getBank (type)->store; }

    EmulatedInstrument instrument { layer, "out-1", "in-1" };
};
