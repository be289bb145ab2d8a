#pragma once

#include <string>

/** The instrument's object type codes and the marker texts that frame their records in a
    bank image. Plain C++ so that the factory-bank generator shares it with the plug-in.
*/
namespace ObjectType
{
    constexpr int intonationTable = 103;
    constexpr int song            = 112;
    constexpr int keyMap          = 133;
    constexpr int program         = 138;
    constexpr int algorithm       = 149;
    constexpr int fxPreset        = 151;
    constexpr int multi           = 155;
    constexpr int fxChain         = 156;
    constexpr int sample          = 158;
    constexpr int shiftPattern    = 163;
    constexpr int velocityPattern = 164;
    constexpr int arpeggiator     = 168;
}

struct ObjectTypeInfo
{
    int code;
    const char* kindText;      // nullptr where the type has no kind text
    const char* slotMarker;    // 10 characters, followed by the slot as four digits
    const char* innerOpen;     // 10 characters, or nullptr
    const char* innerClose;    // 10 characters, or nullptr
    int headerSize;            // bytes from the start of a slot's open marker to its record
    int indexedCount;          // slot count given at start-up, 0 when never loaded
};

/** Answers the table row of a type code, or nullptr for a code with no bank (151 and unknown). */
inline const ObjectTypeInfo* findObjectTypeInfo (int typeCode) noexcept
{
    static const ObjectTypeInfo types[] =
    {
        { 103, "Intonation Table",  "IntT*Dat*>", nullptr,      nullptr,      14, 0 },
        { 112, "Songs",             "Song*Dat*>", nullptr,      nullptr,      14, 0 },
        { 133, "Keymaps",           "KeyM*Dat*>", nullptr,      nullptr,      14, 0 },
        { 138, "Programs",          "Prog*Dat*>", "Prog_Dat*>", "<Prog_Dat*", 24, 8191 },
        { 149, "Algs",              "Alg**Data>", nullptr,      nullptr,      14, 0 },
        { 155, "Multi",             "Set**Dat*>", "Set*-Dat*>", "<Set*-Dat*", 24, 8191 },
        { 156, "FX Chains",         "FX***Data>", "FX*-*Data>", "<FX*-*Data", 24, 8192 },
        { 158, "Samples",           "Samp*Dat*>", nullptr,      nullptr,      14, 0 },
        { 163, "Shift Patterns",    "PatS*Dat*>", nullptr,      nullptr,      14, 0 },
        { 164, "Velocity Patterns", "PatV*Dat*>", nullptr,      nullptr,      14, 0 },
        { 168, nullptr,             "Arp *Dat*>", nullptr,      nullptr,      14, 0 },
    };

    for (auto& t : types)
        if (t.code == typeCode)
            return &t;

    return nullptr;
}

/** The kind text of a type as the transfer dialogs show it ("FX Presets" for 151). */
inline std::string getObjectKindText (int typeCode)
{
    if (typeCode == ObjectType::fxPreset)
        return "FX Presets";

    if (auto* t = findObjectTypeInfo (typeCode))
        return t->kindText != nullptr ? t->kindText : "";

    return {};
}

namespace BankMarkers
{
    /** Slot numbers are written as exactly four digits with leading zeros. */
    inline std::string slotDigits (int slot)
    {
        std::string digits = std::to_string (slot);

        while (digits.size() < 4)
            digits.insert (digits.begin(), '0');

        return digits.substr (0, 4);
    }

    inline std::string bankOpen (const ObjectTypeInfo& t)    { return std::string (t.slotMarker, 4) + "*Bank>"; }
    inline std::string bankClose (const ObjectTypeInfo& t)   { return "<" + bankOpen (t).substr (0, 9); }
    inline std::string slotOpen (const ObjectTypeInfo& t, int slot)  { return std::string (t.slotMarker, 10) + slotDigits (slot); }
    inline std::string slotClose (const ObjectTypeInfo& t, int slot) { return "<" + std::string (t.slotMarker, 9) + slotDigits (slot); }
}
