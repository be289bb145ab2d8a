/*
 * Tests DeviceDetection against a recording listener: identity replies are fed to
 * handleIdentityReply directly or arrive from an EmulatedInstrument over the fixture's MIDI ports,
 * and each test checks the model name found and the status words and parameters detection reports.
 * RecordingEngine logs both under a lock, since a port callback may report from another thread.
 * The model table is checked through the static lookUpModelName alone.
 */
#include "MidiPortsFixture.h"

#include "midi/DeviceDetection.h"
#include "support/EmulatedInstrument.h"

namespace
{
    struct RecordingEngine  : public DeviceDetection::Listener
    {
        void postStatusWord (juce::uint32 word) override
        {
            const juce::ScopedLock sl (lock);
            // Words are logged in hex without a prefix, so 0x3000000 reads as "status 3000000".
            log.push_back ("status " + juce::String::toHexString ((int) word));
        }

        void sendParameterToInstrument (int index, int value) override
        {
            const juce::ScopedLock sl (lock);
            log.push_back ("parameter " + juce::String (index) + " " + juce::String (value));
        }

        std::vector<juce::String> getLog() const
        {
            const juce::ScopedLock sl (lock);
            return log;
        }

        juce::CriticalSection lock;
        std::vector<juce::String> log;
    };

    // The two entries a recognised reply adds, in this order.
    const std::vector<juce::String> online { "parameter 250 -1", "status 3000000" };

    juce::MemoryBlock reply (int b6, int b7, int b8, int b9)
    {
        return EmulatedInstrument::makeIdentityReply (b6, b7, b8, b9);
    }

    /** Hands complete system-exclusive messages to detection, as the engine's input does. */
    struct DetectingInput  : public juce::MidiInputCallback
    {
        explicit DetectingInput (DeviceDetection& d) : detection (d) {}

        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
        {
            juce::MemoryBlock message (m.getRawData(), (size_t) m.getRawDataSize());

            // Only general-information messages reach detection; other input is dropped.
            if (DeviceDetection::isGeneralInformation (message))
                detection.handleIdentityReply (message);
        }

        DeviceDetection& detection;
    };
}

struct Detection  : public MidiPortsFixture
{
    RecordingEngine engine;
    // Declared after engine, which it holds by reference, so engine is built first and destroyed
    // last.
    DeviceDetection detection { engine };
};

TEST_F (Detection, ModelTable)
{
    struct Case { int b6, b7, b8, b9; const char* name; };

    const Case cases[] =
    {
        { 0x00, 0x40, 0x00, 0x0A, "TRAVENOR MR6LE" },
        { 0x00, 0x40, 0x00, 0x0B, "TRAVENOR GV7" },
        { 0x00, 0x40, 0x00, 0x0F, "TRAVENOR MR6K" },
        { 0x00, 0x40, 0x00, 0x10, "TRAVENOR GV8" },
        { 0x00, 0x40, 0x00, 0x13, "TRAVENOR VELIS" },
        { 0x00, 0x40, 0x00, 0x40, "TRAVENOR MR6" },
        { 0x00, 0x40, 0x00, 0x22, "Connected - Device Unknown" },
        { 0x41, 0x00, 0x01, 0x00, "TRAVENOR TALVO" },
        { 0x41, 0x00, 0x03, 0x00, "NV8 SE" },
        { 0x41, 0x00, 0x02, 0x00, "Connected - Device Unknown" },
        { 0x42, 0x00, 0x01, 0x00, "TRAVENOR TALVO SE" },
        { 0x42, 0x00, 0x03, 0x00, "Connected - Device Unknown" },
        { 0x44, 0x00, 0x03, 0x00, "TRAVENOR GV9" },
        { 0x44, 0x00, 0x01, 0x00, "Connected - Device Unknown" },
        { 0x46, 0x00, 0x01, 0x00, "TRAVENOR NV8" },
        { 0x46, 0x00, 0x02, 0x00, "TRAVENOR Q5311" },
        { 0x46, 0x00, 0x03, 0x00, "TRAVENOR NV8 SE" },
        { 0x46, 0x00, 0x04, 0x00, "Connected - Device Unknown" },
        // A family LSB row replaces the text of a family MSB row.
        { 0x46, 0x40, 0x03, 0x0A, "TRAVENOR NV8 SE" },
        { 0x41, 0x40, 0x03, 0x22, "NV8 SE" },
        // An unknown family keeps the family MSB text.
        { 0x10, 0x40, 0x03, 0x13, "TRAVENOR VELIS" },
    };

    for (const auto& c : cases)
    {
        auto message = reply (c.b6, c.b7, c.b8, c.b9);
        // Looks up the bytes of a built reply with a fallback of "before"; on a mismatch the four
        // identity bytes are printed in hex.
        EXPECT_EQ (DeviceDetection::lookUpModelName (static_cast<const juce::uint8*> (message.getData()),
                                                     message.getSize(), "before"),
                   juce::String (c.name))
            << std::hex << c.b6 << " " << c.b7 << " " << c.b8 << " " << c.b9;
    }
}

TEST_F (Detection, ReplyNamesTheModelProbesAndGoesOnline)
{
    juce::MemoryBlock message ("\xf0\x7e\x00\x06\x02\x07\x46\x00\x03\x00\x01\x00\x00\x00\xf7", 15);
    detection.handleIdentityReply (message);

    EXPECT_EQ (detection.getConnectedModelName(), "TRAVENOR NV8 SE");
    EXPECT_EQ (engine.getLog(), online);
    // handleIdentityReply consumes the block: it is empty afterwards.
    EXPECT_TRUE (message.isEmpty());
}

TEST_F (Detection, UnknownFamilyKeepsTheTextAndStillGoesOnline)
{
    auto first = reply (0x10, 0x00, 0x03, 0x00);
    detection.handleIdentityReply (first);
    // An unknown family with no earlier text leaves the name empty, yet the reply still goes
    // online.
    EXPECT_EQ (detection.getConnectedModelName(), "");

    auto known = reply (0x41, 0x00, 0x03, 0x00);
    detection.handleIdentityReply (known);
    auto unknown = reply (0x10, 0x00, 0x03, 0x00);
    detection.handleIdentityReply (unknown);
    EXPECT_EQ (detection.getConnectedModelName(), "NV8 SE");

    // Missing bytes of a short reply read as 0.
    juce::MemoryBlock shortReply ("\xf0\x7e\x00\x06\x02", 5);
    detection.handleIdentityReply (shortReply);
    EXPECT_EQ (detection.getConnectedModelName(), "NV8 SE");
    // Eight entries: two for each of the four replies handled, the unknown and short ones
    // included.
    EXPECT_EQ (engine.getLog().size(), 8u);
}

TEST_F (Detection, OwnRequestEchoedBackChangesNothing)
{
    auto echo = DeviceDetection::identityRequest();
    ASSERT_TRUE (DeviceDetection::isGeneralInformation (echo));
    // Detection's own request passes isGeneralInformation but is not taken as a reply: no log
    // entry and no name.
    detection.handleIdentityReply (echo);

    EXPECT_TRUE (engine.getLog().empty());
    EXPECT_EQ (detection.getConnectedModelName(), "");
}

TEST_F (Detection, RequestWithoutOutputStaysOffline)
{
    // No port is open in this fixture, so both calls, with ports and with nullptr, only report
    // status 4000000 and nothing reaches the layer.
    detection.sendIdentityRequest (ports.get());
    detection.sendIdentityRequest (nullptr);

    EXPECT_EQ (engine.getLog(), (std::vector<juce::String> { "status 4000000", "status 4000000" }));
    EXPECT_TRUE (layer.getRecords().empty());
}

TEST_F (Detection, EmulatedInstrumentAnswersTheRequest)
{
    EmulatedInstrument instrument (layer, "out-1", "in-1");
    DetectingInput input (detection);
    // Both device lists are filled before port 0 is opened in each direction; input goes to
    // DetectingInput.
    ports->updateDeviceList (true);
    ports->updateDeviceList (false);
    ASSERT_TRUE (ports->openPort (true, 0, &input));
    ASSERT_TRUE (ports->openPort (false, 0, nullptr));

    detection.sendIdentityRequest (ports.get());
    // Waits until the instrument's reply has been delivered, so the checks below see finished
    // detection.
    ASSERT_TRUE (layer.waitUntilInputsIdle());

    EXPECT_EQ (wire(), (std::vector<Bytes> { { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 } }));
    EXPECT_EQ (detection.getConnectedModelName(), "TRAVENOR NV8 SE");
    // Sending posts status 4000000 first; the reply then adds the online entries.
    EXPECT_EQ (engine.getLog(), (std::vector<juce::String> { "status 4000000", "parameter 250 -1", "status 3000000" }));
}
