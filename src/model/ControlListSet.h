#pragma once

#include <juce_core/juce_core.h>

/** The name of a controller number as the table window and the controller binding show it. */
juce::String getControllerSourceName (int number);

/** One channel's control lists: the description lists of its program and of its Insert, Aux 1
    and Aux 2 FX chains, and the program's virtual parameter table, each parsed from its block.

    Parsers read only inside the block they are given, whatever its counts and lengths say.
    Reading an element past a list's end gives 0 or the empty text.
*/
class ControlListSet
{
public:
    ControlListSet();

    /** One parsed description list. */
    struct DescriptionList
    {
        juce::Array<int> ids, values;
        juce::StringArray names;
        int count = 0;
        int listType = 0;

        int getId (int index) const            { return ids[index]; }
        int getValue (int index) const         { return values[index]; }
        juce::String getName (int index) const { return names[index]; }
    };

    enum Source
    {
        programSource = 0,
        insertChainSource,
        aux1ChainSource,
        aux2ChainSource,
        numSources
    };

    void parseNamedListSecond (const juce::MemoryBlock& block);   // the program's list
    void parseInsertChainList (const juce::MemoryBlock& block);
    void parseAux1ChainList (const juce::MemoryBlock& block);
    void parseNamedListFirst (const juce::MemoryBlock& block);    // the Aux 2 chain's list

    /** The virtual parameter table block: four signed bytes per entry. */
    void parseByteQuadList (const juce::MemoryBlock& block);

    /** Steps 1-4 of a channel's control rebuild: the program's description list (when it has at
        least 20 bytes) and then its table block (when that has at least 20 bytes), and each
        chain's list when it has at least 10 bytes; shorter blocks leave their lists as they were.
    */
    void parseChannelSources (const juce::MemoryBlock& programList,
                              const juce::MemoryBlock& programTable,
                              const juce::MemoryBlock& insertChainList,
                              const juce::MemoryBlock& aux1ChainList,
                              const juce::MemoryBlock& aux2ChainList);

    const DescriptionList& getDescriptionList (Source source) const noexcept;

    int getTableCount() const noexcept              { return tableCount; }
    int getTableType() const noexcept               { return tableType; }
    int getEntrySubSystem (int row) const           { return subSystems[row]; }
    int getEntryId (int row) const                  { return ids[row]; }
    int getEntryValue (int row) const               { return entryValues[row]; }
    int getEntryController (int row) const          { return controllers[row]; }

    /** The name of the virtual parameter of table entry row, looked up by its id in the
        program's list, then the Insert, Aux 1 and Aux 2 chain lists.
    */
    juce::String getNameForEntry (int row) const;

    /** Sub system name of table entry row ("Global" for a row past the list). */
    juce::String getEntrySlotName (int row) const;

    /** Controller name of table entry row; the entry's id stands in for controller 127. */
    juce::String getAssignedSourceName (int row) const;

    static juce::String getSubSystemName (int subSystem);

    static constexpr int initialListSize = 39;

private:
    void parseDescriptionList (DescriptionList& list, const juce::MemoryBlock& block);

    DescriptionList lists[numSources];
    juce::Array<int> subSystems, ids, entryValues, controllers;
    int tableCount = 0;
    int tableType = 0;

    JUCE_LEAK_DETECTOR (ControlListSet)
};
