/*
 * Tests the parameter-table window opened from the program page for a channel. Its grid shows one
 * row per table entry of the channel's program. The tests write table bytes through the channel's
 * program edit object and re-parse its lists so the grid sees them. Then they press cells, drive
 * the value editor, and check the record bytes, cell texts and controller messages the instrument
 * heard. The same window object is reused when another channel asks for it.
 */
#include "arrangements/TransferFixture.h"
#include "arrangements/VinfoPclass.h"
#include "model/VirtualParameterTable.h"
#include "model/EditorEvent.h"
#include "support/ModelFixtures.h"
#include "support/OpenMenus.h"

namespace
{
    /** The table window opened from the program page's PARAMETERS for a channel that holds
        factory program 1 (41 table entries). */
    struct TableWindow  : public TransferFixture
    {
        static constexpr int channel = 3;

        VinfoPclass& openWindow()
        {
            // The program-select event for the channel makes the main component show its info
            // panel, the table window.
            main().prgSelEvent (EditorEvent::make (16, 0, 11, channel, 0));
            auto* window = main().getInfoPanel();
            EXPECT_NE (window, nullptr);
            EXPECT_TRUE (main().isInfoShown());
            return *window;
        }

        ObjProgramEditClass& edit()     { return *engine().getModel().getProgramEdit (channel); }

        /** Gives a channel a program whose table has count entries, entry k holding value k % 100. */
        void giveTable (int forChannel, int count)
        {
            // The program's entries alternate between descriptions 1 and 2, and entry k's value
            // byte is k % 100.
            RecordBuilders::ProgramSpec p;
            p.name = "Table " + std::to_string (count);
            p.descriptions = { { 1, -1, "Cutoff" }, { 2, -1, "Drive" } };

            for (int k = 0; k < count; ++k)
                p.table.push_back ({ 0, 1 + k % 2, k % 100, 20 });

            auto& e = *engine().getModel().getProgramEdit (forChannel);
            e.setProgramRecord (ModelFixtures::toBlock (RecordBuilders::makeProgramRecord (p)));
            e.withProgramRecord ([&e] (const juce::MemoryBlock& r)
            {
                // The control lists are parsed from the new record's table, so the grid sees the
                // new entry count.
                e.getControlLists().parseByteQuadList (VirtualParameterTable::extractVptBlock (r));
            });
            ASSERT_EQ (e.getVptEntryCount(), count);
        }

        int tableByte (int offset)
        {
            const auto record = edit().getProgramRecord();
            // Read as a signed byte, so an entry value of -1 comes back as -1. The offset is
            // counted from the table block's start; row r's fields sit at 4r + 4 to 4r + 7.
            return (int) (juce::int8) record[(size_t) (VirtualParameterTable::getVptBlockStart (record) + offset)];
        }

        /** Sets an entry byte as if the program had it, lists included. */
        void setEntryByte (int offset, int value)
        {
            ASSERT_TRUE (edit().setVptByte (offset, value));
            // Without this re-parse the lists, and so the grid's texts, would keep the old byte.
            edit().getControlLists().parseByteQuadList (
                edit().withProgramRecord ([] (const juce::MemoryBlock& r) { return VirtualParameterTable::extractVptBlock (r); }));
        }

        void pressCell (VinfoPclass& window, int row, int column)
        {
            auto& grid = window.getGrid();
            // The press lands 10 pixels into the cell: the column start gives x, and the row's
            // place below the first visible row times the 36-pixel row height gives y.
            grid.pressAt (vptGrid::getColumnStart (column) + 10, (row - grid.getFirstVisibleRow()) * 36 + 10, false);
            grid.release();
        }

        /** (controller, data) of every controller message the instrument heard on the channel. */
        std::vector<std::pair<int, int>> controllersHeard() const
        {
            std::vector<std::pair<int, int>> result;

            // Only 3-byte controller messages on this channel's status byte are kept.
            for (auto& m : instrument.getReceived())
                if (m.getSize() == 3 && (juce::uint8) m[0] == 0xB0 + channel)
                    result.push_back ({ (juce::uint8) m[1], (juce::uint8) m[2] });

            return result;
        }
    };
}

TEST_F (TableWindow, ShowsOneRowPerEntryWithItsTexts)
{
    auto& window = openWindow();
    auto& grid = window.getGrid();

    EXPECT_EQ (window.getChannel(), channel);
    EXPECT_EQ (grid.getRowCount(), 41);
    EXPECT_EQ (grid.getRowCount(), edit().getVptEntryCount());

    setEntryByte (2 * 4 + 4, 7);      // sub system
    setEntryByte (2 * 4 + 6, -1);     // entry value
    setEntryByte (2 * 4 + 7, 1);      // MIDI CC
    setEntryByte (3 * 4 + 4, 13);
    setEntryByte (3 * 4 + 6, 5);

    // Sub system 7 shows as "Layer Insert 3", MIDI CC 1 as "MOD WHEEL" and "# 1", and value -1 as
    // "---".
    EXPECT_EQ (grid.cellText (2, 2), "Layer Insert 3");
    EXPECT_EQ (grid.cellText (2, 3), "MOD WHEEL");
    EXPECT_EQ (grid.cellText (2, 4), "# 1");
    EXPECT_EQ (grid.cellText (2, 5), "---");
    EXPECT_EQ (grid.cellText (3, 2), "");
    EXPECT_EQ (grid.cellText (3, 5), "5");
    // Row 41 is past the last of 41 rows, so it has no text.
    EXPECT_EQ (grid.cellText (41, 0), "");
    EXPECT_FALSE (grid.cellText (0, 1).isEmpty());

    // EDIT and WRITE stay hidden.
    EXPECT_FALSE (window.getButton (0).isVisible());
    EXPECT_FALSE (window.getButton (1).isVisible());
}

TEST_F (TableWindow, AWheelStepOnAnEntryValueWritesAndSendsTheNextValue)
{
    setEntryByte (4 * 4 + 6, 50);
    auto& window = openWindow();
    auto& valueEditor = window.getValueEditor();

    pressCell (window, 4, 5);
    ASSERT_TRUE (runUntil ([&] { return valueEditor.getName() == "Entry Value"; }));

    // The editor opens at the entry's present value.
    EXPECT_EQ (valueEditor.getValue(), 50);
    EXPECT_EQ (valueEditor.getMinimum(), -1);
    EXPECT_EQ (valueEditor.getMaximum(), 127);
    instrument.clearReceived();

    // One wheel step raises 50 to 51, which is written to the table and sent to the instrument.
    valueEditor.wheel (1.0f);
    ASSERT_TRUE (runUntil ([&] { return tableByte (4 * 4 + 6) == 51; }));

    EXPECT_EQ (window.getGrid().cellText (4, 5), "51");
    render ("ParameterTable");
    // The last two controllers carry 51 + 8192 = 8243 split in 7-bit halves: 8243 / 128 = 64 and
    // 8243 % 128 = 51.
    const std::vector<std::pair<int, int>> expected { { 110, 1 }, { 111, 0 }, { 112, 9 }, { 113, 4 }, { 114, 1 },
                                                      { 118, (51 + 8192) / 128 }, { 119, (51 + 8192) % 128 } };
    EXPECT_EQ (controllersHeard(), expected);
}

TEST_F (TableWindow, AMenuPickOnAMidiCcWritesTheEntryAndSendsNothing)
{
    setEntryByte (6 * 4 + 7, 20);
    auto& window = openWindow();
    auto& valueEditor = window.getValueEditor();

    pressCell (window, 6, 4);
    ASSERT_TRUE (runUntil ([&] { return valueEditor.getName() == "MIDI CC"; }));
    EXPECT_EQ (valueEditor.getValue(), 20);
    instrument.clearReceived();

    valueEditor.pressAt (10, 10);
    valueEditor.releaseAt (10, 10);
    ASSERT_TRUE (OpenMenus::isShowing());
    // The menu item is found by the text the model gives value 74 in the editor's format.
    ASSERT_TRUE (OpenMenus::pick (engine().getModel().getValueText (valueEditor.getFormatId(), 74)));
    ASSERT_TRUE (runUntil ([&] { return tableByte (6 * 4 + 7) == 74; }));

    EXPECT_EQ (window.getGrid().cellText (6, 4), "# 74");
    // A MIDI CC pick changes only the table; nothing goes out.
    EXPECT_TRUE (controllersHeard().empty());
}

TEST_F (TableWindow, CloseReportsTheChannelsProgramAndTheOwnerHidesTheWindow)
{
    auto& window = openWindow();
    // Parameter channel * 16 + 11 is 59; its value 1200 is what the close event must carry.
    engine().setParameterValue (channel * 16 + 11, 1200, false, false);

    juce::Array<juce::int64> seen;
    WidgetInput::ChangeCounter counter (window);
    counter.onChange = [&] { seen.addArray (window.getEventQueue()); };

    // Button 2 closes the window, which queues one event for the owner.
    click (window.getButton (2));
    ASSERT_TRUE (runUntil ([&] { return ! main().isInfoShown(); }));

    ASSERT_EQ (seen.size(), 1);
    EXPECT_EQ (EditorEvent::getCode (seen[0]), 13);
    EXPECT_EQ (EditorEvent::getType (seen[0]), 11);
    EXPECT_EQ (EditorEvent::getChannel (seen[0]), channel);
    EXPECT_EQ (EditorEvent::getValue (seen[0]), 1200);
    EXPECT_FALSE (window.isVisible());

    // Opened again for another channel, the same window follows that channel.
    main().prgSelEvent (EditorEvent::make (16, 0, 11, 5, 0));
    EXPECT_EQ (main().getInfoPanel(), &window);
    EXPECT_EQ (window.getChannel(), 5);
    EXPECT_TRUE (window.isVisible());
}

TEST_F (TableWindow, AChannelWithAShorterTableIsNotShownScrolledPastItsEnd)
{
    // Channel 5 gets a 10-entry table, while channel 3 keeps its 41 entries.
    giveTable (5, 10);
    auto& window = openWindow();
    auto& grid = window.getGrid();
    // Row 26 is a valid top row for 41 rows but lies past the end of the 10-row table.
    grid.scrollTo (26);
    ASSERT_EQ (grid.getFirstVisibleRow(), 26);

    // The table window of channel 6: its ten rows from the top, and a press edits the row pressed.
    main().prgSelEvent (EditorEvent::make (16, 0, 11, 5, 0));
    EXPECT_EQ (window.getChannel(), 5);
    EXPECT_EQ (grid.getRowCount(), 10);
    EXPECT_EQ (grid.getFirstVisibleRow(), 0);
    EXPECT_EQ (grid.getScrollPosition(), 0);
    // Entry 3's value is 3 % 100 = 3.
    EXPECT_EQ (grid.cellText (grid.getFirstVisibleRow() + 3, 5), "3");

    pressCell (window, 3, 5);
    ASSERT_TRUE (runUntil ([&] { return window.getValueEditor().getName() == "Entry Value"; }));
    EXPECT_EQ (window.getValueEditor().getValue(), 3);
    render ("ParameterTableShortAfterLong");
}

TEST_F (TableWindow, RowsPast255AreEditedAsThemselves)
{
    // 300 entries: row 260's value is 260 % 100 = 60.
    giveTable (channel, 300);
    auto& window = openWindow();
    auto& grid = window.getGrid();
    ASSERT_EQ (grid.getRowCount(), 300);
    grid.scrollTo (255);

    pressCell (window, 260, 5);
    auto& valueEditor = window.getValueEditor();
    ASSERT_TRUE (runUntil ([&] { return valueEditor.getName() == "Entry Value"; }));
    EXPECT_EQ (valueEditor.getValue(), 60);

    valueEditor.wheel (1.0f);
    ASSERT_TRUE (runUntil ([&] { return tableByte (260 * 4 + 6) == 61; }));
    // Row 4 is the row 260 would hit if cut to eight bits (260 - 256 = 4), and its value stays 4.
    EXPECT_EQ (tableByte (4 * 4 + 6), 4) << "not row 260's low eight bits";
    EXPECT_EQ (grid.cellText (260, 5), "61");
    EXPECT_EQ (grid.cellText (4, 5), "4");
}
