/*
 * Checks MidiPortChoice, which keeps the chosen input and output names plus a third entry in a
 * ports file inside a data folder, and opens the matching devices on the controller under test.
 * The file holds three names, each followed by its marker byte 0x0F, 0x10 or 0x11, with NONE
 * standing for no device. Choice indices start at 1, with 0 meaning NONE, while the controller's
 * selected indices start at 0. The tests call loadOrSavePortsFile with 1 to write the file and
 * with 0 to read it.
 */
#include "MidiPortsFixture.h"

#include "midi/MidiPortChoice.h"
#include "midi/PortsFile.h"

namespace
{
    // Builds a block from a string literal without its terminating NUL, so embedded marker bytes
    // and empty text come through exactly.
    template <size_t size>
    juce::MemoryBlock fileBytes (const char (&text)[size])
    {
        return { text, size - 1 };
    }
}

struct PortChoice  : public MidiPortsFixture
{
    PortChoice()
    {
        // Each test starts without a ports file.
        dataFolder.deleteRecursively();
        choice = std::make_unique<MidiPortChoice> (*ports, dataFolder, nullptr);
    }

    void writeFile (const juce::MemoryBlock& bytes)
    {
        ASSERT_TRUE (dataFolder.createDirectory());
        ASSERT_TRUE (choice->getPortsFile().replaceWithData (bytes.getData(), bytes.getSize()));
    }

    juce::MemoryBlock readFile() const
    {
        juce::MemoryBlock bytes;
        choice->getPortsFile().loadFileAsData (bytes);
        return bytes;
    }

    // This is what the chooser writes when nothing is chosen.
    const juce::MemoryBlock noneFile = fileBytes ("NONE\x0fNONE\x10NONE\x11");
    juce::File dataFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("data");
    std::unique_ptr<MidiPortChoice> choice;
};

TEST_F (PortChoice, FirstStartWritesTheFileAndOpensNothing)
{
    choice->openSavedPorts();

    EXPECT_EQ (readFile(), noneFile);
    EXPECT_EQ (choice->getSavedPortNames(), juce::StringArray ("NONE", "NONE", "NONE"));
    EXPECT_FALSE (ports->isInputOpen());
    EXPECT_FALSE (ports->isOutputOpen());
}

TEST_F (PortChoice, SavedNamesOpenThePresentDevices)
{
    layer.addDevice (false, "Second Out", "out-2");
    writeFile (fileBytes ("NV8 SE In\x0fSecond Out\x10NONE\x11"));

    choice->openSavedPorts();

    EXPECT_TRUE (ports->isInputOpen());
    EXPECT_EQ (ports->getSelectedInput(), 0);
    EXPECT_TRUE (ports->isOutputOpen());
    EXPECT_EQ (ports->getSelectedOutput(), 1);
    EXPECT_TRUE (layer.isOpen (false, "out-2"));
}

// The names go to disk and are read back by a second chooser: the UTF-8 name returns unchanged and
// still finds its device at index 2.
TEST_F (PortChoice, ChosenNamesSurviveARestartIncludingNonAsciiNames)
{
    layer.addDevice (false, juce::String::fromUTF8 ("Ger\xc3\xa4t \xe2\x86\x92 NV8"), "out-2");
    choice->openSavedPorts();
    choice->selectInputPort (1);
    choice->selectOutputPort (2);
    choice->loadOrSavePortsFile (1);

    MidiPortChoice restarted (*ports, dataFolder, nullptr);
    restarted.loadOrSavePortsFile (0);

    EXPECT_EQ (restarted.getSavedPortNames()[0], "NV8 SE In");
    EXPECT_EQ (restarted.getSavedPortNames()[1], juce::String::fromUTF8 ("Ger\xc3\xa4t \xe2\x86\x92 NV8"));
    EXPECT_EQ (restarted.findOutputPort (restarted.getSavedPortNames()[1]), 2);
}

// Files shorter than three bytes are replaced with the NONE file, while longer ones are read as
// they are and left alone. The input name runs up to the last 0x0F, so it may hold 0x0F or 0x10. A
// marker at the start gives NONE for both names, and bytes are read one per character, so 0xE4
// becomes ä.
TEST_F (PortChoice, FileContents)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock file;
        juce::String input, output;
        bool rewritten;
    };

    const Case cases[] =
    {
        { "empty file", fileBytes (""), "NONE", "NONE", true },
        { "two bytes", fileBytes ("AB"), "NONE", "NONE", true },
        { "no markers", fileBytes ("ABC"), "NONE", "NONE", false },
        { "marker at the start", fileBytes ("\x0f" "AB\x10"), "NONE", "NONE", false },
        { "input name holding 0F", fileBytes ("In\x0fput\x0fOut\x10NONE\x11"), "In\x0fput", "Out", false },
        { "markers in the wrong order", fileBytes ("In\x10Out\x0fX\x11"), "In\x10Out", "", false },
        { "empty output name", fileBytes ("In\x0f\x10\x11"), "In", "", false },
        { "one byte per character", fileBytes ("Ger\xe4t\x0fOut\x10\x11"), juce::String::fromUTF8 ("Ger\xc3\xa4t"), "Out", false },
    };

    for (const auto& c : cases)
    {
        // A fresh chooser for each case, so nothing read earlier carries over.
        choice = std::make_unique<MidiPortChoice> (*ports, dataFolder, nullptr);
        writeFile (c.file);
        choice->loadOrSavePortsFile (0);

        EXPECT_EQ (choice->getSavedPortNames()[0], c.input) << c.what;
        EXPECT_EQ (choice->getSavedPortNames()[1], c.output) << c.what;
        EXPECT_EQ (choice->getSavedPortNames()[2], "NONE") << c.what;
        EXPECT_EQ (readFile() == noneFile, c.rewritten) << c.what;
    }
}

// findInputPort returns 0 for names under three characters and for a case mismatch, and it
// searches only inputs, so an input name looked up as an output gives 0. A saved name of AB
// therefore never opens the input.
TEST_F (PortChoice, ShortNamesNeverMatch)
{
    layer.addDevice (true, "AB", "in-ab");
    layer.addDevice (true, "ABC", "in-abc");

    EXPECT_EQ (choice->findInputPort ("AB"), 0);
    EXPECT_EQ (choice->findInputPort ("ABC"), 3);
    EXPECT_EQ (choice->findInputPort ("abc"), 0);
    EXPECT_EQ (choice->findInputPort ("NV8 SE In"), 1);
    EXPECT_EQ (choice->findOutputPort ("NV8 SE In"), 0);

    writeFile (fileBytes ("AB\x0f" "AB\x10NONE\x11"));
    choice->openSavedPorts();
    EXPECT_FALSE (ports->isInputOpen());
}

// Choosing 0 closes the output, stops sends and is saved as NONE.
TEST_F (PortChoice, ChoosingNoneClosesTheOutput)
{
    choice->openSavedPorts();
    choice->selectOutputPort (1);
    ASSERT_TRUE (ports->isOutputOpen());

    choice->selectOutputPort (0);
    EXPECT_FALSE (ports->isOutputOpen());
    EXPECT_FALSE (layer.isOpen (false, "out-1"));

    layer.clearRecords();
    ports->sendModWheel (1, 1);
    EXPECT_TRUE (layer.getRecords().empty());

    choice->loadOrSavePortsFile (1);
    EXPECT_EQ (readFile(), noneFile);
}

// An index past the list closes the input but keeps the saved name.
TEST_F (PortChoice, ChoosingBeyondTheListKeepsTheNameAndClosesThePort)
{
    choice->openSavedPorts();
    choice->selectInputPort (1);
    ASSERT_TRUE (ports->isInputOpen());

    choice->selectInputPort (5);
    EXPECT_EQ (choice->getSavedPortNames()[0], "NV8 SE In");
    EXPECT_FALSE (ports->isInputOpen());
    EXPECT_EQ (ports->getSelectedInput(), -1);
    EXPECT_FALSE (layer.isOpen (true, "in-1"));
}

// The 12 bytes are In, Out and NONE, each followed by 0x0F, 0x10 and 0x11 in turn.
TEST (PortsFileFormat, EncodesThreeItemsWithTheirMarkers)
{
    const auto bytes = PortsFile::encode ({ "In", "Out", "NONE" });
    EXPECT_EQ (bytes, juce::MemoryBlock ("In\x0fOut\x10NONE\x11", 12));
}
