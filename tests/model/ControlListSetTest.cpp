/*
 * Checks ControlListSet, which parses big-endian blocks into description lists and into a table
 * whose rows hold a subsystem, a list id, a value and a controller byte. It answers questions
 * about each row by looking the id up in those lists. The helpers build both block layouts. The
 * tests cover the fixed name tables, cleaning of stored names, the order in which lists are
 * searched, bounds on declared counts and lengths, growth past 39 entries, and channel rebuilds
 * that keep old lists when a block is too short.
 */
#include "model/ControlListSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    struct Entry
    {
        int id;
        int value;
        std::vector<juce::uint8> name;
    };

    // Appends a terminating zero unless terminated is false, which lets a test store a name with
    // no terminator.
    std::vector<juce::uint8> nameBytes (const char* text, bool terminated = true)
    {
        std::vector<juce::uint8> bytes (text, text + std::strlen (text));

        if (terminated)
            bytes.push_back (0);

        return bytes;
    }

    // Writes a 16-bit word high byte first: 258 becomes 0x01, 0x02.
    void appendWord (std::vector<juce::uint8>& bytes, int value)
    {
        bytes.push_back ((juce::uint8) ((value >> 8) & 0xff));
        bytes.push_back ((juce::uint8) (value & 0xff));
    }

    // List layout: type word 258, a count word, then for each entry a zero word, the id, the value
    // and the name length, followed by the name bytes, so each entry takes 8 bytes plus its name.
    // declaredCount lets a test claim more entries than it writes.
    juce::MemoryBlock makeList (const std::vector<Entry>& entries, int declaredCount = -1)
    {
        std::vector<juce::uint8> bytes;
        appendWord (bytes, 258);
        appendWord (bytes, declaredCount >= 0 ? declaredCount : (int) entries.size());

        for (auto& e : entries)
        {
            appendWord (bytes, 0);
            appendWord (bytes, e.id);
            appendWord (bytes, e.value);
            appendWord (bytes, (int) e.name.size());
            bytes.insert (bytes.end(), e.name.begin(), e.name.end());
        }

        return { bytes.data(), bytes.size() };
    }

    // Table layout: type word 3, a count word, then four single bytes per row (subsystem, id,
    // value, controller), each masked to 8 bits, so -1 is stored as 0xff.
    juce::MemoryBlock makeTable (const std::vector<std::array<int, 4>>& entries, int declaredCount = -1)
    {
        std::vector<juce::uint8> bytes;
        appendWord (bytes, 3);
        appendWord (bytes, declaredCount >= 0 ? declaredCount : (int) entries.size());

        for (auto& e : entries)
            for (auto v : e)
                bytes.push_back ((juce::uint8) (v & 0xff));

        return { bytes.data(), bytes.size() };
    }
}

TEST (ControlListSet, ControllerSourceNames)
{
    struct Case { int number; const char* name; };
    // Named controller numbers map to panel labels. Other numbers from 0 to 127 fall back to
    // "CONTROLLER #n", 128 reads "Description", numbers above 128 read "CC# n" and negatives read
    // "NONE".
    const Case cases[] = {
        { 1, "MOD WHEEL" }, { 2, "BREATH" }, { 3, "KNOB 4" }, { 9, "KNOB 4" }, { 11, "CC PEDAL" },
        { 14, "KNOB 1" }, { 17, "KNOB 2" }, { 18, "KNOB 3" }, { 24, "SLIDER 1" }, { 28, "SLIDER 5" },
        { 29, "VARIATION" }, { 64, "SW.PEDAL 1" }, { 66, "SW.PEDAL 2" }, { 67, "SW.PEDAL 3" },
        { 69, "Switch 4" }, { 85, "SWITCH 1" }, { 87, "SWITCH 3" }, { 89, "SWITCH 4" }, { 90, "SWITCH 5" },
        { 128, "Description" }, { 0, "CONTROLLER #0" }, { 74, "CONTROLLER #74" }, { 127, "CONTROLLER #127" },
        { 129, "CC# 129" }, { 200, "CC# 200" }, { -1, "NONE" }, { -5, "NONE" },
    };

    for (auto& c : cases)
        EXPECT_EQ (getControllerSourceName (c.number), c.name) << c.number;
}

TEST (ControlListSet, SubSystemNames)
{
    struct Case { int subSystem; const char* name; };
    // Subsystems 5 to 12 are layer inserts 1 to 8; anything outside 0 to 12 has no name.
    const Case cases[] = { { 0, "Global" }, { 1, "Synth" }, { 2, "Aux 1" }, { 3, "Aux 2" }, { 4, "Prg Insert" },
                           { 5, "Layer Insert 1" }, { 12, "Layer Insert 8" }, { 13, "" }, { -1, "" } };

    for (auto& c : cases)
        EXPECT_EQ (ControlListSet::getSubSystemName (c.subSystem), c.name) << c.subSystem;
}

TEST (ControlListSet, ParsesNamesValuesAndIds)
{
    ControlListSet set;
    std::vector<juce::uint8> controlLed { 0x05, 'L', 'e', 'v', 'e', 'l', 0 };
    std::vector<juce::uint8> highBytes { 'A', 0xe9, 'B', 0 };

    // parseNamedListSecond fills the programSource list. The values show that only 0 to 127 are
    // kept: 128 and 65535 both read as -1.
    set.parseNamedListSecond (makeList ({ { 7, 127, nameBytes ("Wet/Dry") },
                                          { 8, 128, controlLed },
                                          { 9, 65535, highBytes } }));

    const auto& list = set.getDescriptionList (ControlListSet::programSource);
    EXPECT_EQ (list.count, 3);
    EXPECT_EQ (list.listType, 258);
    EXPECT_EQ (list.getId (1), 8);
    EXPECT_EQ (list.getValue (0), 127);
    EXPECT_EQ (list.getValue (1), -1);
    EXPECT_EQ (list.getValue (2), -1);
    EXPECT_EQ (list.getName (0), "Wet/Dry");
    EXPECT_EQ (list.getName (1), "Level");    // leading control byte skipped
    EXPECT_EQ (list.getName (2), "AB");       // bytes above 127 skipped
    // Indexes past the count give an empty name and an id of 0 instead of failing.
    EXPECT_EQ (list.getName (3), "");
    EXPECT_EQ (list.getId (500), 0);
}

TEST (ControlListSet, NameLookupSearchesProgramThenChainsInOrder)
{
    ControlListSet set;
    // The ids overlap on purpose: 2 is in the program and insert lists, 3 in insert and Aux 1, and
    // 4 in Aux 1 and in the list from parseNamedListFirst, so each row shows which list wins.
    set.parseNamedListSecond (makeList ({ { 1, 0, nameBytes ("Prog One") }, { 2, 0, nameBytes ("Prog Two") } }));
    set.parseInsertChainList (makeList ({ { 2, 0, nameBytes ("Insert Two") }, { 3, 0, nameBytes ("Insert Three") } }));
    set.parseAux1ChainList (makeList ({ { 4, 0, nameBytes ("Aux1 Four") }, { 3, 0, nameBytes ("Aux1 Three") } }));
    set.parseNamedListFirst (makeList ({ { 5, 0, nameBytes ("Aux2 Five") }, { 4, 0, nameBytes ("Aux2 Four") } }));

    EXPECT_EQ (set.getNameForEntry (0), "");   // no table yet

    // Row 1 stores its value -1 as 0xff, which reads back as -1. Row 3's controller 0xff reads as
    // NONE. Row 4's id 66 is in no list, so its name is empty. Row 40 lies past the table and
    // reads like an all-zero row.
    set.parseByteQuadList (makeTable ({ { 1, 2, 10, 74 }, { 4, 3, -1, 127 }, { 2, 4, 0, 1 },
                                        { 3, 5, 0, -1 }, { 0, 66, 0, 75 } }));

    struct Case { int row; const char* name; const char* slot; const char* source; int value; };
    const Case cases[] = {
        { 0, "Prog Two", "Synth", "CONTROLLER #74", 10 },
        { 1, "Insert Three", "Prg Insert", "KNOB 4", -1 },    // controller 127 shows the id's name
        { 2, "Aux1 Four", "Aux 1", "MOD WHEEL", 0 },
        { 3, "Aux2 Five", "Aux 2", "NONE", 0 },
        { 4, "", "Global", "CONTROLLER #75", 0 },
        { 40, "", "Global", "CONTROLLER #0", 0 },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (set.getNameForEntry (c.row), c.name) << c.row;
        EXPECT_EQ (set.getEntrySlotName (c.row), c.slot) << c.row;
        EXPECT_EQ (set.getAssignedSourceName (c.row), c.source) << c.row;
        EXPECT_EQ (set.getEntryValue (c.row), c.value) << c.row;
    }
}

TEST (ControlListSet, ParsersStayInsideTheirBlock)
{
    ControlListSet set;

    // Counts far beyond the bytes present.
    auto list = makeList ({ { 1, 0, nameBytes ("Alpha") }, { 2, 0, nameBytes ("Beta") } }, 60000);
    // Only the two written entries are parsed, because the count is bounded by the bytes that are
    // present.
    set.parseInsertChainList (list);
    EXPECT_EQ (set.getDescriptionList (ControlListSet::insertChainSource).count, 2);

    auto table = makeTable ({ { 1, 1, 0, 7 }, { 1, 2, 0, 8 }, { 1, 3, 0, 9 }, { 1, 4, 0, 10 } }, 65535);
    // Four rows take 16 bytes after the 4-byte header. Dropping 2 bytes leaves 14, so only 3 whole
    // rows fit.
    table.setSize (table.getSize() - 2);
    set.parseByteQuadList (table);
    EXPECT_EQ (set.getTableCount(), 3);

    // A name length past the block's end: the name is cut at the end.
    auto longName = makeList ({ { 1, 0, nameBytes ("Alpha") }, { 2, 0, nameBytes ("Gamma-Delta") } });
    // The offset is 4 + 14 + 6: the 4-byte header, the first entry (8 bytes plus "Alpha" and its
    // zero), then the high byte of the second entry's name-length word, which turns that length
    // into 0xff0c.
    static_cast<juce::uint8*> (longName.getData())[4 + 14 + 6] = 0xff;
    set.parseAux1ChainList (longName);
    const auto& aux1 = set.getDescriptionList (ControlListSet::aux1ChainSource);
    EXPECT_EQ (aux1.count, 2);
    EXPECT_EQ (aux1.getName (1), "Gamma-Delta");

    // Blocks under the minimum leave the list empty.
    set.parseAux1ChainList (juce::MemoryBlock (19, true));
    EXPECT_EQ (set.getDescriptionList (ControlListSet::aux1ChainSource).count, 0);
    set.parseByteQuadList (juce::MemoryBlock (5, true));
    EXPECT_EQ (set.getTableCount(), 0);
}

TEST (ControlListSet, ListsGrowPastTheirFirst39Elements)
{
    std::vector<Entry> entries;
    std::vector<std::array<int, 4>> table;

    // Entry i has id i + 1 and name "P" followed by i. Table row i points at id i + 1 with
    // controller i + 2, so row 45 names "P45" and row 49 has controller 51.
    for (int i = 0; i < 50; ++i)
    {
        entries.push_back ({ i + 1, i, nameBytes (("P" + std::to_string (i)).c_str()) });
        table.push_back ({ 1, i + 1, i, i + 2 });
    }

    ControlListSet set;
    set.parseNamedListSecond (makeList (entries));
    set.parseByteQuadList (makeTable (table));

    EXPECT_EQ (set.getTableCount(), 50);
    EXPECT_EQ (set.getNameForEntry (45), "P45");
    EXPECT_EQ (set.getEntryController (49), 51);

    // A shorter list afterwards: names past its count and below 39 are cleared.
    set.parseNamedListSecond (makeList ({ { 1, 0, nameBytes ("Only") }, { 2, 0, nameBytes ("Two") } }));
    const auto& list = set.getDescriptionList (ControlListSet::programSource);
    EXPECT_EQ (list.count, 2);
    EXPECT_EQ (list.getName (5), "");
    // Row 45 still points at id 46, which the new two-entry list no longer holds.
    EXPECT_EQ (set.getNameForEntry (45), "");
}

TEST (ControlListSet, ChannelRebuildKeepsListsOfShortBlocks)
{
    ControlListSet set;
    const auto programList = makeList ({ { 1, 0, nameBytes ("Brightness") }, { 2, 0, nameBytes ("Attack") } });
    const auto table = makeTable ({ { 1, 1, 0, 74 }, { 1, 2, 0, 73 }, { 4, 3, 0, 72 }, { 2, 4, 0, 71 } });
    const auto chain = makeList ({ { 3, 0, nameBytes (" Wet/Dry", false) } });

    // All three chain lists are the same unterminated " Wet/Dry" list. Row 2 (subsystem 4, id 3)
    // resolves to it, with its leading blank kept.
    set.parseChannelSources (programList, table, chain, chain, chain);
    EXPECT_EQ (set.getTableCount(), 4);
    EXPECT_EQ (set.getDescriptionList (ControlListSet::insertChainSource).count, 1);

    // An empty (4-byte) chain list leaves the previous chain's list; a short program list
    // leaves both the program list and the table.
    set.parseChannelSources (makeList ({ { 9, 0, nameBytes ("x") } }), makeTable ({}), makeList ({}), chain, chain);
    EXPECT_EQ (set.getTableCount(), 4);
    EXPECT_EQ (set.getNameForEntry (0), "Brightness");
    EXPECT_EQ (set.getNameForEntry (2), " Wet/Dry");
}
