/*
 * Turns raw parameter values into display texts in three ways: piecewise-linear numeric scales,
 * lookups in NamedValue tables, and note names. Most functions return the empty text outside their
 * range. getFrequencyText instead ends in "0 Hz", and the control-source and destination names
 * fall back to "MIDI n" for unnamed values up to 127. formatArpeggiatorValue chooses among these
 * helpers by format id. Decimal text is printed through an ostringstream set to the classic
 * locale, so the output never depends on the host's locale.
 */
#include "model/ValueTexts.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
    // Note names carry the trailing blank that format 132 shows; the other note texts trim it.
    const char* const noteNamesWithBlank[] =
    {
        "C ", "C# ", "D ", "D# ", "E ", "F ", "F# ", "G ", "G# ", "A ", "A# ", "B "
    };

    // pitchClass must be 0..11; both note-name functions return early on a negative remainder
    // before calling this.
    juce::String noteName (int pitchClass)
    {
        return juce::String (noteNamesWithBlank[pitchClass]).trimEnd();
    }

    // Prints a whole number of milliseconds with the " mS" suffix used by every millisecond text
    // here.
    juce::String mS (juce::int64 milliseconds)
    {
        return juce::String (milliseconds) + " mS";
    }
}

juce::String getDecimalText (double value, int places)
{
    // The classic locale keeps the point whatever locale the host has set.
    std::ostringstream out;
    out.imbue (std::locale::classic());
    out << std::fixed << std::setprecision (places) << value;
    return out.str();
}

juce::String getShortestDecimalText (double value)
{
    std::ostringstream out;
    out.imbue (std::locale::classic());
    // Without std::fixed, precision counts significant digits and trailing zeros are dropped, so
    // 2.0 prints "2" and 2.5 prints "2.5".
    out << std::setprecision (6) << value;
    return out.str();
}

juce::String getOnOffText (int value)
{
    return value != 0 ? "ON" : "OFF";
}

juce::String getNoteNameText (int value)
{
    // Value 60 gives octave 60 / 12 - 1 = 4 and pitch class 0, so the text is "C4"; 61 gives
    // "C#4".
    const auto octave = juce::String (value / 12 - 1);
    const int pitchClass = value % 12;

    // C++ division and modulo truncate: a negative value between octaves shows its octave only.
    if (pitchClass < 0)
        return octave;

    return noteName (pitchClass) + octave;
}

juce::String keyNoteName (int note)
{
    // Unlike getNoteNameText, there is no -1 octave offset, so 60 gives "C5".
    const auto octave = juce::String (note / 12);
    const int pitchClass = note % 12;

    if (pitchClass < 0)
        return octave;

    return noteName (pitchClass) + octave;
}

juce::String getKeysPerSecondText (int v)
{
    double rate;

    // Each segment has its own step. For example, 10 gives 1 + 2 = 3.0, 40 gives 19.0, 60 gives
    // 53.0 and 127 gives 3000.0, shown as "3000.0 Key/s". Any value above 127 gives the empty
    // text.
    if (v <= 20)        rate = 1.0 + 0.2 * v;
    else if (v <= 22)   rate = 5.0 + 0.3 * (v - 20);
    else if (v <= 31)   rate = 6.0 + 0.5 * (v - 23);
    else if (v <= 47)   rate = v - 21;
    else if (v <= 59)   rate = 26.0 + 2.0 * (v - 47);
    else if (v <= 61)   rate = 53.0 + 3.0 * (v - 60);
    else if (v <= 70)   rate = 60.0 + 5.0 * (v - 62);
    else if (v <= 86)   rate = 100.0 + 10.0 * (v - 70);
    else if (v <= 98)   rate = 280.0 + 20.0 * (v - 87);
    else if (v <= 100)  rate = 530.0 + 30.0 * (v - 99);
    else if (v <= 109)  rate = 600.0 + 50.0 * (v - 101);
    else if (v <= 125)  rate = 1100.0 + 100.0 * (v - 110);
    else if (v <= 127)  rate = 2800.0 + 200.0 * (v - 126);
    else                return {};

    return getDecimalText (rate, 1) + " Key/s";
}

juce::String getCentsText (int v)
{
    // 64-bit so that no value of the full int range can overflow the segment formulas
    const juce::int64 i = (juce::int64) v + 123;
    juce::int64 cents;

    // i is the value offset by 123, so value 0 gives i = 123 and 0 ct, value -123 gives -7200, and
    // value 123 gives 7200. The step grows away from the centre: 1 ct for values -19..19, then 2,
    // 5, 10, 20, 50 and 100 cents, then larger single steps at the ends.
    if (i <= 4)         cents = 500 * i - 7200;
    else if (i == 5)    cents = -5300;
    else if (i <= 46)   cents = 100 * (i - 56);
    else if (i <= 58)   cents = 50 * (i - 66);
    else if (i <= 68)   cents = 20 * (i - 78);
    else if (i <= 78)   cents = 10 * (i - 88);
    else if (i <= 88)   cents = 5 * (i - 98);
    else if (i <= 103)  cents = 2 * i - 226;
    else if (i <= 142)  cents = i - 123;
    else if (i <= 157)  cents = 2 * i - 264;
    else if (i <= 168)  cents = 5 * (i - 147);
    else if (i <= 178)  cents = 10 * (i - 158);
    else if (i <= 188)  cents = 20 * (i - 168);
    else if (i <= 200)  cents = 50 * (i - 180);
    else if (i <= 240)  cents = 100 * (i - 190);
    else if (i == 241)  cents = 5300;
    else if (i <= 244)  cents = 500 * (i - 231);
    else if (i == 245)  cents = 6700;
    else if (i == 246)  cents = 7200;
    else                return {};

    return juce::String (cents) + " ct";
}

juce::String getShortMillisecondsText (int v)
{
    if (v < 0)      return {};
    // Values 0..99 are tenths: 5 gives "0.5 mS" and 99 gives "9.9 mS". From 100 the steps are
    // whole milliseconds: 100 gives 10 mS, 190 gives 100 mS and 255 gives 230 mS.
    if (v <= 99)    return getShortestDecimalText (v / 10.0) + " mS";
    if (v <= 189)   return mS (v - 90);
    if (v <= 255)   return mS (2 * v - 280);

    return {};
}

juce::String getMillisecondsText (int v)
{
    if (v < 0)      return {};
    // Each segment has a wider step. For example, 59 gives 59, 100 gives 140, 200 gives 750 and
    // 255 gives 22500 - 22500 + 3000 = 3000 mS.
    if (v <= 59)    return mS (v);
    if (v <= 102)   return mS (2 * v - 60);
    if (v <= 174)   return mS (5 * v - 375);
    if (v <= 224)   return mS (10 * v - 1250);
    if (v <= 244)   return mS (50 * v - 10250);
    if (v <= 255)   return mS (100 * v - 22500);

    return {};
}

juce::String getDecimalScaleText (int v)
{
    // Values 0..24 read ready-made texts from this table; the computed segments start at 25.
    static const char* const smallScales[] =
    {
        "0.010", "0.010", "0.011", "0.013", "0.014", "0.015", "0.015", "0.016", "0.018", "0.019",
        "0.020", "0.021", "0.024", "0.025", "0.028", "0.030", "0.031", "0.034", "0.035", "0.038",
        "0.040", "0.041", "0.044", "0.045", "0.048"
    };

    if (v < 0)      return {};
    if (v <= 24)    return smallScales[v];
    // The number of decimal places drops as the step grows: 25 gives "0.050", 34 "0.095", 35
    // "0.10", 45 "0.20", 60 "0.50" and 151 "5.05".
    if (v <= 34)    return getDecimalText (0.05 + 0.005 * (v - 25), 3);
    if (v <= 44)    return getDecimalText (0.1 + 0.01 * (v - 35), 2);
    if (v <= 59)    return getDecimalText (0.2 + 0.02 * (v - 45), 2);
    if (v <= 151)   return getDecimalText (0.5 + 0.05 * (v - 60), 2);

    return {};
}

juce::String getRatioText (int v)
{
    static const NamedValue highRatios[] =
    {
        { 85, "20.0:1" },
        { 86, "30.0:1" },
        { 87, "50.0:1" },
        { 88, "100.0:1" },
        { 89, "INF" }
    };

    if (v < 0)      return {};
    // Because the shortest decimal form is used, 0 gives "1:1", 15 gives "2.5:1", 40 gives "5:1"
    // and 84 gives "19.5:1". Values 85..89 come from the table above.
    if (v <= 39)    return getShortestDecimalText (1.0 + 0.1 * v) + ":1";
    if (v <= 64)    return getShortestDecimalText (5.0 + 0.2 * (v - 40)) + ":1";
    if (v <= 84)    return getShortestDecimalText (10.0 + 0.5 * (v - 65)) + ":1";

    if (auto* text = findNamedValue (highRatios, v))
        return text;

    return {};
}

juce::String getFrequencyText (int v)
{
    // This is the equal-tempered pitch with value 57 at 440 Hz, rounded to whole hertz: 69 gives
    // 880 Hz, 45 gives 220 Hz and 0 gives 16 Hz.
    if (v >= 0 && v <= 127)
        return juce::String (std::lround (440.0 * std::pow (2.0, (v - 57) / 12.0))) + " Hz";

    if (v == -1)                return "15 Hz";
    if (v == -2)                return "14 Hz";
    // Values from -20 to -3 all show 8 Hz. Every other value outside these cases, including those
    // above 127, shows "0 Hz" instead of the empty text.
    if (v >= -20 && v <= -3)    return "8 Hz";

    return "0 Hz";
}

juce::String getMidiChannelModeText (int v)
{
    // Zero and every negative value show "None". Values 17..32 are channels 1..16 again without
    // "Local"; for example, 20 gives "4 MIDI".
    if (v <= 0)     return "None";
    if (v <= 16)    return juce::String (v) + " Local + MIDI";
    if (v <= 32)    return juce::String (v - 16) + " MIDI";
    if (v == 33)    return "Any Local + MIDI";
    if (v == 34)    return "Any MIDI";

    return {};
}

juce::String getArpVelocityModeName (int v)
{
    static const char* const modes[] = { "First", "Played", "Last", "Aftertouch", "MIDI 109", "Fixed", "Pattern" };

    if (v < 0)      return {};
    if (v <= 6)     return modes[v];
    // For example, 7 gives "Human1", 10 gives "Human4", 11 gives "Chimp1", 15 gives "MissNotes1"
    // and 23 gives "MissNotes9".
    if (v <= 10)    return "Human" + juce::String (v - 6);
    if (v <= 14)    return "Chimp" + juce::String (v - 10);
    if (v <= 23)    return "MissNotes" + juce::String (v - 14);

    return {};
}

juce::String getControlSourceName (int v)
{
    static const NamedValue sources[] =
    {
        { -1, "OFF" },
        { 0, "OFF" },
        { 1, "Mod Wheel" },
        { 2, "Breath" },
        { 4, "Foot" },
        { 5, "Port Time" },
        { 6, "Data" },
        { 7, "Volume" },
        { 8, "Balance" },
        { 10, "Pan" },
        { 11, "Expression" },
        { 16, "Control A" },
        { 17, "Control B" },
        { 18, "Control C" },
        { 19, "Control D" },
        { 32, "Chan St" },
        { 33, "MPress" },
        { 34, "BMPRESS" },
        { 35, "PWheel" },
        { 36, "Bi-Mw1" },
        { 37, "AbsPw1" },
        { 43, "Vol Ctl" },
        { 44, "Bal Ctl" },
        { 45, "Pan Ctl" },
        { 46, "Chan Cnt" },
        { 47, "A Clk4" },
        { 48, "~AClk4" },
        { 49, "BClk4" },
        { 50, "~BCkl4" },
        { 51, "A CLk2" },
        { 52, "~A Ckl2" },
        { 53, "BCkl2" },
        { 54, "~BCkl2" },
        { 55, "Tempo" },
        { 56, "AClock" },
        { 57, "~A Clk" },
        { 58, "BClock" },
        { 59, "~ Bckl" },
        { 60, "GPhase1" },
        { 61, "GPhase2" },
        { 62, "GRand1" },
        { 63, "GRand2" },
        { 64, "Sustain" },
        { 65, "Port Sw" },
        { 66, "Sos Ped" },
        { 67, "Soft Ped" },
        { 68, "Legato Sw" },
        { 69, "Frez Pd" },
        { 80, "Control E" },
        { 81, "Control F" },
        { 82, "Control G" },
        { 83, "Control H" },
        { 91, "FX Depth" },
        { 96, "Note St" },
        { 97, "Key St" },
        { 98, "Key Num" },
        { 99, "BKeyNum" },
        { 100, "Attvel" },
        { 101, "InvAVel" },
        { 102, "PPress" },
        { 103, "BPPress" },
        { 104, "RelVel" },
        { 105, "B-AVel" },
        { 106, "VTrig1" },
        { 107, "VTrig2" },
        { 108, "RandV1" },
        { 109, "RandV2" },
        { 110, "ASR1" },
        { 111, "ASR2" },
        { 112, "FUN1" },
        { 113, "FUN2" },
        { 114, "LFO1" },
        { 115, "LFO1PH" },
        { 116, "LFO2" },
        { 117, "Data+MP" },
        { 118, "FUN 3" },
        { 119, "FUN 4" },
        { 120, "AMPENV" },
        { 121, "ENV2" },
        { 122, "ENV3" },
        { 123, "Loop St" },
        { 124, "PB Rate" },
        { 125, "Atk State" },
        { 126, "Rel Stat" },
        { 127, "ON" },
        { 128, "-ON" },
        { 129, "GKeyNum" },
        { 130, "GAttVel" },
        { 131, "GLowKey" },
        { 132, "GHiKey" },
        { 252, "Roll Off" },
        { 253, "MPrs+MW" },
        { 254, "Slider 5 + Sw 5" },
        { 255, "Soft Pd+ MW" }
    };

    // The table search is linear and takes the first match, so a named value wins over the numeric
    // fallback.
    if (auto* text = findNamedValue (sources, v))
        return text;

    // Any unnamed value up to 127 shows its number, negatives included (3 gives "MIDI 3"); an
    // unnamed value above 127 gives the empty text.
    if (v <= 127)
        return "MIDI " + juce::String (v);

    return {};
}

juce::String getControllerDestinationName (int v)
{
    static const NamedValue destinations[] =
    {
        { -1, "NONE" },
        { 0, "Bank" },
        { 1, "Mod Wheel" },
        { 2, "Breath" },
        { 4, "Foot" },
        { 5, "Port Time" },
        { 6, "Data" },
        { 7, "Volume" },
        { 8, "Balance" },
        { 10, "Pan" },
        { 11, "Expression" },
        { 16, "Control A" },
        { 17, "Control B" },
        { 18, "Control C" },
        { 19, "Control D" },
        { 32, "Bank MSB" },
        { 64, "Sustain" },
        { 65, "MIDI 65" },
        { 66, "Sostenut" },
        { 67, "Soft Ped" },
        { 68, "Legato Sw" },
        { 69, "Freeze" },
        { 80, "MIDI 80" },
        { 81, "MIDI 81" },
        { 82, "MIDI 82" },
        { 83, "MIDI 83" },
        { 84, "Portamento" },
        { 91, "GM Reverb" },
        { 93, "GM Chorus" },
        { 96, "Data Incr" },
        { 97, "Data Decr" },
        { 98, "NRegParL" },
        { 99, "NRegParM" },
        { 100, "RegParL" },
        { 101, "RegParM" },
        { 120, "Sound OFF" },
        { 121, "Rst Cntrs" },
        { 122, "Local" },
        { 123, "Notes OFF" },
        { 124, "Poly" },
        { 125, "Omni" },
        { 126, "Mono ON" },
        { 127, "Mono OFF" },
        { 128, "Pitch" },
        { 129, "Pitch Rev" },
        { 130, "Pitch Up" },
        { 131, "Pitch Down" },
        { 132, "Pressure" },
        { 133, "Tempo" },
        { 134, "Key Num" },
        { 135, "Key Vel" },
        { 136, "Prog Incr" },
        { 137, "Prog Decr" },
        { 138, "Prog Goto" },
        { 139, " Incr" },
        { 140, " Decr" },
        { 141, " GoTo" },
        { 142, "Start" },
        { 143, "Stop" },
        { 144, "Continue" },
        { 145, "Transp Up" },
        { 146, "Transp Down" },
        { 147, "Arp ON" },
        { 148, "Unused" },
        { 149, "Mute Zn" },
        { 150, "Arp Order" },
        { 151, "Arp Beats" },
        { 152, "Arp Shift" },
        { 153, "Arp Limit" },
        { 154, "Arp Lmt Op" },
        { 155, "Arp Vel" },
        { 156, "Arp Dur" },
        { 157, "Latch" },
        { 158, "Latch 2" },
        { 159, "Arp Gliss" },
        { 160, "Sus Latch" },
        { 161, "Panic" },
        { 162, "Solo Zone" },
        { 163, "Unused" },
        { 164, "Unused" },
        { 165, "Unused" },
        { 166, "Unused" },
        { 167, "Unused" },
        { 168, "Tap Tempo" },
        { 169, "OG5 Mutes" },
        { 170, "-Arp Shift" },
        { 171, "Shift Patt" },
        { 172, "Shift Bank" },
        { 173, "Vel Patt" },
        { 174, "Vel Bank" },
        { 175, "Vel Fixed" },
        { 176, "Shift Key Num" },
        { 177, "Shift Key" },
        { 178, "Shift Key Num+Vel" },
        { 179, "Favorites" },
        { 180, "ChInt" },
        { 181, "ChIntKey" }
    };

    if (auto* text = findNamedValue (destinations, v))
        return text;

    // As with the control sources, an unnamed value below 128 shows its number, and an unnamed
    // value from 128 up gives the empty text.
    if (v < 128)
        return "MIDI " + juce::String (v);

    return {};
}

juce::String formatArpeggiatorValue (int f, int v)
{
    static const NamedValue modes501[] =
    {
        { 0, "Keys" },
        { 1, "Overplay" },
        { 2, "Arpeg" },
        { 3, "Add" },
        { 4, "Auto" },
        { 5, "Pedals" },
        { 6, "AutoHold" },
        { 7, "1NoteAuto" },
        { 8, "1NoteAutoLow" },
        { 9, "1NoteAutoHi" }
    };
    static const NamedValue orders502[] =
    {
        { 0, "Played" },
        { 1, "Upwards" },
        { 2, "Downwards" },
        { 3, "UpDown" },
        { 4, "UpDown Repeat" },
        { 5, "Random" },
        { 6, "Shuffle" },
        { 7, "Walking" },
        { 8, "Simultaneous" }
    };
    static const NamedValue kinds505[] = { { -1, "Off" }, { 0, "Classic" }, { 1, "Step Sequencer" } };
    static const NamedValue shifts506[] =
    {
        { 0, "Stop" },
        { 1, "Reset" },
        { 2, "Unipolar" },
        { 3, "Bipolar" },
        { 4, "Float Reset" },
        { 5, "Float Unipolar" },
        { 6, "Float Bipolar" }
    };
    static const NamedValue sources508[] = { { 0, "Alg" }, { 1, "Pattern" } };
    static const NamedValue rhythms513[] =
    {
        { -1, "NONE" },
        { 0, "NONE" },
        { 1, "Long-Short" },
        { 2, "Long-2Short" },
        { 3, "Long-3Short" },
        { 4, "6 Short" },
        { 5, "8 Short" },
        { 6, "12 Short" },
        { 7, "16 Short" }
    };
    static const NamedValue starts519[] = { { 0, "NONE" }, { 1, "NONE" }, { 2, "Any Beat" } };

    const auto number = juce::String (v);

    // For the listed ids, an unnamed value gives the empty text.
    auto named = [v] (const auto& names) -> juce::String
    {
        if (auto* text = findNamedValue (names, v))
            return text;

        return {};
    };

    // The other helper shows the bare number when the value is unnamed; number is captured by
    // reference and outlives both lambdas.
    auto namedOrNumber = [&number, v] (const auto& names) -> juce::String
    {
        if (auto* text = findNamedValue (names, v))
            return text;

        return number;
    };

    switch (f)
    {
        case 500:   return getOnOffText (v);
        case 501:   return named (modes501);
        case 502:   return named (orders502);
        // For example, 16 gives "1/16".
        case 504:   return "1/" + number;
        case 505:   return named (kinds505);
        case 506:   return named (shifts506);
        // Zero shows "Fixed"; any other value shows "Pattern".
        case 507:   return v == 0 ? "Fixed" : "Pattern";
        case 508:   return named (sources508);
        case 509:   return number + "%";
        case 511:   return getArpVelocityModeName (v);
        case 512:   return number + " ST";
        case 513:   return namedOrNumber (rhythms513);
        // Values below 20 show "System"; for example, 120 gives "120 bpm".
        case 515:   return v < 20 ? juce::String ("System") : number + " bpm";
        // A leading zero keeps two digits for small values: 5 gives ".05" and 25 gives ".25".
        case 516:   return (v <= 9 ? ".0" : ".") + number;
        // A negative value shows "NONE"; otherwise the note name with the -1 octave offset is
        // shown, so 60 gives "C4".
        case 518:   return v < 0 ? juce::String ("NONE") : getNoteNameText (v);
        case 519:   return namedOrNumber (starts519);
        // Ids without a case of their own, such as 503, 510, 514 and 517, and any id outside
        // 500..519, show the plain number.
        default:    return number;
    }
}

juce::String getEqCompParameterName (int nameId)
{
    static const NamedValue names[] =
    {
        { 500, "EQ In/Out" },
        { 501, "EQ Out Gain" },
        { 502, "EQ Bass Freq" },
        { 503, "EQ Bass Gain" },
        { 504, "EQ Treb Gain" },
        { 505, "EQ Treb Freq" },
        { 506, "EQ Mid1 Gain" },
        { 507, "EQ Mid1 Freq" },
        { 508, "EQ Mid1 Width" },
        { 509, "EQ Mid2 Gain" },
        { 510, "EQ Mid2 Freq" },
        { 511, "EQ Mid2 Width" },
        { 512, "EQ Mid3 Gain" },
        { 513, "EQ Mid3 Freq" },
        { 514, "EQ Mid3 Width" },
        { 515, "Cmp In/Out" },
        { 516, "Cmp SC Input" },
        { 517, "Cmp Fdbk Com Prs" },
        { 518, "Cmp Out Gain" },
        { 519, "Cmp ComPrsChar" },
        { 520, "Cmp Crossover 1" },
        { 521, "Cmp Crossover 2" },
        { 522, "Cmp LB Attack" },
        { 523, "Cmp LB Release" },
        { 524, "Cmp LB Smth" },
        { 525, "Cmp LB Ratio" },
        { 526, "Cmp LB Threshold" },
        { 527, "Cmp LB MakeUp" },
        { 528, "Cmp MB Attack" },
        { 529, "Cmp MB Release" },
        { 530, "Cmp MB Smth" },
        { 531, "Cmp MB Ratio" },
        { 532, "Cmp MB Threshold" },
        { 533, "Cmp MB MakeUp" },
        { 534, "Cmp HB Attack" },
        { 535, "Cmp HB Release" },
        { 536, "Cmp HB Smth" },
        { 537, "Cmp HB Ratio" },
        { 538, "Cmp HB Threshold" },
        { 539, "Cmp HB MakeUp" },
        { 540, "EQ-Cmp Order" },
        { 541, "EQ-Cmp Bypass" },
        { 542, "EQ-Cmp Mode" }
    };

    // Any id outside the table, including those outside 500..542, gives the empty text.
    if (auto* text = findNamedValue (names, nameId))
        return text;

    return {};
}
