#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/** Builders of bank images and of program, FX-chain and setup records, in the instrument's
    byte layouts. Shared by the factory-bank generator and the tests; plain C++ only.
*/
namespace RecordBuilders
{
    using Bytes = std::vector<std::uint8_t>;

    //==============================================================================
    /** Writes a bank image slot by slot: the bank open marker, then every slot from 1 upward
        with its markers around its record, then the bank close marker.
    */
    class BankImageWriter
    {
    public:
        explicit BankImageWriter (int typeCode);

        /** Adds the next slot; an empty record makes an empty slot. */
        void addSlot (const Bytes& record);
        void addEmptySlots (int count);
        int getSlotsWritten() const noexcept       { return slotsWritten; }

        /** Appends the bank close marker and hands out the image. */
        Bytes finish();

    private:
        void append (const std::string& text);

        int typeCode;
        int slotsWritten = 0;
        Bytes image;
    };

    /** A whole image: slot n + 1 holds records[n] (empty records make empty slots). */
    Bytes makeBankImage (int typeCode, const std::vector<Bytes>& records);

    /** Finds text in bytes; -1 when it is not there. */
    long findText (const Bytes& bytes, const std::string& text, std::size_t from = 0);

    //==============================================================================
    void putText (Bytes& b, std::size_t position, const std::string& text);
    void putWord (Bytes& b, std::size_t position, int value);    // big-endian 16-bit
    void putLong (Bytes& b, std::size_t position, std::uint32_t value);
    std::string padName (const std::string& name, std::size_t length = 20);

    //==============================================================================
    /** One entry of a named description list: a virtual parameter id, a default value
        (-1 for none) and a name.
    */
    struct Description
    {
        int id = 0;
        int defaultValue = -1;
        std::string name;
    };

    /** One entry of a virtual parameter table. */
    struct TableEntry
    {
        int subSystem = 0;
        int id = 0;
        int value = -1;
        int controller = 0;
    };

    /** A named list: type 258, the count, and each entry with its zero-terminated name. */
    Bytes makeDescriptionList (const std::vector<Description>& entries);

    /** A virtual parameter table block: type 3, the count, four bytes per entry. */
    Bytes makeVptBlock (const std::vector<TableEntry>& entries);

    //==============================================================================
    struct ProgramSpec
    {
        std::string name;
        int category = 1;
        int subcategory = 0;
        int layers = 1;                 // 1 to 32
        bool organ = false;             // engine byte 'x'
        int level = 0;                  // signed
        int pan = 64;
        int insertChain = 0, aux1Chain = 0, aux2Chain = 0;
        int aux1Send = 0, aux2Send = 0;
        std::string keywords;
        std::vector<Description> descriptions;
        std::vector<TableEntry> table;
        int trailerBytes = 0;           // bytes carried after the table
    };

    /** Start of the block after the layers for a layer count. */
    int programListBase (int layers);

    Bytes makeProgramRecord (const ProgramSpec& spec);

    //==============================================================================
    struct EffectSpec
    {
        int typeId = 1;
        int words = 8;                  // effect data words
    };

    struct FxChainSpec
    {
        std::string name;
        std::vector<EffectSpec> effects;        // up to eight fit the header window
        std::vector<Description> descriptions;
    };

    /** Chain header at 26 + 4 x effects, the effect count at header + 349, then the effects
        and the named list.
    */
    Bytes makeFxChainRecord (const FxChainSpec& spec);

    //==============================================================================
    struct ZoneSpec
    {
        int program = 1;                    // program slot, the word at the zone trailer
        int status = 2;                     // 2 plays, 1 is off
        int lowKey = 0, highKey = 127;
        int channel = 0;
        int level = 100;
        int tempo = 120;
        int listOneCount = 28;
        int listTwoCount = 46;
    };

    struct SetupSpec
    {
        std::string name;
        int tempo = 120;
        std::vector<ZoneSpec> zones;            // at most 16
        int trailerBytes = 0;
    };

    /** One zone's bytes, walkable by the multi's zone walk. */
    Bytes makeZone (const ZoneSpec& spec);
    Bytes makeSetupRecord (const SetupSpec& spec);
}
