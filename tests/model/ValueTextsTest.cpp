/*
 * Table-driven checks of the value-to-text formatters. Each formatter is called on chosen values
 * and compared with the exact expected text. The values sit at segment edges, where the step size
 * changes, and just outside each range, where most formatters return empty text and some fall back
 * to digits.
 */
#include "model/ValueTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
    struct TextCase
    {
        int value;
        const char* expected;
    };

    // Every case is checked even after a failure, and the failing value is printed.
    void expectTexts (const std::function<juce::String (int)>& format, const std::vector<TextCase>& cases)
    {
        for (auto& c : cases)
            EXPECT_EQ (format (c.value).toStdString(), std::string (c.expected)) << "value " << c.value;
    }
}

TEST (ValueTexts, KeysPerSecondFollowTheirSegments)
{
    // From 0 to 20 the text steps by 0.2 from 1.0, and the same step carries below zero: -5 gives
    // 1.0 - 1.0 = 0.0. From 20 on, adding 39 multiplies the text by ten: 20 gives 5.0, 59 gives
    // 50.0, 98 gives 500.0. 128 is out of range.
    expectTexts (getKeysPerSecondText, {
        { 0, "1.0 Key/s" }, { 20, "5.0 Key/s" }, { 21, "5.3 Key/s" }, { 22, "5.6 Key/s" },
        { 23, "6.0 Key/s" }, { 31, "10.0 Key/s" }, { 32, "11.0 Key/s" }, { 47, "26.0 Key/s" },
        { 48, "28.0 Key/s" }, { 59, "50.0 Key/s" }, { 60, "53.0 Key/s" }, { 61, "56.0 Key/s" },
        { 62, "60.0 Key/s" }, { 70, "100.0 Key/s" }, { 71, "110.0 Key/s" }, { 86, "260.0 Key/s" },
        { 87, "280.0 Key/s" }, { 98, "500.0 Key/s" }, { 99, "530.0 Key/s" }, { 100, "560.0 Key/s" },
        { 101, "600.0 Key/s" }, { 109, "1000.0 Key/s" }, { 110, "1100.0 Key/s" }, { 125, "2600.0 Key/s" },
        { 126, "2800.0 Key/s" }, { 127, "3000.0 Key/s" }, { 128, "" },
        // the first segment has no lower end
        { -1, "0.8 Key/s" }, { -5, "0.0 Key/s" }
    });
}

TEST (ValueTexts, CentsAreNotMirrorImages)
{
    // Values 0 to 19 read as themselves. Above that the two signs diverge: 20 gives 22 but -20
    // gives -20, and -118 gives -5300 while -119 gives -5200. Positive text ends at 123, yet -124
    // still has one.
    expectTexts (getCentsText, {
        { -124, "-7700 ct" }, { -123, "-7200 ct" }, { -119, "-5200 ct" }, { -118, "-5300 ct" },
        { -117, "-5000 ct" }, { -77, "-1000 ct" }, { -76, "-950 ct" }, { -65, "-400 ct" },
        { -64, "-380 ct" }, { -55, "-200 ct" }, { -54, "-190 ct" }, { -45, "-100 ct" },
        { -44, "-95 ct" }, { -35, "-50 ct" }, { -34, "-48 ct" }, { -20, "-20 ct" }, { -19, "-19 ct" },
        { 0, "0 ct" }, { 19, "19 ct" }, { 20, "22 ct" }, { 34, "50 ct" }, { 35, "55 ct" },
        { 45, "105 ct" }, { 46, "110 ct" }, { 55, "200 ct" }, { 56, "220 ct" }, { 65, "400 ct" },
        { 66, "450 ct" }, { 77, "1000 ct" }, { 78, "1100 ct" }, { 117, "5000 ct" }, { 118, "5300 ct" },
        { 119, "5500 ct" }, { 121, "6500 ct" }, { 122, "6700 ct" }, { 123, "7200 ct" }, { 124, "" }
    });
}

TEST (ValueTexts, MillisecondTablesAreUnsigned)
{
    // Only 0-255 have text. 0-99 are tenths of a millisecond, 100-189 read value minus 90, and 255
    // reaches 230.
    expectTexts (getShortMillisecondsText, {
        { -1, "" }, { 0, "0 mS" }, { 5, "0.5 mS" }, { 11, "1.1 mS" }, { 99, "9.9 mS" }, { 100, "10 mS" },
        { 189, "99 mS" }, { 190, "100 mS" }, { 255, "230 mS" }, { 256, "" }
    });

    // 0-60 read as themselves. The text drops from 144 at 102 to 140 at 103, then climbs by 10
    // from 500 to 1000, by 50 to 2000 and by 100 to 3000.
    expectTexts (getMillisecondsText, {
        { -1, "" }, { 0, "0 mS" }, { 59, "59 mS" }, { 60, "60 mS" }, { 102, "144 mS" }, { 103, "140 mS" },
        { 174, "495 mS" }, { 175, "500 mS" }, { 224, "990 mS" }, { 225, "1000 mS" }, { 244, "1950 mS" },
        { 245, "2000 mS" }, { 255, "3000 mS" }, { 256, "" }
    });
}

TEST (ValueTexts, DecimalScaleKeepsItsPlaces)
{
    // Three decimals below 0.1 and two from 0.10 on. 0 and 1 both give 0.010, and 152 is past the
    // end.
    expectTexts (getDecimalScaleText, {
        { -1, "" }, { 0, "0.010" }, { 1, "0.010" }, { 3, "0.013" }, { 24, "0.048" }, { 25, "0.050" },
        { 26, "0.055" }, { 34, "0.095" }, { 35, "0.10" }, { 44, "0.19" }, { 45, "0.20" }, { 59, "0.48" },
        { 60, "0.50" }, { 61, "0.55" }, { 151, "5.05" }, { 152, "" }
    });
}

TEST (ValueTexts, RatiosUseTheShortestText)
{
    // Whole ratios up to 10 drop the decimal, but 85-88 keep ".0". 89 reads INF and 90 is out of
    // range.
    expectTexts (getRatioText, {
        { -1, "" }, { 0, "1:1" }, { 1, "1.1:1" }, { 39, "4.9:1" }, { 40, "5:1" }, { 41, "5.2:1" },
        { 64, "9.8:1" }, { 65, "10:1" }, { 66, "10.5:1" }, { 84, "19.5:1" }, { 85, "20.0:1" },
        { 86, "30.0:1" }, { 87, "50.0:1" }, { 88, "100.0:1" }, { 89, "INF" }, { 90, "" }
    });
}

TEST (ValueTexts, FrequenciesAreEqualTempered)
{
    // 57 reads 440 Hz, and twelve steps up reads 880, one octave higher. Values from -3 down to
    // -20 all read 8 Hz, while -21 and 128 read 0 Hz.
    expectTexts (getFrequencyText, {
        { 0, "16 Hz" }, { 57, "440 Hz" }, { 60, "523 Hz" }, { 69, "880 Hz" }, { 127, "25088 Hz" },
        { 128, "0 Hz" }, { -1, "15 Hz" }, { -2, "14 Hz" }, { -3, "8 Hz" }, { -20, "8 Hz" }, { -21, "0 Hz" }
    });
}

TEST (ValueTexts, MidiChannelModes)
{
    // 1-16 are local plus MIDI channels, and 17-32 map to MIDI channels 1-16 by subtracting 16.
    expectTexts (getMidiChannelModeText, {
        { -1, "None" }, { 0, "None" }, { 1, "1 Local + MIDI" }, { 16, "16 Local + MIDI" },
        { 17, "1 MIDI" }, { 32, "16 MIDI" }, { 33, "Any Local + MIDI" }, { 34, "Any MIDI" }, { 35, "" }
    });
}

TEST (ValueTexts, ArpVelocityModes)
{
    // Human, Chimp and MissNotes each number their entries from 1, over 7-10, 11-14 and 15-23.
    expectTexts (getArpVelocityModeName, {
        { -1, "" }, { 0, "First" }, { 4, "MIDI 109" }, { 6, "Pattern" }, { 7, "Human1" }, { 10, "Human4" },
        { 11, "Chimp1" }, { 14, "Chimp4" }, { 15, "MissNotes1" }, { 23, "MissNotes9" }, { 24, "" }
    });
}

TEST (ValueTexts, ControlSources)
{
    // Unnamed values fall back to "MIDI n", including -2 and 3, but 133-251 and 256 give empty
    // text.
    expectTexts (getControlSourceName, {
        { -2, "MIDI -2" }, { -1, "OFF" }, { 0, "OFF" }, { 1, "Mod Wheel" }, { 3, "MIDI 3" },
        { 50, "~BCkl4" }, { 59, "~ Bckl" }, { 126, "Rel Stat" }, { 127, "ON" }, { 128, "-ON" },
        { 132, "GHiKey" }, { 133, "" }, { 251, "" }, { 252, "Roll Off" }, { 254, "Slider 5 + Sw 5" },
        { 255, "Soft Pd+ MW" }, { 256, "" }
    });
}

TEST (ValueTexts, ControllerDestinations)
{
    // -1 reads NONE, and unnamed values such as 3 and 65 fall back to "MIDI n". The names at
    // 139-141 start with a space.
    expectTexts (getControllerDestinationName, {
        { -2, "MIDI -2" }, { -1, "NONE" }, { 0, "Bank" }, { 3, "MIDI 3" }, { 65, "MIDI 65" },
        { 66, "Sostenut" }, { 127, "Mono OFF" }, { 128, "Pitch" }, { 139, " Incr" }, { 140, " Decr" },
        { 141, " GoTo" }, { 163, "Unused" }, { 167, "Unused" }, { 181, "ChIntKey" }, { 182, "" }
    });
}

TEST (ValueTexts, NoteNamesTruncateTowardsZero)
{
    // Division truncates towards zero. -12 divides evenly to octave -2 and gives C-2. -13 gives
    // quotient -1 and remainder -1, and the expected "-2" is the octave alone without a note
    // letter.
    expectTexts (getNoteNameText, {
        { 60, "C4" }, { 61, "C#4" }, { 0, "C-1" }, { 11, "B-1" }, { 127, "G9" },
        { -1, "-1" }, { -12, "C-2" }, { -13, "-2" }
    });

    // Octaves here are one higher: value / 12 with no offset, so 60 reads C5 and -1 reads just
    // "0".
    expectTexts (keyNoteName, {
        { 60, "C5" }, { 0, "C0" }, { 71, "B5" }, { -1, "0" }, { -12, "C-1" }, { -13, "-1" }
    });
}

TEST (ValueTexts, OnOffAndEqCompNames)
{
    // Any nonzero value reads ON, including -1.
    expectTexts (getOnOffText, { { 0, "OFF" }, { 1, "ON" }, { -1, "ON" } });

    expectTexts (getEqCompParameterName, {
        { 499, "" }, { 500, "EQ In/Out" }, { 517, "Cmp Fdbk Com Prs" }, { 542, "EQ-Cmp Mode" }, { 543, "" }
    });
}

TEST (ValueTexts, ArpeggiatorFormats)
{
    struct Case { int formatId, value; const char* expected; };

    // Each format id selects its own table. Values outside a table give empty text or their
    // digits, depending on the id, and an unknown id such as 599 gives the digits. 516 prints
    // hundredths as ".05".
    const Case cases[] =
    {
        { 500, 0, "OFF" }, { 500, 1, "ON" },
        { 501, 0, "Keys" }, { 501, 9, "1NoteAutoHi" }, { 501, 10, "" }, { 501, -1, "" },
        { 502, 0, "Played" }, { 502, 8, "Simultaneous" }, { 502, 9, "" },
        { 503, 7, "7" }, { 504, 16, "1/16" },
        { 505, -1, "Off" }, { 505, 1, "Step Sequencer" }, { 505, 2, "" },
        { 506, 0, "Stop" }, { 506, 6, "Float Bipolar" }, { 506, 7, "" },
        { 507, 0, "Fixed" }, { 507, 3, "Pattern" },
        { 508, 0, "Alg" }, { 508, 1, "Pattern" }, { 508, 2, "" },
        { 509, 50, "50%" }, { 511, 23, "MissNotes9" }, { 512, -12, "-12 ST" },
        { 513, -2, "-2" }, { 513, -1, "NONE" }, { 513, 0, "NONE" }, { 513, 1, "Long-Short" },
        { 513, 7, "16 Short" }, { 513, 8, "8" },
        { 515, 19, "System" }, { 515, 20, "20 bpm" },
        { 516, 5, ".05" }, { 516, 9, ".09" }, { 516, 10, ".10" }, { 516, 25, ".25" },
        { 518, -1, "NONE" }, { 518, 60, "C4" },
        { 519, 0, "NONE" }, { 519, 1, "NONE" }, { 519, 2, "Any Beat" }, { 519, 3, "3" },
        { 599, 4, "4" }
    };

    for (auto& c : cases)
        EXPECT_EQ (formatArpeggiatorValue (c.formatId, c.value).toStdString(), std::string (c.expected))
            << "format " << c.formatId << " value " << c.value;
}
