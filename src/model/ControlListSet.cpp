/*
 * Parses one channel's control blocks into arrays that the constructor sizes to initialListSize
 * entries. Each parser overwrites entries from index 0 and grows an array only past its end, so
 * entries beyond a new count keep their earlier values. getNameForEntry ties the table to the
 * description lists by matching a row's id against their ids.
 */
#include "model/ControlListSet.h"

#include "model/BoundedByteReader.h"

namespace
{
    void setOrAdd (juce::Array<int>& list, int index, int value)
    {
        // Parsers fill indexes in order from 0, so an index at or past the size is exactly the
        // size, and adding appends at that index.
        if (index < list.size())
            list.set (index, value);
        else
            list.add (value);
    }

    void setOrAdd (juce::StringArray& list, int index, const juce::String& value)
    {
        if (index < list.size())
            list.set (index, value);
        else
            list.add (value);
    }
}

juce::String getControllerSourceName (int number)
{
    switch (number)
    {
        case 1:   return "MOD WHEEL";
        case 2:   return "BREATH";
        case 3:   return "KNOB 4";
        case 9:   return "KNOB 4";
        case 11:  return "CC PEDAL";
        case 14:  return "KNOB 1";
        case 17:  return "KNOB 2";
        case 18:  return "KNOB 3";
        case 24:  return "SLIDER 1";
        case 25:  return "SLIDER 2";
        case 26:  return "SLIDER 3";
        case 27:  return "SLIDER 4";
        case 28:  return "SLIDER 5";
        case 29:  return "VARIATION";
        case 64:  return "SW.PEDAL 1";
        case 66:  return "SW.PEDAL 2";
        case 67:  return "SW.PEDAL 3";
        case 69:  return "Switch 4";
        case 85:  return "SWITCH 1";
        case 86:  return "SWITCH 2";
        case 87:  return "SWITCH 3";
        case 89:  return "SWITCH 4";
        case 90:  return "SWITCH 5";
        case 128: return "Description";
        default:  break;
    }

    // For numbers with no case, a negative number gives NONE, 0 to 127 gives "CONTROLLER #7" style
    // text, and anything above 127 gives "CC# n".
    if (number < 0)
        return "NONE";

    if (number <= 127)
        return "CONTROLLER #" + juce::String (number);

    return "CC# " + juce::String (number);
}

ControlListSet::ControlListSet()
{
    for (auto& list : lists)
    {
        list.ids.insertMultiple (0, 0, initialListSize);
        list.values.insertMultiple (0, 0, initialListSize);

        for (int i = 0; i < initialListSize; ++i)
            list.names.add ({});
    }

    for (auto* table : { &subSystems, &ids, &entryValues, &controllers })
        table->insertMultiple (0, 0, initialListSize);
}

void ControlListSet::parseDescriptionList (DescriptionList& list, const juce::MemoryBlock& block)
{
    // The count is cleared first, so a rejected block leaves the list empty while its listType
    // keeps its old value.
    list.count = 0;

    if (block.getSize() < 20)
        return;

    const BoundedByteReader r (block);
    list.listType = r.word (0);
    const auto declared = r.word (2);
    // Entries follow a 4-byte header holding the type and the declared count. Each entry has an
    // 8-byte head with its id at +2, its value at +4 and the name length at +6, followed by the
    // name bytes.
    juce::int64 e = 4;
    int parsed = 0;

    // Stops at the declared count, or when a full entry head would pass the block's end, whichever
    // comes first.
    while (parsed < declared && r.contains (e, 8))
    {
        const auto value = r.word (e + 4);
        const auto length = r.word (e + 6);

        // A leading control byte is not part of the name.
        auto nameStart = e + 8;
        // signedByte makes bytes 128 to 255 negative, so those are skipped too, along with 0 to
        // 14.
        if (r.signedByte (nameStart) < 15)
            ++nameStart;

        juce::String name;
        // Reads length bytes from nameStart, stopping at the block's end, and keeps only bytes 1
        // to 127 as characters.
        for (juce::int64 p = nameStart; p < nameStart + length && r.contains (p); ++p)
            if (const auto b = r.byte (p); b >= 1 && b <= 127)
                name += juce::String::charToString ((juce::juce_wchar) b);

        setOrAdd (list.ids, parsed, r.word (e + 2));
        // A value above 127 is stored as -1, so 200 becomes -1.
        setOrAdd (list.values, parsed, value > 127 ? -1 : value);
        setOrAdd (list.names, parsed, name);

        ++parsed;
        e += 8 + length;
    }

    list.count = parsed;

    // Blanks the names left over from a longer previous list, up to the initial size; their ids
    // and values stay as they were.
    for (int i = parsed; i < initialListSize; ++i)
        list.names.set (i, {});
}

void ControlListSet::parseNamedListSecond (const juce::MemoryBlock& block)  { parseDescriptionList (lists[programSource], block); }
void ControlListSet::parseInsertChainList (const juce::MemoryBlock& block)  { parseDescriptionList (lists[insertChainSource], block); }
void ControlListSet::parseAux1ChainList (const juce::MemoryBlock& block)    { parseDescriptionList (lists[aux1ChainSource], block); }
void ControlListSet::parseNamedListFirst (const juce::MemoryBlock& block)   { parseDescriptionList (lists[aux2ChainSource], block); }

void ControlListSet::parseByteQuadList (const juce::MemoryBlock& block)
{
    tableCount = 0;

    if (block.getSize() < 6)
        return;

    const BoundedByteReader r (block);
    tableType = r.word (0);
    const auto declared = r.word (2);
    int parsed = 0;

    // Each entry is four signed bytes from offset 4. A declared count of 3 in a 12-byte block
    // parses 2 entries, because the third would need bytes 12 to 15.
    for (; parsed < declared && r.contains (4 + 4 * parsed, 4); ++parsed)
    {
        const auto e = 4 + 4 * parsed;
        setOrAdd (subSystems, parsed, r.signedByte (e));
        setOrAdd (ids, parsed, r.signedByte (e + 1));
        setOrAdd (entryValues, parsed, r.signedByte (e + 2));
        setOrAdd (controllers, parsed, r.signedByte (e + 3));
    }

    tableCount = parsed;
}

void ControlListSet::parseChannelSources (const juce::MemoryBlock& programList,
                                          const juce::MemoryBlock& programTable,
                                          const juce::MemoryBlock& insertChainList,
                                          const juce::MemoryBlock& aux1ChainList,
                                          const juce::MemoryBlock& aux2ChainList)
{
    if (programList.getSize() >= 20)
    {
        parseNamedListSecond (programList);

        // The table is parsed only when the program list was, so a short program list skips both.
        if (programTable.getSize() >= 20)
            parseByteQuadList (programTable);
    }

    // A chain block of 10 to 19 bytes still reaches parseDescriptionList, which then sets that
    // list's count to 0.
    if (insertChainList.getSize() >= 10)
        parseInsertChainList (insertChainList);

    if (aux1ChainList.getSize() >= 10)
        parseAux1ChainList (aux1ChainList);

    if (aux2ChainList.getSize() >= 10)
        parseNamedListFirst (aux2ChainList);
}

const ControlListSet::DescriptionList& ControlListSet::getDescriptionList (Source source) const noexcept
{
    // Sources out of range are clamped, so numSources reads the Aux 2 list and a negative source
    // reads the program list.
    return lists[juce::jlimit (0, (int) numSources - 1, (int) source)];
}

juce::String ControlListSet::getNameForEntry (int row) const
{
    if (tableCount <= 0)
        return {};

    // A row past the table reads id 0, which then matches any list entry whose id is 0.
    const auto id = ids[row];

    for (auto& list : lists)
        for (int i = 0; i < list.count; ++i)
            if (list.ids[i] == id)
                return list.names[i];

    return {};
}

juce::String ControlListSet::getSubSystemName (int subSystem)
{
    switch (subSystem)
    {
        case 0:  return "Global";
        case 1:  return "Synth";
        case 2:  return "Aux 1";
        case 3:  return "Aux 2";
        case 4:  return "Prg Insert";
        default: break;
    }

    // Sub systems 5 to 12 become Layer Insert 1 to 8, so 7 gives "Layer Insert 3".
    if (subSystem >= 5 && subSystem <= 12)
        return "Layer Insert " + juce::String (subSystem - 4);

    return {};
}

juce::String ControlListSet::getEntrySlotName (int row) const
{
    return getSubSystemName (subSystems[row]);
}

juce::String ControlListSet::getAssignedSourceName (int row) const
{
    auto c = controllers[row];

    // Controllers are signed bytes, so only 127 passes this test and is replaced by the entry's
    // id.
    if (c > 126)
        c = ids[row];

    return getControllerSourceName (c);
}
