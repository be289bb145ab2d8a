/*
 * Tests the formatter that turns a format id and a raw parameter value into display text.
 * getValueText dispatches on ranges of the format id. Ids 100 to 399 go to three per-hundred
 * tables, and ids 2100 to 2901 go to object references, whose names come from a lookup keyed by
 * type code and number. getParameterText also takes the previous parameter's value as a bank. The
 * cases pin typical values, values outside each table and both ends of the int range.
 */
#include "model/ParDes.h"

#include "FixedObjectNames.h"

#include <gtest/gtest.h>

namespace
{
    // One expectation: the format id, the raw value and the exact text expected.
    struct FormatCase
    {
        int formatId, value;
        const char* expected;
    };

    template <typename Format, size_t numCases>
    void expectTexts (Format&& format, const FormatCase (&cases)[numCases])
    {
        // Every case goes through the same callable, and a mismatch prints its format id and
        // value.
        for (auto& c : cases)
            EXPECT_EQ (format (c.formatId, c.value).toStdString(), std::string (c.expected))
                << "format " << c.formatId << " value " << c.value;
    }

    // An empty name table, so object references find no names.
    const FixedObjectNames noNames;
}

TEST (ParDes, DispatchesByFormatRange)
{
    // Below 100 the value prints as a plain number, negatives included. Ids 600 to 743, 745 to 776
    // and 785 read empty. 744 counts banks from 1, so 31 reads "Bank 32". 777 names notes, with 61
    // as "C#4".
    const FormatCase cases[] =
    {
        { -3, 7, "7" }, { 0, 5, "5" }, { 99, -5, "-5" },
        { 100, 22, "22" }, { 107, -20, "L: 20" }, { 204, 20, "22 ct" }, { 311, -95, "-47.5 dB" },
        { 400, 0, "NONE" }, { 400, 1, "PROGRAM" }, { 400, 2, "MULTI" }, { 400, 3, "3" },
        { 401, 9, "9" }, { 499, -2, "-2" }, { 500, 1, "ON" }, { 516, 5, ".05" },
        { 600, 1, "" }, { 650, 5, "" }, { 650, -5, "" }, { 743, 1, "" },
        { 744, 0, "Bank 1" }, { 744, 31, "Bank 32" }, { 745, 1, "" }, { 776, 1, "" },
        { 777, 61, "C#4" }, { 777, -1, "-1" }, { 778, 0, "OFF" }, { 778, 2, "ON" },
        { 779, -1, "OFF" }, { 779, 0, "0" }, { 780, -2, "-2 ST" }, { 781, 5, "5 ct" },
        { 782, 50, "50%" }, { 783, -1, "NONE" }, { 783, 3, "3" }, { 784, -6, "-6 dB" },
        { 785, 1, "" }, { 2000, 1, "" }, { 2001, 4, "4 " }
    };

    expectTexts ([] (int f, int v) { return ParDes::getValueText (f, v, noNames); }, cases);
}

TEST (ParDes, FormatIds100to199)
{
    // Formats 118, 119 and 126 count dB from 96: 96 reads "0 dB", 120 reads "24 dB", 1 reads "-95
    // dB" and 90 reads "-6 dB". 118 shows 0 as "OFF", and 126 uses 0 and 1 for its units.
    const FormatCase cases[] =
    {
        { 100, 5, "5" }, { 103, 0, "1.0 Key/s" }, { 103, 22, "5.6 Key/s" }, { 104, 20, "22 ct" },
        { 105, 7, "Volume" }, { 106, 0, "Fixed" }, { 106, 1, "+MIDI" }, { 106, 22, "5.6 Key/s" },
        { 107, 0, "< 0 >" }, { 107, 20, "R: 20" }, { 107, -20, "L: 20" }, { 107, 64, "R: 64" },
        { 108, -96, "-96 dB" }, { 109, 0, "OFF" }, { 109, 1, "Vorn 1" }, { 109, 2, "Vorn 2" },
        { 109, 3, "3 dB" }, { 112, 5, "" }, { 117, 5, "" }, { 123, 5, "" }, { 124, 5, "" },
        { 125, 5, "" }, { 127, 5, "" }, { 113, 5, "5" }, { 116, 5, "5" },
        { 118, 0, "OFF" }, { 118, 96, "0 dB" }, { 119, 120, "24 dB" }, { 119, 1, "-95 dB" },
        { 120, 0, "Pre" }, { 120, 1, "Post" }, { 121, 0, "A" }, { 121, 2, "B" },
        { 122, 0, "OFF" }, { 122, 1, "ON" }, { 134, 1, "On" }, { 134, 0, "Off" },
        { 126, 0, "dB" }, { 126, 1, "%" }, { 126, 90, "-6 dB" },
        { 130, -1, "Current" }, { 130, 0, "Auto" }, { 130, 3, "Channel 3" },
        { 131, -1, "Switch" }, { 131, 0, "Arp" }, { 131, 1, "CC Sequencer" }, { 131, 2, "Note/Chords" },
        { 131, 3, "2" }, { 132, -1, "None" }, { 132, 0, "C -1" }, { 132, 11, "B -1" },
        { 132, 60, "C 4" }, { 132, 61, "C# 4" }, { 135, -1, "Per Note" }, { 135, 0, "Auto" },
        { 135, 4, "4" }, { 199, 5, "5" }
    };

    // Format 107 writes 0 as "< 0 >" and other values as L or R with their magnitude. Format 132
    // names notes from "C -1" at 0, one octave per 12 steps, so 60 reads "C 4".
    expectTexts (ParDes::formatIds100to199, cases);
}

TEST (ParDes, FormatIds200to299)
{
    const FormatCase cases[] =
    {
        { 200, 5, "5" }, { 201, 5, "5" }, { 202, 5, "" }, { 208, 5, "" }, { 263, 5, "" },
        { 264, 5, "5" }, { 299, 5, "5" },
        { 204, -20, "-20 ct" }, { 254, 0, "0 ct" }, { 259, 20, "22 ct" },
        { 206, 0, "OFF" }, { 260, 1, "ON" }, { 207, 12, "12 ST" }, { 255, -1, "-1 ST" },
        { 209, 1, "Mod Wheel" }, { 214, 128, "Pitch" }, { 243, -1, "NONE" }, { 249, 7, "Volume" },
        { 252, 3, "MIDI 3" }, { 215, 5, "5" }, { 220, 5, "5" }, { 241, 5, "5" }, { 262, 5, "5" },
        { 245, 3, "3 dB" }, { 256, -5, "-5 ct" }, { 261, 0, "Pre" }, { 261, 1, "Post" }
    };

    expectTexts (ParDes::formatIds200to299, cases);
}

TEST (ParDes, FormatIds300to399)
{
    const FormatCase cases[] =
    {
        { 300, 7, "7" }, { 316, 7, "7" }, { 374, 7, "7" }, { 399, 7, "7" },
        { 303, 0, "MASTER" }, { 303, 1, "MULTI" }, { 303, 5, "0.5 mS" },
        { 304, 0, "EQ=>Compressor" }, { 304, 1, "Compressor=>EQ" }, { 304, 150, "60 mS" },
        { 305, 0, "Master FX Enabled" }, { 305, 1, "Master FX Bypassed" }, { 305, 2, "0.2 mS" },
        { 306, 255, "230 mS" }, { 306, -1, "" }, { 307, 102, "144 mS" }, { 308, 0, "0.010" },
        { 309, 57, "440 Hz" }, { 310, 89, "INF" },
        { 311, -128, "OFF" }, { 311, -127, "-79.0 dB" }, { 311, -96, "-48.0 dB" }, { 311, -95, "-47.5 dB" },
        { 311, 0, "0.0 dB" }, { 311, 24, "12.0 dB" },
        { 312, 0, "OUT" }, { 312, 1, "IN" }, { 312, 2, "RIGHT" }, { 312, 3, "" },
        { 313, 0, "L+R" }, { 313, 1, "LEFT" }, { 313, 3, "" },
        { 314, 0, "(L + R) / 2" }, { 314, 2, "RIGHT" }, { 314, -1, "" },
        { 315, 0, "N" }, { 315, 1, "(Y)" }, { 315, 2, "Y" }, { 315, 3, "" },
        { 317, 0, "Auto" }, { 317, 2, "Sub" }, { 317, 3, "" },
        { 318, 0, "NO" }, { 318, 1, "YES" }, { 318, 7, "Volume" }, { 319, -1, "NONE" }, { 337, 181, "ChIntKey" },
        { 320, 0, "Zone Mutes " }, { 320, 1, "OG5 Control" }, { 320, 2, "Once" }, { 320, 3, "" },
        { 321, 0, "None" }, { 321, 1, "Forever" }, { 321, 2, "Once" }, { 321, 3, "" },
        { 324, 0, "Channel 1" }, { 324, 15, "Channel 16" },
        { 327, 0, "" }, { 327, 1, "Muted" }, { 327, 2, "Active" }, { 327, 3, "" }, { 327, 5, "Solo + Muted" },
        { 327, 6, "Solo" }, { 327, 7, "" },
        { 328, 0, "" }, { 328, 1, "LOCAL" }, { 328, 3, "MIDI+LOCAL" }, { 328, 6, "USB_MIDI MIDI" },
        { 328, 7, "USB_MIDI+MIDI+LOCAL" }, { 328, 8, "" },
        { 329, 0, "---" }, { 329, 4, "Q5411" }, { 329, 5, "" },
        { 330, -1, "NONE" }, { 330, 0, "0" }, { 331, -3, "-3 ST" },
        { 332, 0, "OFF" }, { 332, 2, "1 of 2" }, { 332, 12, "Constant" }, { 332, 13, "" },
        { 333, 50, "50%" }, { 366, 5, "5%" },
        { 336, 0, "" }, { 336, 1, "Linear" }, { 336, 9, "Rvrs Crossfade" }, { 336, 10, "" },
        { 338, 1, "" }, { 341, 1, "" }, { 342, 1, "" }, { 343, 1, "" }, { 367, 1, "" }, { 369, 1, "" },
        { 339, 0, "Absolute" }, { 339, 1, "Relative" }, { 339, 2, "Compress" }, { 339, 3, "Expand" },
        { 339, 9, "Rvrs Crossfade" }, { 339, 10, "10" }, { 339, -1, "NONE" }, { 339, -2, "PER KEY" },
        { 340, 0, "One Section" }, { 340, 1, "Three Sections" }, { 340, 2, "Compress" },
        { 344, 0, "OFF" }, { 344, 3, "Arp 3" },
        { 352, -1, "PROG" }, { 352, 2, "2 ST" }, { 353, -1, "PROG" }, { 353, 2, "2 ct" },
        { 354, -1, "NONE" }, { 354, 0, "0" },
        { 355, -1, "" }, { 355, 0, "First Available" }, { 355, 1, "Riff 1" }, { 355, 16, "Riff 16" },
        { 355, 17, "Main Seq." }, { 355, 18, "Arp 1" }, { 355, 33, "Arp 16" }, { 355, 34, "First Riff Avl" },
        { 355, 35, "First Arp Avl" }, { 355, 36, "" },
        { 356, 16, "1/16" },
        { 357, 0, "-----" }, { 357, 3, "DownBeat Wait" }, { 357, 10, "Stop Wait" }, { 357, 11, "" },
        { 358, -1, "ALL" }, { 358, 0, "1" }, { 359, 120, "120 bpm" },
        { 363, -1, "NONE" }, { 363, 60, "C4" }, { 364, -1, "PRG" }, { 364, 5, "5" }, { 365, 0, "OFF" },
        { 368, 0, "Internal" }, { 368, 1, "External" }, { 368, 2, "" },
        { 370, 0, "AUTO" }, { 370, 3, "3" },
        { 371, 0, "This Zone" }, { 371, 1, "All Zones" }, { 371, 2, "PRE" }, { 371, 3, "" },
        { 372, 0, "Start/Stop" }, { 372, 1, "One Shot" }, { 372, 2, "PRE" }, { 372, -1, "" },
        { 373, 0, "Parameter" }, { 373, 1, "Controller" }, { 373, 2, "PRE" },
        { 375, 0, "PRG" }, { 375, 1, "POST" }, { 375, 2, "PRE" }, { 375, 3, "" },
        { 376, 0, "None" }, { 376, 17, "1 MIDI" },
        { 377, 0, "Momentary" }, { 377, 1, "Linear" }, { 377, 2, "Compress" }, { 377, 10, "10" },
        { 378, 0, "Momentary" }, { 378, 1, "Toggled" }, { 378, -1, "NONE" }, { 378, 2, "2" },
        { 379, -3, "PER KEY" }, { 379, -2, "PER KEY" }, { 379, -1, "NONE" }, { 379, 0, "OFF" },
        { 379, 1, "ON" }, { 379, 2, "2" }, { 379, 5, "5" },
        { 380, 0, "EXTERNAL" }, { 380, -1, "MULTI" }, { 380, -2, "SEQUENCE" }, { 380, -3, "BPM" },
        { 380, 120, "BPM" },
        { 381, 1, "Mod Wheel" }, { 381, 255, "Soft Pd+ MW" },
        { 382, -2, "PER KEY" }, { 382, -1, "OFF" }, { 382, 0, "MIDI CC" }, { 382, 1, "Chord" }, { 382, 2, "2" },
        { 383, -1, "PER KEY" }, { 383, 0, "Both" }, { 383, 1, "Only SW" }, { 383, 2, "2" },
        { 384, -1, "PER KEY" }, { 384, 0, "AUTO" }, { 384, 3, "3" },
        { 385, 0, "Traditional" }, { 385, 1, "Fixed" }
    };

    // For 328, values 1 to 7 combine LOCAL, MIDI and USB_MIDI, while 0 and 8 read empty. 355
    // numbers riffs 1 to 16, then "Main Seq." at 17 and arps from 18, so 33 reads "Arp 16".
    expectTexts (ParDes::formatIds300to399, cases);
}

TEST (ParDes, ObjectReferencesReadBankNames)
{
    // Type codes: 138 programs, 156 FX chains, 112 songs, 163 shift patterns, 164 velocity
    // patterns, 103 intonation tables, 133 key maps, 155 setups, 168 arpeggiators.
    const FixedObjectNames names {
        { { 138, 3 }, "Grand" }, { { 156, 2 }, "Little Booth" }, { { 112, 1 }, "Song A" },
        { { 163, 1 }, "Shift A" }, { { 164, 1 }, "Vel A" }, { { 103, 1 }, "Int A" },
        { { 133, 1 }, "Map A" }, { { 155, 1 }, "Piano/AC Bass" }, { { 168, 1 }, "Arp One" },
        { { 168, 2 }, "Arp Two" }
    };

    // Each object type uses a pair of ids. The id ending in 00 puts the number before the name,
    // and the id ending in 01 gives the name alone, so an unnamed 5 reads "5 " or "". Zero and
    // negatives read "NONE", and 2900 shows 1 as "Edited Arp" instead of a name.
    const FormatCase cases[] =
    {
        { 2100, 0, "NONE" }, { 2100, -1, "NONE" }, { 2901, 0, "NONE" }, { 3000, -5, "NONE" },
        { 2100, 5, "5 " }, { 2101, 5, "" }, { 2100, 3, "3 Grand" }, { 2101, 3, "Grand" },
        { 2102, 3, "3 Grand" }, { 2200, 2, "2 Little Booth" }, { 2201, 2, "Little Booth" },
        { 2300, 1, "1 Song A" }, { 2301, 1, "Song A" }, { 2400, 1, "1 Shift A" }, { 2401, 1, "Shift A" },
        { 2500, 1, "1 Vel A" }, { 2501, 1, "Vel A" }, { 2600, 1, "1 Int A" }, { 2601, 1, "Int A" },
        { 2700, 1, "1 Map A" }, { 2701, 1, "Map A" }, { 2800, 1, "1 Piano/AC Bass" },
        { 2801, 1, "Piano/AC Bass" }, { 2900, 1, "Edited Arp" }, { 2900, 2, "2 Arp Two" },
        { 2901, 1, "Arp One" }, { 2901, 2, "Arp Two" },
        { 2103, 3, "3 " }, { 2202, 2, "2 " }, { 2001, 4, "4 " }, { 3000, 7, "7 " }
    };

    expectTexts ([&names] (int f, int v) { return ParDes::getObjectRefText (f, v, names); }, cases);
    // Both entry points must give the same text for every object reference.
    expectTexts ([&names] (int f, int v) { return ParDes::getValueText (f, v, names); }, cases);
}

TEST (ParDes, SurvivesTheEndsOfTheIntRange)
{
    const int extremes[] = { std::numeric_limits<int>::min(), std::numeric_limits<int>::max() };

    // Every format from -1 to 3001 is fed both int extremes and only has to return.
    for (int f = -1; f <= 3001; ++f)
        for (auto v : extremes)
            ParDes::getValueText (f, v, noNames);

    // The magnitude of the smallest int prints without overflow, and 744 likewise adds one to the
    // largest int.
    EXPECT_EQ (ParDes::getValueText (107, std::numeric_limits<int>::min(), noNames), "L: 2147483648");
    EXPECT_EQ (ParDes::getValueText (744, std::numeric_limits<int>::max(), noNames), "Bank 2147483648");
}

TEST (ParDes, HostTextOfAProgramNumberIncludesItsBank)
{
    const FixedObjectNames names { { { 138, 3 }, "Grand" }, { { 138, 131 }, "Strings" } };

    // Format 2102 adds 128 per bank from the previous parameter. Bank 1 with 3 gives 131, and bank
    // 31 with 127 gives 4095, which has no name. A value of 0 stays "NONE".
    EXPECT_EQ (ParDes::getParameterText (2102, 3, 0, names), "3 Grand");
    EXPECT_EQ (ParDes::getParameterText (2102, 3, 1, names), "131 Strings");
    EXPECT_EQ (ParDes::getParameterText (2102, 0, 0, names), "NONE");
    EXPECT_EQ (ParDes::getParameterText (2102, 127, 31, names), "4095 ");

    // only format 2102 looks at the parameter before
    EXPECT_EQ (ParDes::getParameterText (2100, 3, 1, names), "3 Grand");
    EXPECT_EQ (ParDes::getParameterText (744, 1, 9, names), "Bank 2");
    // A bank of the largest int pushes the sum past int. The text then reads the largest int
    // followed by the empty name.
    EXPECT_EQ (ParDes::getParameterText (2102, 1, std::numeric_limits<int>::max(), names),
               juce::String (std::numeric_limits<int>::max()) + " ");
}
